/*
 * Builds reports into a QTextDocument and checks what it then holds: text, fonts and tab stops.
 * The input comes from SampleReport and the wanted lines from ExpectedLines, both called with the
 * same layer count. A report line is one text block, so the checks walk the blocks from begin()
 * until an invalid one. Each test builds its own document, so none depends on another.
 */
#include "report/reportdocument.h"
#include "sample_report.h"

#include <QFontInfo>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{

std::vector<std::string> ToStd(const QStringList &lines)
{
    std::vector<std::string> out;
    for (const QString &line : lines)
        out.push_back(line.toStdString());
    return out;
}

// Empty blocks stay in the list as empty strings, so a missing or extra blank line fails the
// comparison.
std::vector<std::string> BlockTexts(const QTextDocument &document)
{
    QStringList lines;
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next())
        lines << b.text();
    return ToStd(lines);
}

struct LayerCase {
    int layers;
    int lineCount;
};
// Each added layer brings two lines, one for its soil and one for its depth: 41 + 2 = 43, 43 + 2 =
// 45.
const LayerCase kLayerCases[] = {{1, 41}, {2, 43}, {3, 45}};

TEST(ReportDocument, HoldsEveryLineInOrderForEachLayerCount)
{
    for (const LayerCase &c : kLayerCases) {
        SCOPED_TRACE(c.layers);
        QTextDocument document;
        BuildReport(document, SampleReport(c.layers));
        // The fixed count catches a row dropped from both the report and ExpectedLines, which
        // comparing texts would miss.
        EXPECT_EQ(document.blockCount(), c.lineCount);
        EXPECT_EQ(BlockTexts(document), ToStd(ExpectedLines(c.layers)));
    }
}

TEST(ReportDocument, RebuildingReplacesTheEarlierReport)
{
    QTextDocument document;
    // The longer report goes in first, 45 lines before 41, so anything left over from it would
    // show.
    BuildReport(document, SampleReport(3));
    BuildReport(document, SampleReport(1));
    EXPECT_EQ(BlockTexts(document), ToStd(ExpectedLines(1)));
}

struct Look {
    qreal points;
    bool bold;
};

// Regular 10 for the six leading lines, bold 14 for the heading and the line after it, bold 12
// from the title to the end.
Look ExpectedLook(int block)
{
    if (block < 6)
        return {10, false};
    if (block < 8)
        return {14, true};
    return {12, true};
}

void ExpectLook(const QTextCharFormat &format, const QFont &defaultFont, Look look)
{
    // resolve() fills in only what the format leaves unset, so a block without its own size is
    // judged by the document's default of 10.
    const QFont font = format.font().resolve(defaultFont);
    EXPECT_EQ(font.family(), u"Arial"_s);
    EXPECT_EQ(font.pointSizeF(), look.points);
    EXPECT_EQ(font.bold(), look.bold);
    // Nothing but weight and size of its own: no colour, no other font, no tab stops.
    for (const int property : format.properties().keys())
        EXPECT_TRUE(property == QTextFormat::FontWeight || property == QTextFormat::FontPointSize)
            << "property " << property;
}

TEST(ReportDocument, UsesRegular10ThenBold14ThenBold12InArial)
{
    for (const LayerCase &c : kLayerCases) {
        SCOPED_TRACE(c.layers);
        QTextDocument document;
        BuildReport(document, SampleReport(c.layers));
        const QFont defaultFont = document.defaultFont();
        EXPECT_EQ(defaultFont.family(), u"Arial"_s);
        EXPECT_EQ(defaultFont.pointSizeF(), 10);
        EXPECT_FALSE(defaultFont.bold());
        // Where Arial is missing, its metric twin keeps the values on their tab stops.
        const QString shown = QFontInfo(defaultFont).family();
        EXPECT_TRUE(shown == u"Arial" || shown == u"Liberation Sans") << shown.toStdString();
        int index = 0;
        for (QTextBlock b = document.begin(); b.isValid(); b = b.next(), ++index) {
            SCOPED_TRACE(index);
            // The block's own format sets the height of an empty line.
            ExpectLook(b.charFormat(), defaultFont, ExpectedLook(index));
            EXPECT_TRUE(b.blockFormat().tabPositions().isEmpty());
            // An empty block has no fragments; only the check of its character format above covers
            // it.
            for (auto it = b.begin(); !it.atEnd(); ++it)
                ExpectLook(it.fragment().charFormat(), defaultFont, ExpectedLook(index));
        }
    }
}

TEST(ReportDocument, TabsAdvanceToHalfInchStops)
{
    QTextDocument document;
    BuildReport(document, SampleReport(3));
    const qreal halfInch = HalfInchTabDistance();
    EXPECT_EQ(document.defaultTextOption().tabStopDistance(), halfInch);
    document.documentLayout(); // lays the blocks out
    int tabs = 0;
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next()) {
        const QString text = b.text();
        const QTextLine line = b.layout()->lineAt(0);
        for (int i = 0; i < text.size(); ++i) {
            if (text[i] != u'\t')
                continue;
            SCOPED_TRACE(text.toStdString());
            // The x position after the tab, counted in half inches, is whole when the tab ends on
            // a stop.
            const qreal stops = line.cursorToX(i + 1) / halfInch;
            EXPECT_NEAR(stops, std::round(stops), 1e-6);
            ++tabs;
        }
        if (text.startsWith(u"\t\t\tP")) {
            EXPECT_NEAR(line.cursorToX(3), 3 * halfInch, 1e-6);
        }
    }
    // Guards against a loop that finds no tabs and so checks nothing; the expected three-layer
    // lines hold 124.
    EXPECT_GT(tabs, 100);
}

} // namespace
