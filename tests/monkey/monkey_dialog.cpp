// The ring stiffness dialog, answered with random inputs and closed as the user closes it: with
// Powrót or Esc, correcting what keeps it open.
#include "monkey_fixture.h"

#include "widgets/bevelpanel.h"

namespace
{

constexpr int kCloseAttempts = 4;

} // namespace

void MonkeyTest::DriveDialog(TForm2 &dialog)
{
    m_stats.dialogs++;
    m_action.text += " | dialog:";
    if (m_view->Esn->text() != u"0,00")
        Fault("dialog", "opened for a pipe type with SN " + m_view->Esn->text().toStdString());
    m_dialogComputed = false;
    for (int steps = Uniform(0, 6); steps > 0; --steps) {
        DialogStep(dialog);
        NoteStep();
    }
    CloseDialog(dialog);
    const QString derived = m_view->Edit3->text();
    if (!derived.isEmpty() && m_view->Esn->text() != derived)
        Fault("dialog", "Esn holds \"" + m_view->Esn->text().toStdString() +
                            "\" after the dialog derived \"" + derived.toStdString() + '"');
    m_dialogComputed = !derived.isEmpty();
}

void MonkeyTest::DialogStep(TForm2 &dialog)
{
    const WindowView &v = *m_view;
    const std::vector<EditField *> fields = {v.Edit1, v.Edit2, v.E_mody};
    const int roll = Uniform(0, 99);
    if (roll < 40) {
        EditField *field = Choose(fields);
        TypeInDialog(field, RandomText(m_rng, KindOf(field), field->TypedLimit()));
        if (Chance(0.5))
            DialogKey(dialog, Qt::Key_Return);
    } else if (roll < 55) {
        DialogKey(dialog, Qt::Key_Return);
    } else if (roll < 70) {
        m_action.text += " Oblicz;";
        QTest::mouseClick(dialog.Panel2, Qt::LeftButton);
    } else if (roll < 85) {
        DialogKey(dialog, Choose(std::vector<Qt::Key>{Qt::Key_Left, Qt::Key_Right, Qt::Key_Home,
                                                      Qt::Key_End, Qt::Key_Backspace}));
    } else {
        EditField *field = Choose(fields);
        m_action.text += " click " + field->objectName().toStdString() + ';';
        QTest::mouseClick(field, Qt::LeftButton);
    }
}

// Powrót or Esc; what keeps the dialog open (nothing given, a text that is no number, a modulus
// that makes SN overflow) is corrected before the next try.
void MonkeyTest::CloseDialog(TForm2 &dialog)
{
    for (int attempt = 0; attempt < kCloseAttempts && dialog.isVisible(); ++attempt) {
        if (attempt > 0)
            RepairDialog(dialog, attempt);
        if (Chance(0.5)) {
            m_action.text += " Powrót;";
            QTest::mouseClick(dialog.Panel1, Qt::LeftButton);
        } else {
            DialogKey(dialog, Qt::Key_Escape);
        }
        NoteStep();
    }
    if (dialog.isVisible())
        Fault("dialog", "still open after Powrót with a valid SDR and modulus");
}

void MonkeyTest::RepairDialog(TForm2 &dialog, int attempt)
{
    const WindowView &v = *m_view;
    if (attempt == 1) {
        TypeInDialog(v.Edit1, QString());
        TypeInDialog(v.Edit2, NumberText(m_rng, FieldKind::Sdr, v.Edit2->TypedLimit()));
    } else if (attempt == 2) {
        TypeInDialog(v.E_mody, NumberText(m_rng, FieldKind::Modulus, v.E_mody->TypedLimit()));
        DialogKey(dialog, Qt::Key_Return);
    }
    NoteStep();
}

void MonkeyTest::TypeInDialog(EditField *field, const QString &text)
{
    m_action.text +=
        " type \"" + text.toStdString() + "\" into " + field->objectName().toStdString() + ';';
    QTest::mouseClick(field, Qt::LeftButton);
    field->selectAll();
    if (text.isEmpty())
        QTest::keyClick(field, Qt::Key_Delete);
    else
        QTest::keyClicks(field, text);
}

// A key in the dialog's focused field; never in the main window, where Esc ends the program.
void MonkeyTest::DialogKey(TForm2 &dialog, Qt::Key key)
{
    m_action.text += ' ' + QKeySequence(key).toString().toStdString() + ';';
    QWidget *focused = dialog.focusWidget();
    QTest::keyClick(focused ? focused : m_view->Edit1, key);
}
