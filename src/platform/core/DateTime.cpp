#include "DateTime.h"

#include "Clock.h"
#include "Exception.h"

#include <cmath>
#include <ctime>

namespace {

constexpr std::int64_t kMsPerDay = 86'400'000;

// Days from 1970-01-01 to a civil date (proleptic Gregorian).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    y -= m <= 2 ? 1 : 0;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

DateParts CivilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2 ? 1 : 0);
    return {static_cast<int>(y), static_cast<int>(m), static_cast<int>(d)};
}

const std::int64_t kEpochOffsetDays = DaysFromCivil(1899, 12, 30);

bool IsLeap(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

// Whole milliseconds of a value, rounded to the nearest.
std::int64_t TotalMs(double days) {
    return std::llround(days * static_cast<double>(kMsPerDay));
}

} // namespace

TDateTime EncodeDate(int year, int month, int day) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) {
        throw EConvertError(AnsiString("Invalid argument to date encode"));
    }
    const auto days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    return static_cast<double>(days - kEpochOffsetDays);
}

TDateTime EncodeTime(int hour, int minute, int second, int millisecond) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999) {
        throw EConvertError(AnsiString("Invalid argument to time encode"));
    }
    const std::int64_t ms = ((hour * 60LL + minute) * 60 + second) * 1000 + millisecond;
    return static_cast<double>(ms) / static_cast<double>(kMsPerDay);
}

DateParts DecodeDate(TDateTime value) {
    const std::int64_t ms = TotalMs(value.Val);
    const std::int64_t days = ms >= 0 ? ms / kMsPerDay : -((-ms) / kMsPerDay);
    return CivilFromDays(days + kEpochOffsetDays);
}

TimeParts DecodeTime(TDateTime value) {
    const std::int64_t ms = std::abs(TotalMs(value.Val)) % kMsPerDay;
    return {static_cast<int>(ms / 3'600'000), static_cast<int>(ms / 60'000 % 60),
            static_cast<int>(ms / 1000 % 60), static_cast<int>(ms % 1000)};
}

TDateTime Now() {
    return kvr::CurrentClock().Now();
}

TDateTime Date() {
    return std::floor(Now().Val);
}

TDateTime SystemTimeToDateTime(std::chrono::system_clock::time_point point) {
    using namespace std::chrono;
    const auto sinceEpoch = duration_cast<milliseconds>(point.time_since_epoch()).count();
    std::int64_t secs = sinceEpoch / 1000;
    std::int64_t ms = sinceEpoch % 1000;
    if (ms < 0) {
        ms += 1000;
        --secs;
    }
    const auto t = static_cast<std::time_t>(secs);
    std::tm local{};
    localtime_r(&t, &local);
    const double day =
        static_cast<double>(DaysFromCivil(local.tm_year + 1900, static_cast<unsigned>(local.tm_mon + 1),
                                          static_cast<unsigned>(local.tm_mday)) -
                            kEpochOffsetDays);
    const std::int64_t msOfDay = ((local.tm_hour * 60LL + local.tm_min) * 60 + local.tm_sec) * 1000 + ms;
    return day + static_cast<double>(msOfDay) / static_cast<double>(kMsPerDay);
}

TDateTime FileTimeToDateTime(std::filesystem::file_time_type fileTime) {
    return SystemTimeToDateTime(std::chrono::file_clock::to_sys(fileTime));
}

std::filesystem::file_time_type DateTimeToFileTime(TDateTime value) {
    const DateParts d = DecodeDate(value);
    const TimeParts t = DecodeTime(value);
    std::tm local{};
    local.tm_year = d.year - 1900;
    local.tm_mon = d.month - 1;
    local.tm_mday = d.day;
    local.tm_hour = t.hour;
    local.tm_min = t.minute;
    local.tm_sec = t.second;
    local.tm_isdst = -1;
    const std::time_t secs = std::mktime(&local);
    const auto point =
        std::chrono::system_clock::from_time_t(secs) + std::chrono::milliseconds(t.millisecond);
    return std::chrono::file_clock::from_sys(point);
}
