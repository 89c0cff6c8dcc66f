// The profile drawing: failing reaches in red, by pixels; names and captions that never
// overlap; a click selects the reach in the tables; the wheel zooms about the spot under the
// cursor.
#include "fixture.h"
#include "line_report_fixture.h"

#include "linereport/line_colours.h"
#include "linereport/profile_painter.h"
#include "lineui/line_columns.h"
#include "lineui/line_io.h"

#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QWheelEvent>

using namespace sewer;

namespace
{

using ProfileTest = LineWindowTest;

// The example file's line, as the window opens it.
LoadedLine LoadExampleLine()
{
    LoadedProject loaded = LoadProjectFile(ExampleLine());
    if (!loaded.Project || loaded.Project->Lines.size() != 1)
        return {std::nullopt, loaded.Error, {}};
    return {std::move(loaded.Project->Lines.front()), {}, {}};
}

bool IsRed(QRgb pixel)
{
    return qRed(pixel) > 200 && qGreen(pixel) < 60 && qBlue(pixel) < 60;
}

// Red pixels in the plot strip of each reach (inner part, clear of the neighbours' edges).
std::vector<int> RedPerReach(const QImage &image, const ProfileFrame &frame, const SewerLine &line)
{
    std::vector<int> red;
    for (std::size_t i = 0; i + 1 < line.Manholes.size(); ++i) {
        const double x0 = frame.Map(line.Manholes[i].Chainage, 0).x();
        const double x1 = frame.Map(line.Manholes[i + 1].Chainage, 0).x();
        int count = 0;
        for (int x = static_cast<int>(x0 + 0.25 * (x1 - x0)); x < x1 - 0.25 * (x1 - x0); ++x)
            for (int y = static_cast<int>(frame.Plot.top()); y < frame.Plot.bottom(); ++y)
                count += IsRed(image.pixel(x, y)) ? 1 : 0;
        red.push_back(count);
    }
    return red;
}

// The whole line drawn on an image of `size` at `dpi` (a screen, a printer-like page) with an
// 8 pt font, and the frame it was drawn in.
struct Drawn {
    QImage image;
    ProfileFrame frame;
    int dpi;
};

Drawn DrawnAt(const SewerLine &line, const std::vector<ReachResult> &results, QSize size, int dpi)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setDotsPerMeterX(static_cast<int>(dpi / 0.0254));
    image.setDotsPerMeterY(static_cast<int>(dpi / 0.0254));
    QPainter painter(&image);
    QFont font = painter.font();
    font.setPointSizeF(8);
    painter.setFont(font);
    const QRectF area(QPointF(0, 0), QSizeF(size));
    const auto [from, to] = LineChainageRange(line);
    const ProfileFrame frame = FitProfile(painter, area, line, from, to);
    PaintProfile(painter, area, line, results);
    painter.end();
    return {image, frame, dpi};
}

// At two sizes and two resolutions (a screen, a printer-like 600 dpi page), a reach is red
// exactly when it fails a check.
TEST(ProfileDrawing, FailingReachesAndOnlyThoseAreRed)
{
    const LoadedLine loaded = LoadExampleLine();
    ASSERT_TRUE(loaded.Line);
    SewerLine line = *loaded.Line;
    line.Manholes[2].Overrides[static_cast<std::size_t>(ReachField::ShortLimit)] = 0.5;
    const std::vector<ReachResult> results = EvaluateLine(line);
    ASSERT_TRUE(results[2].Fails());
    for (const Drawn &drawn :
         {DrawnAt(line, results, {1000, 500}, 96), DrawnAt(line, results, {4800, 2400}, 600)}) {
        SCOPED_TRACE(drawn.dpi);
        const QImage &image = drawn.image;
        const ProfileFrame &frame = drawn.frame;
        const std::vector<int> red = RedPerReach(image, frame, line);
        for (std::size_t i = 0; i < red.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(red[i] > 0, results[i].Fails()) << red[i] << " red pixels";
        }
    }
}

