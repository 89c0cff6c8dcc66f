#pragma once
// The columns of the manhole table: the manhole's own four, the reach's own levels at its two ends,
// then one per overridable reach field.
// What a cell holds, how it reads from a text (typed or pasted) and how it is shown.

#include "line/line.h"

#include <QString>
#include <QStringList>
#include <optional>

inline constexpr int kNameColumn = 0;
inline constexpr int kChainageColumn = 1;
inline constexpr int kGroundColumn = 2;
inline constexpr int kBottomColumn = 3;
inline constexpr int kStartBottomColumn = 4; // the reach's own level at this manhole
inline constexpr int kEndBottomColumn = 5;   // the reach's own level at the next manhole
inline constexpr int kFirstOverrideColumn = 6;
inline constexpr int kColumnCount =
    kFirstOverrideColumn + static_cast<int>(sewer::kReachFieldCount);
// No column of the table: the reach's mark of levels that are inverts, a cell the undo commands
// set and restore with the levels whose edit clears it.
inline constexpr int kInvertLevelsCell = kColumnCount;

// The reach field of an override column.
sewer::ReachField FieldOfColumn(int column);
int ColumnOfField(sewer::ReachField field);
bool IsOverrideColumn(int column);
// One of the reach's own levels, where an empty cell is the manhole's level.
bool IsReachLevelColumn(int column);

// Header text with its unit, and a longer description for the tooltip.
QString ColumnTitle(int column);
QString ColumnDescription(int column);

// The choices of a column with a fixed set of values (catalogue rows, layer count, compaction,
// traffic, water), by value; empty for columns that take any number.
struct Choice {
    double Value;
    QString Text;
};
const std::vector<Choice> &ColumnChoices(int column);

// What a cell holds: the name text, a number, nothing (an override left to the line's
// default), or a text that cannot be read, kept as typed with the reason.
struct CellState {
    QString Text; // the name, or the unreadable text
    std::optional<double> Value;
    bool Unreadable = false;
    QString Reason;
    bool operator==(const CellState &) const = default;
};

// Reads a typed or pasted text for `column`.
CellState ReadCell(int column, const QString &text);

// Whether a pasted block's first row, landing from `column` on, is a heading: it has a cell,
// and none reads as a value of its column (a name only when it is the name column's heading).
bool IsHeadingRow(int column, const QStringList &cells);

// The text a cell shows and that editing starts from (reads back to the same state).
QString CellText(int column, const CellState &state);
