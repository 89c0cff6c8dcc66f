#pragma once
// Appends the parts of a report at the end of a text document: plain lines, or headings,
// paragraphs and tables whose header row repeats on every page.

#include <QString>
#include <QTextCharFormat>
#include <QTextCursor>

#include <vector>

class QTextDocument;

struct ReportColumn {
    QString Header; // '\n' breaks it into lines
    int Percent;    // of the table's width
    Qt::Alignment Align = Qt::AlignLeft;
};

struct ReportCell {
    QString Text;             // '\n' breaks it into lines
    bool Failing = false;     // bold and red
    int Span = 1;             // columns it covers
    Qt::Alignment Align = {}; // none: the column's
};
using ReportRow = std::vector<ReportCell>;

class ReportWriter
{
public:
    explicit ReportWriter(QTextDocument &document);
    ~ReportWriter();
    ReportWriter(const ReportWriter &) = delete;
    ReportWriter &operator=(const ReportWriter &) = delete;

    // A line in `format` with the default block format; the first line written goes into the
    // document's last block when that is empty (a cleared document's only one).
    void Line(const QString &text, const QTextCharFormat &format = {});

    void Title(const QString &text); // bold 14, centred
    // Bold 12, with room above; on a page of its own when `newPage` is set.
    void Heading(const QString &text, bool newPage = false);
    void Paragraph(const QString &text, const QTextCharFormat &format = {});
    // A paragraph holding one object character of `format` (an inline drawing), centred.
    void Object(const QTextCharFormat &format);
    void Table(const std::vector<ReportColumn> &columns, const std::vector<ReportRow> &rows);

private:
    // Starts a new paragraph at the end of the document, or reuses the empty one there.
    void NewBlock(const QTextBlockFormat &format);

    QTextCursor m_cursor;
    bool m_written = false;
};