// Lines a person may have while typing: a chainage far beyond the numbers' precision for a
// metre, and manholes out of chainage order. Each draws (whole, and zoomed to a metre) and
// finds its reaches instead of hanging.
TEST(ProfileDrawing, DrawsAndFindsReachesOnAnyChainages)
{
    const LoadedLine loaded = LoadExampleLine();
    ASSERT_TRUE(loaded.Line);
    SewerLine huge = *loaded.Line;
    huge.Manholes[3].Chainage = 1e16;
    SewerLine unordered = *loaded.Line;
    std::swap(unordered.Manholes[3].Chainage, unordered.Manholes[7].Chainage);
    const struct {
        const char *name;
        const SewerLine &line;
        double from, to;
    } cases[] = {
        {"huge, whole", huge, 0, 1e16},
        {"huge, a metre near it", huge, 1e16 - 1, 1e16},
        {"huge, a metre near zero", huge, 0, 1},
        {"unordered, whole", unordered, 0, 400},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QImage image(800, 400, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        const QRectF area(0, 0, 800, 400);
        const ProfileFrame frame = FitProfile(painter, area, c.line, c.from, c.to);
        PaintProfile(painter, frame, c.line, EvaluateLine(c.line));
        painter.end();
    }
    // In the unordered line a chainage between manholes 3 and 4 lies in a reach whose span holds
    // it, whichever way that reach runs.
    const auto &m = unordered.Manholes;
    const double between = (m[3].Chainage + m[4].Chainage) / 2;
    const std::optional<std::size_t> reach = ReachAtChainage(unordered, between);
    ASSERT_TRUE(reach);
    EXPECT_LE(std::min(m[*reach].Chainage, m[*reach + 1].Chainage), between);
    EXPECT_GT(std::max(m[*reach].Chainage, m[*reach + 1].Chainage), between);
}

// A paint device that draws nothing and keeps every text drawn on it, where it starts and how
// wide it is.
class TextRecorder : public QPaintDevice
{
public:
    struct Text {
        QString text;
        double left, width;
    };
    std::vector<Text> texts;

    QPaintEngine *paintEngine() const override { return &m_engine; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return 800;
        case PdmHeight:
            return 400;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return static_cast<int>(devicePixelRatioFScale());
        default:
            return 96;
        }
    }

private:
    class Engine : public QPaintEngine
    {
    public:
        explicit Engine(TextRecorder &device) : QPaintEngine(AllFeatures), m_device(device) {}
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState &) override {}
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
        void drawPath(const QPainterPath &) override {}
        void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
        void drawTextItem(const QPointF &at, const QTextItem &item) override
        {
            m_device.texts.push_back({item.text(), at.x(), item.width()});
        }
        Type type() const override { return User; }

    private:
        TextRecorder &m_device;
    };
    mutable Engine m_engine{*this};
};

// A line seen whole has many manholes to a pixel: names are still drawn along all of it, in flow
// order, none over another; seen closer, every manhole has its name.
TEST(ProfileDrawing, NamesOfALongLineSpreadWithoutOverlapping)
{
    const SewerLine line = SampleLine(5000);
    const auto names = [&](double from, double to) {
        TextRecorder device;
        QPainter painter(&device);
        const ProfileFrame frame = FitProfile(painter, QRectF(0, 0, 800, 400), line, from, to);
        PaintProfile(painter, frame, line, {});
        painter.end();
        std::vector<TextRecorder::Text> found;
        for (const TextRecorder::Text &t : device.texts)
            if (t.text.startsWith(u'S'))
                found.push_back(t);
        return std::pair{found, frame};
    };
    const auto [from, to] = LineChainageRange(line);
    const auto [whole, frame] = names(from, to);
    ASSERT_GE(whole.size(), 8u);
    for (std::size_t i = 1; i < whole.size(); ++i) {
        SCOPED_TRACE(whole[i].text.toStdString());
        EXPECT_GT(whole[i].text.mid(1).toInt(), whole[i - 1].text.mid(1).toInt());
        EXPECT_GE(whole[i].left, whole[i - 1].left + whole[i - 1].width);
    }
    // Spread over the whole plot, not bunched at its start.
    EXPECT_GT(whole.back().left, frame.Plot.left() + frame.Plot.width() * 0.8);

    const auto [close, unused] =
        names(line.Manholes[100].Chainage - 1, line.Manholes[104].Chainage + 1);
    ASSERT_EQ(close.size(), 5u);
    for (std::size_t i = 0; i < close.size(); ++i)
        EXPECT_EQ(close[i].text, QString::fromStdString(line.Manholes[100 + i].Name));
}

