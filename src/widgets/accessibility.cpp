/*
 * Gives Qt's accessibility layer adapters for two widget classes. Once the factory is installed,
 * Qt passes it a class name and an object, and the adapter built there reads its answers from the
 * widget at each query, keeping no copies of its own. What a panel exposes depends on its button
 * and picture flags and on the decorative mark, a dynamic property that SetDecorative writes and
 * the child list reads back.
 */
#include "widgets/accessibility.h"

#include "widgets/bevelpanel.h"
#include "widgets/trackbar.h"

#include <QAccessibleValueInterface>
#include <QAccessibleWidget>

namespace
{

const char *const kDecorative = "decorativeOnly";

// A panel: its caption (or the name set) is its name; as a button it has a press action; as a
// picture it stands alone, without the shapes and labels it is drawn with.
class BevelPanelAccessible : public QAccessibleWidget
{
public:
    explicit BevelPanelAccessible(BevelPanel *panel) : QAccessibleWidget(panel) {}

    QAccessible::Role role() const override
    {
        // The button flag is tested first, so a panel with both flags set reports Button.
        if (Panel()->ActsAsButton())
            return QAccessible::Button;
        if (Panel()->ShownAsPicture())
            return QAccessible::Graphic;
        return Panel()->Caption().isEmpty() ? QAccessible::Pane : QAccessible::StaticText;
    }

    QString text(QAccessible::Text t) const override
    {
        // The caption stands in only while no accessible name is set; a set name comes from the
        // base class.
        if (t == QAccessible::Name && Panel()->accessibleName().isEmpty())
            return Panel()->Caption();
        return QAccessibleWidget::text(t);
    }

    int childCount() const override { return static_cast<int>(Children().size()); }

    QAccessibleInterface *child(int index) const override
    {
        // childCount, child and indexOfChild share this filtered list, so their indexes agree.
        const QList<QWidget *> children = Children();
        if (index < 0 || index >= children.size())
            return nullptr;
        return QAccessible::queryAccessibleInterface(children.at(index));
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (!child)
            return -1;
        // A filtered-out child, or an object that is no widget, gives -1.
        return static_cast<int>(Children().indexOf(qobject_cast<QWidget *>(child->object())));
    }

    QStringList actionNames() const override
    {
        if (Panel()->ActsAsButton())
            return {pressAction()};
        return QAccessibleWidget::actionNames();
    }

    void doAction(const QString &action) override
    {
        // Emits the panel's own signal, so the slots connected for a mouse click run here too.
        if (Panel()->ActsAsButton() && action == pressAction())
            emit Panel()->clicked();
        else
            QAccessibleWidget::doAction(action);
    }

private:
    BevelPanel *Panel() const { return static_cast<BevelPanel *>(widget()); }

    QList<QWidget *> Children() const
    {
        QList<QWidget *> children;
        if (Panel()->ShownAsPicture() || Panel()->ActsAsButton())
            return children;
        for (QObject *object : Panel()->children()) {
            // The object children can include layouts, which the cast turns to null, and dialogs,
            // which are windows of their own.
            auto *child = qobject_cast<QWidget *>(object);
            if (child && !child->isWindow() && !IsDecorative(child))
                children << child;
        }
        return children;
    }
};

// A track bar: a slider whose value text is the one the program gives (a depth, for instance).
class TrackBarAccessible : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    explicit TrackBarAccessible(TrackBar *bar) : QAccessibleWidget(bar, QAccessible::Slider) {}

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast must come before the conversion to void*: with two base classes, the value
        // interface lies at another address than this.
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return Bar()->ValueText();
        return QAccessibleWidget::text(t);
    }

    QVariant currentValue() const override { return Bar()->Position(); }
    // Moves like the user does, so the change handler runs as for a drag.
    void setCurrentValue(const QVariant &value) override
    {
        Bar()->setSliderPosition(value.toInt());
    }
    QVariant maximumValue() const override { return Bar()->maximum(); }
    QVariant minimumValue() const override { return Bar()->minimum(); }
    QVariant minimumStepSize() const override { return Bar()->singleStep(); }

private:
    TrackBar *Bar() const { return static_cast<TrackBar *>(widget()); }
};

QAccessibleInterface *Factory(const QString &className, QObject *object)
{
    if (className == u"BevelPanel")
        return new BevelPanelAccessible(static_cast<BevelPanel *>(object));
    if (className == u"TrackBar")
        return new TrackBarAccessible(static_cast<TrackBar *>(object));
    // Null tells Qt that this factory does not serve the class; Qt then tries the others and the
    // base class names.
    return nullptr;
}

} // namespace

void InstallAccessibleInterfaces()
{
    // The static initialiser runs once, so constructing many panels installs a single factory.
    static const bool installed = [] {
        QAccessible::installFactory(Factory);
        return true;
    }();
    Q_UNUSED(installed);
}

void SetDecorative(QWidget *widget)
{
    widget->setProperty(kDecorative, true);
}

bool IsDecorative(const QWidget *widget)
{
    // A widget never marked has no such property; the invalid variant reads as false.
    return widget->property(kDecorative).toBool();
}
