// The document's project: the project's lines added, renamed, removed and moved, the line's
// own defaults and links, the edits that reach other lines through a shared manhole, and the
// whole project swapped for an undo step, each line checked again only when it changed.
#include "lineui/line_document.h"

#include "lineui/undo_commands.h"

#include <algorithm>

using namespace sewer;

namespace
{

// The line is checked the same: what it holds besides its name, links and project texts.
bool SameCheck(const SewerLine &a, const SewerLine &b)
{
    return a.Manholes == b.Manholes && a.Defaults == b.Defaults && a.SnClasses == b.SnClasses;
}

// A linked end is the other line's manhole: it has that one's ground level.
void TakeLinkedGround(SewerProject &project, std::size_t index)
{
    SewerLine &line = project.Lines[index];
    if (line.Manholes.empty())
        return;
    for (const auto &[link, row] :
         {std::pair{&line.From, std::size_t{0}}, std::pair{&line.Into, line.Manholes.size() - 1}})
        if (*link)
            if (const auto there = LineDocument::FindManhole(project, **link))
                line.Manholes[row].GroundLevel =
                    project.Lines[there->first]
                        .Manholes[static_cast<std::size_t>(there->second)]
                        .GroundLevel;
}

// K1, else K2 and on: the first that no line of the project has.
std::string FreeLineName(const SewerProject &project)
{
    std::string name = "K1";
    for (int n = 1; FindLine(project, name); ++n)
        name = "K" + std::to_string(n + 1);
    return name;
}

} // namespace

// A manhole shared with another line has one ground level: it changes there too; and other
// lines' links to a renamed manhole keep pointing at it.
void LineDocument::AddLinkedEdits(CellsCommand &command, const CellsCommand::Cells &after) const
{
    std::vector<CellsCommand::LinkedGround> linked;
    std::vector<CellsCommand::LinkedName> renamed;
    for (const auto &[row, column, state] : after) {
        if (state.Unreadable || row >= RowCount())
            continue;
        if (column == kGroundColumn && state.Value)
            for (const LineRow &place : LinkedManholes({m_shown, row}))
                linked.push_back({place, GroundAt(place), *state.Value});
        if (column != kNameColumn)
            continue;
        const LineLink old{Line().Project.LineName,
                           Line().Manholes[static_cast<std::size_t>(row)].Name};
        for (std::size_t other = 0; other < m_project.Lines.size(); ++other)
            for (const bool from : {true, false})
                if ((from ? m_project.Lines[other].From : m_project.Lines[other].Into) == old)
                    renamed.push_back({other, from, old.Manhole, state.Text.toStdString()});
    }
    command.SetLinked(std::move(linked));
    command.SetRenamed(std::move(renamed));
}

std::vector<std::vector<RowUnreadable>> LineDocument::AllUnreadable() const
{
    std::vector<std::vector<RowUnreadable>> bad;
    bad.reserve(m_states.size());
    for (const LineState &state : m_states)
        bad.push_back(state.Unreadable);
    return bad;
}

void LineDocument::PushProject(SewerProject project, std::vector<std::vector<RowUnreadable>> bad,
                               std::size_t shown, const QString &what)
{
    ShareProjectData(project);
    m_undo.push(new ProjectCommand(*this, std::move(project), std::move(bad), shown, what));
}

// The project data are the project's, the line's name is the shown line's own, and the defaults
// are the project's unless the line has its own. A name another line has is not taken.
void LineDocument::EditDesign(const ProjectData &project, const ReachDesign &defaults)
{
    SewerProject changed = m_project;
    changed.Project = project;
    changed.Project.LineName.clear();
    SewerLine &line = changed.Lines[m_shown];
    (line.OwnDefaults ? line.Defaults : changed.Defaults) = defaults;
    const QString name = QString::fromStdString(project.LineName);
    const bool named = NameRefusal(m_shown, name).isEmpty();
    if (named)
        RenameIn(changed, m_shown, project.LineName);
    ShareProjectData(changed);
    // The same values again (a field left, a value retyped) are not an edit.
    if (changed == m_project) {
        if (!named)
            emit DesignChanged();
        return;
    }
    PushProject(std::move(changed), AllUnreadable(), m_shown,
                QStringLiteral(u"zmianę danych linii"));
    if (!named)
        emit DesignChanged();
}

void LineDocument::ReplaceLine(SewerLine line, const QString &what)
{
    SewerProject changed = m_project;
    changed.Lines[m_shown] = std::move(line);
    TakeLinkedGround(changed, m_shown);
    auto bad = AllUnreadable();
    bad[m_shown].assign(changed.Lines[m_shown].Manholes.size(), {});
    PushProject(std::move(changed), std::move(bad), m_shown, what);
}

