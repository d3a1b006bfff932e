#pragma once

#include "AnsiString.h"

// Regional formats in the framework's pattern language ("dd.mm.yyyy",
// "hh:nn:ss"). '/' and ':' in a pattern stand for the separators below.
struct TFormatSettings {
    AnsiString ShortDateFormat = "dd/mm/yyyy";
    AnsiString LongTimeFormat = "hh:nn:ss";
    char DateSeparator = '/';
    char TimeSeparator = ':';
    char DecimalSeparator = '.';
    char ThousandSeparator = ',';

    // The formats of a POSIX locale; "" is the user's own (LC_ALL, LC_TIME,
    // LANG...). A locale that cannot be loaded gives the "C" locale's.
    static TFormatSettings FromLocale(const char* localeName = "");
};

// The formats in force: the user's locale unless a test or tool replaced them.
TFormatSettings& FormatSettings();
