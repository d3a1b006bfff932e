#include "AnswerTable.h"

#include "Utf8.h"

#include <QSqlQuery>
#include <QVariant>

#include <utility>

namespace {

std::string Text(const QVariant& value) {
    return value.toString().toStdString();
}

// A list of texts in one column: each followed by the unit separator, which
// no word or name holds (an empty list is empty, one empty text is not).
constexpr char kEnd = '\x1f';

std::string Joined(const std::vector<std::string>& texts) {
    std::string joined;
    for (const std::string& text : texts) {
        joined += text + kEnd;
    }
    return joined;
}

std::vector<std::string> Split(const std::string& joined) {
    std::vector<std::string> texts;
    std::size_t start = 0;
    for (std::size_t end = joined.find(kEnd); end != std::string::npos; end = joined.find(kEnd, start)) {
        texts.push_back(joined.substr(start, end - start));
        start = end + 1;
    }
    return texts;
}

AnswerRow ReadRow(const QSqlQuery& q) {
    AnswerRow a;
    a.taskType = q.value(2).toInt();
    a.category = q.value(3).toInt();
    a.level = q.value(4).toInt();
    a.kind = q.value(5).toInt();
    a.outcome = OutcomeFromWord(Text(q.value(6))).value_or(AnswerOutcome::Aborted);
    a.correctSlot = q.value(7).toInt();
    a.chosenSlot = q.value(8).toInt();
    a.responseMs = q.value(9).toInt();
    a.replays = q.value(10).toInt();
    a.trainingMs = q.value(11).toInt();
    a.item = Text(q.value(12));
    a.board = BoardFromText(Text(q.value(13)));
    a.itemPictures = Split(Text(q.value(14)));
    a.words = Split(Text(q.value(15)));
    a.captions = Split(Text(q.value(16)));
    a.device = DeviceFromWord(Text(q.value(17)));
    a.probeSession = q.value(18).toInt();
    a.itemSet = ItemSetFromWord(Text(q.value(19))).value_or(ItemSet::None);
    a.relation = RelationFromWord(Text(q.value(20)));
    return a;
}

bool FillPictures(QSqlDatabase& db, QSqlError& error) {
    QSqlQuery rows(db);
    rows.setForwardOnly(true);
    QSqlQuery fill(db);
    fill.prepare("UPDATE answers SET picture = ? WHERE id = ?");
    if (!rows.exec("SELECT id, correctSlot, pictures, itemPictures FROM answers WHERE picture IS NULL")) {
        error = rows.lastError();
        return false;
    }
    while (rows.next()) {
        AnswerRow answer;
        answer.correctSlot = rows.value(1).toInt();
        answer.board = BoardFromText(Text(rows.value(2)));
        answer.itemPictures = Split(Text(rows.value(3)));
        fill.addBindValue(Utf8(answer.Picture()));
        fill.addBindValue(rows.value(0));
        if (!fill.exec()) {
            error = fill.lastError();
            return false;
        }
    }
    error = rows.lastError();
    return !error.isValid();
}

bool SetTimes(QSqlQuery& fill, const QVariant& training, std::vector<int> timesMs, QSqlError& error) {
    const ResponseTimes times = TimesOf(std::move(timesMs));
    for (const QVariant& value : {QVariant(times.timed), QVariant(times.medianMs), QVariant(times.lowerMs),
                                  QVariant(times.upperMs), training}) {
        fill.addBindValue(value);
    }
    if (!fill.exec()) {
        error = fill.lastError();
        return false;
    }
    return true;
}

// The trainings' response times, from their answers' rows, in the order of
// the trainings and of the times.
bool FillTimes(QSqlDatabase& db, QSqlError& error) {
    QSqlQuery rows(db);
    rows.setForwardOnly(true);
    QSqlQuery fill(db);
    fill.prepare(
        "UPDATE trainings SET timedAnswers = ?, medianMs = ?, lowerMs = ?, upperMs = ? WHERE id = ?");
    if (!rows.exec("SELECT t.id, a.responseMs FROM trainings t LEFT JOIN answers a ON a.training = t.id AND "
                   "a.outcome IN ('right', 'wrong', 'timeout') AND a.responseMs >= 0 WHERE t.timedAnswers "
                   "IS NULL ORDER BY t.id, a.responseMs")) {
        error = rows.lastError();
        return false;
    }
    QVariant training;
    std::vector<int> timesMs;
    while (rows.next()) {
        if (training.isValid() && rows.value(0) != training) {
            if (!SetTimes(fill, training, std::exchange(timesMs, {}), error)) {
                return false;
            }
        }
        training = rows.value(0);
        if (!rows.value(1).isNull()) {
            timesMs.push_back(rows.value(1).toInt());
        }
    }
    if (rows.lastError().isValid()) {
        error = rows.lastError();
        return false;
    }
    return !training.isValid() || SetTimes(fill, training, std::move(timesMs), error);
}

// Counts the answers of the trainings `which` picks (a condition on
// a.training) by task type, category and device.
bool FillCounts(QSqlDatabase& db, const QString& which, const QVariantList& values, QSqlError& error) {
    QSqlQuery fill(db);
    // In words both SQLite and PostgreSQL take alike ("right" is reserved in
    // PostgreSQL, a boolean is no number there). The SELECT always has its
    // WHERE, which SQLite needs to tell the upsert's ON CONFLICT from a join's.
    fill.prepare(
        "INSERT INTO answer_counts (training, taskType, category, device, answered, \"right\", skipped, "
        "aborted) SELECT a.training, a.taskType, a.category, a.device, sum(CASE WHEN a.outcome IN "
        "('right', 'wrong', 'timeout') THEN 1 ELSE 0 END), sum(CASE WHEN a.outcome = 'right' THEN 1 "
        "ELSE 0 END), sum(CASE WHEN a.outcome = 'skipped' THEN 1 ELSE 0 END), sum(CASE WHEN "
        "a.outcome = 'aborted' THEN 1 ELSE 0 END) FROM answers a WHERE " +
        which +
        " GROUP BY a.training, a.taskType, a.category, a.device ON CONFLICT (training, taskType, "
        "category, device) DO UPDATE SET answered = excluded.answered, \"right\" = excluded.\"right\", "
        "skipped = excluded.skipped, aborted = excluded.aborted");
    for (const QVariant& value : values) {
        fill.addBindValue(value);
    }
    if (!fill.exec()) {
        error = fill.lastError();
        return false;
    }
    return true;
}

} // namespace