QString LineDocument::NameRefusal(std::size_t line, const QString &name) const
{
    const std::string text = name.toStdString();
    if (text.empty() && m_project.Lines.size() > 1)
        return QStringLiteral(u"Linia musi mieć nazwę.");
    const auto found = FindLine(m_project, text);
    if (found && *found != line)
        return QStringLiteral(u"Linia „%1” już jest w projekcie: nazwy linii nie mogą się "
                              u"powtarzać.")
            .arg(name);
    return {};
}

void LineDocument::RenameIn(SewerProject &project, std::size_t line, const std::string &name)
{
    const std::string old = project.Lines[line].Project.LineName;
    project.Lines[line].Project.LineName = name;
    for (SewerLine &other : project.Lines)
        for (std::optional<LineLink> *link : {&other.From, &other.Into})
            if (*link && (*link)->Line == old)
                (*link)->Line = name;
}

void LineDocument::AddLine()
{
    SewerProject changed = m_project;
    // Every line of a project of several is named: a lone line left unnamed takes a name first.
    if (changed.Lines.size() == 1 && changed.Lines.front().Project.LineName.empty())
        RenameIn(changed, 0, FreeLineName(changed));
    SewerLine line;
    line.Project.LineName = FreeLineName(changed);
    for (int i = 0; i < 3; ++i) {
        Manhole hole;
        hole.Name = "S" + std::to_string(i + 1);
        hole.Chainage = 50.0 * i;
        hole.GroundLevel = 100.0;
        hole.BottomLevel = 97.5 - 0.2 * i;
        line.Manholes.push_back(hole);
    }
    const std::size_t at = m_shown + 1;
    auto bad = AllUnreadable();
    bad.insert(bad.begin() + static_cast<std::ptrdiff_t>(at),
               std::vector<RowUnreadable>(line.Manholes.size()));
    changed.Lines.insert(changed.Lines.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
    PushProject(std::move(changed), std::move(bad), at, QStringLiteral(u"dodanie linii"));
}

QString LineDocument::RenameLine(std::size_t line, const QString &name)
{
    if (QString::fromStdString(m_project.Lines[line].Project.LineName) == name)
        return {};
    if (name.trimmed().isEmpty())
        return QStringLiteral(u"Linia musi mieć nazwę.");
    if (QString refusal = NameRefusal(line, name); !refusal.isEmpty())
        return refusal;
    SewerProject changed = m_project;
    RenameIn(changed, line, name.toStdString());
    PushProject(std::move(changed), AllUnreadable(), line, QStringLiteral(u"zmianę nazwy linii"));
    return {};
}

bool LineDocument::RemoveLine(std::size_t line)
{
    if (m_project.Lines.size() < 2 || line >= m_project.Lines.size())
        return false;
    SewerProject changed = m_project;
    const std::string name = changed.Lines[line].Project.LineName;
    changed.Lines.erase(changed.Lines.begin() + static_cast<std::ptrdiff_t>(line));
    for (SewerLine &other : changed.Lines)
        for (std::optional<LineLink> *link : {&other.From, &other.Into})
            if (*link && (*link)->Line == name)
                link->reset();
    auto bad = AllUnreadable();
    bad.erase(bad.begin() + static_cast<std::ptrdiff_t>(line));
    PushProject(std::move(changed), std::move(bad), std::min(line, changed.Lines.size() - 1),
                QStringLiteral(u"usunięcie linii"));
    return true;
}

bool LineDocument::MoveLine(std::size_t line, int step)
{
    const auto to = static_cast<std::ptrdiff_t>(line) + step;
    if (line >= m_project.Lines.size() || to < 0 ||
        to >= static_cast<std::ptrdiff_t>(m_project.Lines.size()))
        return false;
    SewerProject changed = m_project;
    auto bad = AllUnreadable();
    std::swap(changed.Lines[line], changed.Lines[static_cast<std::size_t>(to)]);
    std::swap(bad[line], bad[static_cast<std::size_t>(to)]);
    PushProject(std::move(changed), std::move(bad), static_cast<std::size_t>(to),
                QStringLiteral(u"przeniesienie linii"));
    return true;
}

void LineDocument::SetOwnDefaults(bool own)
{
    if (Line().OwnDefaults == own)
        return;
    SewerProject changed = m_project;
    changed.Lines[m_shown].OwnDefaults = own;
    PushProject(std::move(changed), AllUnreadable(), m_shown,
                own ? QStringLiteral(u"własne wartości domyślne linii")
                    : QStringLiteral(u"wartości domyślne projektu dla linii"));
}

void LineDocument::SetLinks(std::optional<LineLink> from, std::optional<LineLink> into)
{
    SewerProject changed = m_project;
    SewerLine &line = changed.Lines[m_shown];
    line.From = std::move(from);
    line.Into = std::move(into);
    TakeLinkedGround(changed, m_shown);
    // The same links again still set a linked end's ground that went its own way.
    if (changed == m_project)
        return;
    PushProject(std::move(changed), AllUnreadable(), m_shown, QStringLiteral(u"połączenie linii"));
}

std::optional<LineRow> LineDocument::FindManhole(const SewerProject &project, const LineLink &link)
{
    const auto line = FindLine(project, link.Line);
    if (!line)
        return std::nullopt;
    const auto &holes = project.Lines[*line].Manholes;
    for (std::size_t row = 0; row < holes.size(); ++row)
        if (holes[row].Name == link.Manhole)
            return LineRow{*line, static_cast<int>(row)};
    return std::nullopt;
}

// A line's first or last manhole linked to another line's, and the other way round: followed
// on, so a manhole three lines meet at is one.
std::vector<LineRow> LineDocument::LinkedManholes(const LineRow &start) const
{
    std::vector<LineRow> found{start};
    for (std::size_t next = 0; next < found.size(); ++next) {
        const auto [index, row] = found[next];
        const SewerLine &line = m_project.Lines[index];
        const int last = static_cast<int>(line.Manholes.size()) - 1;
        std::vector<LineRow> near;
        for (const auto &[link, end] : {std::pair{&line.From, 0}, std::pair{&line.Into, last}})
            if (*link && row == end)
                if (const auto there = FindManhole(m_project, **link))
                    near.push_back(*there);
        const std::string &name = line.Manholes[static_cast<std::size_t>(row)].Name;
        for (std::size_t other = 0; other < m_project.Lines.size(); ++other) {
            const SewerLine &o = m_project.Lines[other];
            const LineLink here{line.Project.LineName, name};
            if (o.Manholes.empty())
                continue;
            if (o.From == here)
                near.emplace_back(other, 0);
            if (o.Into == here)
                near.emplace_back(other, static_cast<int>(o.Manholes.size()) - 1);
        }
        for (const LineRow &place : near)
            if (std::find(found.begin(), found.end(), place) == found.end())
                found.push_back(place);
    }
    found.erase(found.begin());
    return found;
}

void LineDocument::ApplyGround(const LineRow &where, double level)
{
    const auto [line, row] = where;
    m_project.Lines[line].Manholes[static_cast<std::size_t>(row)].GroundLevel = level;
    const auto [first, last] = CheckRows(line, row, row);
    if (line == m_shown) {
        if (first <= last)
            emit ResultsChanged(first, last);
        emit CellsChanged(row, row);
    }
    emit LinesChanged();
}

void LineDocument::ApplyLinkedName(std::size_t line, bool from, const std::string &manhole)
{
    SewerLine &other = m_project.Lines[line];
    if (std::optional<LineLink> &link = from ? other.From : other.Into)
        link->Manhole = manhole;
    emit LinesChanged();
}

// A line that is checked the same as one before keeps that one's results: renaming, moving or
// linking lines checks nothing again, a change of the project's defaults only the lines that
// take them.
void LineDocument::ApplyProject(SewerProject &project, std::vector<std::vector<RowUnreadable>> &bad,
                                std::size_t shown)
{
    // The shown line keeps its rows (a rename, a default changed): the views keep their
    // selection and zoom, as for any edit; otherwise they start over.
    const bool sameShape = shown == m_shown && project.Lines.size() == m_project.Lines.size() &&
                           project.Lines[shown].Manholes.size() == Line().Manholes.size();
    if (!sameShape)
        emit AboutToReset();
    std::vector<LineState> old = std::move(m_states);
    std::vector<std::vector<RowUnreadable>> oldBad;
    for (const LineState &state : old)
        oldBad.push_back(state.Unreadable);
    std::swap(m_project, project);
    m_shown = shown;
    m_states.assign(m_project.Lines.size(), {});
    std::vector<bool> used(old.size());
    for (std::size_t line = 0; line < m_states.size(); ++line) {
        LineState &state = m_states[line];
        state.Unreadable = std::move(bad[line]);
        state.Unreadable.resize(m_project.Lines[line].Manholes.size());
        const auto reusable = [&](std::size_t was) {
            return was < old.size() && !used[was] &&
                   SameCheck(project.Lines[was], m_project.Lines[line]) &&
                   oldBad[was] == state.Unreadable;
        };
        std::optional<std::size_t> was;
        if (reusable(line))
            was = line;
        for (std::size_t j = 0; !was && j < old.size(); ++j)
            if (reusable(j))
                was = j;
        if (!was) {
            Check(line);
            continue;
        }
        used[*was] = true;
        state.Results = std::move(old[*was].Results);
        state.Sn = std::move(old[*was].Sn);
        state.Bands = std::move(old[*was].Bands);
    }
    bad = std::move(oldBad);
    if (!sameShape)
        emit ResetDone();
    emit DesignChanged();
    if (sameShape && RowCount() > 0)
        emit CellsChanged(0, RowCount() - 1);
    emit ResultsChanged(0, static_cast<int>(Results().size()) - 1);
    emit LinesChanged();
}
