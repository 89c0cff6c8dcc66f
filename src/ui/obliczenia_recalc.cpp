// Recalculate, the result panel and the picker handlers.
#include "ui/obliczenia.h"

#include "engine/design.h"
#include "engine/tables.h"
#include "ui/fieldtext.h"
#include "ui/modal.h"
#include "widgets/editfield.h"
#include "widgets/palettecolor.h"

#include <QComboBox>
#include <QLabel>
#include <array>

namespace
{

void SetBold(QLabel *label, bool bold)
{
    QFont font = label->font();
    font.setBold(bold);
    label->setFont(font);
    label->adjustSize(); // labels size to their text
}

} // namespace

// Reads every field in a fixed order and keeps the shared values in step as each is read; a
// field that cannot be read stops it before the results change.
void TForm1::Recalculate()
{
    const std::array<EditField *, 3> depths{ES1, ES2, ES3};
    DesignInput in;
    std::array<float *, 3> levels{&in.Level1, &in.Level2, &in.Level3};
    const std::size_t bottom = static_cast<std::size_t>(LayerCount) - 1;
    in.Layers = LayerCount;
    in.Compaction = ReadWhole(Czmp->currentText());
    in.WaterLevel = ReadField(ESWoda);
    *levels.at(bottom) = ReadField(depths.at(bottom));
    in.DiameterMm = PipeDiameter = ReadField(Esred);
    in.TrafficClass = Cruch->currentIndex();
    in.SN = RingStiffness = ReadField(Esn);
    in.SafetyFactor = ReadField(EWyn_F1);
    in.InstallationFactor = ReadField(Einst);
    in.BeddingFactor = ReadField(Epodl);
    in.ShortLimit = ShortTermLimit = ReadField(Eshort);
    in.LongLimit = LongTermLimit = ReadField(Elong);
    in.UnitWeight1 = ReadField(Ecw1);
    in.UnitWeight2 = ReadField(Ecw2);
    in.UnitWeight3 = ReadField(Ecw3);
    for (std::size_t layer = 0; layer < bottom; ++layer)
        *levels[layer] = ReadField(depths[layer]);

    const DesignResult result = EvaluateDesign(in);
    SoilModulus = result.SoilModulus;
    TrafficLoad = result.TrafficLoad;
    ShowResults(result);
}

void TForm1::ShowResults(const DesignResult &result)
{
    EWyn_Gsum->setText(ResultText(ResultQuantity::Load, result.TotalLoad));
    EWyn_E1->setText(ResultText(ResultQuantity::Deflection, result.InitialDeflection));
    EWyn_E2->setText(ResultText(ResultQuantity::Deflection, result.LongTermDeflection));
    MarkResult(result.InitialExceeded, EWyn_E1, Label39, Label35, Eshort);
    MarkResult(result.LongTermExceeded, EWyn_E2, Label40, Label36, Elong);
    EWyn_P1->setText(ResultText(ResultQuantity::AdmissibleLoad, result.PmaxCohesive));
    MarkResult(result.CohesiveExceeded, EWyn_P1, Label42, nullptr, nullptr);
    EWyn_P2->setText(ResultText(ResultQuantity::AdmissibleLoad, result.PmaxLoose));
    MarkResult(result.LooseExceeded, EWyn_P2, Label43, nullptr, nullptr);
}

// Sets every property in both cases, so no marking survives from an earlier call.
void TForm1::MarkResult(bool exceeded, EditField *field, QLabel *label, QLabel *limitLabel,
                        EditField *limitField)
{
    field->SetTextColor(exceeded ? Colors::Red : Colors::Black);
    // Every colour group: the label may sit in a disabled panel.
    SetPaletteColor(label, QPalette::WindowText, exceeded ? Colors::White : Colors::Black);
    SetPaletteColor(label, QPalette::Window, exceeded ? Colors::Red : Color3DLight());
    SetBold(label, exceeded);
    if (limitLabel)
        SetPaletteColor(limitLabel, QPalette::WindowText, exceeded ? Colors::Red : Colors::Black);
    if (limitField)
        limitField->SetTextColor(exceeded ? Colors::Red : Colors::Black);
    // Said, not only shown in colour.
    field->setAccessibleDescription(exceeded ? QStringLiteral(u"Przekroczona wartość dopuszczalna")
                                             : QString());
}

void TForm1::CW_Change(QComboBox *sender)
{
    const std::array<EditField *, 3> weights{Ecw1, Ecw2, Ecw3};
    const int tag = sender->property("Tag").toInt();
    if (tag >= 0 && tag < static_cast<int>(weights.size())) {
        const SoilType &row = SoilTypes.at(static_cast<std::size_t>(sender->currentIndex()));
        weights[static_cast<std::size_t>(tag)]->setText(Fixed(row.UnitWeight, 3, 1));
    }
    Recalculate();
}

void TForm1::CinstChange()
{
    const InstallationType &row =
        InstallationTypes.at(static_cast<std::size_t>(Cinst->currentIndex()));
    Einst->setText(Fixed(row.If, 3, 1));
    Recalculate();
}

void TForm1::CpodlChange()
{
    const BeddingType &row = BeddingTypes.at(static_cast<std::size_t>(Cpodl->currentIndex()));
    Epodl->setText(Fixed(row.Bf, 3, 1));
    Recalculate();
}

// A type without a catalogue SN marks Esn red and asks for it in the stiffness dialog before
// the recalculation; only the dialog's computation turns Esn black again.
void TForm1::CruraChange()
{
    const PipeType &row = PipeTypes.at(static_cast<std::size_t>(Crura->currentIndex()));
    RingStiffness = row.SN;
    Esn->setText(Fixed(row.SN, 4, 2));
    YoungModulus = row.E;
    ShortTermLimit = row.ShortLimit;
    LongTermLimit = row.LongLimit;
    Emod->setText(Fixed(row.E, 4, 0));
    Eshort->setText(Fixed(row.ShortLimit, 4, 2));
    Elong->setText(Fixed(row.LongLimit, 4, 2));
    if (row.SN == 0) {
        Esn->SetTextColor(Colors::Red);
        if (m_built)
            Modals().stiffnessDialog(*Dialog());
    }
    Recalculate();
}

void TForm1::CzmpChange()
{
    Recalculate();
}

void TForm1::CruchChange()
{
    Recalculate();
}
