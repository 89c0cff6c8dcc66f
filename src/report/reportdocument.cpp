/*
 * Lays out the calculation report as tabbed lines of text in a QTextDocument. BuildReport empties
 * the document, sets its default font and tab stops, then hands one Lines object to the section
 * functions in printing order. Lines keeps the current character format and passes it on with each
 * line to a ReportWriter, so a style set once also covers the sections written after it. The
 * columns rest on tab characters, so the font, the tab distance and the tab counts in the strings
 * depend on one another.
 */
#include "report/reportdocument.h"

#include "report/reportwriter.h"

#include <QCoreApplication>
#include <QFont>
#include <QGuiApplication>
#include <QScreen>
#include <QTextDocument>
#include <QTextOption>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace
{

enum class Style { Regular, Heading, Body };

QTextCharFormat FormatOf(Style style)
{
    QTextCharFormat format; // regular: the document's default format, nothing of its own
    if (style == Style::Regular)
        return format;
    format.setFontWeight(QFont::Bold);
    format.setFontPointSize(style == Style::Heading ? 14 : 12);
    return format;
}

// Lines in the current format, which stays in force until it is changed.
class Lines
{
public:
    explicit Lines(QTextDocument &document) : m_writer(document) {}

    void SetStyle(Style style) { m_format = FormatOf(style); }
    void Line(const QString &text = {}) { m_writer.Line(text, m_format); }
    // Empty lines carry the current format too, so their height follows the style: the gap after
    // the heading is a 14 pt line.
    void EmptyLines(int count)
    {
        for (int i = 0; i < count; ++i)
            Line();
    }

private:
    ReportWriter m_writer;
    QTextCharFormat m_format = FormatOf(Style::Regular);
};

QString SoilLine(int layer, const QString &soil, const QString &unitWeight)
{
    // Only the fixed prefix goes through arg(); the soil text is joined afterwards, so a % sign in
    // it is not taken for a place marker.
    return u"\t\t\tWarstwa %1: "_s.arg(layer) + soil + u",   ciężar właściwy: "_s + unitWeight +
           u" [kN/m3]"_s;
}

void WritePipe(Lines &w, const ReportData &d)
{
    w.Line(u"\t\t\tParametry rury:"_s);
    w.Line(u"\t\t\tTyp rury:\t\t\t"_s + d.Crura);
    w.Line(u"\t\t\tŚrednica rury:\t\t\t"_s + d.Esred + u" [mm]"_s);
    w.Line(u"\t\t\tModuł Younga rury:\t\t"_s + d.Emod + u" [MPa]"_s);
    w.Line(u"\t\t\tSztywność obwodowa rury SN:\t"_s + d.Esn + u" [kPa]"_s);
    w.Line(u"\t\t\tLimit ugięcia krótkotrwałego:\t"_s + d.Eshort + u" [%]"_s);
    w.Line(u"\t\t\tLimit ugięcia długotrwałego:\t"_s + d.Elong + u" [%]"_s);
    w.Line(u"\t\t\tRuch kołowy:\t\t\t"_s + d.Cruch);
}

void WriteSoil(Lines &w, const ReportData &d)
{
    w.Line(u"\t\t\tParametry gruntu i otoczenia:"_s);
    w.Line(u"\t\t\tIlość warstw: "_s + d.CB1);
    w.Line(SoilLine(1, d.CW1, d.Ecw1));
    // The flags alone decide which further layers are listed here; LayerCount governs the depths
    // in WriteTrench.
    if (d.CW2Shown)
        w.Line(SoilLine(2, d.CW2, d.Ecw2));
    if (d.CW3Shown)
        w.Line(SoilLine(3, d.CW3, d.Ecw3));
    w.Line(u"\t\t\tInstalacja: "_s + d.Cinst + u"  ( współczynnik If = "_s + d.Einst + u" [%] )"_s);
    w.Line(u"\t\t\tPodłoże: "_s + d.Cpodl + u"  ( współczynnik Bf = "_s + d.Epodl + u" [%] )"_s);
    w.Line(u"\t\t\tZagęszczenie gruntu wokół rury w/g ZMP: "_s + d.Czmp + u" [%]"_s);
}

void WriteTrench(Lines &w, const ReportData &d)
{
    const QString depths[] = {d.ES1, d.ES2, d.ES3};
    // Keeps depths[layers - 1] inside the array: a count of 0 becomes 1 and a count of 5 becomes
    // 3.
    const int layers = std::clamp(d.LayerCount, 1, 3);
    w.Line(u"\t\t\tParametry wykopu:"_s);
    // The deepest layer is left to the line after the loop. With 3 layers ES1 and ES2 get numbered
    // lines and ES3 follows as Zagłębienie; with 1 the loop does not run and ES1 takes that place.
    for (int layer = 1; layer < layers; ++layer)
        w.Line(u"\t\t\tWarstwa %1: \t"_s.arg(layer) + depths[layer - 1] + u" [m]"_s);
    w.Line(u"\t\t\tZagłębienie: \t"_s + depths[layers - 1] + u" [m]"_s);
    w.Line(u"\t\t\tPoziom wody: \t"_s + d.ESWoda + u" [m]"_s);
}

void WriteResults(Lines &w, const ReportData &d)
{
    w.Line(u"\t\t\tWyniki obliczeniowe ugięć:"_s);
    w.Line(u"\t\t\tObciążenie sumaryczne: \t"_s + d.EWyn_Gsum + u" [kPa]"_s);
    w.Line(u"\t\t\tUgięcie początkowe: \t\t"_s + d.EWyn_E1 + u" [%]"_s);
    w.Line(u"\t\t\tUgięcie długotrwałe: \t\t"_s + d.EWyn_E2 + u" [%]"_s);
    w.Line();
    w.Line(u"\t\t\tMaksymalne obciążenie ze względu na wyboczenia:"_s);
    w.Line(u"\t\t\tWspółczynnik bezpieczeństwa: \t"_s + d.EWyn_F1);
    w.Line(u"\t\t\tPmax - dla gruntów zwięzłych: \t"_s + d.EWyn_P1 + u" [kPa]"_s);
    w.Line(u"\t\t\tPmax - dla gruntów luźnych: \t"_s + d.EWyn_P2 + u" [kPa]"_s);
}

// "Arial" first; where it is missing and fontconfig has no alias for it, the metric-compatible
// Liberation Sans keeps the columns on the same tab stops.
QFont ReportFont()
{
    QFont font;
    font.setFamilies({u"Arial"_s, u"Liberation Sans"_s});
    font.setPointSize(10);
    return font;
}

} // namespace

