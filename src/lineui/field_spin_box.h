#pragma once
// A number of the defaults panel. Typing is steered to the window's range and decimals, as in
// the single-section window; a value from a file outside them is shown exactly as the
// calculation reads it and marked in place, never clamped or rounded to fit.

#include <QDoubleSpinBox>

class FieldSpinBox : public QDoubleSpinBox
{
    Q_OBJECT
public:
    // The window's range [low, high] and decimals; `holdsFloat` when the line keeps the value
    // as a float, so that it reads and shows as that float.
    FieldSpinBox(double low, double high, int decimals, bool holdsFloat, QWidget *parent = nullptr);

    // Shows `value` as it is, without signalling, marked when outside the window's range.
    void ShowValue(double value);

    QValidator::State validate(QString &text, int &pos) const override;
    double valueFromText(const QString &text) const override;
    QString textFromValue(double value) const override;
    void stepBy(int steps) override;

private:
    void KeepExact(double value);
    double Held(double value) const;
    bool Outside() const;

    double m_low;
    double m_high;
    int m_decimals;
    bool m_float;
};
