#include "lineui/line_modal.h"

#include "lineui/lines_dialog.h"
#include "lineui/stiffness_dialog.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QPrintPreviewDialog>

namespace
{

LineModalSeams RealModals()
{
    LineModalSeams seams{RealModalWindows(), {}, {}, {}, {}, {}, {}};
    seams.unsaved = [](QWidget *parent, const QString &text) {
        QMessageBox box(QMessageBox::Question, QStringLiteral(u"Obliczenia – kanał"), text,
                        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
        box.setTextFormat(Qt::PlainText);
        box.button(QMessageBox::Save)->setText(QStringLiteral(u"Zapisz"));
        box.button(QMessageBox::Discard)->setText(QStringLiteral(u"Nie zapisuj"));
        box.button(QMessageBox::Cancel)->setText(QStringLiteral(u"Anuluj"));
        box.setDefaultButton(QMessageBox::Save);
        switch (box.exec()) {
        case QMessageBox::Save:
            return UnsavedAnswer::Save;
        case QMessageBox::Discard:
            return UnsavedAnswer::Discard;
        default:
            return UnsavedAnswer::Cancel;
        }
    };
    seams.fileName = [](QWidget *parent, const QString &caption, const QString &folder,
                        const QString &filter, bool save) {
        return save ? QFileDialog::getSaveFileName(parent, caption, folder, filter)
                    : QFileDialog::getOpenFileName(parent, caption, folder, filter);
    };
    seams.stiffness = [](QWidget *parent, float diameterMm, float youngModulus) {
        StiffnessDialog dialog(diameterMm, youngModulus, parent);
        return dialog.exec() == QDialog::Accepted ? dialog.Stiffness() : std::nullopt;
    };
    seams.printPreview = [](QPrintPreviewDialog &dialog) { dialog.exec(); };
    seams.chooseLines = [](QWidget *parent, const QStringList &names) {
        LinesDialog dialog(names, parent);
        return dialog.exec() == QDialog::Accepted ? std::optional(dialog.Chosen()) : std::nullopt;
    };
    seams.lineEnds = [](QWidget *parent, const sewer::SewerProject &project, std::size_t line) {
        LinkDialog dialog(project, line, parent);
        return dialog.exec() == QDialog::Accepted ? std::optional(dialog.Ends()) : std::nullopt;
    };
    return seams;
}

LineModalSeams &Seams()
{
    static LineModalSeams seams = RealModals();
    return seams;
}

} // namespace

LineModalSeams &LineModals()
{
    return Seams();
}

void ResetLineModals()
{
    Seams() = RealModals();
}

void ShowLineError(QWidget *parent, const QString &text)
{
    LineModals().message(parent, QMessageBox::Critical, QStringLiteral(u"Obliczenia – kanał"),
                         text);
}
