// Reading a typed or pasted cell, and showing it again: what the table keeps, what it marks.
#include "fixture.h"

#include "linereport/decimal_text.h"
#include "lineui/line_columns.h"

using namespace sewer;

namespace
{

struct CellCase {
    int column;
    const char16_t *text;
    std::optional<double> value;
    bool unreadable;
};

TEST(CellText, ReadsNumbersNamesAndChoicesAndMarksTheRest)
{
    const int soil = ColumnOfField(ReachField::SoilType1);
    const int compaction = ColumnOfField(ReachField::Compaction);
    const int diameter = ColumnOfField(ReachField::DiameterMm);
    const int water = ColumnOfField(ReachField::HasWater);
    const int weight = ColumnOfField(ReachField::UnitWeight1);
    const int level = ColumnOfField(ReachField::WaterLevel);
    const int layers = ColumnOfField(ReachField::Layers);
    const CellCase cases[] = {
        {kChainageColumn, u"12,5", 12.5, false},
        {kChainageColumn, u"12.5", 12.5, false}, // a full stop from the batch tool's dialect
        {kChainageColumn, u" -3,25 ", -3.25, false},
        {kGroundColumn, u"1E2", 100.0, false},
        {kGroundColumn, u"", std::nullopt, true}, // a manhole needs its levels
        {kGroundColumn, u"abc", std::nullopt, true},
        {kGroundColumn, u"1.234,5", std::nullopt, true}, // a thousands separator is not read
        {kGroundColumn, u"9E4933", std::nullopt, true},
        {diameter, u"", std::nullopt, false}, // an empty override takes the line's default
        {diameter, u"630", 630.0, false},
        {diameter, u"6 30", std::nullopt, true},
        {soil, u"Gliny", 8.0, false}, // by the name the list shows
        {soil, u"gliny", 8.0, false},
        {soil, u"8", 8.0, false},          // by row, as the files hold it
        {soil, u"16", std::nullopt, true}, // no such row
        {soil, u"2,5", std::nullopt, true},
        {compaction, u"85", 85.0, false},
        {compaction, u"1", std::nullopt, true}, // a value of the set, not a row
        {water, u"tak", 1.0, false},
        {water, u"0", 0.0, false},
        // Held as the file keeps it: a float, and whole numbers only up to 10^9.
        {weight, u"18,3", 18.3f, false},
        {level, u"100,3", 100.3, false},         // the water level is the one real held as a double
        {diameter, u"1e39", std::nullopt, true}, // beyond a float
        {layers, u"1500000000", std::nullopt, true},
        {compaction, u"2147483647", std::nullopt, true},
    };
    for (const CellCase &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString() + " in " +
                     ColumnTitle(c.column).toStdString());
        const CellState state = ReadCell(c.column, QString::fromUtf16(c.text));
        EXPECT_EQ(state.Unreadable, c.unreadable);
        EXPECT_EQ(state.Value, c.value);
        if (c.unreadable) {
            EXPECT_EQ(state.Text, QString::fromUtf16(c.text)) << "the typed text is kept";
            EXPECT_FALSE(state.Reason.isEmpty());
        }
    }
}

// What a cell shows must read back to the same value, or an undo and a retype would drift.
TEST(CellText, ShownTextReadsBackExactly)
{
    const double values[] = {0.1, 101.42, -0.0005, 123456.789, 1.0 / 3.0, 1e-7, 98.0};
    for (double value : values) {
        SCOPED_TRACE(value);
        const QString text = CellText(kGroundColumn, {{}, value, false, {}});
        EXPECT_FALSE(text.contains(u'.'));
        EXPECT_EQ(ReadCell(kGroundColumn, text).Value, value);
    }
    const int soil = ColumnOfField(ReachField::SoilType2);
    EXPECT_EQ(CellText(soil, {{}, 8.0, false, {}}), QStringLiteral(u"Gliny"));
}

TEST(CellText, DecimalTextRoundsWithoutNegativeZero)
{
    EXPECT_EQ(DecimalText(2.345, 1), QStringLiteral(u"2,3"));
    EXPECT_EQ(DecimalText(-0.004, 2), QStringLiteral(u"0,00"));
    EXPECT_EQ(DecimalText(-1.5, 0), QStringLiteral(u"-2"));
    EXPECT_EQ(DecimalText(1234.5, 2), QStringLiteral(u"1234,50"));
}

} // namespace
