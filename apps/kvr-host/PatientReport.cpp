#include "PatientReport.h"

#include "ExportFile.h"
#include "ReportDocument.h"

#include <QAbstractTextDocumentLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>

namespace {

constexpr double kMarginMm = 15.0;
constexpr int kPdfDpi = 300;

// Below the text of every page: "Strona N z M".
void PaintFooter(QPainter& painter, const QRectF& footer, int page, int pages) {
    painter.save();
    QFont font("Liberation Sans");
    font.setPointSizeF(8.0);
    painter.setFont(font);
    painter.setPen(Qt::darkGray);
    painter.drawText(footer, Qt::AlignRight | Qt::AlignBottom,
                     QString("Strona %1 z %2").arg(page).arg(pages));
    painter.restore();
}

} // namespace

bool PaintReport(const ReportContent& content, QPagedPaintDevice& device) {
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                                     QPageLayout::Millimeter));
    QPainter painter;
    if (!painter.begin(&device)) {
        return false;
    }
    const QRect area = device.pageLayout().paintRectPixels(device.logicalDpiX());
    const double footerHeight = painter.fontMetrics().height() * 2.0;
    const QSizeF body(area.width(), area.height() - footerHeight);
    const std::unique_ptr<QTextDocument> document = MakeReportDocument(content, device, body);
    const int pages = document->pageCount();
    for (int page = 0; page < pages; ++page) {
        if (page > 0) {
            device.newPage();
        }
        painter.save();
        const QRectF shown(0, page * body.height(), body.width(), body.height());
        painter.translate(0, -shown.top());
        painter.setClipRect(shown);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = shown;
        document->documentLayout()->draw(&painter, context);
        painter.restore();
        PaintFooter(painter, QRectF(0, body.height(), body.width(), footerHeight), page + 1, pages);
    }
    return painter.end();
}

bool WriteReportPdf(const ReportContent& content, const std::filesystem::path& file, std::string& error) {
    return WriteAtomically(
        file,
        [&content](const std::filesystem::path& temporary) {
            QPdfWriter writer(QString::fromStdString(temporary.string()));
            writer.setResolution(kPdfDpi);
            writer.setTitle(QString("Raport z terapii: %1").arg(QString::fromStdString(content.patient)));
            writer.setCreator("Kelvorium kvr-host");
            return PaintReport(content, writer);
        },
        error);
}
