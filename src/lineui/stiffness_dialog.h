#pragma once
// SN for a pipe type without a catalogue stiffness, from its wall thickness or its SDR, derived
// as in the single-section window's dialog (engine/stiffness.h).

#include <QDialog>
#include <optional>

class QLabel;
class QLineEdit;

class StiffnessDialog : public QDialog
{
    Q_OBJECT
public:
    StiffnessDialog(float diameterMm, float youngModulus, QWidget *parent = nullptr);
    // The SN computed when the user confirmed.
    std::optional<float> Stiffness() const { return m_stiffness; }

private:
    void Compute();
    float m_diameter;
    float m_modulus;
    QLineEdit *m_thickness;
    QLineEdit *m_sdr;
    QLabel *m_result;
    std::optional<float> m_stiffness;
};
