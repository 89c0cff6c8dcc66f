#include "widgets/editfield.h"

#include "widgets/guard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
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

bool IsEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

EditField::EditField(QWidget *parent) : QLineEdit(parent)
{
    WatchFocusOnce();
    connect(this, &QLineEdit::textChanged, this, [this] { m_shown = text(); });
    connect(this, &QLineEdit::textEdited, this, &EditField::LimitTyped);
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
    QPalette pal = palette();
    pal.setColor(QPalette::Text, color); // all groups, so a disabled result field keeps it
    setPalette(pal);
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
    QLineEdit::keyPressEvent(event);
}

// Cuts what the user typed, pasted or dropped to what fits in the limit. Text the program writes
// is never cut, and an edit that does not lengthen the text always passes.
void EditField::LimitTyped(const QString &edited)
{
    const QString before = m_shown;
    if (m_typedLimit == 0 || edited.size() <= m_typedLimit || edited.size() <= before.size())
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
    if (inserted.isEmpty()) {
        setText(before);
        setCursorPosition(static_cast<int>(head));
        return;
    }
    setText(before.left(head) + inserted + before.right(tail));
    setCursorPosition(static_cast<int>(head + inserted.size()));
}
