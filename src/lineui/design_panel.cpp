#include "lineui/design_panel.h"

#include "engine/tables.h"
#include "lineui/field_spin_box.h"
#include "lineui/labelled_combo.h"
#include "lineui/line_document.h"
#include "lineui/line_modal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

using namespace sewer;

namespace
{

template <class Table> QStringList Names(const Table &table)
{
    QStringList names;
    for (const auto &row : table)
        // The catalogue's names carry a leading blank that only placed them in the old lists.
        names << QString::fromUtf8(row.Name).trimmed();
    return names;
}

QStringList TrafficNames()
{
    QStringList names;
    for (const char *name : TrafficClassNames)
        names << QString::fromUtf8(name).trimmed();
    return names;
}

QStringList CompactionNames()
{
    QStringList names;
    for (const CompactionModulus &row : CompactionModuli)
        names << QString::number(row.Compaction);
    return names;
}

int CompactionRow(int compaction)
{
    for (std::size_t row = 0; row < CompactionModuli.size(); ++row)
        if (CompactionModuli[row].Compaction == compaction)
            return static_cast<int>(row);
    return -1;
}

void SetCombo(QComboBox *combo, int row)
{
    const QSignalBlocker block(combo);
    combo->setCurrentIndex(row >= 0 && row < combo->count() ? row : -1);
}

QGroupBox *Group(const QString &title, QFormLayout *&form)
{
    auto *box = new QGroupBox(title);
    form = new QFormLayout(box);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    return box;
}

} // namespace

DesignPanel::DesignPanel(LineDocument &doc, QWidget *parent) : QWidget(parent), m_doc(doc)
{
    setObjectName(QStringLiteral(u"design"));
    setAccessibleName(QStringLiteral(u"Dane linii i wartości domyślne"));
    auto *layout = new QVBoxLayout(this);
    QFormLayout *form = nullptr;
    layout->addWidget(Group(QStringLiteral(u"Projekt"), form));
    BuildProject(form);
    layout->addWidget(m_soilGroup = Group({}, form));
    BuildSoil(form);
    layout->addWidget(m_pipeGroup = Group({}, form));
    BuildPipe(form);
    layout->addStretch();
    connect(&doc, &LineDocument::DesignChanged, this, &DesignPanel::Refresh);
    Refresh();
}

QComboBox *DesignPanel::AddCombo(QFormLayout *form, const char *name, const QString &label,
                                 const QStringList &items)
{
    auto *combo = new QComboBox(this);
    combo->setObjectName(QString::fromLatin1(name));
    NameByLabel(combo, label);
    combo->addItems(items);
    // A long catalogue name must not widen the whole panel.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(12);
    form->addRow(label + u':', combo);
    return combo;
}

FieldSpinBox *DesignPanel::AddSpin(QFormLayout *form, const char *name, const QString &label,
                                   ReachField field, double low, double high, int decimals)
{
    auto *spin = new FieldSpinBox(low, high, decimals, HeldAsFloat(field), this);
    spin->setObjectName(QString::fromLatin1(name));
    spin->setAccessibleName(label);
    // One edit per finished value, not one per keystroke.
    spin->setKeyboardTracking(false);
    form->addRow(label + u':', spin);
    return spin;
}

namespace
{

struct ProjectField {
    const char *ObjectName;
    const char16_t *Label;
    std::string ProjectData::*Text;
};
// In the order of the form, as the report's title names them.
constexpr std::array<ProjectField, 5> kProjectFields{{
    {"project", u"Projekt", &ProjectData::Project},
    {"lineName", u"Linia", &ProjectData::LineName},
    {"author", u"Autor", &ProjectData::Author},
    {"checker", u"Sprawdził", &ProjectData::Checker},
    {"date", u"Data", &ProjectData::Date},
}};

} // namespace

void DesignPanel::BuildProject(QFormLayout *form)
{
    for (std::size_t i = 0; i < kProjectFields.size(); ++i) {
        auto *edit = new QLineEdit(this);
        const QString label = QString::fromUtf16(kProjectFields[i].Label);
        edit->setObjectName(QString::fromLatin1(kProjectFields[i].ObjectName));
        edit->setAccessibleName(label);
        form->addRow(label + u':', edit);
        connect(edit, &QLineEdit::editingFinished, this, &DesignPanel::CommitProject);
        m_project[i] = edit;
    }
}

