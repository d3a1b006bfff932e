#pragma once

#include "ReportContent.h"

#include <QImage>
#include <QStringList>

#include <map>
#include <string>
#include <vector>

class ReportPages;

// What of a report takes time to make, made once for the pass that counts
// its pages and the one that paints them: the plots, the missed items'
// pictures and the lines of the table of trainings.
struct ReportParts {
    std::vector<QImage> plots;
    std::map<std::string, QImage> thumbnails;
    std::vector<QStringList> trainingRows;
};
ReportParts MakeReportParts(const ReportContent& content);

// The report on a patient's period, in Polish: the patient, the period, the
// trainings and the time worked, the table of trainings, the plots, the
// share of right answers per task type and per category, the most missed
// items with their pictures and the settings at the end of the period. An
// empty period is a report that says so.
void LayOutReport(const ReportContent& content, const ReportParts& parts, ReportPages& pages);
