#pragma once
// The line's project data and defaults in one panel, with the pickers and value ranges of the
// single-section window. Each change is one undoable edit of the document; a picker also sets
// the values its catalogue row brings (a soil's unit weight, If, Bf, a pipe's material).

#include "line/line.h"

#include <QWidget>
#include <array>

class FieldSpinBox;
class LineDocument;
class QCheckBox;
class QComboBox;
class QFormLayout;
class QGroupBox;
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
    FieldSpinBox *AddSpin(QFormLayout *form, const char *name, const QString &label,
                          sewer::ReachField field, double low, double high, int decimals);
    void ConnectSpin(FieldSpinBox *spin, sewer::ReachField field);
    void Refresh();
    void ShowWhose();
    void Commit(const sewer::ReachDesign &design);
    void CommitProject();
    void ChoosePipe(int row);

    LineDocument &m_doc;
    QGroupBox *m_soilGroup = nullptr;
    QGroupBox *m_pipeGroup = nullptr;
    std::array<QLineEdit *, 5> m_project{}; // in the order of the form
    QComboBox *m_layers = nullptr;
    std::array<QComboBox *, 3> m_soil{};
    std::array<FieldSpinBox *, 3> m_unitWeight{};
    std::array<FieldSpinBox *, 2> m_bottom{};
    QCheckBox *m_hasWater = nullptr;
    FieldSpinBox *m_water = nullptr;
    QComboBox *m_installation = nullptr;
    FieldSpinBox *m_if = nullptr;
    QComboBox *m_bedding = nullptr;
    FieldSpinBox *m_bf = nullptr;
    QComboBox *m_compaction = nullptr;
    QComboBox *m_traffic = nullptr;
    FieldSpinBox *m_safety = nullptr;
    QComboBox *m_pipe = nullptr;
    FieldSpinBox *m_diameter = nullptr;
    FieldSpinBox *m_sn = nullptr;
    FieldSpinBox *m_modulus = nullptr;
    FieldSpinBox *m_short = nullptr;
    FieldSpinBox *m_long = nullptr;
};
