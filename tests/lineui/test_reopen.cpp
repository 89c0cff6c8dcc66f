// What the window saves opens again with the same values: the example line, a line with a
// fraction in every real field, an imported table and a new line; values typed into the table
// and the defaults panel read back as typed, and typing them again is no edit.
#include "fixture.h"
#include "manhole.h"

#include "lineui/line_columns.h"

#include <QFile>
#include <charconv>
#include <cstring>

using namespace sewer;

namespace
{

using ReopenTest = LineWindowTest;

// Every text the manhole table shows, row by row.
QStringList TableTexts(QTableView *view)
{
    QStringList texts;
    const QAbstractItemModel *model = view->model();
    for (int row = 0; row < model->rowCount(); ++row)
        for (int column = 0; column < model->columnCount(); ++column)
            texts << model->index(row, column).data().toString();
    return texts;
}

double Held(ReachField field, const char *text)
{
    double value = 0.0;
    std::from_chars(text, text + std::strlen(text), value);
    return HeldAsFloat(field) ? static_cast<float>(value) : value;
}

TEST_F(ReopenTest, ExampleLineComesBackWithEveryValue)
{
    const SewerLine opened = Doc().Line();
    // The fractions of the file, as read: what the reopened line is held to.
    EXPECT_EQ(opened.Defaults.UnitWeight[0], 18.5f);
    EXPECT_EQ(opened.Defaults.LayerBottom[0], 0.8f);
    EXPECT_EQ(opened.Defaults.WaterLevel, 100.5);
    EXPECT_EQ(opened.Manholes[1].GroundLevel, 104.05);
    EXPECT_EQ(opened.Manholes[1].BottomLevel, 101.42);
    const QStringList shown = TableTexts(Manholes());

    SaveAndReopen(u"k1.json");
    ExpectSameValues(opened, Doc().Line());
    EXPECT_EQ(TableTexts(Manholes()), shown);
}

// A fraction that is no binary fraction in every real field, as a default and as an override.
TEST_F(ReopenTest, FractionsOfEveryFieldComeBack)
{
    const struct {
        ReachField field;
        const char *byDefault;
        const char *overridden;
    } reals[] = {
        {ReachField::UnitWeight1, "18.35", "19.15"},
        {ReachField::UnitWeight2, "20.7", "17.45"},
        {ReachField::UnitWeight3, "21.3", "16.85"},
        {ReachField::LayerBottom1, "1.25", "0.65"},
        {ReachField::LayerBottom2, "3.7", "2.35"},
        {ReachField::WaterLevel, "100.37", "99.93"},
        {ReachField::InstallationFactor, "0.7", "1.3"},
        {ReachField::BeddingFactor, "1.9", "2.3"},
        {ReachField::SafetyFactor, "2.15", "1.85"},
        {ReachField::DiameterMm, "400.3", "315.7"},
        {ReachField::SN, "8.1", "4.3"},
        {ReachField::YoungModulus, "1150.3", "900.7"},
        {ReachField::ShortLimit, "9.3", "7.7"},
        {ReachField::LongLimit, "15.1", "12.9"},
    };
    SewerLine expected;
    expected.Project = {"P", "K2", "A", "2026-12-16", ""};
    expected.Manholes = {Hole("A", 0.35, 104.27, 101.63), Hole("B", 38.45, 104.03, 101.41),
                         Hole("C", 79.15, 103.91, 101.17)};
    std::string defaults, overrides;
    for (const auto &r : reals) {
        const std::string key = Info(r.field).Key;
        defaults += (defaults.empty() ? "" : ", ") + ("\"" + key + "\": ") + r.byDefault;
        overrides += (overrides.empty() ? "" : ", ") + ("\"" + key + "\": ") + r.overridden;
        SetFieldValue(expected.Defaults, r.field, Held(r.field, r.byDefault));
        expected.Manholes[0].Overrides[static_cast<std::size_t>(r.field)] =
            Held(r.field, r.overridden);
    }
    const std::string text =
        R"({"Format": "obliczenia-line", "Version": 1,
            "Project": {"Project": "P", "LineName": "K2", "Author": "A", "Date": "2026-12-16"},
            "Defaults": {)" +
        defaults + R"(},
            "Manholes": [
              {"Name": "A", "Chainage": 0.35, "GroundLevel": 104.27, "BottomLevel": 101.63,
               "Overrides": {)" +
        overrides + R"(}},
              {"Name": "B", "Chainage": 38.45, "GroundLevel": 104.03, "BottomLevel": 101.41},
              {"Name": "C", "Chainage": 79.15, "GroundLevel": 103.91, "BottomLevel": 101.17}]})";
    const QString path = dir.filePath(QStringLiteral(u"ulamki.json"));
    WriteText(path, QByteArray::fromStdString(text));

