// The printed report from the window: the texts it copies, the check of a value still being
// typed, the print dialog and the print job.
#include "fixture.h"

#include "report/reportdocument.h"
#include "run_tool.h"

#include <QAbstractPrintDialog>
#include <QDir>
#include <QFile>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>

#include <map>

using namespace Qt::StringLiterals;

namespace
{

// One entry per text block, so an empty paragraph stays in the list as an empty string and counts
// towards its size. Even an empty QTextDocument has one block and gives one entry.
QStringList Lines(const QTextDocument &document)
{
    QStringList lines;
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next())
        lines << b.text();
    return lines;
}

// Makes the text edit and the PDF comparable. simplified() trims a line and turns each run of
// whitespace, tabs and form feeds included, into one space, so "\t\t\tPoziom wody: \t-8,00 [m]"
// becomes "Poziom wody: -8,00 [m]". Lines that end up empty are dropped.
QStringList NonEmptySimplified(const QStringList &lines)
{
    QStringList out;
    for (const QString &line : lines)
        if (const QString s = line.simplified(); !s.isEmpty())
            out << s;
    return out;
}

// Needs the pdftotext tool. The "-" sends the text to standard output, and -layout keeps what
// stands on one printed line together instead of splitting it by column.
QStringList PdfLines(const QString &file)
{
    return RunTool(u"pdftotext"_s, {u"-layout"_s, file, u"-"_s}).split(u'\n');
}

// pdfinfo prints one "Key: value" pair per line. The 6 is the length of "Title:", and trimmed()
// removes the padding after it. A PDF without a title gives a null string, which fails the
// comparison in the test.
QString PdfTitle(const QString &file)
{
    for (const QString &line : RunTool(u"pdfinfo"_s, {file}).split(u'\n'))
        if (line.startsWith(u"Title:"))
            return line.mid(6).trimmed();
    return {};
}

} // namespace

class ReportTest : public WindowTest
{
protected:
    // The click is handled before this returns, dialog and print job included, so the tests can
    // look at the results on the next line.
    void ClickDrukuj() { QTest::mouseClick(Find("Drukuj"), Qt::LeftButton); }
    // Reads the report from the text edit in the window and not from the printer, so it can also
    // be compared after a cancelled or failed print.
    QStringList ReportLines() const { return Lines(*Find<QTextEdit>("Re")->document()); }

    // The print dialog is answered with a PDF file; `confirm` says whether the user prints.
    void AnswerWithFile(const QString &file, bool confirm)
    {
        // Runs later, during the click, when this function has long returned, so the file name and
        // the answer are captured by value. The printer is pointed at the file even for a cancel,
        // which lets a test show that no file appears.
        answerPrint = [file, confirm](QPrinter &printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(file);
            return confirm;
        };
    }

    // Each test has its own fixture object and so its own folder, which is deleted with its files
    // when the test ends.
    QTemporaryDir dir;
};

