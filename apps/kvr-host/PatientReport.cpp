#include "PatientReport.h"

#include "ExportFile.h"
#include "ReportPages.h"
#include "ReportSections.h"

#include <QFile>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

namespace {

constexpr double kMarginMm = 15.0;
constexpr int kPdfDpi = 300;

} // namespace

bool PaintReport(const ReportContent& content, QPagedPaintDevice& device) {
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                                     QPageLayout::Millimeter));
    const ReportParts parts = MakeReportParts(content);
    ReportPages counted(device, nullptr, 0);
    LayOutReport(content, parts, counted);
    const int pages = counted.Finish();
    QPainter painter;
    if (!painter.begin(&device)) {
        return false;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    ReportPages painted(device, &painter, pages);
    LayOutReport(content, parts, painted);
    painted.Finish();
    return painter.end();
}

bool WriteReportPdf(const ReportContent& content, const std::filesystem::path& file, std::string& error) {
    return WriteAtomically(
        file,
        [&content](int fd) {
            QFile out;
            if (!out.open(fd, QIODevice::WriteOnly, QFileDevice::DontCloseHandle)) {
                return false;
            }
            bool painted = false;
            {
                QPdfWriter writer(&out);
                writer.setResolution(kPdfDpi);
                writer.setTitle(QString("Raport z terapii: %1").arg(QString::fromStdString(content.patient)));
                writer.setCreator("Kelvorium kvr-host");
                painted = PaintReport(content, writer);
            }
            return out.flush() && painted && out.error() == QFileDevice::NoError;
        },
        error);
}
