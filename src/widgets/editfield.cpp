#include "widgets/editfield.h"

#include "widgets/guard.h"
#include "widgets/keys.h"
#include "widgets/palettecolor.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QScopedValueRollback>
#include <QValidator>
#include <algorithm>

namespace
{

// An exit is a focus move inside one window: a message box, a dialog or a popup taking the focus
// is not one, nor is the window losing the focus.
void OnFocusChanged(QWidget *old, QWidget *now)
{
    if (!old || !now || old->window() != now->window())
        return;
    if (auto *field = qobject_cast<EditField *>(old))
        field->RunExitHandler();
}

void WatchFocusOnce()
{
    static QPointer<QCoreApplication> watched;
    auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    if (!app || watched == app)
        return;
    QObject::connect(app, &QApplication::focusChanged, app, &OnFocusChanged);
    watched = app;
}

} // namespace

// The line edit asks its validator about every change before it stores the text or tells anyone;
// cutting there means no edit signal ever carries a text the field does not keep.
class EditField::LimitValidator : public QValidator
{
public:
    explicit LimitValidator(EditField *field) : QValidator(field), m_field(field) {}

    State validate(QString &input, int &cursor) const override
    {
        m_field->CutTyped(input, cursor);
        return Acceptable;
    }

private:
    EditField *m_field;
};

EditField::EditField(QWidget *parent) : QLineEdit(parent)
{
    WatchFocusOnce();
    setValidator(new LimitValidator(this));
    connect(this, &QLineEdit::textChanged, this, [this] { m_shown = text(); });
}

// The line edit's own handlers of the user's input; focus moves and our key-down handler stay
// outside, so what they write is the program's text.
void EditField::inputMethodEvent(QInputMethodEvent *event)
{
    const QScopedValueRollback userEdit(m_userEdit, true);
    QLineEdit::inputMethodEvent(event);
}

void EditField::dropEvent(QDropEvent *event)
{
    const QScopedValueRollback userEdit(m_userEdit, true);
    QLineEdit::dropEvent(event);
}

// Pastes the selection with the middle button.
void EditField::mouseReleaseEvent(QMouseEvent *event)
{
    const QScopedValueRollback userEdit(m_userEdit, true);
    QLineEdit::mouseReleaseEvent(event);
}

// Pastes from the menu.
void EditField::contextMenuEvent(QContextMenuEvent *event)
{
    const QScopedValueRollback userEdit(m_userEdit, true);
    QLineEdit::contextMenuEvent(event);
}

void EditField::SetTypedLimit(int characters)
{
    m_typedLimit = std::max(characters, 0);
}

void EditField::SetKeyDownHandler(std::function<void(int)> handler)
{
    m_keyDown = std::move(handler);
}

void EditField::SetExitHandler(std::function<void()> handler)
{
    m_exit = std::move(handler);
}

void EditField::SetTextColor(const QColor &color)
{
    SetPaletteColor(this, QPalette::Text, color); // a disabled result field keeps it
}

QColor EditField::TextColor() const
{
    return palette().color(QPalette::Active, QPalette::Text);
}

void EditField::RunExitHandler()
{
    if (m_exit) {
        const auto handler = m_exit;
        RunGuarded(handler);
    }
}

void EditField::keyPressEvent(QKeyEvent *event)
{
    bool ran = true;
    if (m_keyDown) {
        const auto handler = m_keyDown;
        const int key = event->key();
        ran = RunGuarded([&handler, key] { handler(key); });
    }
    if (IsEnter(event->key())) {
        // A failed check keeps the focus here; otherwise the window moves it on. Never a character.
        event->setAccepted(!ran);
        return;
    }
    const QScopedValueRollback userEdit(m_userEdit, true);
    QLineEdit::keyPressEvent(event);
}

// Cuts what the user typed, pasted or dropped to what fits in the limit. Text the program writes
// is never cut, and an edit that does not lengthen the text always passes.
void EditField::CutTyped(QString &edited, int &cursor) const
{
    const QString &before = m_shown;
    if (!m_userEdit || m_typedLimit == 0 || edited.size() <= m_typedLimit ||
        edited.size() <= before.size())
        return;
    qsizetype head = 0;
    while (head < before.size() && head < edited.size() && before[head] == edited[head])
        ++head;
    qsizetype tail = 0;
    while (tail < before.size() - head && tail < edited.size() - head &&
           before[before.size() - 1 - tail] == edited[edited.size() - 1 - tail])
        ++tail;
    const qsizetype room = std::max<qsizetype>(0, m_typedLimit - head - tail);
    const QString inserted = edited.mid(head, edited.size() - head - tail).left(room);
    edited = before.left(head) + inserted + before.right(tail);
    cursor = static_cast<int>(head + inserted.size());
}
