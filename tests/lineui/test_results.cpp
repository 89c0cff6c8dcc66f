// The results as a designer reads them: columns as wide as their texts, the remarks in a column
// of their own, sorting and the failures filter with the reach still found by clicks both ways,
// failing reaches marked in the manhole table, and results written as the main window writes
// them.
#include "fixture.h"

#include "line/depth_band.h"
#include "line/sn_choice.h"
#include "linereport/line_report.h"
#include "linereport/reach_text.h"
#include "linereport/remedy_text.h"
#include "lineui/line_columns.h"
#include "lineui/line_palette.h"
#include "lineui/results_model.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QTextDocument>

using namespace sewer;

namespace
{

using ResultsTest = LineWindowTest;

// Reaches 3 and 7 fail a check, 12 is not computed, the results page is shown.
class ResultsViewTest : public LineWindowTest
{
protected:
    void SetUp() override
    {
        LineWindowTest::SetUp();
        TypeInto(3, ColumnOfField(ReachField::ShortLimit), QStringLiteral(u"0,5"));
        TypeInto(7, ColumnOfField(ReachField::ShortLimit), QStringLiteral(u"0,5"));
        TypeInto(12, kBottomColumn, QStringLiteral(u"200"));
        ASSERT_TRUE(Doc().Results()[3].Fails());
        ASSERT_TRUE(Doc().Results()[7].Fails());
        ASSERT_FALSE(Doc().Results()[12].Computed);
        window->findChild<QTabWidget *>()->setCurrentIndex(1);
    }

    int FailingCount()
    {
        const auto &results = Doc().Results();
        return static_cast<int>(std::count_if(results.begin(), results.end(),
                                              [](const ReachResult &r) { return r.Fails(); }));
    }

    QString ReachShown(int row) const { return Shown(ResultsView(), row, ResultsModel::Reach); }
    QString ReachCalled(std::size_t reach) { return ReachName(Doc().Line(), reach); }

    void ClickHeader(int column)
    {
        QHeaderView *header = ResultsView()->horizontalHeader();
        const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(x, header->height() / 2));
    }

    void ClickRow(int row)
    {
        QTableView *view = ResultsView();
        const QRect cell = view->visualRect(view->model()->index(row, ResultsModel::Length));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    }
};

// Sorted by status or by a value, then filtered to the failures: a click on the profile selects
// the reach's own row, and a click on a row selects its reach in the profile.
TEST_F(ResultsViewTest, SortingAndTheFilterKeepRowsAndReachesTogether)
{
    ProfileWidget *profile = Profile();
    const struct {
        const char *name;
        int column;
        int clicks;
    } sorts[] = {{"status, worst last", ResultsModel::Status, 1},
                 {"utilisation, largest first", ResultsModel::InitialUse, 2}};
    for (const auto &c : sorts) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < c.clicks; ++i)
            ClickHeader(c.column);
        EXPECT_NE(ReachShown(3), ReachCalled(3)) << "the order changed";
        QTest::mouseClick(profile, Qt::LeftButton, Qt::NoModifier,
                          profile->ReachPoint(7).toPoint());
        ASSERT_TRUE(ResultsView()->currentIndex().isValid());
        EXPECT_EQ(ReachShown(ResultsView()->currentIndex().row()), ReachCalled(7));
        ClickRow(0);
        const std::optional<std::size_t> selected = profile->SelectedReach();
        ASSERT_TRUE(selected);
        EXPECT_EQ(ReachShown(0), ReachCalled(*selected));
    }
    const QAbstractItemModel *shown = ResultsView()->model();
    for (int row = 1; row < shown->rowCount(); ++row)
        EXPECT_GE(
            shown->index(row - 1, ResultsModel::InitialUse).data(ResultsModel::SortRole).toDouble(),
            shown->index(row, ResultsModel::InitialUse).data(ResultsModel::SortRole).toDouble())
            << "largest initial utilisation first, row " << row;

    auto *onlyFailing = window->findChild<QCheckBox *>(QStringLiteral(u"onlyFailing"));
    // On its box: the check box spans the page, its label does not.
    QTest::mouseClick(onlyFailing, Qt::LeftButton, Qt::NoModifier,
                      QPoint(onlyFailing->height() / 2, onlyFailing->height() / 2));
    ASSERT_TRUE(onlyFailing->isChecked());
    const int failing = FailingCount();
    ASSERT_EQ(shown->rowCount(), failing);
    for (int row = 0; row < failing; ++row) {
        SCOPED_TRACE(row);
        ClickRow(row);
        const std::optional<std::size_t> selected = profile->SelectedReach();
        ASSERT_TRUE(selected);
        EXPECT_TRUE(Doc().Results()[*selected].Fails());
        EXPECT_EQ(ReachShown(row), ReachCalled(*selected));
    }
    // A reach the filter hides leaves no row selected.
    QTest::mouseClick(profile, Qt::LeftButton, Qt::NoModifier, profile->ReachPoint(5).toPoint());
    EXPECT_TRUE(ResultsView()->selectionModel()->selectedRows().isEmpty());
    // A reach that stops failing leaves the filtered table.
    Doc().Undo().undo();
    Doc().Undo().undo();
    EXPECT_EQ(shown->rowCount(), failing - 1);
}

