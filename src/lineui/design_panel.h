#pragma once
// The line's project data and defaults in one panel, with the pickers and value ranges of the
// single-section window. Each change is one undoable edit of the document; a picker also sets
// the values its catalogue row brings (a soil's unit weight, If, Bf, a pipe's material).

#include "line/line.h"

#include <QWidget>
#include <array>

class LineDocument;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFormLayout;
class QLineEdit;

class DesignPanel : public QWidget
{
    Q_OBJECT
public:
    explicit DesignPanel(LineDocument &doc, QWidget *parent = nullptr);

private:
    void BuildProject(QFormLayout *form);
    void BuildSoil(QFormLayout *form);
    void BuildPipe(QFormLayout *form);
    QComboBox *AddCombo(QFormLayout *form, const char *name, const QString &label,
                        const QStringList &items);
    QDoubleSpinBox *AddSpin(QFormLayout *form, const char *name, const QString &label, double low,
                            double high, int decimals);
    void ConnectSpin(QDoubleSpinBox *spin, ReachField field);
    void Refresh();
    void Commit(const ReachDesign &design);
    void CommitProject();
    void ChoosePipe(int row);

    LineDocument &m_doc;
    std::array<QLineEdit *, 4> m_project{};
    QComboBox *m_layers = nullptr;
    std::array<QComboBox *, 3> m_soil{};
    std::array<QDoubleSpinBox *, 3> m_unitWeight{};
    std::array<QDoubleSpinBox *, 2> m_bottom{};
    QCheckBox *m_hasWater = nullptr;
    QDoubleSpinBox *m_water = nullptr;
    QComboBox *m_installation = nullptr;
    QDoubleSpinBox *m_if = nullptr;
    QComboBox *m_bedding = nullptr;
    QDoubleSpinBox *m_bf = nullptr;
    QComboBox *m_compaction = nullptr;
    QComboBox *m_traffic = nullptr;
    QDoubleSpinBox *m_safety = nullptr;
    QComboBox *m_pipe = nullptr;
    QDoubleSpinBox *m_diameter = nullptr;
    QDoubleSpinBox *m_sn = nullptr;
    QDoubleSpinBox *m_modulus = nullptr;
    QDoubleSpinBox *m_short = nullptr;
    QDoubleSpinBox *m_long = nullptr;
};
