#include "ResultsText.h"

#include "platform/Formatting.h"
#include "platform/SysUtils.h"

#include <QDateTime>

namespace {

double Percent(int part, int total) {
    return total > 0 ? 100.0 * part / total : 0.0;
}

AnsiString Count(const char* what, int part, int total) {
    return AnsiString::FromUtf8(what) + IntToStr(part) + " (" + FormatFloat("0", Percent(part, total)) + "%)";
}

} // namespace

double PercentCorrect(const TrainingRow& row) {
    return Percent(row.correct, row.total);
}

AnsiString ResultsInWords(const TrainingRow& row) {
    const QDateTime when = QDateTime::fromString(QString::fromStdString(row.date), Qt::ISODateWithMs);
    const AnsiString date = AnsiString::FromUtf8(when.toString("dd.MM.yyyy HH:mm").toStdString());
    return "Ostatni trening: "_a + date + "\n" + "Czas pracy: "_a + TimeToStr(TDateTime(row.workTime)) +
           "\n" + "Poziom: od "_a + IntToStr(row.levelStart) + " do " + IntToStr(row.levelStop) + "\n" +
           Count("Poprawne: ", row.correct, row.total) + ", " + Count("błędne: ", row.incorrect, row.total) +
           ", " + Count("po czasie: ", row.timeExpired, row.total) + "\n" + "Wynik: "_a +
           FormatFloat("0.0", row.score) + " na 100";
}

std::string ResultsLine(const TRN_RESULTS& results) {
    return "level " + std::to_string(results.levelStart) + " -> " + std::to_string(results.levelStop) + ", " +
           std::to_string(results.correct) + " correct, " + std::to_string(results.incorrect) + " wrong, " +
           std::to_string(results.timeExpired) + " late of " + std::to_string(results.total) + ", score " +
           FormatFloat("0.0", results.score).ToUtf8() +
           (results.endedBeforeTime != 0 ? ", ended before its time" : ", its full time");
}
