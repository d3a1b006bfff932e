#include "FormatSettings.h"

#include "Cp1250.h"

#include <cctype>
#include <clocale>
#include <langinfo.h>
#include <locale.h>
#include <string>

namespace {

// strftime directives to the framework's pattern letters; letters of the
// locale's own text are quoted so they stay literal.
std::string PosixToPattern(std::string_view posix) {
    std::string out;
    for (std::size_t i = 0; i < posix.size(); ++i) {
        const char c = posix[i];
        if (c != '%') {
            if (std::isalpha(static_cast<unsigned char>(c))) {
                out += '"';
                out += c;
                out += '"';
            } else {
                out += c;
            }
            continue;
        }
        if (++i == posix.size()) {
            break;
        }
        char directive = posix[i];
        if ((directive == 'E' || directive == 'O') && i + 1 < posix.size()) {
            directive = posix[++i];
        }
        switch (directive) {
        case 'd':
            out += "dd";
            break;
        case 'e':
            out += "d";
            break;
        case 'm':
            out += "mm";
            break;
        case 'y':
            out += "yy";
            break;
        case 'Y':
            out += "yyyy";
            break;
        case 'H':
        case 'I':
            out += "hh";
            break;
        case 'k':
        case 'l':
            out += "h";
            break;
        case 'M':
            out += "nn";
            break;
        case 'S':
            out += "ss";
            break;
        case 'D':
            out += "mm/dd/yy";
            break;
        case 'F':
            out += "yyyy-mm-dd";
            break;
        case 'T':
        case 'r':
            out += "hh:nn:ss";
            break;
        case 'R':
            out += "hh:nn";
            break;
        case 'n':
        case 't':
            out += ' ';
            break;
        case '%':
            out += '%';
            break;
        default:
            break; // AM/PM markers and names: not shown
        }
    }
    while (!out.empty() && out.back() == ' ') {
        out.pop_back();
    }
    return out;
}

// The first character between pattern letters, for '/' and ':' to stand for.
char FirstSeparator(std::string_view pattern, char fallback) {
    for (char c : pattern) {
        if (!std::isalpha(static_cast<unsigned char>(c)) && c != '"' && c != ' ') {
            return c;
        }
    }
    return fallback;
}

char SingleByte(const char* utf8, char fallback) {
    const auto bytes = kvr::cp1250::FromUtf8Exact(utf8 ? utf8 : "");
    return bytes && bytes->size() == 1 ? (*bytes)[0] : fallback;
}

} // namespace

TFormatSettings TFormatSettings::FromLocale(const char* localeName) {
    locale_t loc = newlocale(LC_ALL_MASK, localeName, static_cast<locale_t>(nullptr));
    if (!loc) {
        loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    }
    TFormatSettings s;
    const std::string date = PosixToPattern(nl_langinfo_l(D_FMT, loc));
    const std::string time = PosixToPattern(nl_langinfo_l(T_FMT, loc));
    if (!date.empty()) {
        s.ShortDateFormat = AnsiString(std::string_view(date));
        s.DateSeparator = FirstSeparator(date, '/');
    }
    if (!time.empty()) {
        s.LongTimeFormat = AnsiString(std::string_view(time));
        s.TimeSeparator = FirstSeparator(time, ':');
    }
    s.DecimalSeparator = SingleByte(nl_langinfo_l(RADIXCHAR, loc), '.');
    s.ThousandSeparator = SingleByte(nl_langinfo_l(THOUSEP, loc), ' ');
    freelocale(loc);
    return s;
}

TFormatSettings& FormatSettings() {
    static TFormatSettings settings = TFormatSettings::FromLocale();
    return settings;
}