    ASSERT_TRUE(window->OpenFile(path));
    ExpectSameValues(expected, Doc().Line());
    SaveAndReopen(u"ulamki-zapisane.json");
    ExpectSameValues(expected, Doc().Line());
}

TEST_F(ReopenTest, ImportedTableComesBackInEitherDialect)
{
    const struct {
        const char *name;
        QByteArray table;
    } dialects[] = {
        {"semicolon", "Name;Chainage;GroundLevel;BottomLevel;UnitWeight1;DiameterMm;WaterLevel\r\n"
                      "S1;0,35;104,27;101,63;18,35;400,3;100,37\r\n"
                      "S2;38,45;104,03;101,41;;;\r\n"},
        {"comma", "Name,Chainage,GroundLevel,BottomLevel,UnitWeight1,DiameterMm,WaterLevel\n"
                  "S1,0.35,104.27,101.63,18.35,400.3,100.37\n"
                  "S2,38.45,104.03,101.41,,,\n"},
    };
    for (const auto &d : dialects) {
        SCOPED_TRACE(d.name);
        const QString path = dir.filePath(QStringLiteral(u"tabela.csv"));
        WriteText(path, d.table);
        ASSERT_TRUE(window->ImportTable(path));
        const SewerLine imported = Doc().Line();
        const Manhole &first = imported.Manholes[0];
        EXPECT_EQ(first.GroundLevel, 104.27);
        EXPECT_EQ(first.Overrides[static_cast<std::size_t>(ReachField::UnitWeight1)], 18.35f);
        EXPECT_EQ(first.Overrides[static_cast<std::size_t>(ReachField::DiameterMm)], 400.3f);
        EXPECT_EQ(first.Overrides[static_cast<std::size_t>(ReachField::WaterLevel)], 100.37);
        SaveAndReopen(u"zaimportowana.json");
        ExpectSameValues(imported, Doc().Line());
    }
}

// A reach's own levels typed into the table and a mark of inverts come back from the saved file,
// and so do the levels of a table imported with the window's column titles.
TEST_F(ReopenTest, ReachLevelsComeBackFromTheFileAndFromATable)
{
    SewerLine marked = Doc().Line();
    marked.Manholes[4].InvertLevels = true;
    Doc().Reset(marked);
    TypeInto(2, kEndBottomColumn, QStringLiteral(u"101,515"));
    TypeInto(3, kStartBottomColumn, QStringLiteral(u"101,125"));
    const SewerLine typed = Doc().Line();
    ASSERT_EQ(typed.Manholes[2].EndBottom, 101.515);
    ASSERT_EQ(typed.Manholes[3].StartBottom, 101.125);
    SaveAndReopen(u"kaskada.json");
    ExpectSameValues(typed, Doc().Line());
    QFile saved(nextFile);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.readAll().contains("\"EndBottomLevel\": 101.515"));

    const QString path = dir.filePath(QStringLiteral(u"kaskada.csv"));
    WriteText(path, QByteArray("Studnia;Pikietaż [m];Teren [m n.p.m.];Dno rury [m n.p.m.];"
                               "Dno końca odc. [m n.p.m.]\r\n"
                               "S1;0;104,2;101,6;101,7\r\n"
                               "S2;38,5;104,05;101,42;\r\n"));
    ASSERT_TRUE(window->ImportTable(path));
    ASSERT_EQ(Doc().Line().Manholes[0].EndBottom, 101.7);
    EXPECT_EQ(Doc().Line().Manholes[1].EndBottom, std::nullopt);
    const SewerLine imported = Doc().Line();
    SaveAndReopen(u"kaskada-tabela.json");
    ExpectSameValues(imported, Doc().Line());
}

