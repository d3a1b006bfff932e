#include "AnswerTable.h"

#include "Utf8.h"

#include <QSqlQuery>
#include <QVariant>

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
    return a;
}

} // namespace

bool AnswerTable::Insert(QSqlDatabase& db, long long training, const std::vector<AnswerRow>& answers,
                         QSqlError& error) {
    QSqlQuery query(db);
    query.prepare("INSERT INTO answers (training, taskType, category, level, kind, outcome, correctSlot, "
                  "chosenSlot, responseMs, replays, trainingMs, item, pictures, itemPictures, words, "
                  "captions, device) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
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
                                   DeviceWord(a.device)};
        for (const QVariant& value : values) {
            query.addBindValue(value);
        }
        if (!query.exec()) {
            error = query.lastError();
            return false;
        }
    }
    return true;
}

bool AnswerTable::InsertThumbnails(QSqlDatabase& db, const std::vector<PictureThumbnail>& thumbnails,
                                   QSqlError& error) {
    QSqlQuery query(db);
    query.prepare("INSERT OR REPLACE INTO thumbnails (name, image) VALUES (?, ?)");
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
                  "a.words, a.captions, a.device FROM trainings t JOIN answers a ON a.training = t.id "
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