void DesignPanel::BuildSoil(QFormLayout *form)
{
    m_layers = AddCombo(form, "layers", QStringLiteral(u"Liczba warstw"),
                        {QStringLiteral(u"1"), QStringLiteral(u"2"), QStringLiteral(u"3")});
    connect(m_layers, &QComboBox::activated, this, [this](int row) {
        ReachDesign d = m_doc.Line().Defaults;
        d.Layers = row + 1;
        Commit(d);
    });
    for (std::size_t i = 0; i < 3; ++i) {
        const QString n = QString::number(i + 1);
        const auto weight = static_cast<ReachField>(static_cast<int>(ReachField::UnitWeight1) +
                                                    static_cast<int>(i));
        m_soil[i] = AddCombo(form,
                             i == 0   ? "soil1"
                             : i == 1 ? "soil2"
                                      : "soil3",
                             QStringLiteral(u"Grunt warstwy ") + n, Names(SoilTypes));
        connect(m_soil[i], &QComboBox::activated, this, [this, i](int row) {
            ReachDesign d = m_doc.Line().Defaults;
            d.SoilType[i] = row;
            d.UnitWeight[i] = SoilTypes[static_cast<std::size_t>(row)].UnitWeight;
            Commit(d);
        });
        m_unitWeight[i] =
            AddSpin(form,
                    i == 0   ? "unitWeight1"
                    : i == 1 ? "unitWeight2"
                             : "unitWeight3",
                    QStringLiteral(u"Ciężar obj. warstwy %1 [kN/m3]").arg(n), weight, 2, 40, 1);
        ConnectSpin(m_unitWeight[i], weight);
        if (i < 2) {
            const ReachField bottom = i == 0 ? ReachField::LayerBottom1 : ReachField::LayerBottom2;
            m_bottom[i] =
                AddSpin(form, i == 0 ? "bottom1" : "bottom2",
                        QStringLiteral(u"Spąg warstwy %1 [m p.p.t.]").arg(n), bottom, 0.1, 10, 2);
            ConnectSpin(m_bottom[i], bottom);
        }
    }
    m_hasWater = new QCheckBox(QStringLiteral(u"Woda gruntowa"), this);
    m_hasWater->setObjectName(QStringLiteral(u"hasWater"));
    m_hasWater->setAccessibleName(QStringLiteral(u"Woda gruntowa"));
    form->addRow(m_hasWater);
    connect(m_hasWater, &QCheckBox::clicked, this, [this](bool on) {
        ReachDesign d = m_doc.Line().Defaults;
        d.HasWater = on;
        Commit(d);
    });
    m_water = AddSpin(form, "waterLevel", QStringLiteral(u"Rzędna wody [m n.p.m.]"),
                      ReachField::WaterLevel, -1000, 9000, 2);
    ConnectSpin(m_water, ReachField::WaterLevel);
    m_installation =
        AddCombo(form, "installation", QStringLiteral(u"Wykop"), Names(InstallationTypes));
    connect(m_installation, &QComboBox::activated, this, [this](int row) {
        ReachDesign d = m_doc.Line().Defaults;
        d.InstallationType = row;
        d.InstallationFactor = InstallationTypes[static_cast<std::size_t>(row)].If;
        Commit(d);
    });
    m_if = AddSpin(form, "installationFactor", QStringLiteral(u"If [%]"),
                   ReachField::InstallationFactor, 0, 100, 1);
    m_if->setReadOnly(true);
    m_bedding = AddCombo(form, "bedding", QStringLiteral(u"Podłoże"), Names(BeddingTypes));
    connect(m_bedding, &QComboBox::activated, this, [this](int row) {
        ReachDesign d = m_doc.Line().Defaults;
        d.BeddingType = row;
        d.BeddingFactor = BeddingTypes[static_cast<std::size_t>(row)].Bf;
        Commit(d);
    });
    m_bf = AddSpin(form, "beddingFactor", QStringLiteral(u"Bf [%]"), ReachField::BeddingFactor, 0,
                   100, 1);
    m_bf->setReadOnly(true);
    m_compaction =
        AddCombo(form, "compaction", QStringLiteral(u"Zagęszczenie [%]"), CompactionNames());
    connect(m_compaction, &QComboBox::activated, this, [this](int row) {
        ReachDesign d = m_doc.Line().Defaults;
        d.Compaction = CompactionModuli[static_cast<std::size_t>(row)].Compaction;
        Commit(d);
    });
    m_traffic = AddCombo(form, "traffic", QStringLiteral(u"Obciążenie ruchem"), TrafficNames());
    connect(m_traffic, &QComboBox::activated, this, [this](int row) {
        ReachDesign d = m_doc.Line().Defaults;
        d.TrafficClass = row;
        Commit(d);
    });
    // Fixed in the single-section window as well; a line file may bring another value.
    m_safety = AddSpin(form, "safetyFactor", QStringLiteral(u"Współczynnik bezpieczeństwa F"),
                       ReachField::SafetyFactor, 0, 100, 1);
    m_safety->setReadOnly(true);
}

