#pragma once

#include "ReportContent.h"

#include <QSizeF>

#include <memory>

class QPaintDevice;
class QTextDocument;

// The report on a patient's period as a document, in Polish: the patient,
// the period, the trainings and the time worked, the table of trainings, the
// plots, the share of right answers per task type and per category, the most
// missed items with their pictures and the settings at the end of the
// period. An empty period is a report that says so. Laid out for `device`
// (a PDF writer or a printer) on pages of `pageSize` (in its pixels).
std::unique_ptr<QTextDocument> MakeReportDocument(const ReportContent& content, QPaintDevice& device,
                                                  const QSizeF& pageSize);