bool AnswerTable::Insert(QSqlDatabase& db, long long training, const std::vector<AnswerRow>& answers,
                         QSqlError& error) {
    QSqlQuery query(db);
    query.prepare(
        "INSERT INTO answers (training, taskType, category, level, kind, outcome, correctSlot, "
        "chosenSlot, responseMs, replays, trainingMs, item, pictures, itemPictures, words, "
        "captions, device, picture, probeSession, itemSet, chosenRelation) VALUES (?, ?, ?, ?, ?, ?, ?, ?, "
        "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (const AnswerRow& a : answers) {
        const QVariant values[] = {training,
                                   a.taskType,
                                   a.category,
                                   a.level,
                                   a.kind,
                                   OutcomeWord(a.outcome),
                                   a.correctSlot,
                                   a.chosenSlot,
                                   a.responseMs,
                                   a.replays,
                                   a.trainingMs,
                                   Utf8(a.item),
                                   Utf8(BoardText(a.board)),
                                   Utf8(Joined(a.itemPictures)),
                                   Utf8(Joined(a.words)),
                                   Utf8(Joined(a.captions)),
                                   DeviceWord(a.device),
                                   Utf8(a.Picture()),
                                   a.probeSession,
                                   ItemSetWord(a.itemSet),
                                   RelationWord(a.relation)};
        for (const QVariant& value : values) {
            query.addBindValue(value);
        }
        if (!query.exec()) {
            error = query.lastError();
            return false;
        }
    }
    return answers.empty() || FillCounts(db, "a.training = ?", {training}, error);
}

bool AnswerTable::FillFigures(QSqlDatabase& db, QSqlError& error) {
    return FillPictures(db, error) && FillTimes(db, error) &&
           FillCounts(db, "a.training NOT IN (SELECT training FROM answer_counts)", {}, error);
}

bool AnswerTable::InsertThumbnails(QSqlDatabase& db, const std::vector<PictureThumbnail>& thumbnails,
                                   QSqlError& error) {
    QSqlQuery query(db);
    query.prepare(
        "INSERT INTO thumbnails (name, image) VALUES (?, ?) ON CONFLICT (name) DO UPDATE SET image = "
        "excluded.image");
    for (const PictureThumbnail& thumbnail : thumbnails) {
        query.addBindValue(Utf8(thumbnail.name));
        query.addBindValue(QByteArray::fromStdString(thumbnail.jpeg));
        if (!query.exec()) {
            error = query.lastError();
            return false;
        }
    }
    return true;
}

std::vector<StoredAnswer> AnswerTable::Read(const QSqlDatabase& db, long long patient, const DateRange& range,
                                            QSqlError& error) {
    std::vector<StoredAnswer> answers;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    query.prepare("SELECT t.id, t.date, a.taskType, a.category, a.level, a.kind, a.outcome, a.correctSlot, "
                  "a.chosenSlot, a.responseMs, a.replays, a.trainingMs, a.item, a.pictures, a.itemPictures, "
                  "a.words, a.captions, a.device, a.probeSession, a.itemSet, a.chosenRelation FROM trainings "
                  "t JOIN answers a ON a.training = t.id "
                  "WHERE t.patient = ? AND t.date >= ? AND t.date <= ? ORDER BY t.date, t.id, a.id");
    query.addBindValue(patient);
    query.addBindValue(Utf8(range.Lower()));
    query.addBindValue(Utf8(range.Upper()));
    if (!query.exec()) {
        error = query.lastError();
        return answers;
    }
    while (query.next()) {
        const long long training = query.value(0).toLongLong();
        // A training's answers come together: its start is converted once.
        const bool sameTraining = !answers.empty() && answers.back().training == training;
        answers.push_back(
            {training, sameTraining ? answers.back().trainingStart : Text(query.value(1)), ReadRow(query)});
    }
    return answers;
}

std::map<std::string, std::string> AnswerTable::Thumbnails(const QSqlDatabase& db,
                                                           const std::vector<std::string>& names) {
    std::map<std::string, std::string> thumbnails;
    QSqlQuery query(db);
    query.prepare("SELECT image FROM thumbnails WHERE name = ?");
    for (const std::string& name : names) {
        query.addBindValue(Utf8(name));
        if (query.exec() && query.next()) {
            thumbnails[name] = query.value(0).toByteArray().toStdString();
        }
    }
    return thumbnails;
}