void DesignPanel::BuildPipe(QFormLayout *form)
{
    m_pipe = AddCombo(form, "pipeType", QStringLiteral(u"Rodzaj rury"), Names(PipeTypes));
    connect(m_pipe, &QComboBox::activated, this, &DesignPanel::ChoosePipe);
    m_diameter = AddSpin(form, "diameter", QStringLiteral(u"Średnica zewnętrzna [mm]"),
                         ReachField::DiameterMm, 32, 1900, 1);
    ConnectSpin(m_diameter, ReachField::DiameterMm);
    m_sn = AddSpin(form, "sn", QStringLiteral(u"Sztywność obwodowa SN [kPa]"), ReachField::SN, 0.1,
                   100, 2);
    ConnectSpin(m_sn, ReachField::SN);
    m_modulus = AddSpin(form, "youngModulus", QStringLiteral(u"Moduł Younga E [MPa]"),
                        ReachField::YoungModulus, 300, 4000, 0);
    ConnectSpin(m_modulus, ReachField::YoungModulus);
    m_short = AddSpin(form, "shortLimit", QStringLiteral(u"Limit ugięcia krótkotrwałego [%]"),
                      ReachField::ShortLimit, 0.5, 30, 1);
    ConnectSpin(m_short, ReachField::ShortLimit);
    m_long = AddSpin(form, "longLimit", QStringLiteral(u"Limit ugięcia długotrwałego [%]"),
                     ReachField::LongLimit, 0.5, 50, 1);
    ConnectSpin(m_long, ReachField::LongLimit);
}

void DesignPanel::ConnectSpin(FieldSpinBox *spin, ReachField field)
{
    connect(spin, &QDoubleSpinBox::valueChanged, this, [this, field](double value) {
        ReachDesign d = m_doc.Line().Defaults;
        SetFieldValue(d, field, value);
        Commit(d);
    });
}

// A pipe type brings its material; without a catalogue SN the stiffness dialog derives one,
// and leaving it without one keeps the SN the line had.
void DesignPanel::ChoosePipe(int row)
{
    const PipeType &type = PipeTypes[static_cast<std::size_t>(row)];
    ReachDesign d = m_doc.Line().Defaults;
    d.PipeType = row;
    d.YoungModulus = type.E;
    d.ShortLimit = type.ShortLimit;
    d.LongLimit = type.LongLimit;
    if (type.SN > 0) {
        d.SN = type.SN;
    } else if (const auto sn = LineModals().stiffness(window(), d.DiameterMm, d.YoungModulus)) {
        d.SN = std::clamp(*sn, 0.1f, 100.0f);
    }
    Commit(d);
}

void DesignPanel::Commit(const ReachDesign &design)
{
    m_doc.EditDesign(m_doc.Line().Project, design);
}

void DesignPanel::CommitProject()
{
    ProjectData p;
    for (std::size_t i = 0; i < kProjectFields.size(); ++i)
        p.*kProjectFields[i].Text = m_project[i]->text().toStdString();
    m_doc.EditDesign(p, m_doc.Line().Defaults);
}

// Whose defaults the panel edits: a line's own, or those of the project's lines without their own.
void DesignPanel::ShowWhose()
{
    QString whose;
    if (m_doc.Line().OwnDefaults)
        whose = QStringLiteral(u" linii");
    else if (m_doc.Project().Lines.size() > 1)
        whose = QStringLiteral(u" projektu");
    m_soilGroup->setTitle(QStringLiteral(u"Grunt i posadowienie (domyślne%1)").arg(whose));
    m_pipeGroup->setTitle(QStringLiteral(u"Rura (domyślna%1)").arg(whose));
}

void DesignPanel::Refresh()
{
    ShowWhose();
    const ProjectData &p = m_doc.Line().Project;
    for (std::size_t i = 0; i < kProjectFields.size(); ++i)
        m_project[i]->setText(QString::fromStdString(p.*kProjectFields[i].Text));
    const ReachDesign &d = m_doc.Line().Defaults;
    SetCombo(m_layers, d.Layers - 1);
    for (std::size_t i = 0; i < 3; ++i) {
        SetCombo(m_soil[i], d.SoilType[i]);
        m_unitWeight[i]->ShowValue(d.UnitWeight[i]);
        m_soil[i]->setEnabled(static_cast<int>(i) < d.Layers);
        m_unitWeight[i]->setEnabled(static_cast<int>(i) < d.Layers);
    }
    for (std::size_t i = 0; i < 2; ++i) {
        m_bottom[i]->ShowValue(d.LayerBottom[i]);
        m_bottom[i]->setEnabled(static_cast<int>(i) + 1 < d.Layers);
    }
    {
        const QSignalBlocker block(m_hasWater);
        m_hasWater->setChecked(d.HasWater);
    }
    m_water->ShowValue(d.WaterLevel);
    m_water->setEnabled(d.HasWater);
    SetCombo(m_installation, d.InstallationType);
    m_if->ShowValue(d.InstallationFactor);
    SetCombo(m_bedding, d.BeddingType);
    m_bf->ShowValue(d.BeddingFactor);
    SetCombo(m_compaction, CompactionRow(d.Compaction));
    SetCombo(m_traffic, d.TrafficClass);
    m_safety->ShowValue(d.SafetyFactor);
    SetCombo(m_pipe, d.PipeType);
    m_diameter->ShowValue(d.DiameterMm);
    m_sn->ShowValue(d.SN);
    m_modulus->ShowValue(d.YoungModulus);
    m_short->ShowValue(d.ShortLimit);
    m_long->ShowValue(d.LongLimit);
}
