#pragma once
// The two windows as the monkey sees them: controls found by objectName, the design input read
// from the field texts, the result panel as shown, and the rules that tie the depth controls
// together.

#include "engine/design.h"
#include "monkey_oracle.h"

#include <QColor>
#include <QString>
#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

class BevelPanel;
class EditField;
class QComboBox;
class QLabel;
class QWidget;
class Shape;
class TrackBar;

// How one result is marked: its field's text colour and its label's look.
struct Marking {
    QColor field;
    QColor labelText;
    QColor labelBack;
    bool bold = false;
    bool operator==(const Marking &) const = default;
};

// The result panel: the five texts, the marking of the four marked results, and the colours of
// the limit label and field of each deflection (Label35, Eshort, Label36, Elong).
struct ResultView {
    std::array<QString, 5> texts;
    std::array<Marking, 4> marks;
    std::array<QColor, 4> limits;
    bool operator==(const ResultView &) const = default;
};

// The panel as it must look for the results.
ResultView ViewOf(const ExpectedResults &results);
// A readable account of a panel for failure messages.
std::string Describe(const ResultView &view);

// A depth field with its track bar and its line in the profile.
struct DepthPair {
    const char *name;
    EditField *field;
    TrackBar *bar;
    Shape *line;
};

// The text a depth field keeps after the user typed it (nothing when the program has written the
// field since): a typed depth that leaves the track bar where it is stays as typed.
using KeptTexts = std::array<std::optional<QString>, 4>;

class WindowView
{
public:
    WindowView(QWidget *form1, QWidget *form2);

    // 1 to 3, from the chosen item of the layer-count list.
    int Layers() const;
    // The input of the calculation as the window's field texts give it; nothing when one of the
    // fields that the recalculation reads holds no number.
    std::optional<DesignInput> Inputs() const;
    // The fields that the recalculation reads and that hold no number.
    std::vector<EditField *> Unreadable() const;
    ResultView Shown() const;
    // Checked fields holding a number outside what their check accepts (diameter, limits, unit
    // weights: only the checks write numbers there, or pickers within the same ranges).
    std::vector<std::string> RangeFaults() const;
    // Every broken rule of the depth controls, keyed by what it concerns.
    std::map<std::string, std::string> DepthFaults(const KeptTexts &kept) const;
    // Where the track bar of depths[index] comes to rest when set to `position`: its clamps for
    // the layer count, against the other track bars and the pipe, then the range 0 to 1000.
    // Nothing when the diameter field holds no number (the handler stops before it moves).
    std::optional<int> Settled(std::size_t index, int position) const;
    // Layers, positions, field texts, line Tops and the diameter, for failure messages.
    std::string DescribeDepths() const;
    // The texts of every edit field of both windows.
    QStringList FieldTexts() const;

    QWidget *form1;
    QWidget *form2;
    std::array<DepthPair, 4> depths; // layers 1 to 3, then the water
    EditField *Esred, *Emod, *Esn, *Eshort, *Elong, *Ecw1, *Ecw2, *Ecw3;
    EditField *Einst, *Epodl, *EWyn_F1;
    std::array<EditField *, 5> results;   // EWyn_Gsum, EWyn_E1, EWyn_E2, EWyn_P1, EWyn_P2
    std::array<QLabel *, 4> resultLabels; // Label39, Label40, Label42, Label43
    QLabel *Label35, *Label36;
    QComboBox *CB1, *Czmp, *Cruch;
    QLabel *L_w1, *L_w2, *L_w3, *L_podl, *L_woda;
    Shape *Shape1, *Sh_rura;
    BevelPanel *Pps1, *Pps2, *Pps3, *PSWoda;
    EditField *Edit1, *Edit2, *Edit3, *E_mody;

private:
    template <class T> T *Named(const char *name, const QWidget *window = nullptr) const;
    void CheckLines(int layers, std::map<std::string, std::string> &faults) const;
    void CheckPairs(const KeptTexts &kept, std::map<std::string, std::string> &faults) const;
    void CheckClamps(int layers, std::map<std::string, std::string> &faults) const;
    void CheckLayerLayout(int layers, std::map<std::string, std::string> &faults) const;
};
