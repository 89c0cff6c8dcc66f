/*
 * Offers a combo box in columns with fixed choices and leaves the others to the base class.
 * createEditor decides by the column; the two data methods recognise the combo by a cast and need
 * not look the column up again.
 */
#include "lineui/choice_delegate.h"

#include "lineui/line_columns.h"

#include <QComboBox>

QWidget *ChoiceDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                      const QModelIndex &index) const
{
    const std::vector<Choice> &choices = ColumnChoices(index.column());
    if (choices.empty())
        return QStyledItemDelegate::createEditor(parent, option, index);
    auto *combo = new QComboBox(parent);
    combo->setAccessibleName(ColumnTitle(index.column()));
    combo->addItem(QString());
    for (const Choice &choice : choices)
        combo->addItem(choice.Text);
    return combo;
}

void ChoiceDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    if (auto *combo = qobject_cast<QComboBox *>(editor)) {
        // A text that is none of the choices (pasted, unreadable) stays on offer as it is, so
        // closing the list without a choice leaves the cell unchanged.
        const QString text = index.data(Qt::EditRole).toString();
        // findText matches the whole text and its case, so a text differing in case alone is added
        // as an entry of its own.
        if (combo->findText(text) < 0)
            combo->addItem(text);
        combo->setCurrentIndex(combo->findText(text));
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void ChoiceDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                  const QModelIndex &index) const
{
    if (auto *combo = qobject_cast<QComboBox *>(editor)) {
        // The text is written, not the row number, so an entry added by setEditorData goes back to
        // the model unchanged.
        model->setData(index, combo->currentText(), Qt::EditRole);
        return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
}