// At any size and scale the captions under the chainage labels stay apart and inside the
// drawing: side by side where they fit, else the chainage caption below or, with no room, left
// out.
TEST(ProfileDrawing, AxisCaptionsNeverOverlap)
{
    const LoadedLine loaded = LoadExampleLine();
    ASSERT_TRUE(loaded.Line);
    const auto [from, to] = LineChainageRange(*loaded.Line);
    for (const int pixels : {11, 22}) {
        QFont font;
        font.setPixelSize(pixels);
        const QFontMetricsF metrics(font);
        for (const QSizeF size : {QSizeF(300, 180), QSizeF(420, 400), QSizeF(640, 300),
                                  QSizeF(900, 500), QSizeF(1600, 600)}) {
            SCOPED_TRACE(std::to_string(pixels) + " px font, " + std::to_string(size.width()));
            const QRectF area(QPointF(0, 0), size);
            const ProfileFrame frame = FitProfile(metrics, area, *loaded.Line, from, to);
            const std::vector<ProfileCaption> captions = PlaceCaptions(metrics, frame);
            ASSERT_FALSE(captions.empty());
            for (const ProfileCaption &caption : captions)
                EXPECT_TRUE(area.contains(caption.Place)) << caption.Text.toStdString();
            if (captions.size() == 2) {
                EXPECT_FALSE(captions[0].Place.intersects(captions[1].Place));
            }
        }
    }
    // Roomy enough: both on one line.
    QFont font;
    font.setPixelSize(11);
    const QFontMetricsF metrics(font);
    const QRectF wide(0, 0, 1600, 600);
    const std::vector<ProfileCaption> captions =
        PlaceCaptions(metrics, FitProfile(metrics, wide, *loaded.Line, from, to));
    ASSERT_EQ(captions.size(), 2u);
    EXPECT_EQ(captions[0].Place.top(), captions[1].Place.top());
}

TEST_F(ProfileTest, WindowDrawingTurnsRedWhenAnEditMakesAReachFail)
{
    ProfileWidget *profile = Profile();
    const QPointF spot = profile->ReachPoint(1);
    auto redNear = [&] {
        const QImage image = profile->grab().toImage();
        int count = 0;
        for (int dx = -3; dx <= 3; ++dx)
            for (int dy = -3; dy <= 3; ++dy)
                count += IsRed(image.pixel(spot.toPoint() + QPoint(dx, dy))) ? 1 : 0;
        return count;
    };
    EXPECT_EQ(redNear(), 0);
    TypeInto(1, ColumnOfField(ReachField::ShortLimit), QStringLiteral(u"0,5"));
    EXPECT_GT(redNear(), 0);
    Doc().Undo().undo();
    EXPECT_EQ(redNear(), 0);
}

TEST_F(ProfileTest, ClickSelectsTheReachInBothTables)
{
    ProfileWidget *profile = Profile();
    const QPoint spot = profile->ReachPoint(6).toPoint();
    QTest::mouseClick(profile, Qt::LeftButton, Qt::NoModifier, spot);
    EXPECT_EQ(profile->SelectedReach(), std::optional<std::size_t>(6));
    EXPECT_EQ(ResultsView()->currentIndex().row(), 6);
    EXPECT_EQ(Manholes()->currentIndex().row(), 6);
    // And the other way: a row chosen in the results table marks the reach in the drawing.
    ResultsView()->setCurrentIndex(ResultsView()->model()->index(9, 0));
    EXPECT_EQ(profile->SelectedReach(), std::optional<std::size_t>(9));
}

