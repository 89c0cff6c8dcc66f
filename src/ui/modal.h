#pragma once
// Every modal window of the program goes through one of these seams, so that tests can observe
// or answer them without blocking. The defaults run the real modal windows.

#include "widgets/modal.h"

#include <QString>
#include <exception>
#include <functional>

class TForm2;

struct ModalSeams : ModalWindows {
    // Shows the ring stiffness dialog modally; returns when it closes.
    std::function<void(TForm2 &dialog)> stiffnessDialog;
};

// The seams in force; tests replace members and restore them with ResetModalSeams().
ModalSeams &Modals();
void ResetModalSeams();

// The data-error box: caption "Błąd danych", OK, no icon.
void ShowDataError(const QString &text);

// The application's error box: caption "Obliczenia", error icon, OK; the message with a full
// stop appended when its last character's code is above the full stop's.
void ShowErrorBox(const std::exception &error);

// The error box text for a message (the full-stop rule above).
QString ErrorBoxText(const QString &message);
