#include "ResultsText.h"

#include "platform/Formatting.h"
#include "platform/SysUtils.h"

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

QDateTime StartedAt(const TrainingRow& row) {
    return QDateTime::fromString(QString::fromStdString(row.date), Qt::ISODateWithMs);
}

QString StartedText(const TrainingRow& row) {
    return StartedAt(row).toString("dd.MM.yyyy HH:mm");
}

QString WorkTimeText(const TrainingRow& row) {
    return Utf8(TimeToStr(TDateTime(row.workTime)));
}

QString ScoreText(const TrainingRow& row) {
    return Utf8(FormatFloat("0.0", row.score));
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
