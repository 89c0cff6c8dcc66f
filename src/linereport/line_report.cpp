#include "linereport/line_report.h"

#include "linereport/line_report_profile.h"
#include "linereport/line_report_sections.h"
#include "linereport/line_report_text.h"
#include "linereport/reach_text.h"
#include "report/reportwriter.h"

#include <QFont>
#include <QTextDocument>

using namespace sewer;

using namespace Qt::StringLiterals;

QFont ReportFont()
{
    QFont font;
    font.setFamilies({u"Arial"_s, u"Liberation Sans"_s});
    font.setPointSize(10);
    return font;
}

namespace
{

QString Text(const std::string &text)
{
    return QString::fromStdString(text);
}

void WriteTitle(ReportWriter &w, const SewerLine &line, std::size_t reaches)
{
    w.Title(u"Morvanit Polska S.A."_s);
    w.Title(u"Obliczenia statyczno-wytrzymałościowe kanału"_s);
    const ProjectData &p = line.Project;
    w.Paragraph(
        u"Projekt: %1\nLinia: %2\nAutor: %3\nSprawdził: %4\nData: %5"_s
            .arg(Text(p.Project), Text(p.LineName), Text(p.Author), Text(p.Checker), Text(p.Date))
            .replace(u'\n', QChar::LineSeparator));
    QString extent = u"Liczba studni: %1, odcinków: %2"_s.arg(line.Manholes.size()).arg(reaches);
    if (line.Manholes.size() >= 2)
        extent += u", długość linii: %1 m"_s.arg(
            ReportNumber(line.Manholes.back().Chainage - line.Manholes.front().Chainage, 2));
    w.Paragraph(extent + u'.');
}

void WriteDefaults(ReportWriter &w, const ReachDesign &defaults)
{
    std::vector<ReportRow> rows;
    for (const ReachFieldInfo &info : ReachFields)
        rows.push_back({{FieldLabel(info.Field)},
                        {FieldValueText(info.Field, FieldValue(defaults, info.Field))}});
    w.Table({{u"Parametr"_s, 60}, {u"Wartość"_s, 40}}, rows);
}

// An override that leaves the line's value as it is (once held as the design holds it) changes
// nothing, so it is no change to report.
bool ChangesDefault(const ReachDesign &defaults, ReachField field, double value)
{
    ReachDesign changed = defaults;
    SetFieldValue(changed, field, value);
    return FieldValue(changed, field) != FieldValue(defaults, field);
}

void WriteOverrides(ReportWriter &w, const SewerLine &line)
{
    std::vector<ReportRow> rows;
    for (std::size_t i = 0; i + 1 < line.Manholes.size(); ++i)
        for (const ReachFieldInfo &info : ReachFields)
            if (const auto &value =
                    line.Manholes[i].Overrides[static_cast<std::size_t>(info.Field)];
                value && ChangesDefault(line.Defaults, info.Field, *value))
                rows.push_back(
                    {{ReachName(line, i)},
                     {FieldLabel(info.Field)},
                     {FieldValueText(info.Field, *value)},
                     {FieldValueText(info.Field, FieldValue(line.Defaults, info.Field))}});
    if (rows.empty()) {
        w.Paragraph(u"Żaden odcinek nie zmienia danych wspólnych linii."_s);
        return;
    }
    w.Paragraph(u"Odcinki, które zmieniają dane wspólne linii (pozostałe dane jak wyżej):"_s);
    w.Table(
        {{u"Odcinek"_s, 18}, {u"Parametr"_s, 34}, {u"Na odcinku"_s, 24}, {u"Dane wspólne"_s, 24}},
        rows);
}

void WriteManholes(ReportWriter &w, const SewerLine &line)
{
    std::vector<ReportRow> rows;
    rows.reserve(line.Manholes.size());
    for (const Manhole &m : line.Manholes)
        rows.push_back({{Text(m.Name)},
                        {ReportNumber(m.Chainage, 2)},
                        {ReportNumber(m.GroundLevel, 2)},
                        {ReportNumber(m.BottomLevel, 2)},
                        {ReportNumber(m.GroundLevel - m.BottomLevel, 2)}});
    w.Table({{u"Studnia"_s, 24},
             {u"Pikietaż\n[m]"_s, 19, Qt::AlignRight},
             {u"Rzędna terenu\n[m n.p.m.]"_s, 19, Qt::AlignRight},
             {u"Rzędna dna rury\n[m n.p.m.]"_s, 19, Qt::AlignRight},
             {u"Zagłębienie dna\n[m]"_s, 19, Qt::AlignRight}},
            rows);
}

// The reaches that give their own pipe-bottom levels, or levels that are inverts: a drop manhole
// or pipes meeting crown to crown show only here, as a manhole's level is its lowest.
void WriteReachLevels(ReportWriter &w, const SewerLine &line)
{
    const auto level = [](const std::optional<double> &own) {
        return own ? ReportNumber(*own, 2) : QString();
    };
    std::vector<ReportRow> rows;
    for (std::size_t i = 0; i + 1 < line.Manholes.size(); ++i)
        if (const Manhole &m = line.Manholes[i]; m.StartBottom || m.EndBottom || m.InvertLevels)
            rows.push_back({{ReachName(line, i)},
                            {level(m.StartBottom)},
                            {level(m.EndBottom)},
                            {m.InvertLevels ? u"grubość ścianki nieznana: rzędne wewnętrznego "
                                              u"dna rury"_s
                                            : QString()}});
    if (rows.empty())
        return;
    w.Paragraph(u"Odcinki z własnymi rzędnymi dna rury (studnia kaskadowa, rury o różnych "
                u"średnicach); puste pole: rzędna dna studni:"_s);
    w.Table({{u"Odcinek"_s, 24},
             {u"Dno pocz. odc.\n[m n.p.m.]"_s, 19, Qt::AlignRight},
             {u"Dno końca odc.\n[m n.p.m.]"_s, 19, Qt::AlignRight},
             {u"Uwagi"_s, 38}},
            rows);
}

void WriteProfile(ReportWriter &w)
{
    QTextCharFormat object;
    object.setObjectType(ReportProfileObject::kType);
    w.Object(object);
}

void WriteConclusion(ReportWriter &w, const SewerLine &line,
                     const std::vector<ReachResult> &results)
{
    const QStringList paragraphs = ConclusionParagraphs(line, results);
    for (qsizetype i = 0; i < paragraphs.size(); ++i) {
        QTextCharFormat format;
        if (i == 0)
            format.setFontWeight(QFont::Bold);
        w.Paragraph(paragraphs[i], format);
    }
}

// The names with a line to sign on beside each, for the filed copy.
void WriteSignatures(ReportWriter &w, const ProjectData &project)
{
    const QString line(40, u'_');
    w.Paragraph({});
    w.Table({{u"Autor"_s, 50}, {u"Sprawdził"_s, 50}},
            {{{Text(project.Author)}, {Text(project.Checker)}},
             {{u"\n\n"_s + line + u"\npodpis"_s}, {u"\n\n"_s + line + u"\npodpis"_s}}});
}

} // namespace

