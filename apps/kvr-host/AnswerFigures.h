#pragma once

#include "AnswerRow.h"
#include "DateRange.h"

#include <QSqlDatabase>
#include <QSqlError>

#include <QString>

#include <string>
#include <vector>

// Answers counted: those given (right, wrong, too late) and the right ones.
struct Tally {
    int asked = 0;
    int right = 0;
    double Percent() const { return asked > 0 ? 100.0 * right / asked : 0.0; }
};

// A task type's or a category's answers, in all and day by day.
struct GroupFigures {
    QString name; // Polish
    Tally total;
    std::vector<std::pair<std::string, Tally>> days; // YYYY-MM-DD, in order
};

// The response times of one training's timed answers, in milliseconds.
struct TrainingTimes {
    std::string start; // ISO 8601, the training's
    int timed = 0;
    double medianMs = 0.0;
    double lowerMs = 0.0; // the lower quartile
    double upperMs = 0.0; // the upper quartile
};

// The response times of the answers given with one device, in milliseconds.
struct DeviceTimes {
    AnswerDevice device = AnswerDevice::None;
    int timed = 0;
    double medianMs = 0.0;
    double lowerMs = 0.0; // the lower quartile
    double upperMs = 0.0; // the upper quartile
};

// An item the patient missed: how often it was asked and answered right.
struct MissedItem {
    std::string item;
    std::string picture; // its own picture's name, for its thumbnail
    Tally tally;
    int Missed() const { return tally.asked - tally.right; }
};

// What the window and the report show of a period's answers.
struct AnswerFigures {
    Tally all;
    int skipped = 0;
    int aborted = 0;
    std::vector<GroupFigures> taskTypes;  // in the content's order, those met
    std::vector<GroupFigures> categories; // of the task types that have them
    std::vector<TrainingTimes> times;     // of the trainings with timed answers
    std::vector<MissedItem> missed;       // the most missed first
    // Each device's response times in the order of AnswerDevice, when the
    // timed answers came from more than one; else none.
    std::vector<DeviceTimes> devices;
};

// The figures of the patient's answers in the period, counted by the
// database (so that neither the time nor the memory they take grows with the
// answers): at most `missedItems` of the items missed at least once.
// Nothing counted, with the database's error in `error`, when it refuses.
AnswerFigures ReadAnswerFigures(const QSqlDatabase& db, long long patient, const DateRange& range,
                                std::size_t missedItems, QSqlError& error);
// Only the items missed most (at most `missedItems` of them).
std::vector<MissedItem> ReadMissedItems(const QSqlDatabase& db, long long patient, const DateRange& range,
                                        std::size_t missedItems, QSqlError& error);
// Only the answers given and the right ones among them.
Tally ReadAnswerTally(const QSqlDatabase& db, long long patient, const DateRange& range, QSqlError& error);
