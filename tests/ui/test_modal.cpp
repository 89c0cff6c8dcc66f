// The real modal windows behind the seams, closed from a timer, and the error box text.
#include "fixture.h"

#include <QAbstractButton>
#include <QTimer>

namespace
{

// Opens the real message boxes and the stiffness dialog, whose calls block until the window
// closes. Each of these tests therefore queues a zero timer first; it fires inside the modal event
// loop, inspects or operates the window and closes it. For message boxes the findings travel back
// in this struct, which the test checks after the blocking call returns.
struct SeenBox {
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    Qt::TextFormat format = Qt::AutoText;
};

// Reads and closes the message box that the next event loop turn shows.
void CloseNextBox(SeenBox &seen)
{
    QTimer::singleShot(0, [&seen] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        // Everything is copied before the click, because the click ends the modal loop and the box
        // may be gone afterwards.
        seen = {box->windowTitle(), box->text(), box->icon(), box->textFormat()};
        box->button(QMessageBox::Ok)->click();
    });
}

} // namespace

TEST(ModalWindows, DataErrorBoxIsPlainWithoutIcon)
{
    ResetModalSeams();
    SeenBox seen;
    CloseNextBox(seen);
    // The tags and the double space would be lost if Qt took the text for rich text.
    ShowDataError(u"<b>x</b>\n  dwa"_qs);
    EXPECT_EQ(seen.title, u"Błąd danych");
    EXPECT_EQ(seen.text, u"<b>x</b>\n  dwa");
    EXPECT_EQ(seen.icon, QMessageBox::NoIcon);
    EXPECT_EQ(seen.format, Qt::PlainText);
}

TEST(ModalWindows, ErrorBoxShowsTheMessageWithItsFullStop)
{
    ResetModalSeams();
    SeenBox seen;
    CloseNextBox(seen);
    ShowErrorBox(std::runtime_error("'abc' is not a valid floating point value"));
    EXPECT_EQ(seen.title, u"Obliczenia");
    EXPECT_EQ(seen.text, u"'abc' is not a valid floating point value.");
    EXPECT_EQ(seen.icon, QMessageBox::Critical);
    EXPECT_EQ(seen.format, Qt::PlainText);
}

TEST(ModalWindows, FullStopOnlyAfterACharacterAboveIt)
{
    // The last character decides by its code: / (47) and 7 (55) lie above the full stop (46) and
    // get one, ! (33) does not. An empty message stays empty.
    const struct {
        const char *message, *shown;
    } cases[] = {
        {"Floating point overflow", "Floating point overflow."},
        {"ends with a stop.", "ends with a stop."},
        {"ends with a quote'", "ends with a quote'"}, // ' is below the full stop
        {"ends with a bang!", "ends with a bang!"},
        {"ends with a slash/", "ends with a slash/."},
        {"ends with a digit 7", "ends with a digit 7."},
        {"", ""},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.message);
        EXPECT_EQ(ErrorBoxText(QString::fromLatin1(row.message)), QString::fromLatin1(row.shown));
    }
}

// The stiffness dialog shown by the real seam: modal, answered with the keyboard, left with Esc.
TEST_F(WindowTest, StiffnessDialogRunsModally)
{
    ResetModalSeams();
    // Only the dialog is to be real here. Message boxes are recorded again, so an unexpected one
    // fails the last check instead of blocking.
    Modals().message = [this](QWidget *, QMessageBox::Icon icon, const QString &title,
                              const QString &text) {
        boxes.push_back({icon, title, text});
    };
    bool wasModal = false;
    QTimer::singleShot(0, [this, &wasModal] {
        wasModal = QApplication::activeModalWidget() == form2;
        QTest::mouseClick(form2->Edit2, Qt::LeftButton);
        QTest::keyClicks(form2->Edit2, u"17"_qs);
        QTest::keyClick(form2->Edit2, Qt::Key_Return);
        // Return computes but leaves the dialog open; without Esc the Pick below would not return.
        QTest::keyClick(form2->Edit2, Qt::Key_Escape);
    });
    Pick("Crura", 4);
    EXPECT_TRUE(wasModal);
    EXPECT_FALSE(form2->isVisible());
    EXPECT_EQ(Text("Esn"), u"14,24");
    EXPECT_TRUE(boxes.empty());
}
