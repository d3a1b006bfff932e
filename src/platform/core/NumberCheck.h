#pragma once

#include "platform/core/AnsiString.h"

// The check of a number typed by the therapist against a range.
enum class NumberCheck { Valid, NotANumber, OutOfRange };

// `text` is expected trimmed: empty text or any character other than the
// digits 0-9 is not a number.
NumberCheck CheckNumberText(const AnsiString& text, int min, int max);

// Shows the error box that refuses `text`; nothing for a valid one.
void ReportNumberCheck(NumberCheck check, const AnsiString& text, int min, int max);
