#pragma once
// The modal windows both programs show, each behind a seam that tests can replace or observe
// without blocking. Each window's own seams extend these.

#include <QMessageBox>
#include <QString>
#include <functional>

class QPrinter;
class QWidget;

struct ModalWindows {
    // A message box with one OK button; returns when it is closed.
    std::function<void(QWidget *parent, QMessageBox::Icon icon, const QString &title,
                       const QString &text)>
        message;
    // The print dialog for `printer`; true when the user confirms.
    std::function<bool(QWidget *parent, QPrinter &printer)> printDialog;
};

// The real windows: a message box that never reads its text as markup, and the print dialog
// offering the printer, its properties and copies (all pages are printed), and a PDF file where
// no printer is set up.
ModalWindows RealModalWindows();
