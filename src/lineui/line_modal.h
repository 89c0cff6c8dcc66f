#pragma once
// Every modal window of the line program goes through one of these seams, so that tests can
// answer them without blocking. The defaults show the real windows.

#include "lineui/link_dialog.h"
#include "widgets/modal.h"

#include <QString>
#include <QStringList>
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

class QPrintPreviewDialog;

// What to do with unsaved changes before they would be lost.
enum class UnsavedAnswer { Save, Discard, Cancel };

struct LineModalSeams : ModalWindows {
    // The question before unsaved changes would be lost.
    std::function<UnsavedAnswer(QWidget *parent, const QString &text)> unsaved;
    // A file to open (save false) or to save to (save true); empty when cancelled.
    std::function<QString(QWidget *parent, const QString &caption, const QString &folder,
                          const QString &filter, bool save)>
        fileName;
    // SN from the wall thickness or SDR for a pipe of `diameterMm` and `youngModulus` MPa;
    // nothing when the user leaves without one.
    std::function<std::optional<float>(QWidget *parent, float diameterMm, float youngModulus)>
        stiffness;
    // The print preview, set up to draw the report's pages; returns when it is closed.
    std::function<void(QPrintPreviewDialog &dialog)> printPreview;
    // The lines to print, by index into `names` in their order, all checked at first; nothing
    // when the user cancels.
    std::function<std::optional<std::vector<std::size_t>>(QWidget *parent,
                                                          const QStringList &names)>
        chooseLines;
    // Where line `line` of `project` starts and ends; nothing when the user cancels.
    std::function<std::optional<LineEnds>(QWidget *parent, const sewer::SewerProject &project,
                                          std::size_t line)>
        lineEnds;
};

// The seams in force; tests replace members and restore them with ResetLineModals().
LineModalSeams &LineModals();
void ResetLineModals();

// The error box of the line program: caption "Obliczenia – kanał", error icon.
void ShowLineError(QWidget *parent, const QString &text);
