/*
 * Compares pictures of a panel with children before and after it is disabled. With
 * KeepLookWhenDisabled() applied to the panel alone, both pictures must be identical, children
 * included. A second case without it must differ, which shows that the comparison can detect
 * greying at all.
 */
#include "widgets/bevelpanel.h"
#include "widgets/disabledlook.h"
#include "widgets/editfield.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace
{

// A result panel: a heading strip, a label and a read-only field with a red result.
struct ResultPanel {
    ResultPanel()
    {
        panel.resize(210, 60);
        panel.SetBevels(BevelPanel::Bevel::Raised, BevelPanel::Bevel::Lowered);
        // The children are owned by the panel and deleted with it, so no pointers are kept.
        auto *heading = new BevelPanel(&panel);
        heading->setGeometry(2, 2, 206, 21);
        heading->SetBevels(BevelPanel::Bevel::None, BevelPanel::Bevel::None);
        heading->SetCaption(QStringLiteral("Wyniki"));
        auto *label = new QLabel(QStringLiteral("Ugięcie"), &panel);
        label->move(10, 32);
        auto *field = new EditField(&panel);
        field->setGeometry(120, 27, 45, 21);
        field->setReadOnly(true);
        field->setText(QStringLiteral("12,34"));
        field->SetTextColor(Qt::red);
    }
    BevelPanel panel;
};

struct LookCase {
    const char *name;
    bool keepLook;
    bool sameLook;
};

TEST(KeepLookWhenDisabled, MakesADisabledPanelAndItsChildrenDrawAsEnabled)
{
    const LookCase cases[] = {
        {"kept", true, true},
        {"plain disabled panel greys out", false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A new panel for each case, so the kept look of the first cannot carry over to the
        // second.
        ResultPanel result;
        if (c.keepLook)
            KeepLookWhenDisabled(&result.panel);
        // Taken after the look is set and before disabling, so the two pictures differ only in the
        // enabled state.
        const QImage enabled = result.panel.grab().toImage();
        result.panel.setEnabled(false);
        EXPECT_EQ(result.panel.grab().toImage() == enabled, c.sameLook);
    }
}

} // namespace
