#pragma once

#include "AnsiString.h"
#include "DateTime.h"

// The framework's date-time patterns: d dd m mm yy yyyy, h hh n nn s ss z zzz,
// ddddd (short date), tt or t (long time), c (both), '/' and ':' for the
// separators, text in single or double quotes kept. "m" right after an hour
// means minutes.
AnsiString FormatDateTime(const AnsiString& pattern, TDateTime value);
AnsiString DateToStr(TDateTime value); // short date format
AnsiString TimeToStr(TDateTime value); // long time format

// Number patterns made of '0' (a digit always shown), '#' (a digit shown when
// needed), ',' (thousands grouping) and '.' (the decimal point), such as
// "0.0", "0.00" and "#,##0.00". Halves round away from zero.
AnsiString FormatFloat(const AnsiString& pattern, double value);
