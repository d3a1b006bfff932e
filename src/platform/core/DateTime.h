#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>

// The framework's date-time value: days since 30 December 1899, the time of
// day as the fraction. It converts to and from double freely.
struct TDateTime {
    double Val = 0.0;

    constexpr TDateTime() = default;
    constexpr TDateTime(double days) : Val(days) {}
    constexpr operator double() const { return Val; }
};

struct DateParts {
    int year = 0;
    int month = 0;
    int day = 0;
};

struct TimeParts {
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
};

// Raises EConvertError for a date or time that does not exist.
TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeTime(int hour, int minute, int second, int millisecond);

// The date of the value's whole days (negative values count backwards).
DateParts DecodeDate(TDateTime value);
// The time of the value's fraction; a negative value gives the time of its
// absolute value, so a negative duration decodes like the positive one.
TimeParts DecodeTime(TDateTime value);

// The current local date and time, from the installed clock.
TDateTime Now();
// Midnight at the start of today.
TDateTime Date();

// Local date-time of a file time, and back (for setting file times in tests).
TDateTime FileTimeToDateTime(std::filesystem::file_time_type fileTime);
std::filesystem::file_time_type DateTimeToFileTime(TDateTime value);

// Local date-time of a point on the system clock.
TDateTime SystemTimeToDateTime(std::chrono::system_clock::time_point point);
