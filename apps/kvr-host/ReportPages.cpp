/*
 * Lays a report out page by page, from top to bottom, and draws it with the painter. The methods
 * share y_, the height used so far on the page: a block asks Room() for space, draws at y_ and
 * moves it down. With a null painter the same calls move y_ and count pages but draw nothing, so
 * the result of Finish() in such a run can serve as pageCount for the run that draws. For the two
 * to agree, nothing that moves y_ may depend on the painter. Finish() comes last, as it puts the
 * footer on the final page.
 */
#include "ReportPages.h"

#include <QChart>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextLayout>

namespace {

constexpr double kBodyPt = 9.0;
constexpr double kCellPadding = 0.35; // of a line's height
const QColor kHeaderFill(0xe4, 0xe8, 0xee);
const QColor kGrid(0xb0, 0xb4, 0xba);

QFont Font(double points, bool bold) {
    QFont font("Liberation Sans");
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

} // namespace

// Sizes are in the device's pixels. Two text lines at the bottom are kept out of height_, so
// blocks that stay within it cannot run into the footer.
ReportPages::ReportPages(QPagedPaintDevice& device, QPainter* painter, int pageCount)
    : device_(device), painter_(painter), pageCount_(pageCount), regular_(Font(kBodyPt, false)),
      bold_(Font(kBodyPt, true)), heading_(Font(13.0, true)), title_(Font(18.0, true)) {
    const QRect area = device.pageLayout().paintRectPixels(device.logicalDpiX());
    width_ = area.width();
    gap_ = TextLine(regular_) * 0.6;
    height_ = area.height() - 2 * TextLine(regular_);
}

// Measured against the device, not the painter, so that it gives the same height in a run without
// one.
double ReportPages::TextLine(const QFont& font) const {
    return QFontMetricsF(font, &device_).lineSpacing();
}

void ReportPages::Room(double height) {
    // At the top of a page the block stays, however tall it is; a new page would give it no more
    // room and leave a blank one behind. With height_ 1000 and y_ 950, a block of 60 moves on and
    // one of 50 still fits.
    if (y_ > 0.0 && y_ + height > height_) {
        NewPage();
    }
}

void ReportPages::NewPage() {
    // The footer goes first, because after newPage() the painter draws on the next page.
    Footer();
    if (painter_ != nullptr) {
        device_.newPage();
    }
    ++page_;
    y_ = 0.0;
}

void ReportPages::Footer() {
    if (painter_ == nullptr) {
        return;
    }
    painter_->save();
    painter_->setFont(Font(8.0, false));
    painter_->setPen(Qt::darkGray);
    const QString text = QString("Strona %1 z %2").arg(page_).arg(pageCount_);
    const QFontMetricsF metrics(painter_->font(), &device_);
    // Set against the right edge, with the descent taken off so that the letters end at the bottom
    // of the printable area.
    painter_->drawText(QPointF(width_ - metrics.horizontalAdvance(text),
                               height_ + 2 * TextLine(regular_) - metrics.descent()),
                       text);
    painter_->restore();
}

int ReportPages::Finish() {
    Footer();
    return page_;
}

void ReportPages::Title(const QString& text) {
    Room(TextLine(title_));
    if (painter_ != nullptr) {
        painter_->setFont(title_);
        painter_->setPen(Qt::black);
        painter_->drawText(QPointF(0, y_ + QFontMetricsF(title_, &device_).ascent()), text);
    }
    y_ += TextLine(title_) + gap_;
}

void ReportPages::Heading(const QString& text) {
    Room(TextLine(heading_) + gap_ + 4 * TextLine(regular_)); // never alone at a page's foot
    // The gap sets the heading off from what is above, so it is left out at the top of a page.
    // Room() has to run before, since it may have set y_ to zero. As gap_ is 0.6 of a line, at
    // least 3.7 of the four lines asked for remain below the heading.
    y_ += y_ > 0.0 ? gap_ : 0.0;
    if (painter_ != nullptr) {
        painter_->setFont(heading_);
        painter_->setPen(Qt::black);
        painter_->drawText(QPointF(0, y_ + QFontMetricsF(heading_, &device_).ascent()), text);
    }
    y_ += TextLine(heading_) + gap_ / 2;
}

// Prints each line with the part up to its first colon in bold. Later colons stay in the value:
// "A: 1:30" gives the label "A:" and the value "1:30". Without a colon the label is empty and the
// whole line is the value, starting at the left edge.
void ReportPages::Facts(const QStringList& lines) {
    const double line = TextLine(regular_);
    for (const QString& fact : lines) {
        const qsizetype colon = fact.indexOf(':');
        const QString label = colon < 0 ? QString() : fact.left(colon + 1);
        const QString value = fact.mid(colon + 1).trimmed();
        const double indent =
            label.isEmpty() ? 0.0 : QFontMetricsF(bold_, &device_).horizontalAdvance(label + " ");
        // A value too wide for the space beside its label is wrapped by Lines(), whose further
        // lines keep the same indent.
        if (QFontMetricsF(regular_, &device_).horizontalAdvance(value) > width_ - indent) {
            QTextLayout layout(value, regular_, &device_);
            Lines(layout, indent, label);
            continue;
        }
        Room(line);
        if (painter_ != nullptr) {
            const double baseline = y_ + QFontMetricsF(regular_, &device_).ascent();
            painter_->setPen(Qt::black);
            painter_->setFont(bold_);
            painter_->drawText(QPointF(0, baseline), label);
            painter_->setFont(regular_);
            painter_->drawText(QPointF(indent, baseline), value);
        }
        y_ += line;
    }
    y_ += gap_;
}

// Breaks the layout's text into lines and places them one at a time, so a long text can go on over
// the page's end. The label is drawn beside the first line only.
void ReportPages::Lines(QTextLayout& layout, double indent, const QString& label) {
    layout.beginLayout();
    for (QTextLine broken = layout.createLine(); broken.isValid(); broken = layout.createLine()) {
        // The width decides how much text the line takes, so it must be set before the next
        // createLine().
        broken.setLineWidth(width_ - indent);
    }
    layout.endLayout();
    const double line = TextLine(regular_);
    for (int i = 0; i < layout.lineCount(); ++i) {
        Room(line);
        if (painter_ != nullptr) {
            painter_->setPen(Qt::black);
            if (i == 0 && !label.isEmpty()) {
                painter_->setFont(bold_);
                painter_->drawText(QPointF(0, y_ + QFontMetricsF(regular_, &device_).ascent()), label);
            }
            const QTextLine shown = layout.lineAt(i);
            // draw() adds the line's own position to the point given; taking shown.y() off puts
            // its top at y_.
            shown.draw(painter_, QPointF(indent, y_ - shown.y()));
        }
        y_ += line;
    }
}

void ReportPages::Text(const QString& text, bool bold) {
    const QFont& font = bold ? bold_ : regular_;
    if (QFontMetricsF(font, &device_).horizontalAdvance(text) > width_) {
        QTextLayout layout(text, font, &device_);
        Lines(layout, 0.0);
        y_ += gap_;
        return;
    }
    Room(TextLine(regular_));
    if (painter_ != nullptr) {
        painter_->setFont(font);
        painter_->setPen(Qt::black);
        painter_->drawText(QPointF(0, y_ + QFontMetricsF(regular_, &device_).ascent()), text);
    }
    y_ += TextLine(regular_) + gap_;
}

// Draws one table row at y_ and leaves y_ alone; Table() moves it on, with or without a painter.
// Column widths are shares of the page, so they should add up to 1 to fill it.
void ReportPages::Row(const std::vector<Column>& columns, const QStringList& cells, const QImage* picture,
                      bool header, double height) {
    if (painter_ == nullptr) {
        return;
    }
    const QFont& font = header ? bold_ : regular_;
    const QFontMetricsF metrics(font, &device_);
    const double padding = TextLine(regular_) * kCellPadding;
    painter_->setFont(font);
    double x = 0.0;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const double w = columns[c].share * width_;
        const QRectF cell(x, y_, w, height);
        if (header) {
            painter_->fillRect(cell, kHeaderFill);
        }
        painter_->setPen(kGrid);
        painter_->drawRect(cell);
        painter_->setPen(Qt::black);
        // A picture takes the place of the first cell's text, while a null one lets the text show.
        // It is scaled to fit inside the padding: 200 by 100 in a space of 60 by 60 becomes 60 by
        // 30.
        if (c == 0 && picture != nullptr && !picture->isNull()) {
            const QSizeF shown =
                QSizeF(picture->size())
                    .scaled(cell.size() - QSizeF(2 * padding, 2 * padding), Qt::KeepAspectRatio);
            painter_->drawImage(QRectF(QPointF(x + padding, y_ + padding), shown), *picture);
        } else if (static_cast<qsizetype>(c) < cells.size()) {
            const QString& text = cells[static_cast<qsizetype>(c)];
            // Measuring is shaping again: only a column's long texts are measured and cut.
            painter_->drawText(
                QPointF(x + padding, y_ + (height - metrics.height()) / 2 + metrics.ascent()),
                columns[c].mayBeLong ? metrics.elidedText(text, Qt::ElideRight, w - 2 * padding) : text);
        }
        x += w;
    }
}

