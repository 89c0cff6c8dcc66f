#pragma once
// Small helpers the window code builds and moves its controls with.

#include <QLabel>
#include <QString>
#include <QWidget>

// Gives a new control its fixed name as objectName.
template <class W> W *Named(W *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// A label of the window font, sized to its text, at left, top of its parent.
inline QLabel *MakeLabel(QWidget *parent, const char *name, const QString &text, int left, int top)
{
    auto *label = Named(new QLabel(text, parent), name);
    label->setFocusPolicy(Qt::NoFocus);
    label->adjustSize(); // labels size to their text
    label->move(left, top);
    return label;
}

inline void MoveTop(QWidget *widget, int top)
{
    widget->move(widget->x(), top);
}
