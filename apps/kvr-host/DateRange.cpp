/*
 * Parses a day and formats it back, so only text that survives the round trip unchanged passes.
 */
#include "DateRange.h"

#include <QDate>

std::optional<std::string> ParseDay(const std::string& text) {
    const QDate day = QDate::fromString(QString::fromStdString(text), "yyyy-MM-dd");
    if (!day.isValid() || day.toString("yyyy-MM-dd").toStdString() != text) {
        return std::nullopt;
    }
    return text;
}