// Draws the table, repeating the header on each new page. When pictures is not empty it needs an
// entry for every row, since it is indexed by row; a null image will do for a row without one.
void ReportPages::Table(const std::vector<Column>& columns, const std::vector<QStringList>& rows,
                        const std::vector<QImage>& pictures) {
    const double padding = TextLine(regular_) * kCellPadding;
    const double textRow = TextLine(regular_) + 2 * padding;
    // Padding of 0.35 above and below makes a text row 1.7 lines high, and a row in a table with
    // pictures 5.1.
    const double rowHeight = pictures.empty() ? textRow : 3 * textRow;
    QStringList headers;
    for (const Column& column : columns) {
        headers << column.header;
    }
    // Room for the header and one row together, so that a header is not left alone at a page's
    // foot.
    Room(textRow + rowHeight);
    Row(columns, headers, nullptr, true, textRow);
    y_ += textRow;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (y_ + rowHeight > height_) {
            NewPage();
            Row(columns, headers, nullptr, true, textRow);
            y_ += textRow;
        }
        Row(columns, rows[r], pictures.empty() ? nullptr : &pictures[r], false, rowHeight);
        y_ += rowHeight;
    }
    y_ += gap_;
}

void ReportPages::Paragraph(const QString& label, const QString& text) {
    Text(label, true);
    // Takes back the gap that Text() left, so the text starts right under its label.
    y_ -= gap_;
    // Line breaks in the text are kept, and each piece is wrapped on its own.
    for (const QString& written : text.split('\n')) {
        QTextLayout layout(written, regular_, &device_);
        Lines(layout, 0.0);
    }
    y_ += gap_;
}

