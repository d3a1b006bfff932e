#include "ImportSummary.h"

#include "studio/BoardNotes.h"

namespace {

QString Q(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

// A heading with the count, and the lines below it; nothing without lines.
QString Listed(const QString& heading, const std::vector<std::string>& lines) {
    if (lines.empty()) {
        return {};
    }
    QString text = QString("%1 (%2):\n").arg(heading).arg(lines.size());
    for (const std::string& line : lines) {
        text += "  " + Q(line) + "\n";
    }
    return text;
}

} // namespace

QString ImportLines(const studio::ImportReport& report, std::size_t items) {
    const std::size_t left = report.skipped.size() + report.badPictures.size();
    QString text = QString("Zaimportowano wierszy: %1 z %2 (pozycji: %3).\n")
                       .arg(report.rows - std::min(left, report.rows))
                       .arg(report.rows)
                       .arg(items);
    text += "Lista odczytana jako " + Q(report.encoding) + ", pola rozdziela " + Q(report.delimiter) + ".\n";
    for (const std::string& note : report.notes) {
        text += "Uwaga: " + Q(note) + ".\n";
    }
    text += Listed("Pominięte, bo nie ma obrazka", report.skipped);
    text += Listed("Pominięte, bo obrazek się nie nadaje", report.badPictures);
    text += Listed("Nagrania, które się nie nadają; powie je syntezator", report.badRecordings);
    text += Listed("Obrazki do sprawdzenia", report.warnings);
    return text;
}

QString SaveLines(const studio::SaveReport& report) {
    QString text = QString("Nagrania: własne %1, syntezatora %2")
                       .arg(report.ownRecordings)
                       .arg(report.synthesisedRecordings);
    text += report.spoken.empty() ? ".\n" : QString(" (w tym nowe: %1).\n").arg(report.spoken.size());
    text += Listed("Powiedział teraz syntezator, bo nie ma własnego nagrania", report.spoken);
    std::vector<std::string> shortfalls;
    for (const BoardShortfall& shortfall : report.boardShortfalls) {
        shortfalls.push_back(studio::ShortfallText(shortfall));
    }
    text += Listed("Poziomy, których obrazki nie wypełnią planszy z 6", shortfalls);
    text += report.missing.empty() ? "Sprawdzenie zasobów: niczego nie brakuje.\n"
                                   : Listed("Sprawdzenie zasobów: brakuje", report.missing);
    return text;
}

QString ImportSummary(const std::filesystem::path& out, const studio::StudioWork& work,
                      const studio::ImportReport& imported, const studio::SaveReport& saved) {
    return "Zapisano " + Q(out.string()) + ".\n" + ImportLines(imported, work.items.size()) +
           SaveLines(saved);
}