// Names, status and remarks are read whole, without hovering.
TEST_F(ResultsViewTest, ReachStatusAndRemarksReadWhole)
{
    QTableView *view = ResultsView();
    EXPECT_EQ(view->model()->headerData(ResultsModel::Notes, Qt::Horizontal).toString(), u"Uwagi");
    EXPECT_EQ(Shown(view, 12, ResultsModel::Notes),
              Shown(view, 12, ResultsModel::Reach, Qt::ToolTipRole));
    EXPECT_FALSE(Shown(view, 12, ResultsModel::Notes).isEmpty());
    EXPECT_TRUE(Shown(view, 0, ResultsModel::Notes).isEmpty());
    const QFontMetrics metrics(view->font());
    for (const int column : {int(ResultsModel::Reach), int(ResultsModel::Status)})
        for (int row = 0; row < view->model()->rowCount(); ++row) {
            SCOPED_TRACE(Shown(view, row, column).toStdString());
            EXPECT_LT(metrics.horizontalAdvance(Shown(view, row, column)),
                      view->columnWidth(column));
        }
}

TEST_F(ResultsViewTest, FailingReachIsMarkedAtItsFirstManhole)
{
    ASSERT_GE(FailingCount(), 2);
    const QAbstractItemModel *model = Manholes()->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        SCOPED_TRACE(row);
        const bool fails =
            row + 1 < model->rowCount() && Doc().Results()[static_cast<std::size_t>(row)].Fails();
        const QModelIndex name = model->index(row, kNameColumn);
        EXPECT_EQ(name.data(Qt::DecorationRole) == QVariant(LineColours::Failing), fails);
        EXPECT_EQ(name.data(Qt::AccessibleDescriptionRole).toString().contains(u"przekrocz"),
                  fails);
    }
}

// Three layers of 17 kN/m3 over a cover of 2.125 m give a load whose third decimal is an exact
// 5, 45.125 kPa: it rounds as the single-section window rounds it, in the table and the report.
TEST_F(ResultsTest, TieRoundsAsInTheMainWindowInTableAndReport)
{
    TypeInto(0, kGroundColumn, QStringLiteral(u"100"));
    TypeInto(0, kBottomColumn, QStringLiteral(u"97,625"));
    TypeInto(1, kGroundColumn, QStringLiteral(u"100"));
    TypeInto(1, kBottomColumn, QStringLiteral(u"97,625"));
    // Boundaries at binary fractions, so the mean weight is 17 exactly.
    const std::pair<ReachField, const char16_t *> overrides[] = {
        {ReachField::UnitWeight1, u"17"}, {ReachField::UnitWeight2, u"17"},
        {ReachField::UnitWeight3, u"17"}, {ReachField::LayerBottom1, u"0,5"},
        {ReachField::LayerBottom2, u"1"}, {ReachField::DiameterMm, u"250"},
    };
    for (const auto &[field, text] : overrides)
        TypeInto(0, ColumnOfField(field), QString::fromUtf16(text));
    ASSERT_TRUE(Doc().Results()[0].Computed);
    ASSERT_EQ(Doc().Results()[0].Cohesive.Value, 45.125f);
    EXPECT_EQ(Shown(ResultsView(), 0, ResultsModel::Load), u"45,13");
    QTextDocument report;
    BuildLineReport(report, Doc().Line(), Doc().Results());
    EXPECT_TRUE(report.toPlainText().contains(u"45,13 / ")) << "the load against Pmax";
    EXPECT_FALSE(report.toPlainText().contains(u"45,12"));
}

