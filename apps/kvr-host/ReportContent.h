#pragma once

#include "AnswerFigures.h"
#include "DateRange.h"
#include "EvidenceContent.h"
#include "PatientStore.h"
#include "ReportIssuer.h"
#include "SettingWords.h"

#include <QDate>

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
    std::string note;                              // the therapist's note on the patient
    Tally previous;           // the answers of the period of the same length just before this one
    EvidenceContent evidence; // the item sets' probes, the dose, the tests
    ReportIssuer issuer;
    QDate issued = QDate::currentDate();
    bool complete = false; // false: without what ReadRestOfReport reads

    // The period's first and last day: as asked, an open end the first or
    // last training's day (today without a training).
    QDate First() const;
    QDate Last() const;
    // The period as the therapist reads it: "od 01.03.2026 do 16.09.2026".
    QString Period() const;
    // The period of the same length that ends the day before this one.
    DateRange Previous() const;
    double WorkTime() const; // days, the pauses left out
};

// How many of the most missed items the window and the report list.
inline constexpr std::size_t kMissedItems = 15;

// What of a report is read: all of it, or first what the window shows at
// once (the trainings and the counts of the answers) and the rest when it is
// asked for (ReadRestOfReport).
enum class ReportDepth { Whole, Shown };

// The settings in the words of `module`'s panel.
ReportContent ReadReportContent(PatientStore& store, long long patient, const std::string& name,
                                const DateRange& range, const ModuleSettings& module,
                                ReportDepth depth = ReportDepth::Whole);
// Reads what ReportDepth::Shown left out: the items missed most with their
// pictures, the settings, the note, the previous period's answers and the
// evidence of the item sets.
void ReadRestOfReport(ReportContent& content, PatientStore& store, long long patient,
                      const ModuleSettings& module);
