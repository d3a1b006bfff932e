#include "ResultsText.h"

#include <QLocale>
#include <QTime>

#include <cmath>

namespace {

double Percent(int part, int total) {
    return total > 0 ? 100.0 * part / total : 0.0;
}

// `value` with `decimals` places as `locale` writes numbers, rounded half
// away from zero, without grouping.
QString Decimal(double value, int decimals, QLocale locale) {
    const double scale = std::pow(10.0, decimals);
    const double rounded = std::round(value * scale) / scale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(rounded == 0.0 ? 0.0 : rounded, 'f', decimals);
}

QString Count(const QString& what, int part, int total) {
    return QString("%1%2 (%3%)").arg(what).arg(part).arg(PercentText(part, total));
}

} // namespace

QLocale TherapistLocale() {
    return {QLocale::Polish, QLocale::Poland};
}

QString DecimalText(double value, int decimals) {
    return Decimal(value, decimals, TherapistLocale());
}

// The history's columns: first those a therapist reads the therapy by, so
// that they show on a small screen without scrolling.
enum class Column { Date, Level, Percent, Score, WorkTime, Correct, Incorrect, Late, Count };

QString HistoryCell(const TrainingRow& row, int column) {
    switch (static_cast<Column>(column)) {
    case Column::Date:
        return StartedText(row);
    case Column::Level: // a probe keeps the level it ran at
        return row.probeSession > 0 ? QString("sesja próbna")
                                    : QString("%1 → %2").arg(row.levelStart).arg(row.levelStop);
    case Column::Percent:
        return row.total > 0 ? PercentText(row.correct, row.total) + "%" : QString("—");
    case Column::Score:
        return ScoreText(row);
    case Column::WorkTime:
        return WorkTimeText(row);
    case Column::Correct:
        return QString::number(row.correct);
    case Column::Incorrect:
        return QString::number(row.incorrect);
    case Column::Late:
        return QString::number(row.timeExpired);
    case Column::Count:
        break;
    }
    return {};
}

QStringList HistoryCells(const TrainingRow& row) {
    QStringList cells;
    for (int column = 0; column < static_cast<int>(Column::Count); ++column) {
        cells << HistoryCell(row, column);
    }
    return cells;
}

QStringList HistoryHeaders() {
    return {"Data", "Poziom", "% poprawnych", "Wynik", "Czas pracy", "Poprawne", "Błędne", "Po czasie"};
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
    return DurationText(row.workTime);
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
    return QString("%9: %1\nCzas pracy: %2\nPoziom: od %3 do %4\n%5, %6, %7\nWynik: %8 na 100")
        .arg(StartedText(row), WorkTimeText(row))
        .arg(row.levelStart)
        .arg(row.levelStop)
        .arg(Count("Poprawne: ", row.correct, row.total), Count("błędne: ", row.incorrect, row.total),
             Count("po czasie: ", row.timeExpired, row.total), ScoreText(row))
        .arg(row.probeSession > 0 ? "Ostatnia sesja próbna" : "Ostatni trening");
}

std::string ResultsLine(const TRN_RESULTS& results) {
    return "poziom " + std::to_string(results.levelStart) + " -> " + std::to_string(results.levelStop) +
           ", " + std::to_string(results.correct) + " dobrze, " + std::to_string(results.incorrect) +
           " źle, " + std::to_string(results.timeExpired) + " po czasie z " + std::to_string(results.total) +
           ", wynik " + Decimal(results.score, 1, QLocale::c()).toStdString() +
           (results.endedBeforeTime != 0 ? ", przerwany przed czasem" : ", pełny czas");
}
