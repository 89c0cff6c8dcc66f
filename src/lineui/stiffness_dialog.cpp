/*
 * Computes a pipe's ring stiffness from its diameter and modulus, which are fixed, and either a
 * wall thickness or an SDR typed by the user. Each edit clears the other field and runs Compute,
 * which leaves the stiffness set only for a valid entry. The accept button works only then.
 */
#include "lineui/stiffness_dialog.h"

#include "engine/stiffness.h"
#include "linereport/decimal_text.h"
#include "lineui/number_text.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

StiffnessDialog::StiffnessDialog(float diameterMm, float youngModulus, QWidget *parent)
    : QDialog(parent), m_diameter(diameterMm), m_modulus(youngModulus),
      m_thickness(new QLineEdit(this)), m_sdr(new QLineEdit(this)), m_result(new QLabel(this))
{
    setWindowTitle(QStringLiteral(u"Obliczenie SN [kPa]"));
    auto *form = new QFormLayout(this);
    form->addRow(QStringLiteral(u"Średnica rury [mm]:"), new QLabel(DecimalText(diameterMm, 1)));
    form->addRow(QStringLiteral(u"Moduł Younga E [MPa]:"),
                 new QLabel(DecimalText(youngModulus, 0)));
    m_thickness->setObjectName(QStringLiteral(u"thickness"));
    m_thickness->setAccessibleName(QStringLiteral(u"Grubość ścianki rury [mm]"));
    m_sdr->setObjectName(QStringLiteral(u"sdr"));
    m_sdr->setAccessibleName(QStringLiteral(u"SDR rury"));
    m_result->setAccessibleName(QStringLiteral(u"Sztywność obwodowa SN [kPa]"));
    form->addRow(QStringLiteral(u"Grubość ścianki rury [mm]:"), m_thickness);
    form->addRow(QStringLiteral(u"lub SDR rury:"), m_sdr);
    form->addRow(QStringLiteral(u"SN [kPa]:"), m_result);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral(u"Przyjmij"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral(u"Anuluj"));
    form->addRow(buttons);
    // textEdited fires for the user's typing but not for clear, so the two handlers do not set
    // each other off.
    connect(m_thickness, &QLineEdit::textEdited, this, [this] {
        m_sdr->clear();
        Compute();
    });
    connect(m_sdr, &QLineEdit::textEdited, this, [this] {
        m_thickness->clear();
        Compute();
    });
    // Without a valid stiffness the press is ignored and the dialog stays open.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (m_stiffness)
            accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// The same limits as the single-section dialog: SDR above 2 and up to 800, a wall of at least
// 0,1 mm and thinner than the pipe's radius.
void StiffnessDialog::Compute()
{
    // Dropped first, so that each early return leaves no value from an earlier entry to be
    // accepted.
    m_stiffness.reset();
    float sdr = 0;
    if (const ReadValue e = ReadDecimal(m_thickness->text()); e.Value) {
        // For a 200 mm pipe a wall from 0.1 up to, but not including, 100 mm passes.
        if (*e.Value < 0.1 || *e.Value >= m_diameter * 0.5) {
            m_result->setText(QStringLiteral(u"nieprawidłowa grubość ścianki"));
            return;
        }
        sdr = SdrFromWall(m_diameter, static_cast<float>(*e.Value));
    } else if (const ReadValue s = ReadDecimal(m_sdr->text()); s.Value) {
        sdr = static_cast<float>(*s.Value);
    }
    // Written as a negation so that NaN fails too; an empty pair of fields leaves 0 and fails here
    // as well.
    if (!(sdr > 2 && sdr <= 800)) {
        m_result->setText(QStringLiteral(u"nieprawidłowe SDR"));
        return;
    }
    m_stiffness = RingStiffnessFromSdr(sdr, m_modulus);
    m_result->setText(DecimalText(*m_stiffness, 2));
}
