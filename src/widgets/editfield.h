#pragma once
// A single-line edit field with the two check triggers of the program:
// - key down: the handler sees every key before the field does (Enter is Qt::Key_Return or
//   Qt::Key_Enter); it runs guarded, and when it throws on Enter the Enter is consumed, so the
//   window does not move the focus on;
// - exit: runs only when the focus moves from this field to another widget of the same window
//   (not when a message box, a dialog or a popup takes it); guarded.
// The typed-length limit limits typing and pasting only; setText is never cut. The cut happens
// before the text changes, so textEdited and textChanged only ever carry the cut text.

#include <QColor>
#include <QLineEdit>
#include <functional>

class EditField : public QLineEdit
{
    Q_OBJECT
public:
    explicit EditField(QWidget *parent = nullptr);

    void SetTypedLimit(int characters); // 0 = no limit
    int TypedLimit() const { return m_typedLimit; }

    void SetKeyDownHandler(std::function<void(int qtKey)> handler);
    void SetExitHandler(std::function<void()> handler);

    void SetTextColor(const QColor &color);
    QColor TextColor() const;

    // Runs the exit handler (used by the focus watcher).
    void RunExitHandler();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    class LimitValidator;
    void CutTyped(QString &edited, int &cursor) const;

    int m_typedLimit = 0;
    bool m_userEdit = false; // inside a user's input event: typing, pasting, dropping
    QString m_shown;         // the text before a user edit
    std::function<void(int)> m_keyDown;
    std::function<void()> m_exit;
};
