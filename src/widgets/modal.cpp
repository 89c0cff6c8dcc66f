#include "widgets/modal.h"

#include <QPrintDialog>
#include <QPrinterInfo>

ModalWindows RealModalWindows()
{
    ModalWindows windows;
    windows.message = [](QWidget *parent, QMessageBox::Icon icon, const QString &title,
                         const QString &text) {
        QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
        // Messages quote what the user typed and what files hold; never markup.
        box.setTextFormat(Qt::PlainText);
        box.exec();
    };
    windows.printDialog = [](QWidget *parent, QPrinter &printer) {
        QPrintDialog dialog(&printer, parent);
        dialog.setObjectName(QStringLiteral(u"PrintDialog1"));
        // Where no printer is set up, a PDF file is the only way to get the report.
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
        dialog.setOption(QAbstractPrintDialog::PrintToFile,
                         QPrinterInfo::availablePrinters().isEmpty());
        return dialog.exec() == QDialog::Accepted;
    };
    return windows;
}
