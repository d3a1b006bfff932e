#include "ResultsText.h"

#include "platform/core/Formatting.h"
#include "platform/core/SysUtils.h"

#include <cmath>

namespace {

double Percent(int part, int total) {
    return total > 0 ? 100.0 * part / total : 0.0;
}

QString Utf8(const AnsiString& text) {
    return QString::fromStdString(text.ToUtf8());
}

QString Count(const QString& what, int part, int total) {
    return QString("%1%2 (%3%)").arg(what).arg(part).arg(PercentText(part, total));
}

} // namespace

QStringList HistoryCells(const TrainingRow& row) {
    return {StartedText(row),
            WorkTimeText(row),
            QString("%1 → %2").arg(row.levelStart).arg(row.levelStop),
            QString::number(row.correct),
            QString::number(row.incorrect),
            QString::number(row.timeExpired),
            row.total > 0 ? PercentText(row.correct, row.total) + "%" : QString("—"),
            ScoreText(row)};
}

QStringList HistoryHeaders() {
    return {"Data", "Czas pracy", "Poziom", "Poprawne", "Błędne", "Po czasie", "% poprawnych", "Wynik"};
}

QDateTime StartedAt(const TrainingRow& row) {
    return QDateTime::fromString(QString::fromStdString(row.date), Qt::ISODateWithMs);
}

QString StartedText(const TrainingRow& row) {
    // Written from the date and the time apart: no look at the time zone,
    // which costs a read of the system's zone file for every training.
    const QString date = QString::fromStdString(row.date);
    return QDate::fromString(date.left(10), Qt::ISODate).toString("dd.MM.yyyy") + " " +
           QTime::fromString(date.mid(11, 5), "HH:mm").toString("HH:mm");
}

QString WorkTimeText(const TrainingRow& row) {
    return Utf8(TimeToStr(TDateTime(row.workTime)));
}

QString ScoreText(const TrainingRow& row) {
    return Utf8(FormatFloat("0.0", row.score));
}

QString DurationText(double days) {
    constexpr double kSecondsPerDay = 86400.0;
    const auto seconds = static_cast<long long>(std::llround(days * kSecondsPerDay));
    return QString("%1:%2:%3")
        .arg(seconds / 3600)
        .arg(seconds / 60 % 60, 2, 10, QChar('0'))
        .arg(seconds % 60, 2, 10, QChar('0'));
}

double PercentCorrect(const TrainingRow& row) {
    return Percent(row.correct, row.total);
}

QString PercentText(int part, int total) {
    return Utf8(FormatFloat("0", Percent(part, total)));
}

QString ResultsInWords(const TrainingRow& row) {
    return QString("Ostatni trening: %1\nCzas pracy: %2\nPoziom: od %3 do %4\n%5, %6, %7\nWynik: %8 na 100")
        .arg(StartedText(row), WorkTimeText(row))
        .arg(row.levelStart)
        .arg(row.levelStop)
        .arg(Count("Poprawne: ", row.correct, row.total), Count("błędne: ", row.incorrect, row.total),
             Count("po czasie: ", row.timeExpired, row.total), ScoreText(row));
}

std::string ResultsLine(const TRN_RESULTS& results) {
    return "level " + std::to_string(results.levelStart) + " -> " + std::to_string(results.levelStop) + ", " +
           std::to_string(results.correct) + " correct, " + std::to_string(results.incorrect) + " wrong, " +
           std::to_string(results.timeExpired) + " late of " + std::to_string(results.total) + ", score " +
           FormatFloat("0.0", results.score).ToUtf8() +
           (results.endedBeforeTime != 0 ? ", ended before its time" : ", its full time");
}
