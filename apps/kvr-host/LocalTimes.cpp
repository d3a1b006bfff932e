/*
 * Turns ISO time texts into epoch milliseconds by adding the time of day to a midnight remembered
 * in midnights_.
 */
#include "LocalTimes.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

qint64 LocalTimes::Ms(const std::string& isoTime) {
    constexpr std::size_t kDay = 10; // YYYY-MM-DD
    const std::string day = isoTime.substr(0, kDay);
    // Only a day not yet in the map is converted; the 0 is a placeholder, overwritten at once.
    const auto [at, added] = midnights_.try_emplace(day, 0);
    if (added) {
        at->second =
            QDate::fromString(QString::fromStdString(day), Qt::ISODate).startOfDay().toMSecsSinceEpoch();
    }
    const QTime time =
        isoTime.size() > kDay + 1
            ? QTime::fromString(QString::fromStdString(isoTime.substr(kDay + 1)), Qt::ISODateWithMs)
            : QTime(0, 0);
    // For T10:00:00.000 this adds 36,000,000; an unreadable time counts as midnight.
    return at->second + (time.isValid() ? time.msecsSinceStartOfDay() : 0);
}

qint64 LocalTimes::NoonMs(const std::string& day) {
    constexpr qint64 kNoonMs = 12LL * 60 * 60 * 1000;
    return Ms(day) + kNoonMs;
}
