#pragma once

#include <QtGlobal>

#include <map>
#include <string>

// Milliseconds since the epoch of the ISO 8601 local times the database
// keeps ("2026-03-01T10:00:00.000", or a day alone: its midnight), for the
// plots' points. Each day's midnight is looked up once, since every look-up
// reads the system's time zone; a time within a day is counted from it.
class LocalTimes {
public:
    qint64 Ms(const std::string& isoTime);
    // The day's noon, where a point for the whole day stands.
    qint64 NoonMs(const std::string& day);

private:
    std::map<std::string, qint64> midnights_;
};
