#include "ResultsText.h"

#include <QLocale>
#include <QTime>

#include <cmath>
#include <cstdlib>

namespace {

constexpr long long kMsPerDay = 86'400'000;

double Percent(int part, int total) {
    return total > 0 ? 100.0 * part / total : 0.0;
}

QString Count(const QString& what, int part, int total) {
    return QString("%1%2 (%3%)").arg(what).arg(part).arg(PercentText(part, total));
}

} // namespace

QString DecimalText(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    const double rounded = std::round(value * scale) / scale;
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(rounded == 0.0 ? 0.0 : rounded, 'f', decimals);
}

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

// The working time in days as a time of day, to the whole second: what a
// training's clock shows after it.
QString WorkTimeText(const TrainingRow& row) {
    const long long ms = std::llabs(std::llround(row.workTime * static_cast<double>(kMsPerDay))) % kMsPerDay;
    return QLocale().toString(QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms)), "HH:mm:ss");
}

QString ScoreText(const TrainingRow& row) {
    return DecimalText(row.score, 1);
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
    return DecimalText(Percent(part, total), 0);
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
           DecimalText(results.score, 1).toStdString() +
           (results.endedBeforeTime != 0 ? ", ended before its time" : ", its full time");
}