TEST_F(ReopenTest, NewLineComesBackWithTheStartValues)
{
    ASSERT_TRUE(window->NewLine());
    SaveAndReopen(u"nowa.json");
    ExpectSameValues(StarterLine(), Doc().Line());
}

TEST_F(ReopenTest, TypedOverridesReadBackAsTypedAndRetypingIsNoEdit)
{
    const struct {
        ReachField field;
        const char16_t *text;
    } typed[] = {
        {ReachField::UnitWeight1, u"18,3"},    {ReachField::LayerBottom1, u"1,3"},
        {ReachField::WaterLevel, u"100,3"},    {ReachField::InstallationFactor, u"0,7"},
        {ReachField::BeddingFactor, u"1,9"},   {ReachField::SafetyFactor, u"2,1"},
        {ReachField::DiameterMm, u"400,1"},    {ReachField::SN, u"8,1"},
        {ReachField::YoungModulus, u"1150,3"}, {ReachField::ShortLimit, u"9,3"},
        {ReachField::LongLimit, u"15,1"},
    };
    for (const auto &t : typed)
        TypeInto(0, ColumnOfField(t.field), QString::fromUtf16(t.text));
    SaveAndReopen(u"wpisane.json");
    for (const auto &t : typed) {
        SCOPED_TRACE(Info(t.field).Key);
        const int column = ColumnOfField(t.field);
        EXPECT_EQ(Shown(Manholes(), 0, column), QString::fromUtf16(t.text));
        TypeInto(0, column, QString::fromUtf16(t.text));
        EXPECT_EQ(Doc().Undo().count(), 0);
        EXPECT_FALSE(window->isWindowModified());
    }
}

TEST_F(ReopenTest, TypedDefaultsReadBackAsTypedAndRetypingIsNoEdit)
{
    const struct {
        const char *name;
        const char16_t *text;
    } typed[] = {
        {"unitWeight1", u"18,3"}, {"bottom1", u"1,30"},      {"waterLevel", u"100,30"},
        {"diameter", u"400,1"},   {"sn", u"8,10"},           {"shortLimit", u"9,3"},
        {"longLimit", u"15,1"},   {"youngModulus", u"1151"},
    };
    for (const auto &t : typed)
        TypeIntoField(t.name, QString::fromUtf16(t.text));
    EXPECT_EQ(Doc().Undo().count(), static_cast<int>(std::size(typed)));
    SaveAndReopen(u"domyslne.json");
    for (const auto &t : typed) {
        SCOPED_TRACE(t.name);
        EXPECT_EQ(Control<QAbstractSpinBox>(t.name)->text(), QString::fromUtf16(t.text));
        TypeIntoField(t.name, QString::fromUtf16(t.text));
        EXPECT_EQ(Doc().Undo().count(), 0);
        EXPECT_FALSE(window->isWindowModified());
    }
}

// Whatever the window holds it can save and open again: a whole number the file cannot keep
// (beyond 10^9), pasted into any column of whole numbers, is refused in its cell.
TEST_F(ReopenTest, PastedWholeNumberTheFileCannotKeepIsRefusedInItsCell)
{
    QTableView *view = Manholes();
    for (const ReachFieldInfo &info : ReachFields) {
        if (!info.Whole)
            continue;
        SCOPED_TRACE(info.Key);
        const int column = ColumnOfField(info.Field);
        view->setCurrentIndex(view->model()->index(0, column));
        window->PasteBlock(QStringLiteral(u"1500000000"));
        const CellState cell = Doc().Cell(0, column);
        EXPECT_TRUE(cell.Unreadable);
        EXPECT_FALSE(Shown(view, 0, column, Qt::ToolTipRole).isEmpty());
    }
    EXPECT_FALSE(window->SaveTo(dir.filePath(QStringLiteral(u"calkowite.json"))));
}

} // namespace
