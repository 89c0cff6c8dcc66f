// The tables a designer exchanges with a spreadsheet, through the window's own menu actions:
// import under the window's own column titles, the manhole and results exports in a Polish
// spreadsheet's words, the PDF report and its print preview, and the names the file dialogs
// suggest.
#include "fixture.h"

#include "../support/run_tool.h"
#include "line/line_file.h"
#include "lineui/line_columns.h"

#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QRegularExpression>

using namespace sewer;

namespace
{

using TableTest = LineWindowTest;

QByteArray ReadText(const QString &path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

QAction *Action(LineWindow &window, const char *name)
{
    auto *action = window.findChild<QAction *>(QString::fromLatin1(name));
    EXPECT_NE(action, nullptr) << name;
    return action;
}

TEST_F(TableTest, ImportReadsTheWindowsOwnTitlesInAnyLetterCase)
{
    const QString path = dir.filePath(QStringLiteral(u"tytuly.csv"));
    WriteText(path, QStringLiteral(u"STUDNIA;pikietaż [M];TEREN [M N.P.M.];Dno Rury [m n.p.m.];"
                                   u"ŚREDNICA [MM];Γ1 [KN/M3]\r\n"
                                   u"A;0;100;97;400;19,5\r\nB;40,5;99,5;96,8;;\r\n")
                        .toUtf8());
    nextFile = path;
    Action(*window, "importAction")->trigger();
    ASSERT_TRUE(boxes.empty()) << boxes[0].text.toStdString();
    const auto &m = Doc().Line().Manholes;
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[1].Name, "B");
    EXPECT_EQ(m[1].Chainage, 40.5);
    EXPECT_EQ(m[1].BottomLevel, 96.8);
    EXPECT_EQ(m[0].Overrides[static_cast<std::size_t>(ReachField::DiameterMm)], 400.0);
    EXPECT_EQ(m[0].Overrides[static_cast<std::size_t>(ReachField::UnitWeight1)], 19.5);
}

// What the window exports comes back the same, under the titles the table shows.
TEST_F(TableTest, ExportedManholeTableImportsBackTheSame)
{
    TypeInto(2, ColumnOfField(ReachField::SN), QStringLiteral(u"12,5"));
    TypeInto(4, kNameColumn, QStringLiteral(u"Studnia „Ż”"));
    const std::string before = WriteProjectJson(ProjectOfLine(Doc().Line()));
    nextFile = dir.filePath(QStringLiteral(u"studnie"));
    Action(*window, "exportManholesAction")->trigger();
    const QString written = dir.filePath(QStringLiteral(u"studnie.csv"));
    const QByteArray bytes = ReadText(written);
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF")) << "a byte-order mark for the spreadsheet";
    const QStringList header =
        QString::fromUtf8(bytes).section(QStringLiteral(u"\r\n"), 0, 0).split(u';');
    ASSERT_GT(header.size(), 4);
    EXPECT_EQ(header.mid(0, 4),
              QStringList({ColumnTitle(kNameColumn), ColumnTitle(kChainageColumn),
                           ColumnTitle(kGroundColumn), ColumnTitle(kBottomColumn)}));
    EXPECT_TRUE(header.contains(ColumnTitle(ColumnOfField(ReachField::SN))));
    Doc().Undo().undo();
    Doc().Undo().undo();
    nextFile = written;
    Action(*window, "importAction")->trigger();
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(WriteProjectJson(ProjectOfLine(Doc().Line())), before);
}

TEST_F(TableTest, RefusedHeaderListsTheColumnsTheImportAccepts)
{
    const std::string before = WriteProjectJson(ProjectOfLine(Doc().Line()));
    const QString path = dir.filePath(QStringLiteral(u"zle.csv"));
    WriteText(path, "Studnia;Odleglosc;Teren;Dno\r\nA;0;100;97\r\n");
    nextFile = path;
    Action(*window, "importAction")->trigger();
    ASSERT_EQ(boxes.size(), 1u);
    for (const char16_t *name : {u"Odleglosc", u"Pikietaż [m] (Chainage", u"Teren [m n.p.m.]",
                                 u"Dno rury [m n.p.m.]", u"SN [kPa] (SN"}) {
        SCOPED_TRACE(QString::fromUtf16(name).toStdString());
        EXPECT_TRUE(boxes[0].text.contains(QString::fromUtf16(name)))
            << boxes[0].text.toStdString();
    }
    EXPECT_EQ(WriteProjectJson(ProjectOfLine(Doc().Line())), before);
}

// A table a Polish spreadsheet on Windows saved: read, and the user told how.
TEST_F(TableTest, TableReadAsWindows1250IsSaidSo)
{
    const QString path = dir.filePath(QStringLiteral(u"cp1250.csv"));
    WriteText(path, "Name;Chainage;GroundLevel;BottomLevel\r\n\xA3\xF3"
                    "d\x9F;0;100;97\r\n"
                    "B;30;100;96,5\r\n");
    nextFile = path;
    Action(*window, "importAction")->trigger();
    ASSERT_EQ(Doc().Line().Manholes.size(), 2u);
    EXPECT_EQ(Doc().Line().Manholes[0].Name, "Łódź");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].icon, QMessageBox::Information);
    EXPECT_TRUE(boxes[0].text.contains(u"Windows-1250")) << boxes[0].text.toStdString();
    EXPECT_TRUE(boxes[0].text.contains(u"cp1250.csv"));
}