TEST_F(ProfileTest, WheelZoomsAboutTheSpotUnderTheCursorAndDragPans)
{
    ProfileWidget *profile = Profile();
    const QPointF spot = profile->ReachPoint(4);
    const auto [from0, to0] = profile->ShownRange();
    auto chainageAt = [&](double x) {
        const QFontMetricsF metrics(profile->font(), profile);
        const auto [from, to] = profile->ShownRange();
        return FitProfile(metrics, QRectF(profile->rect()), Doc().Line(), from, to).ChainageAt(x);
    };
    const double under = chainageAt(spot.x());
    QWheelEvent wheel(spot, profile->mapToGlobal(spot), QPoint(), QPoint(0, 240), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(profile, &wheel);
    const auto [from1, to1] = profile->ShownRange();
    EXPECT_LT(to1 - from1, (to0 - from0) * 0.7);
    EXPECT_NEAR(chainageAt(spot.x()), under, 1e-6);

    QTest::mousePress(profile, Qt::LeftButton, Qt::NoModifier, spot.toPoint());
    QTest::mouseMove(profile, spot.toPoint() + QPoint(100, 0));
    QTest::mouseRelease(profile, Qt::LeftButton, Qt::NoModifier, spot.toPoint() + QPoint(100, 0));
    const auto [from2, to2] = profile->ShownRange();
    EXPECT_LT(from2, from1) << "dragging right shows what lies before";
    EXPECT_NEAR(to2 - from2, to1 - from1, 1e-9);
    EXPECT_EQ(profile->SelectedReach(), std::nullopt) << "a drag is not a click";
}

// The band's light green over white or soil: green above red and blue. Nothing else the
// drawing uses is so (the pipe is bluer, the soil redder, the grid grey).
bool IsBand(QRgb pixel)
{
    return qGreen(pixel) >= qRed(pixel) + 5 && qGreen(pixel) >= qBlue(pixel) + 5;
}

// At a reach's middle, on screen and on a 600 dpi page, the drawing is shaded between the levels
// its end bands give there (away from the pipe drawn over it) and not just above the band's top.
TEST(ProfileDrawing, PassingBandIsShadedBetweenItsLevelsOnly)
{
    const LoadedLine loaded = LoadExampleLine();
    ASSERT_TRUE(loaded.Line);
    const SewerLine &line = *loaded.Line;
    const std::vector<ReachResult> results = EvaluateLine(line);
    for (const Drawn &drawn :
         {DrawnAt(line, results, {1000, 500}, 96), DrawnAt(line, results, {4800, 2400}, 600)}) {
        SCOPED_TRACE(drawn.dpi);
        const QImage &image = drawn.image;
        const ProfileFrame &frame = drawn.frame;
        int checked = 0;
        for (std::size_t i = 0; i < results.size(); ++i) {
            const auto bands = ReachDepthBands(line, results[i]);
            if (bands[0].Intervals.size() != 1 || bands[1].Intervals.size() != 1)
                continue;
            SCOPED_TRACE(line.Manholes[i].Name);
            const Manhole &a = line.Manholes[i];
            const Manhole &b = line.Manholes[i + 1];
            const double chainage = (a.Chainage + b.Chainage) / 2;
            const double high =
                LevelMetres(bands[0].Intervals[0].High + bands[1].Intervals[0].High) / 2;
            const double ground = (a.GroundLevel + b.GroundLevel) / 2;
            const auto [c0, c1] = CrownLevels(line, i);
            const double crown = (c0 + c1) / 2;
            ASSERT_GT(high, crown + 0.2);
            // Between the crown and the band's top, and between that top and the ground.
            const QPoint inside = frame.Map(chainage, (crown + high) / 2).toPoint();
            const QPoint above = frame.Map(chainage, (high + ground) / 2).toPoint();
            EXPECT_TRUE(IsBand(image.pixel(inside))) << std::hex << image.pixel(inside);
            EXPECT_FALSE(IsBand(image.pixel(above))) << std::hex << image.pixel(above);
            ++checked;
        }
        EXPECT_GT(checked, 10);
    }
}

// The ends of a failing reach keep their names where the names crowd: the example line's
// failing reach runs between two short reaches whose names collide at a small size.
TEST(ProfileDrawing, FailingReachesEndsAreAlwaysNamed)
{
    const LoadedLine loaded = LoadExampleLine();
    ASSERT_TRUE(loaded.Line);
    const SewerLine &line = *loaded.Line;
    const std::vector<ReachResult> results = EvaluateLine(line);
    std::vector<QString> ends;
    for (const ReachResult &r : results)
        if (r.Fails())
            for (const std::size_t hole : {r.Index, r.Index + 1})
                ends.push_back(QString::fromStdString(line.Manholes[hole].Name));
    ASSERT_FALSE(ends.empty());
    for (const double width : {300.0, 500.0, 800.0}) {
        SCOPED_TRACE(width);
        TextRecorder device;
        QPainter painter(&device);
        PaintProfile(painter, QRectF(0, 0, width, 300), line, results);
        painter.end();
        std::vector<TextRecorder::Text> names;
        for (const TextRecorder::Text &t : device.texts)
            if (t.text.startsWith(QStringLiteral(u"K1-")))
                names.push_back(t);
        for (const QString &end : ends)
            EXPECT_TRUE(std::any_of(names.begin(), names.end(), [&](const TextRecorder::Text &t) {
                return t.text == end;
            })) << end.toStdString();
        for (std::size_t k = 1; k < names.size(); ++k)
            EXPECT_GE(names[k].left, names[k - 1].left + names[k - 1].width)
                << names[k].text.toStdString();
    }
}

// The data band under the drawing: each manhole's figures under it, each reach's between its
// manholes, the failing reach's cells shaded red and no other's.
TEST(ProfileDrawing, DataBandGivesManholesAndReachesAndMarksTheFailingOne)
{
    const LoadedLine loaded = LoadExampleLine();
    ASSERT_TRUE(loaded.Line);
    const SewerLine &line = *loaded.Line;
    const std::vector<ReachResult> results = EvaluateLine(line);
    const auto comma = [](double value, int decimals) {
        return QString::number(value, 'f', decimals).replace(u'.', u',');
    };

    TextRecorder device;
    QPainter recorder(&device);
    PaintProfileWithDataBand(recorder, QRectF(0, 0, 1600, 700), line, results);
    recorder.end();
    const auto drawn = [&](const QString &text) {
        return std::count_if(device.texts.begin(), device.texts.end(),
                             [&](const TextRecorder::Text &t) { return t.text == text; });
    };
    for (const ReachResult &r : results) {
        if (!r.Fails())
            continue;
        for (const std::size_t i : {r.Index, r.Index + 1}) {
            const Manhole &hole = line.Manholes[i];
            SCOPED_TRACE(hole.Name);
            // Above the drawing and in the band.
            EXPECT_EQ(drawn(QString::fromStdString(hole.Name)), 2);
            EXPECT_GE(drawn(comma(hole.Chainage, 2)), 1);
            EXPECT_GE(drawn(comma(hole.GroundLevel - hole.BottomLevel, 2)), 1);
        }
    }
    // A reach wide enough for its figures: its length, slope and diameter.
    const Manhole &a = line.Manholes[0];
    const Manhole &b = line.Manholes[1];
    EXPECT_GE(drawn(comma(b.Chainage - a.Chainage, 2)), 1);
    EXPECT_GE(drawn(comma((a.BottomLevel - b.BottomLevel) / (b.Chainage - a.Chainage) * 1000, 2)),
              1);
    EXPECT_GE(drawn(QStringLiteral(u"DN 400")), 1);

    // Seen at a report's width no single reach holds "DN 630": the pipe rows are written once
    // over each run of reaches that share the pipe.
    TextRecorder narrow;
    QPainter small(&narrow);
    PaintProfileWithDataBand(small, QRectF(0, 0, 700, 500), line, results);
    small.end();
    for (const QString &text : {QStringLiteral(u"DN 400"), QStringLiteral(u"DN 630")})
        EXPECT_GE(std::count_if(narrow.texts.begin(), narrow.texts.end(),
                                [&](const TextRecorder::Text &t) { return t.text == text; }),
                  1)
            << text.toStdString();

    QImage image(1600, 700, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    const QRectF area(0, 0, 1600, 700);
    PaintProfileWithDataBand(painter, area, line, results);
    const auto [above, band] = SplitForDataBand(QFontMetricsF(painter.font(), &image), area);
    const auto [from, to] = LineChainageRange(line);
    const ProfileFrame frame = FitProfile(painter, above, line, from, to);
    painter.end();
    // Inside the material row's cell, clear of its text, at a quarter of the reach.
    const int y = static_cast<int>(band.bottom() - band.height() / 9 * 0.15);
    for (std::size_t i = 0; i < results.size(); ++i) {
        SCOPED_TRACE(i);
        const double x =
            frame.Map(line.Manholes[i].Chainage * 0.75 + line.Manholes[i + 1].Chainage * 0.25, 0)
                .x();
        const QRgb pixel = image.pixel(static_cast<int>(x), y);
        EXPECT_EQ(qRed(pixel) > qGreen(pixel) + 20, results[i].Fails()) << std::hex << pixel;
    }
}

} // namespace

namespace
{

// A drop manhole: the pipe from S1 enters S2 0.5 m above the bottom the pipe to S3 leaves from,
// more than the 300 mm pipe is high.
SewerLine DropLine()
{
    SewerLine line;
    line.Defaults.DiameterMm = 300.0f;
    const double spots[][3] = {{0, 101, 98.6}, {40, 101, 97.9}, {80, 100.8, 97.7}};
    for (const auto &[chainage, ground, bottom] : spots) {
        Manhole hole;
        hole.Name = "S" + std::to_string(line.Manholes.size() + 1);
        hole.Chainage = chainage;
        hole.GroundLevel = ground;
        hole.BottomLevel = bottom;
        line.Manholes.push_back(hole);
    }
    line.Manholes[0].EndBottom = 98.4;
    return line;
}

bool IsPipe(QRgb pixel)
{
    const QColor pipe = LineColours::Pipe;
    return std::abs(qRed(pixel) - pipe.red()) < 12 && std::abs(qGreen(pixel) - pipe.green()) < 12 &&
           std::abs(qBlue(pixel) - pipe.blue()) < 12;
}

// Each pipe is drawn from its own start level to its own end level, so beside the drop manhole
// the entering pipe lies above the leaving one, and inside the manhole the drop joins them.
TEST(ProfileDrawing, ADropManholeShowsBothPipesAndTheDropBetweenThem)
{
    const SewerLine line = DropLine();
    const std::vector<ReachResult> results = EvaluateLine(line);
    ASSERT_TRUE(results[0].Computed && results[1].Computed) << DescribePl(results[0]);
    const Drawn drawn = DrawnAt(line, results, {1000, 500}, 96);
    const auto at = [&](double chainage, double level) {
        return drawn.image.pixel(drawn.frame.Map(chainage, level).toPoint());
    };
    const double entering = 98.4 + 0.15, leaving = 97.9 + 0.15; // the pipes' axes
    EXPECT_TRUE(IsPipe(at(38, entering))) << std::hex << at(38, entering);
    EXPECT_FALSE(IsPipe(at(42, entering))) << std::hex << at(42, entering);
    EXPECT_TRUE(IsPipe(at(42, leaving))) << std::hex << at(42, leaving);
    EXPECT_FALSE(IsPipe(at(38, leaving))) << std::hex << at(38, leaving);

    // Inside the manhole, between the entering pipe's bottom and the leaving one's crown, the
    // drop darkens the pixels across the manhole's middle by more than a pixel's worth.
    const auto darkness = [](const Drawn &d) {
        const QPoint middle = d.frame.Map(40, 98.3).toPoint();
        int dark = 0;
        for (int dx = -2; dx <= 2; ++dx)
            dark += 255 - qRed(d.image.pixel(middle + QPoint(dx, 0)));
        return dark;
    };
    SewerLine flat = line;
    flat.Manholes[0].EndBottom.reset();
    EXPECT_GT(darkness(drawn), darkness(DrawnAt(flat, EvaluateLine(flat), {1000, 500}, 96)) + 200);
}

// Under a drop manhole the data band gives the entering and the leaving pipe's level and depth.
TEST(ProfileDrawing, DataBandGivesBothLevelsOfADropManhole)
{
    const SewerLine line = DropLine();
    TextRecorder device;
    QPainter painter(&device);
    PaintProfileWithDataBand(painter, QRectF(0, 0, 800, 400), line, EvaluateLine(line));
    painter.end();
    const auto drawn = [&](const char16_t *text) {
        return std::any_of(device.texts.begin(), device.texts.end(),
                           [&](const TextRecorder::Text &t) { return t.text == text; });
    };
    EXPECT_TRUE(drawn(u"98,40/97,90"));
    EXPECT_TRUE(drawn(u"2,60/3,10"));
    EXPECT_TRUE(drawn(u"98,60")); // the first manhole has only the pipe leaving it
    EXPECT_TRUE(drawn(u"5,00"));  // the entering pipe's slope, from its own end level
}

} // namespace
