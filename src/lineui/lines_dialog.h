#pragma once
// The choice of a project's lines to print: every line checked at first, OK only while one is.

#include <QDialog>
#include <QStringList>
#include <cstddef>
#include <vector>

class QDialogButtonBox;
class QListWidget;

class LinesDialog : public QDialog
{
    Q_OBJECT
public:
    explicit LinesDialog(const QStringList &names, QWidget *parent = nullptr);
    // The checked lines, by index, in list order.
    std::vector<std::size_t> Chosen() const;

private:
    QListWidget *m_list;
    QDialogButtonBox *m_buttons;
};
