#pragma once

#include "ReportContent.h"

#include <QImage>
#include <QStringList>

#include <map>
#include <memory>
#include <string>
#include <vector>

class QChart;
class ReportPages;

// What of a report takes time to make, made once for the pass that counts
// its pages and the one that paints them: the plots (painted as vectors),
// the missed items' pictures and the lines of the table of trainings.
struct ReportParts {
    ReportParts();
    ~ReportParts();
    ReportParts(ReportParts&&) noexcept;
    ReportParts& operator=(ReportParts&&) noexcept;
    std::vector<std::unique_ptr<QChart>> plots;
    std::unique_ptr<QChart> probePlot; // of the item sets' probes, when there are any
    std::map<std::string, QImage> thumbnails;
    std::vector<QStringList> trainingRows;
};
ReportParts MakeReportParts(const ReportContent& content);

// The report on a patient's period, in Polish. Its first page sums the
// period up: the patient, the period, who issues the report and when, the
// trainings and the time worked, the share of right answers against the
// period of the same length before it, the levels at its start and end, the
// therapist's note, and the plots. The shares per task type and per
// category, the items missed most with their pictures and the settings the
// period ended with follow, then the pages of the item sets' probes
// (LayOutEvidence), the table of trainings last, then a line to sign on. A section that does not apply is left out or says why; an empty period
// is a report that says so.
void LayOutReport(const ReportContent& content, const ReportParts& parts, ReportPages& pages);
