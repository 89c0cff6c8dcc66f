/*
 * Makes assistive tools read a marked combo box by its label, with the current item reported as
 * its value. NameByLabel registers a factory for the process and marks the combo with a dynamic
 * property. When Qt later asks for an interface, the factory tests that mark and returns the
 * subclass here, while an unmarked combo falls through to Qt's own.
 */
#include "lineui/labelled_combo.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>

namespace
{

const char *const kByLabel = "accessibleNameByLabel";

class LabelledComboAccessible : public QAccessibleWidget
{
public:
    explicit LabelledComboAccessible(QComboBox *combo)
        : QAccessibleWidget(combo, QAccessible::ComboBox)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return Combo()->currentText();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        state.expanded = Combo()->view()->isVisible();
        return state;
    }

    // The list of choices, as Qt's own combo box interface offers it.
    int childCount() const override { return 1; }

    QAccessibleInterface *child(int index) const override
    {
        return index == 0 ? QAccessible::queryAccessibleInterface(Combo()->view()) : nullptr;
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child && child->object() == Combo()->view() ? 0 : -1;
    }

    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }

    void doAction(const QString &action) override
    {
        if (action == showMenuAction() || action == pressAction())
            Combo()->showPopup();
    }

private:
    QComboBox *Combo() const { return static_cast<QComboBox *>(widget()); }
};

QAccessibleInterface *Factory(const QString &key, QObject *object)
{
    // Qt tries the class name first and then each base class, so a class derived from QComboBox
    // reaches this test too. Null passes the object on.
    if (key == QStringLiteral(u"QComboBox") && object->property(kByLabel).toBool())
        return new LabelledComboAccessible(static_cast<QComboBox *>(object));
    return nullptr;
}

} // namespace

void NameByLabel(QComboBox *combo, const QString &label)
{
    // A static's initialiser runs once, so naming a second combo does not install the factory
    // again.
    static const bool installed = [] {
        QAccessible::installFactory(Factory);
        return true;
    }();
    (void)installed;
    combo->setProperty(kByLabel, true);
    combo->setAccessibleName(label);
}
