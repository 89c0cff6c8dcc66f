#include "ui/modal.h"

#include "ui/Unit2.h"

#include <QApplication>
#include <QPrintDialog>
#include <QPrinterInfo>

namespace
{

ModalSeams RealModals()
{
    ModalSeams seams;
    seams.message = [](QWidget *parent, QMessageBox::Icon icon, const QString &title,
                       const QString &text) {
        QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
        // Messages quote what the user typed; that must never be taken for markup.
        box.setTextFormat(Qt::PlainText);
        box.exec();
    };
    seams.printDialog = [](QWidget *parent, QPrinter &printer) {
        QPrintDialog dialog(&printer, parent);
        dialog.setObjectName(QStringLiteral(u"PrintDialog1"));
        // Printer, its properties and copies. Where no printer is set up, a PDF file is the only
        // way to get the report, so printing to a file stays offered there.
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
        dialog.setOption(QAbstractPrintDialog::PrintToFile,
                         QPrinterInfo::availablePrinters().isEmpty());
        return dialog.exec() == QDialog::Accepted;
    };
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
    if (!message.isEmpty() && message.back().unicode() > u'.')
        return message + u'.';
    return message;
}