// Fills the controls, clicks, then reads the shown texts back into a ReportData. BuildReport()
// turns that into a second document, which must match the window's report line by line.
TEST_F(ReportTest, CopiesEveryShownTextIntoItsLine)
{
    Find("Drukuj")->setFocus(); // no field is being edited
    // A distinct text in every source, so that a text taken from the wrong control shows.
    ReportData expected;
    // Each row pairs a control's object name with the ReportData member that must receive its
    // text. The same rows drive both the filling and the reading back, so a new text needs one row
    // here.
    const struct {
        const char *name;
        QString ReportData::*text;
    } fields[] =
        {
            {"Esred", &ReportData::Esred},
            {"Emod", &ReportData::Emod},
            {"Esn", &ReportData::Esn},
            {"Eshort", &ReportData::Eshort},
            {"Elong", &ReportData::Elong},
            {"Ecw1", &ReportData::Ecw1},
            {"Ecw2", &ReportData::Ecw2},
            {"Ecw3", &ReportData::Ecw3},
            {"Einst", &ReportData::Einst},
            {"Epodl", &ReportData::Epodl},
            {"ES1", &ReportData::ES1},
            {"ES2", &ReportData::ES2},
            {"ES3", &ReportData::ES3},
            {"ESWoda", &ReportData::ESWoda},
            {"EWyn_Gsum", &ReportData::EWyn_Gsum},
            {"EWyn_E1", &ReportData::EWyn_E1},
            {"EWyn_E2", &ReportData::EWyn_E2},
            {"EWyn_F1", &ReportData::EWyn_F1},
            {"EWyn_P1", &ReportData::EWyn_P1},
            {"EWyn_P2", &ReportData::EWyn_P2},
        },
      lists[] = {
          {"Crura", &ReportData::Crura}, {"Cruch", &ReportData::Cruch}, {"CB1", &ReportData::CB1},
          {"CW1", &ReportData::CW1},     {"CW2", &ReportData::CW2},     {"CW3", &ReportData::CW3},
          {"Cinst", &ReportData::Cinst}, {"Cpodl", &ReportData::Cpodl}, {"Czmp", &ReportData::Czmp},
      };
    // The calculation reads these, so they hold numbers, each its own; the results are computed
    // from them and read back after the click.
    const std::map<QString, QString> numbers = {
        {u"Esred"_s, u"501,5"_s},  {u"Esn"_s, u"8,25"_s},    {u"Eshort"_s, u"9,5"_s},
        {u"Elong"_s, u"15,5"_s},   {u"Ecw1"_s, u"18,1"_s},   {u"Ecw2"_s, u"18,2"_s},
        {u"Ecw3"_s, u"18,3"_s},    {u"Einst"_s, u"1,6"_s},   {u"Epodl"_s, u"2,1"_s},
        {u"ES1"_s, u"-2,11"_s},    {u"ES2"_s, u"-4,12"_s},   {u"ES3"_s, u"-6,13"_s},
        {u"ESWoda"_s, u"-8,14"_s}, {u"EWyn_F1"_s, u"2,2"_s}, {u"Czmp"_s, u" 85"_s},
    };
    // Gives a control its number if the calculation needs one and otherwise its own name in
    // quotation marks: "Esn" becomes "8,25", while "Emod" is not in the map and becomes "«Emod»".
    const auto textFor = [&numbers](const char *name, const QString &placeholder) {
        const auto number = numbers.find(QString::fromLatin1(name));
        return number == numbers.end() ? placeholder : number->second;
    };
    for (const auto &f : fields)
        Field(f.name)->setText(textFor(f.name, u"«%1»"_s.arg(QString::fromLatin1(f.name))));
    for (const auto &l : lists) {
        QComboBox *combo = Combo(l.name);
        // Renames the chosen item in place. The index stays as it was, so the choice itself does
        // not change, only the text that the report has to copy.
        combo->setItemText(combo->currentIndex(),
                           textFor(l.name, u" «%1»"_s.arg(QString::fromLatin1(l.name))));
    }

    ClickDrukuj();

    // A box here would mean that an input was refused, and the comparison below would then say
    // nothing about copying.
    ASSERT_TRUE(boxes.empty());
    // Read only after the click, because the click recalculates the results and replaces the
    // placeholders put into their fields.
    for (const auto &f : fields)
        expected.*f.text = Text(f.name);
    for (const auto &l : lists)
        expected.*l.text = Combo(l.name)->currentText();
    // The expected texts come from the same controls as the report, so a control altered by the
    // click would still agree with it. These two literals show that a field and a list kept what
    // was put in, the leading space of " 85" included.
    EXPECT_EQ(expected.Esred, u"501,5"_s);
    EXPECT_EQ(expected.Czmp, u" 85"_s);
    QTextDocument document;
    BuildReport(document, expected);
    EXPECT_EQ(ReportLines(), Lines(document));
    EXPECT_EQ(printDialogs, 1);
}