QString Comma(double value, int decimals)
{
    return QString::number(value, 'f', decimals).replace(u'.', u',');
}

// The slope and sufficient-SN columns give, for every reach, what the line's own search finds;
// after edits are undone they follow the line again (nothing kept from before); sorting by the
// class puts the reaches not computed first and those no class saves last.
TEST_F(ResultsViewTest, SlopeAndSufficientSnColumnsFollowTheLine)
{
    const auto expectColumns = [this] {
        const SewerLine &line = Doc().Line();
        for (const ReachResult &r : Doc().Results()) {
            const int row = static_cast<int>(r.Index);
            SCOPED_TRACE(row);
            EXPECT_EQ(Shown(ResultsView(), row, ResultsModel::SufficientSn),
                      SnChoiceText(ChooseSn(line, r)));
            const Manhole &a = line.Manholes[r.Index];
            const Manhole &b = line.Manholes[r.Index + 1];
            EXPECT_EQ(Shown(ResultsView(), row, ResultsModel::Slope),
                      Comma((a.BottomLevel - b.BottomLevel) / (b.Chainage - a.Chainage) * 1000, 2));
        }
    };
    expectColumns();
    // The reach made to fail has no class, or a stiffer one than the line's; one not computed none.
    EXPECT_NE(Shown(ResultsView(), 3, ResultsModel::SufficientSn),
              Shown(ResultsView(), 2, ResultsModel::SufficientSn));
    EXPECT_EQ(Shown(ResultsView(), 12, ResultsModel::SufficientSn), QString());
    for (int i = 0; i < 3; ++i)
        Doc().Undo().undo();
    ASSERT_FALSE(Doc().Results()[3].Fails());
    expectColumns();
    Doc().Undo().redo();
    Doc().Undo().redo();
    Doc().Undo().redo();
    expectColumns();

    ClickHeader(ResultsModel::SufficientSn);
    const QAbstractItemModel *shown = ResultsView()->model();
    EXPECT_EQ(Shown(ResultsView(), 0, ResultsModel::SufficientSn), QString());
    for (int row = 1; row < shown->rowCount(); ++row)
        EXPECT_LE(
            shown->index(row - 1, ResultsModel::SufficientSn)
                .data(ResultsModel::SortRole)
                .toDouble(),
            shown->index(row, ResultsModel::SufficientSn).data(ResultsModel::SortRole).toDouble())
            << row;
    // The reach made to fail with a deflection limit of 0,5 % passes with no class.
    EXPECT_EQ(Shown(ResultsView(), shown->rowCount() - 1, ResultsModel::SufficientSn),
              QStringLiteral(u"brak"));
}

// Hovering over a reach tells its band at both ends, every interval to the millimetre, and the
// lightest class that passes; the example line's failing reach has two intervals at its start.
TEST_F(ResultsTest, HoverTellsTheBandAtBothEndsAndTheSufficientSn)
{
    const SewerLine &line = Doc().Line();
    for (const ReachResult &r : Doc().Results()) {
        SCOPED_TRACE(r.Index);
        const QString hover = Profile()->HoverText(r.Index);
        for (const DepthBand &band : ReachDepthBands(line, r)) {
            QStringList intervals;
            for (const LevelInterval &i : band.Intervals)
                intervals << Comma(LevelMetres(i.Low), 3) + u'–' + Comma(LevelMetres(i.High), 3);
            EXPECT_TRUE(hover.contains(intervals.join(QStringLiteral(u"; "))))
                << hover.toStdString();
        }
        EXPECT_TRUE(hover.contains(QStringLiteral(u"SN wystarczające: ") +
                                   SnChoiceText(ChooseSn(line, r))));
    }
    const QString failing = Profile()->HoverText(8);
    EXPECT_TRUE(failing.contains(
        QStringLiteral(u"początek 93,153–100,243; 100,300–100,367, koniec 92,983–100,062")))
        << failing.toStdString();
    EXPECT_TRUE(failing.contains(QStringLiteral(u"SN wystarczające: 4 kPa")));
}

} // namespace
