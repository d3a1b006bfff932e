#pragma once

#include "AnswerFigures.h"
#include "DateRange.h"
#include "PatientStore.h"
#include "SettingWords.h"

#include <map>
#include <string>
#include <vector>

// Everything the window's analysis and the report show of one patient's
// period, read from the database once and figured in one place.
struct ReportContent {
    std::string patient; // UTF-8
    DateRange range;     // as asked; an open end is the first or last training
    std::vector<TrainingRow> trainings;
    AnswerFigures figures;
    std::map<std::string, std::string> thumbnails; // JPEG bytes by picture name, of the missed items
    std::vector<SettingInWords> settings;          // those the period's last training ended with

    // The period as the therapist reads it: "od 01.03.2026 do 16.09.2026",
    // an open end the first or last training's day.
    QString Period() const;
    double WorkTime() const; // days
};

// How many of the most missed items the window and the report list.
inline constexpr std::size_t kMissedItems = 15;

// The settings in the words of `module`'s panel.
ReportContent ReadReportContent(PatientStore& store, long long patient, const std::string& name,
                                const DateRange& range, const ModuleSettings& module);
