#include "lineui/link_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using namespace sewer;

LinkDialog::LinkDialog(const SewerProject &project, std::size_t line, QWidget *parent)
    : QDialog(parent), m_project(project), m_line(line)
{
    setObjectName(QStringLiteral(u"linkDialog"));
    const SewerLine &shown = project.Lines[line];
    setWindowTitle(QStringLiteral(u"Właściwości linii ") +
                   QString::fromStdString(shown.Project.LineName));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    layout->addLayout(form);
    m_ends[0] = AddEnd(form, QStringLiteral(u"Początek w studni linii"), "from", shown.From);
    m_ends[1] = AddEnd(form, QStringLiteral(u"Koniec w studni linii"), "into", shown.Into);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->setObjectName(QStringLiteral(u"linkButtons"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral(u"linkOk"));
    buttons->button(QDialogButtonBox::Ok)->setAccessibleName(QStringLiteral(u"OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral(u"Anuluj"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral(u"linkCancel"));
    buttons->button(QDialogButtonBox::Cancel)->setAccessibleName(QStringLiteral(u"Anuluj"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// The other lines by name, "none" first; the manholes of the line chosen.
LinkDialog::EndPicker LinkDialog::AddEnd(QFormLayout *form, const QString &label, const char *name,
                                         const std::optional<LineLink> &link)
{
    EndPicker end{new QComboBox, new QComboBox, link};
    end.Line->setObjectName(QString::fromLatin1(name) + QStringLiteral(u"Line"));
    end.Line->setAccessibleName(label);
    end.Manhole->setObjectName(QString::fromLatin1(name) + QStringLiteral(u"Manhole"));
    end.Manhole->setAccessibleName(label + QStringLiteral(u": studnia"));
    end.Line->addItem(QStringLiteral(u"(brak)"));
    for (std::size_t i = 0; i < m_project.Lines.size(); ++i)
        if (i != m_line)
            end.Line->addItem(QString::fromStdString(m_project.Lines[i].Project.LineName));
    if (link)
        end.Line->setCurrentText(QString::fromStdString(link->Line));
    ListManholes(end);
    if (link)
        end.Manhole->setCurrentText(QString::fromStdString(link->Manhole));
    // A manhole renamed or removed since the link was made: none is offered in its place, and
    // the link stays as it is until one is chosen, so confirming changes nothing unseen.
    if (link && end.Manhole->currentText() != QString::fromStdString(link->Manhole)) {
        end.Manhole->setPlaceholderText(
            QStringLiteral(u"brak studni %1").arg(QString::fromStdString(link->Manhole)));
        end.Manhole->setCurrentIndex(-1);
    }
    connect(end.Line, &QComboBox::currentIndexChanged, this, [this, end] { ListManholes(end); });
    auto *row = new QHBoxLayout;
    row->addWidget(end.Line, 1);
    row->addWidget(end.Manhole, 1);
    form->addRow(label + u':', row);
    return end;
}

void LinkDialog::ListManholes(const EndPicker &end)
{
    end.Manhole->clear();
    const auto line = FindLine(m_project, end.Line->currentText().toStdString());
    end.Manhole->setEnabled(end.Line->currentIndex() > 0 && line);
    if (end.Line->currentIndex() <= 0 || !line)
        return;
    for (const Manhole &hole : m_project.Lines[*line].Manholes)
        end.Manhole->addItem(QString::fromStdString(hole.Name));
}

std::optional<LineLink> LinkDialog::Link(const EndPicker &end) const
{
    if (end.Line->currentIndex() <= 0)
        return std::nullopt;
    if (end.Manhole->currentIndex() < 0)
        return end.Held && end.Line->currentText() == QString::fromStdString(end.Held->Line)
                   ? end.Held
                   : std::nullopt;
    return LineLink{end.Line->currentText().toStdString(),
                    end.Manhole->currentText().toStdString()};
}

LineEnds LinkDialog::Ends() const
{
    return {Link(m_ends[0]), Link(m_ends[1])};
}