void BuildLineReport(QTextDocument &document, const SewerLine &line,
                     const std::vector<ReachResult> &results)
{
    // Before the content: the layout asks the handler for the drawing's size.
    ReportProfileObject::Register(document, line, results);
    WriteLineReport(document, line, results);
}

void WriteLineReport(QTextDocument &document, const SewerLine &line,
                     const std::vector<ReachResult> &results)
{
    document.setUndoRedoEnabled(false); // a report is rebuilt, never edited
    document.clear();
    document.setDefaultFont(ReportFont());
    {
        ReportWriter w(document);
        WriteTitle(w, line, results.size());
        w.Heading(u"1. Metoda obliczeń"_s);
        WriteMethod(w, line, results);
        w.Heading(u"2. Dane wspólne linii"_s);
        WriteDefaults(w, line.Defaults);
        w.Heading(u"3. Zmiany danych na odcinkach"_s);
        WriteOverrides(w, line);
        w.Heading(u"4. Studnie"_s);
        WriteManholes(w, line);
        WriteReachLevels(w, line);
        w.Heading(u"5. Profil podłużny"_s);
        WriteProfile(w);
        // The results open a page, so their table starts whole under its heading.
        w.Heading(u"6. Wyniki sprawdzenia odcinków"_s, true);
        WriteResults(w, line, results);
        w.Heading(u"7. Zakres dopuszczalnych rzędnych dna"_s);
        WriteDepthBands(w, line, results);
        w.Heading(u"8. Wnioski"_s);
        WriteConclusion(w, line, results);
        WriteSignatures(w, line.Project);
    }
}