// A field the calculation reads that holds no number (its error was shown and it kept the text)
// must not be printed beside results computed from an earlier value.
TEST_F(ReportTest, AFieldWithoutANumberPrintsNothing)
{
    Find("Drukuj")->setFocus();
    // Taken before the bad text goes in, so that the last check can show that the refused click
    // left the results alone.
    const QString results = Text("EWyn_Gsum");
    // Set while the focus is on the button. Nothing leaves the field afterwards, so it is the
    // click that has to find the text.
    Field("Esn")->setText(u"2,5x"_s);

    ClickDrukuj();

    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].icon, QMessageBox::Critical);
    EXPECT_EQ(boxes[0].title, u"Obliczenia"_s);
    // The error ends the action before the print dialog, unlike a value that can be corrected,
    // which still leads to a printout.
    EXPECT_EQ(printDialogs, 0);
    EXPECT_EQ(Text("EWyn_Gsum"), results);
}

// Each further layer adds one soil line and one trench line, so the report grows by two lines at a
// time: 41, 43, 45. The rows run in one window, one after the other, so the report also has to
// shrink or grow correctly from the previous one.
TEST_F(ReportTest, LayerCountDecidesTheSoilAndTrenchLines)
{
    const struct {
        int item;
        int lines;
    } cases[] = {{0, 41}, {1, 43}, {2, 45}};
    for (const auto &c : cases) {
        // The list index starts at 0 and the number of layers at 1.
        const int layers = c.item + 1;
        SCOPED_TRACE(layers);
        Pick("CB1", c.item);
        ClickDrukuj();

        const QStringList lines = ReportLines();
        EXPECT_EQ(lines.size(), c.lines);
        EXPECT_TRUE(lines.contains(u"\t\t\tIlość warstw:  %1"_s.arg(layers)));
        EXPECT_EQ(lines.filter(u",   ciężar właściwy: "_s).size(), layers);
        QStringList trench;
        const QString depths[] = {Text("ES1"), Text("ES2"), Text("ES3")};
        // The last layer is not listed as a layer, because its lower edge is the depth of the
        // trench. With three layers, ES1 and ES2 give "Warstwa 1" and "Warstwa 2" and ES3 gives
        // "Zagłębienie"; with one layer there is only "Zagłębienie", taken from ES1.
        for (int layer = 1; layer < layers; ++layer)
            trench << u"\t\t\tWarstwa %1: \t%2 [m]"_s.arg(layer).arg(depths[layer - 1]);
        trench << u"\t\t\tZagłębienie: \t%1 [m]"_s.arg(depths[layers - 1]);
        // A missing heading gives -1 + 1 = 0, so the comparison starts at the top of the report
        // and fails there without an index error.
        const qsizetype first = lines.indexOf(u"\t\t\tParametry wykopu:"_s) + 1;
        EXPECT_EQ(lines.mid(first, trench.size()), trench);
        // The water level must follow directly, which shows that no line of an unused layer is
        // left in between. value() returns an empty string past the end, so a short report fails
        // the check and does not crash.
        EXPECT_TRUE(lines.value(first + trench.size()).startsWith(u"\t\t\tPoziom wody: \t"));
    }
    // The counter runs on over the three rows, one dialog for each click.
    EXPECT_EQ(printDialogs, 3);
}

TEST_F(ReportTest, ValueStillBeingTypedIsCheckedBeforeTheReport)
{
    // Leaves the value in the field unconfirmed, so the click itself has to bring about the check.
    // 5000 is too large and becomes 1900,0, with one box to say so.
    Type("Esred", u"5000"_s);
    ClickDrukuj();

    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, u"Błąd danych");
    EXPECT_EQ(Text("Esred"), u"1900,0");
    const QStringList lines = ReportLines();
    EXPECT_TRUE(lines.contains(u"\t\t\tŚrednica rury:\t\t\t1900,0 [mm]"_s));
    // The results printed are those of the corrected diameter.
    EXPECT_TRUE(
        lines.contains(u"\t\t\tObciążenie sumaryczne: \t%1 [kPa]"_s.arg(Text("EWyn_Gsum"))));
    // A corrected value does not stop the printing: the box comes first, then the dialog.
    EXPECT_EQ(printDialogs, 1);
}

TEST_F(ReportTest, ConfirmedDialogPrintsTheReportAsOneJobTitledObliczenia)
{
    const QString file = dir.filePath(u"report.pdf"_s);
    AnswerWithFile(file, true);

    ClickDrukuj();

    EXPECT_TRUE(boxes.empty());
    ASSERT_TRUE(QFile::exists(file));
    EXPECT_EQ(PdfTitle(file), u"Obliczenia");
    // Spacing differs because the PDF has columns where the report has tabs, so only the words and
    // the order of lines are compared. A line wrapped on paper would count as two and fail.
    EXPECT_EQ(NonEmptySimplified(PdfLines(file)), NonEmptySimplified(ReportLines()));
}

