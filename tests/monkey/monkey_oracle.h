#pragma once
// What the main window must show, worked out from the texts it shows alone: the numbers in the
// fields, the results of the design calculation for them, the place of a depth line, the size of
// the pipe circle, and which message boxes the program may show at all.

#include "engine/design.h"

#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

// The number a field holds: its text read with the decimal comma and stored in single precision;
// nothing when the text is not a number or the number does not fit a float.
std::optional<float> FieldNumber(const QString &text);

// The five result texts in the order total load, initial deflection, long-term deflection,
// admissible load for cohesive and for loose soils; and which of the last four exceed a limit.
struct ExpectedResults {
    std::array<QString, 5> texts;
    std::array<bool, 4> exceeded{};
};

// The results the window must show for the input; nothing when the calculation raises an error
// (the window then keeps its previous results and shows the error box).
std::optional<ExpectedResults> ResultsFor(const DesignInput &input);

// The depth text of a track bar position (cm): minus the metres, two decimals.
QString DepthTextOf(int position);

// The Top of a 3-pixel line at a depth position (cm) in the 475-pixel profile panel.
int LineTopOf(int position);

// The side of the pipe circle in pixels for a diameter in mm.
int PipeSizeOf(float diameterMm);

// The track bar position a typed depth in metres leads to (before any clamp); nothing when the
// product in centimetres overflows single precision.
std::optional<int> TypedPosition(float metres);

// The lowest boundary the pipe rule allows for a diameter in mm.
int PipeFloorOf(float diameterMm);

// Why a message box is not one the program may show; empty when it may. A conversion error must
// quote the text of a field (as it stands, or with its first full stop made a comma).
QString BoxFault(QMessageBox::Icon icon, const QString &title, const QString &text,
                 const QStringList &fieldTexts);
