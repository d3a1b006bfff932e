#pragma once

#include "ReportContent.h"

#include <filesystem>
#include <string>

class QPagedPaintDevice;

// The report on a patient's period as numbered A4 pages (ReportSections
// says what is on them), for a PDF file and for a printer alike.
// Paints every page on `device`, which is set to A4; false when it cannot be painted on.
bool PaintReport(const ReportContent& content, QPagedPaintDevice& device);
// Writes the report as PDF, atomically; false with the reason (Polish) in `error`.
bool WriteReportPdf(const ReportContent& content, const std::filesystem::path& file, std::string& error);