qreal HalfInchTabDistance()
{
    // Without a paint device Qt lays text out at its default resolution: the primary screen's
    // logical dpi, or 96 when the application asks for it.
    qreal dpi = 96;
    // primaryScreen() is null when there is no screen; 96 then stays in force and gives a distance
    // of 48.
    if (!QCoreApplication::testAttribute(Qt::AA_Use96Dpi))
        if (const QScreen *screen = QGuiApplication::primaryScreen())
            dpi = qRound(screen->logicalDotsPerInchY());
    return dpi / 2;
}

void BuildReport(QTextDocument &document, const ReportData &data)
{
    document.clear();
    document.setDefaultFont(ReportFont());
    QTextOption option = document.defaultTextOption();
    option.setTabStopDistance(HalfInchTabDistance());
    document.setDefaultTextOption(option);

    // The writer inside w holds its edit block open until w is destroyed at the end of this
    // function.
    Lines w(document);
    // The first empty line takes the cleared document's only block and the other five add one
    // each, so the heading becomes the seventh block.
    w.EmptyLines(6);
    w.SetStyle(Style::Heading);
    w.Line(u"\t\t\t\t\t\tMorvanit Polska S.A."_s);
    w.Line();
    w.SetStyle(Style::Body);
    w.Line(u"\t\t\t\t\tObliczenia statyczno-wytrzymałościowe"_s);
    w.EmptyLines(2);
    WritePipe(w, data);
    w.Line();
    WriteSoil(w, data);
    w.Line();
    WriteTrench(w, data);
    w.EmptyLines(2);
    WriteResults(w, data);
}