TEST_F(TableTest, ResultsExportSpeaksPolishThroughout)
{
    TypeInto(3, ColumnOfField(ReachField::ShortLimit), QStringLiteral(u"0,5"));
    TypeInto(5, kBottomColumn, QStringLiteral(u"200"));
    nextFile = dir.filePath(QStringLiteral(u"wyniki"));
    Action(*window, "exportResultsAction")->trigger();
    const QStringList lines =
        QString::fromUtf8(ReadText(dir.filePath(QStringLiteral(u"wyniki.csv"))))
            .split(QStringLiteral(u"\r\n"));
    ASSERT_GT(lines.size(), 6);
    EXPECT_TRUE(lines[0].startsWith(u"Odcinek;Od studni;Do studni;Długość [m];"))
        << lines[0].toStdString();
    EXPECT_TRUE(lines[0].endsWith(u";Stan;Uwagi"));
    const QRegularExpression english(QStringLiteral(u"\\b(start|end|exceeded|not computed)\\b"));
    for (int i = 1; i < lines.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(english.match(lines[i]).hasMatch()) << lines[i].toStdString();
    }
    EXPECT_TRUE(lines[4].contains(u";przekroczone;"));
    EXPECT_TRUE(lines[4].contains(u";początek;") || lines[4].contains(u";koniec;"));
    EXPECT_TRUE(lines[6].contains(u";nie obliczono;"));
}

TEST_F(TableTest, PdfExportCarriesTheLinesNameAndSaysWhenRefused)
{
    nextFile = dir.filePath(QStringLiteral(u"raport"));
    Action(*window, "pdfAction")->trigger();
    ASSERT_TRUE(boxes.empty());
    const QString info = RunTool(QStringLiteral(u"pdfinfo"), {nextFile + QStringLiteral(u".pdf")});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral(u"Title:\\s+Kanał K1\\n"))))
        << info.toStdString();

    TypeInto(2, kBottomColumn, QStringLiteral(u"abc"));
    nextFile = dir.filePath(QStringLiteral(u"drugi.pdf"));
    Action(*window, "pdfAction")->trigger();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].text.startsWith(u"Nie wyeksportowano: ")) << boxes[0].text.toStdString();
    EXPECT_FALSE(QFile::exists(nextFile));
}

// The preview draws through the same path as a print job: as many pages as the PDF has.
TEST_F(TableTest, PrintPreviewShowsThePagesThatPrint)
{
    nextFile = dir.filePath(QStringLiteral(u"raport.pdf"));
    Action(*window, "pdfAction")->trigger();
    const QRegularExpressionMatch pages =
        QRegularExpression(QStringLiteral(u"Pages:\\s+(\\d+)"))
            .match(RunTool(QStringLiteral(u"pdfinfo"), {nextFile}));
    ASSERT_TRUE(pages.hasMatch());

    int previewed = -1;
    QString name, accessibleName;
    LineModals().printPreview = [&](QPrintPreviewDialog &dialog) {
        name = dialog.objectName();
        accessibleName = dialog.accessibleName();
        auto *view = dialog.findChild<QPrintPreviewWidget *>();
        ASSERT_NE(view, nullptr);
        view->updatePreview();
        previewed = view->pageCount();
    };
    Action(*window, "printPreviewAction")->trigger();
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(name, QStringLiteral(u"printPreview"));
    EXPECT_EQ(accessibleName, QStringLiteral(u"Podgląd wydruku"));
    EXPECT_GT(previewed, 1);
    EXPECT_EQ(previewed, pages.captured(1).toInt());
}

// The dialogs offer the line file's name, or for a line never saved the line's name.
TEST_F(TableTest, SaveDialogsSuggestTheLinesName)
{
    nextFile.clear();
    const struct {
        const char *action;
        const char16_t *suggested;
    } cases[] = {
        {"pdfAction", u"line-k1.pdf"},
        {"exportResultsAction", u"line-k1 – wyniki.csv"},
        {"exportManholesAction", u"line-k1 – studnie.csv"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.action);
        fileStarts.clear();
        Action(*window, c.action)->trigger();
        ASSERT_EQ(fileStarts.size(), 1u);
        EXPECT_TRUE(fileStarts[0].endsWith(u'/' + QString::fromUtf16(c.suggested)))
            << fileStarts[0].toStdString();
    }
    window->NewLine();
    fileStarts.clear();
    QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(fileStarts.size(), 1u) << "Ctrl+Shift+S saves as";
    EXPECT_TRUE(fileStarts[0].endsWith(u"/Kanał K1.json")) << fileStarts[0].toStdString();
}

// Each item of a menu has its own access key, and the undo items read as Polish sentences.
TEST_F(TableTest, MenusHaveDistinctAccessKeysAndPolishWording)
{
    for (QAction *top : window->menuBar()->actions()) {
        SCOPED_TRACE(top->text().toStdString());
        QList<QChar> keys;
        for (QAction *item : top->menu()->actions()) {
            const qsizetype amp = item->text().indexOf(u'&');
            if (amp < 0 || amp + 1 >= item->text().size())
                continue;
            const QChar key = item->text().at(amp + 1).toLower();
            EXPECT_FALSE(keys.contains(key)) << item->text().toStdString();
            keys << key;
        }
    }
    TypeInto(0, kChainageColumn, QStringLiteral(u"1"));
    Doc().Undo().undo();
    EXPECT_EQ(Doc().Undo().redoText(), QStringLiteral(u"zmianę komórki „Pikietaż [m]”"));
}

} // namespace
