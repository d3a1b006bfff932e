#include "platform/core/NumberCheck.h"

#include "platform/core/MessageService.h"
#include "platform/core/SysUtils.h"

#include <algorithm>

namespace {
// More digits than this cannot lie in any range of the settings (and would
// not fit an int): such a text is out of range, not a conversion error.
constexpr int maxDigits = 9;
} // namespace

NumberCheck CheckNumberText(const AnsiString& text, int min, int max) {
    const std::string_view digits = text.View();
    if (digits.empty() ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return NumberCheck::NotANumber;
    }
    // Leading zeros add nothing to the value, so they do not count as digits.
    const std::size_t first = std::min(digits.find_first_not_of('0'), digits.size() - 1);
    const std::string_view significant = digits.substr(first);
    if (significant.size() > maxDigits) {
        return NumberCheck::OutOfRange;
    }
    const int value = StrToInt(AnsiString(significant));
    return value < min || value > max ? NumberCheck::OutOfRange : NumberCheck::Valid;
}

void ReportNumberCheck(NumberCheck check, const AnsiString& text, int min, int max) {
    switch (check) {
    case NumberCheck::NotANumber:
        ErrorBox("Nieprawidłowa wartość: "_a + text +
                 ".\nMusi być wprowadzona wartość numeryczna dodatnia."_a);
        break;
    case NumberCheck::OutOfRange:
        ErrorBox("Wartość poza zakresem: "_a + text + ".\nDopuszczalny zakres to: "_a + IntToStr(min) +
                 " - " + IntToStr(max) + ".");
        break;
    case NumberCheck::Valid:
        break;
    }
}