void ReportPages::Plot(QChart& chart, const QSizeF& logical) {
    // The plot fills the page's width and keeps its proportions: a logical size of 900 by 380 on a
    // width of 9000 is 3800 high.
    const double height = width_ * logical.height() / logical.width();
    Room(height);
    if (painter_ != nullptr) {
        QGraphicsScene scene;
        chart.setDropShadowEnabled(false);
        scene.addItem(&chart);
        chart.setGeometry(QRectF(QPointF(0, 0), logical));
        // Rendering follows at once, without a return to the event loop, so the pending layout has
        // to be carried out here.
        chart.layout()->activate();
        QCoreApplication::sendPostedEvents(&chart); // the axes and series placed in the new geometry
        scene.render(painter_, QRectF(0, y_, width_, height), QRectF(QPointF(0, 0), logical));
        // The scene owns its items and would delete the chart when it goes out of scope; taking
        // the chart out leaves it to the caller.
        scene.removeItem(&chart);
    }
    y_ += height + gap_;
}

void ReportPages::PageBreak() {
    // At the top of a page there is nothing to break from, so repeated calls add no blank pages.
    if (y_ > 0.0) {
        NewPage();
    }
}

void ReportPages::Signature(const QString& what) {
    const double line = TextLine(regular_);
    // Two lines of space to sign in and two for the rule and its caption stay together on one
    // page.
    Room(4 * line);
    y_ += 2 * line;
    if (painter_ != nullptr) {
        const double left = width_ / 2;
        // A width taken from the line's height keeps the rule equally thick on paper at different
        // resolutions.
        painter_->setPen(QPen(Qt::black, line / 20));
        painter_->drawLine(QPointF(left, y_), QPointF(width_, y_));
        painter_->setFont(regular_);
        painter_->drawText(QPointF(left, y_ + QFontMetricsF(regular_, &device_).ascent() + line / 4), what);
    }
    y_ += 2 * line;
}
