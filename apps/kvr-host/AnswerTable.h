#pragma once

#include "AnswerRow.h"
#include "DateRange.h"
#include "PictureThumbnail.h"

#include <QSqlDatabase>
#include <QSqlError>

#include <map>
#include <string>
#include <vector>

// An answer with the training it belongs to.
struct StoredAnswer {
    long long training = 0;    // the training's row in the database
    std::string trainingStart; // ISO 8601 local time, as the training's date
    AnswerRow answer;
};

// The answers of the trainings and the pictures' thumbnails in kvr-host's
// database: written inside the transaction that writes their training, read
// by patient and period.
class AnswerTable {
public:
    // False with the database's error; the caller's transaction is then rolled back.
    static bool Insert(QSqlDatabase& db, long long training, const std::vector<AnswerRow>& answers,
                       QSqlError& error);
    // What the figures of a period are counted from, for the rows kept
    // without it: every answer's right picture (AnswerRow::Picture), every
    // training's response times (TimesOf its answers).
    static bool FillFigures(QSqlDatabase& db, QSqlError& error);
    // A name's thumbnail replaces the one kept before: the latest picture of a name is shown.
    static bool InsertThumbnails(QSqlDatabase& db, const std::vector<PictureThumbnail>& thumbnails,
                                 QSqlError& error);
    // The patient's answers in the period, in the order of their trainings and within
    // a training in the order they were given.
    static std::vector<StoredAnswer> Read(const QSqlDatabase& db, long long patient, const DateRange& range,
                                          QSqlError& error);
    // The thumbnails kept for those of `names` that have one.
    static std::map<std::string, std::string> Thumbnails(const QSqlDatabase& db,
                                                         const std::vector<std::string>& names);
};
