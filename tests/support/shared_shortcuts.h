#pragma once
// The key sequences that more than one shortcut of a window answers. Qt refuses such a key as
// ambiguous and none of its owners runs, so a window must give each key to one owner only.

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QShortcut>
#include <QStringList>
#include <QWidget>
#include <map>
#include <set>

// Every action of the window (its menus' included) and every QShortcut under it, each of their
// key sequences compared as values; one line per shared key: the key and its owners. An action
// that lists the same key twice counts as two owners.
inline QStringList SharedShortcuts(const QWidget &window)
{
    std::map<QKeySequence, QStringList> owners;
    std::set<const QAction *> seen;
    const auto note = [&owners](const QString &owner, const QList<QKeySequence> &keys) {
        for (const QKeySequence &key : keys)
            if (!key.isEmpty())
                owners[key] << owner;
    };
    QList<QAction *> actions = window.actions() + window.findChildren<QAction *>();
    for (const QMenu *menu : window.findChildren<QMenu *>())
        actions += menu->actions();
    for (const QAction *action : actions)
        if (seen.insert(action).second)
            note(action->text().isEmpty() ? action->objectName() : action->text(),
                 action->shortcuts());
    for (const QShortcut *shortcut : window.findChildren<QShortcut *>())
        note(QStringLiteral(u"QShortcut ") + shortcut->objectName(), shortcut->keys());
    QStringList shared;
    for (const auto &[key, names] : owners)
        if (names.size() > 1)
            shared << key.toString() + QStringLiteral(u": ") + names.join(QStringLiteral(u", "));
    return shared;
}
