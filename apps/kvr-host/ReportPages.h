#pragma once

#include <QFont>
#include <QImage>
#include <QSizeF>
#include <QStringList>

#include <vector>

class QChart;
class QPagedPaintDevice;
class QPainter;
class QTextLayout;

// The report's pages, laid out as they are painted: blocks flow down the
// page, and a line, a table's row or a picture that no longer fits starts
// the next page (a table shows its header again there). Run once without a
// painter to count the pages, then with one, so that every page's footer
// says "Strona N z M".
class ReportPages {
public:
    // `painter` null: nothing is painted, the pages are only counted.
    ReportPages(QPagedPaintDevice& device, QPainter* painter, int pageCount);

    // A table's column: its header, its share of the page's width, and
    // whether a text may be too long for it (and is then cut with "…").
    struct Column {
        QString header;
        double share = 1.0;
        bool mayBeLong = false;
    };

    void Title(const QString& text);
    // A section's heading, kept on one page with what follows it.
    void Heading(const QString& text);
    // Lines of text, each "label: value" with the label in bold; a plain line
    // without a colon. A value too long for the page goes on over more lines,
    // indented past its label.
    void Facts(const QStringList& lines);
    // A line of text; one too long for the page goes on over more lines.
    void Text(const QString& text, bool bold = false);
    // Text of any length, its lines broken at the page's width (and at its
    // own line breaks), after a label in bold on a line of its own.
    void Paragraph(const QString& label, const QString& text);
    // Rows of cells; `pictures` (when not empty) holds a picture for each row, shown in the first column.
    void Table(const std::vector<Column>& columns, const std::vector<QStringList>& rows,
               const std::vector<QImage>& pictures = {});
    // The size the report's plots are laid out at, scaled to the page's width.
    static constexpr QSizeF kPlotSize{760, 360};
    // A plot across the page's width, painted as vectors: the chart laid out
    // at `logical` pixels and scaled to the page.
    void Plot(QChart& chart, const QSizeF& logical = kPlotSize);
    // What follows starts on a page of its own (at once when this one is still empty).
    void PageBreak();
    // A line to sign on, with what it is for beneath it.
    void Signature(const QString& what);
    // Paints the last page's footer; the number of pages.
    int Finish();

private:
    double Width() const { return width_; }
    // Space for `height` on this page, else a new page.
    void Room(double height);
    void NewPage();
    void Footer();
    // The lines of `layout`, laid out, each `indent` from the left, on as many lines as they need.
    void Lines(QTextLayout& layout, double indent, const QString& label = {});
    double TextLine(const QFont& font) const;
    void Row(const std::vector<Column>& columns, const QStringList& cells, const QImage* picture, bool header,
             double height);

    QPagedPaintDevice& device_;
    QPainter* painter_;
    int pageCount_;
    QFont regular_;
    QFont bold_;
    QFont heading_;
    QFont title_;
    double width_ = 0.0;
    double height_ = 0.0; // the body's, above the footer
    double y_ = 0.0;
    double gap_ = 0.0;
    int page_ = 1;
};
