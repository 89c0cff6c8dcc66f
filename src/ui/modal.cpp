/*
 * Keeps one set of replaceable modal-window functions for the whole program and builds the two
 * message boxes on it. Both boxes fetch the set through Modals() at each call, so a replaced
 * member takes effect at once, and ResetModalSeams() overwrites the same object, leaving
 * references to it valid.
 */
#include "ui/modal.h"

#include "ui/Unit2.h"

#include <QApplication>

namespace
{

ModalSeams RealModals()
{
    ModalSeams seams{RealModalWindows(), {}};
    seams.stiffnessDialog = [](TForm2 &dialog) { dialog.exec(); };
    return seams;
}

ModalSeams &Seams()
{
    static ModalSeams seams = RealModals();
    return seams;
}

} // namespace

ModalSeams &Modals()
{
    return Seams();
}

void ResetModalSeams()
{
    Seams() = RealModals();
}

void ShowDataError(const QString &text)
{
    Modals().message(QApplication::activeWindow(), QMessageBox::NoIcon,
                     QStringLiteral(u"Błąd danych"), text);
}

void ShowErrorBox(const std::exception &error)
{
    Modals().message(QApplication::activeWindow(), QMessageBox::Critical,
                     QStringLiteral(u"Obliczenia"), ErrorBoxText(QString::fromUtf8(error.what())));
}

QString ErrorBoxText(const QString &message)
{
    // The empty test must come first, since back() needs a character. "Stop!" stays as it is
    // because '!' (33) lies below '.' (46), while a final letter, digit or '?' (63) gets the full
    // stop.
    if (!message.isEmpty() && message.back().unicode() > u'.')
        return message + u'.';
    return message;
}
