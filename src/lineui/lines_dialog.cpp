#include "lineui/lines_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

LinesDialog::LinesDialog(const QStringList &names, QWidget *parent)
    : QDialog(parent), m_list(new QListWidget),
      m_buttons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel))
{
    setObjectName(QStringLiteral(u"linesDialog"));
    setWindowTitle(QStringLiteral(u"Linie do wydruku"));
    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(QStringLiteral(u"&Linie w raporcie:"));
    label->setObjectName(QStringLiteral(u"chosenLinesLabel"));
    label->setBuddy(m_list);
    layout->addWidget(label);
    m_list->setObjectName(QStringLiteral(u"chosenLines"));
    m_list->setAccessibleName(QStringLiteral(u"Linie w raporcie"));
    for (const QString &name : names) {
        auto *item = new QListWidgetItem(name, m_list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    layout->addWidget(m_list);
    m_buttons->setObjectName(QStringLiteral(u"linesButtons"));
    m_buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral(u"Drukuj"));
    m_buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral(u"linesPrint"));
    m_buttons->button(QDialogButtonBox::Ok)->setAccessibleName(QStringLiteral(u"Drukuj"));
    m_buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral(u"Anuluj"));
    m_buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral(u"linesCancel"));
    m_buttons->button(QDialogButtonBox::Cancel)->setAccessibleName(QStringLiteral(u"Anuluj"));
    layout->addWidget(m_buttons);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // A report of no line is no report.
    connect(m_list, &QListWidget::itemChanged, this,
            [this] { m_buttons->button(QDialogButtonBox::Ok)->setEnabled(!Chosen().empty()); });
}

std::vector<std::size_t> LinesDialog::Chosen() const
{
    std::vector<std::size_t> chosen;
    for (int row = 0; row < m_list->count(); ++row)
        if (m_list->item(row)->checkState() == Qt::Checked)
            chosen.push_back(static_cast<std::size_t>(row));
    return chosen;
}