// The report is already in the window when the dialog is cancelled. The second click has to
// rebuild it; adding to the old text would make it twice as long and differ from the saved lines.
TEST_F(ReportTest, CancelPrintsNothingAndALaterPrintGivesTheSameReport)
{
    const QString file = dir.filePath(u"report.pdf"_s);
    AnswerWithFile(file, false);
    ClickDrukuj();
    const QStringList cancelled = ReportLines();
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_TRUE(boxes.empty());

    AnswerWithFile(file, true);
    ClickDrukuj();
    EXPECT_EQ(ReportLines(), cancelled);
    EXPECT_TRUE(QFile::exists(file));
    // The cancelled dialog counts too.
    EXPECT_EQ(printDialogs, 2);
}

TEST_F(ReportTest, PrinterThatCannotStartShowsTheErrorBoxAndTheNextJobPrints)
{
    // The folder "missing" is never created, so the file cannot be opened for writing and the job
    // fails at its start.
    const QString unwritable = dir.filePath(u"missing/report.pdf"_s);
    AnswerWithFile(unwritable, true);
    ClickDrukuj();

    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].icon, QMessageBox::Critical);
    EXPECT_EQ(boxes[0].title, u"Obliczenia");
    EXPECT_EQ(boxes[0].text, u"Nie można rozpocząć wydruku do pliku „%1”."_s.arg(unwritable));

    // Each job gets a fresh printer, so the failed one leaves nothing behind.
    const QString file = dir.filePath(u"report.pdf"_s);
    AnswerWithFile(file, true);
    ClickDrukuj();
    // Still the one box from the first job, as the list is not cleared between the clicks.
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(QFile::exists(file));
}

// The real dialog, closed from a timer. Without a printer (as on a bare test machine) it offers
// a PDF file named in the home folder, and confirming it writes the report there.
TEST_F(ReportTest, PrintDialogOffersPrinterAndCopiesAndAPdfFileWhereNoPrinterIsSetUp)
{
    // The order matters. Resetting brings back the program's own print dialog so that it can be
    // copied, InstallSeams() then replaces the dialogs again so that message boxes are still
    // recorded, and last the real print dialog alone is put back.
    ResetModalSeams();
    const auto realPrintDialog = Modals().printDialog;
    InstallSeams();
    Modals().printDialog = realPrintDialog;
    const QByteArray home = qgetenv("HOME");
    // The offered file lies in the home folder, so HOME points to the temporary folder during the
    // click and is set back right after it.
    qputenv("HOME", dir.path().toLocal8Bit());
    const bool noPrinter = QPrinterInfo::availablePrinters().isEmpty();
    const QString file = QDir(dir.path()).filePath(u"Obliczenia.pdf"_s);

    // Shows that the timer found the dialog. Without it, the checks inside the callback could be
    // skipped unnoticed.
    bool seen = false;
    // Has to be set before the click, which blocks while the dialog is open. The timer then fires
    // in the dialog's own event loop.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        seen = true;
        EXPECT_EQ(dialog->objectName(), u"PrintDialog1");
        EXPECT_FALSE(dialog->testOption(QAbstractPrintDialog::PrintPageRange));
        EXPECT_FALSE(dialog->testOption(QAbstractPrintDialog::PrintSelection));
        EXPECT_EQ(dialog->testOption(QAbstractPrintDialog::PrintToFile), noPrinter);
        // Accepts only where the output is a file. On a machine with a printer the dialog is
        // rejected, so the test run puts nothing on paper.
        if (noPrinter) {
            EXPECT_EQ(dialog->printer()->outputFileName(), file);
            dialog->accept();
        } else {
            dialog->reject();
        }
    });
    ClickDrukuj();
    qputenv("HOME", home);

    EXPECT_TRUE(seen);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(QFile::exists(file), noPrinter);
}
