#pragma once
// The longitudinal profile as an object inside the report document, drawn by the same painter
// as the window's profile, so it stays a vector drawing on paper and in a PDF.

#include "line/evaluate.h"
#include "line/line.h"

#include <QObject>
#include <QTextObjectInterface>

#include <vector>

class QTextDocument;

class ReportProfileObject : public QObject, public QTextObjectInterface
{
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

public:
    // The object type of the profile's character in the report document.
    static constexpr int kType = QTextFormat::UserObject + 1;

    // Draws the profile of `line` wherever `document` holds a character of kType; replaces a
    // profile registered before. The document owns the object.
    static void Register(QTextDocument &document, const sewer::SewerLine &line,
                         const std::vector<sewer::ReachResult> &results);

    // A drawer of `line`'s profile that no document owns.
    ReportProfileObject(sewer::SewerLine line, std::vector<sewer::ReachResult> results);

    QSizeF intrinsicSize(QTextDocument *document, int posInDocument,
                         const QTextFormat &format) override;
    void drawObject(QPainter *painter, const QRectF &rect, QTextDocument *document,
                    int posInDocument, const QTextFormat &format) override;

private:
    ReportProfileObject(QTextDocument &document, sewer::SewerLine line,
                        std::vector<sewer::ReachResult> results);

    sewer::SewerLine m_line;
    std::vector<sewer::ReachResult> m_results;
};
