#pragma once
// Where a line of a project starts and ends: alone, or at a named manhole of another line (a
// branch leaving it, or flowing into it).

#include "line/line.h"

#include <QDialog>
#include <array>
#include <cstddef>
#include <optional>

class QComboBox;
class QFormLayout;

// The line's first manhole's link and its last's.
struct LineEnds {
    std::optional<sewer::LineLink> From;
    std::optional<sewer::LineLink> Into;
};

class LinkDialog : public QDialog
{
    Q_OBJECT
public:
    // For line `line` of `project`, which the dialog reads only while it is built.
    LinkDialog(const sewer::SewerProject &project, std::size_t line, QWidget *parent = nullptr);
    LineEnds Ends() const;

private:
    struct EndPicker {
        QComboBox *Line = nullptr;
        QComboBox *Manhole = nullptr;
        std::optional<sewer::LineLink> Held; // the link the line has
    };
    EndPicker AddEnd(QFormLayout *form, const QString &label, const char *name,
                     const std::optional<sewer::LineLink> &link);
    void ListManholes(const EndPicker &end);
    std::optional<sewer::LineLink> Link(const EndPicker &end) const;

    const sewer::SewerProject &m_project;
    std::size_t m_line;
    std::array<EndPicker, 2> m_ends;
};
