#include "Formatting.h"

#include "FormatSettings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

std::string Padded(int value, int width) {
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < width) {
        digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
    }
    return digits;
}

class DateTimeWriter {
public:
    explicit DateTimeWriter(TDateTime value) : date_(DecodeDate(value)), time_(DecodeTime(value)) {}

    void Write(std::string_view pattern, std::string& out, int depth = 0) {
        const TFormatSettings& fs = FormatSettings();
        std::size_t i = 0;
        while (i < pattern.size()) {
            const char c = pattern[i];
            const char lower = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
            std::size_t run = 1;
            while (i + run < pattern.size() && ToLower(pattern[i + run]) == lower) {
                ++run;
            }
            if (c == '"' || c == '\'') {
                const std::size_t end = pattern.find(c, i + 1);
                const std::size_t stop = end == std::string_view::npos ? pattern.size() : end;
                out.append(pattern.substr(i + 1, stop - i - 1));
                i = stop == pattern.size() ? stop : stop + 1;
                continue;
            }
            i += WriteToken(lower, run, fs, out, depth);
        }
    }

private:
    static char ToLower(char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); }

    // Writes the token of `run` letters `c`; returns how many it consumed.
    std::size_t WriteToken(char c, std::size_t run, const TFormatSettings& fs, std::string& out, int depth) {
        switch (c) {
        case 'd':
            if (run >= 5 && depth == 0) {
                Write(fs.ShortDateFormat.View(), out, depth + 1);
                return 5;
            }
            out += Padded(date_.day, run >= 2 ? 2 : 1);
            afterHour_ = false;
            return std::min<std::size_t>(run, 4);
        case 'm': {
            const int width = run >= 2 ? 2 : 1;
            out += Padded(afterHour_ ? time_.minute : date_.month, width);
            afterHour_ = false;
            return static_cast<std::size_t>(width);
        }
        case 'y':
            out += run >= 3 ? Padded(date_.year, 4) : Padded(date_.year % 100, 2);
            afterHour_ = false;
            return std::min<std::size_t>(run, 4);
        case 'h':
            out += Padded(time_.hour, run >= 2 ? 2 : 1);
            afterHour_ = true;
            return run >= 2 ? 2 : 1;
        case 'n':
            out += Padded(time_.minute, run >= 2 ? 2 : 1);
            afterHour_ = false;
            return run >= 2 ? 2 : 1;
        case 's':
            out += Padded(time_.second, run >= 2 ? 2 : 1);
            afterHour_ = false;
            return run >= 2 ? 2 : 1;
        case 'z':
            out += Padded(time_.millisecond, run >= 3 ? 3 : 1);
            return run >= 3 ? 3 : 1;
        case 't':
            if (depth == 0) {
                Write(fs.LongTimeFormat.View(), out, depth + 1);
            }
            return run >= 2 ? 2 : 1;
        case 'c':
            if (depth == 0) {
                Write(fs.ShortDateFormat.View(), out, depth + 1);
                out += ' ';
                Write(fs.LongTimeFormat.View(), out, depth + 1);
            }
            return 1;
        case '/':
            out += fs.DateSeparator;
            return 1;
        case ':':
            out += fs.TimeSeparator;
            return 1;
        default:
            out += c;
            return 1;
        }
    }

    DateParts date_;
    TimeParts time_;
    bool afterHour_ = false;
};

std::string Grouped(std::string digits, char separator) {
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) {
        digits.insert(static_cast<std::size_t>(at), 1, separator);
    }
    return digits;
}

} // namespace

AnsiString FormatDateTime(const AnsiString& pattern, TDateTime value) {
    std::string out;
    DateTimeWriter(value).Write(pattern.View(), out);
    return AnsiString(std::string_view(out));
}

AnsiString DateToStr(TDateTime value) {
    return FormatDateTime(FormatSettings().ShortDateFormat, value);
}

AnsiString TimeToStr(TDateTime value) {
    return FormatDateTime(FormatSettings().LongTimeFormat, value);
}

AnsiString FormatFloat(const AnsiString& pattern, double value) {
    const std::string_view p = pattern.View();
    const std::size_t point = p.find('.');
    const std::string_view whole = p.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : p.substr(point + 1);
    const auto count = [](std::string_view s, char c) {
        return static_cast<int>(std::count(s.begin(), s.end(), c));
    };
    const int minWhole = count(whole, '0');
    const int minFraction = count(fraction, '0');
    const int maxFraction = minFraction + count(fraction, '#');
    const bool grouping = whole.find(',') != std::string_view::npos;

    const long double scale = std::pow(10.0L, maxFraction);
    const long double scaled = std::round(std::fabs(static_cast<long double>(value)) * scale);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.0Lf", scaled);
    std::string digits = buffer;
    if (static_cast<int>(digits.size()) <= maxFraction) {
        digits.insert(0, static_cast<std::size_t>(maxFraction) + 1 - digits.size(), '0');
    }
    std::string integer = digits.substr(0, digits.size() - static_cast<std::size_t>(maxFraction));
    std::string decimals = digits.substr(integer.size());
    while (static_cast<int>(decimals.size()) > minFraction && decimals.back() == '0') {
        decimals.pop_back();
    }
    integer.erase(0, std::min(integer.find_first_not_of('0'), integer.size()));
    if (static_cast<int>(integer.size()) < minWhole) {
        integer.insert(0, static_cast<std::size_t>(minWhole) - integer.size(), '0');
    }
    const TFormatSettings& fs = FormatSettings();
    std::string out = grouping ? Grouped(integer, fs.ThousandSeparator) : integer;
    if (!decimals.empty()) {
        out += fs.DecimalSeparator;
        out += decimals;
    }
    if (value < 0 && scaled != 0) {
        out.insert(0, 1, '-');
    }
    return AnsiString(std::string_view(out));
}
