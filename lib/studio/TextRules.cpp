#include "studio/TextRules.h"

#include "platform/core/Cp1250.h"

#include <QString>

#include <sstream>

namespace studio {
namespace {

// Characters that mean something to the content text's parser, and the
// separators of names inside the container and of spoken phrases.
const std::u32string kMarkers = U"$*?#()<>…_\\/";

// A character that cannot be seen (a byte order mark, a control) by its code.
std::string Quoted(char32_t c) {
    const QString text = QString::fromUcs4(&c, 1);
    const QChar::Category category = text.size() == 1 ? text[0].category() : QChar::Other_Surrogate;
    const bool invisible = category == QChar::Other_Control || category == QChar::Other_Format ||
                           category == QChar::Other_Surrogate || category == QChar::Other_PrivateUse ||
                           category == QChar::Other_NotAssigned;
    if (invisible) {
        return "U+" +
               QString::number(static_cast<uint>(c), 16).toUpper().rightJustified(4, '0').toStdString();
    }
    return "„" + text.toStdString() + "”";
}

// A part the parser would take for an item's number: without its last
// character it begins with an optional sign and a digit.
bool ReadsAsNumber(const std::string& part) {
    if (part.size() < 2) {
        return false;
    }
    std::size_t i = part[0] == '+' || part[0] == '-' ? 1 : 0;
    return i < part.size() - 1 && part[i] >= '0' && part[i] <= '9';
}

std::optional<std::string> CharacterProblem(const std::string& text, const std::u32string& allowedMarkers) {
    if (QString::fromUtf8(text).trimmed().isEmpty()) {
        return "tekst jest pusty";
    }
    for (const char32_t c : QString::fromUtf8(text).toStdU32String()) {
        // The code page keeps the C1 controls only to carry its five unused bytes.
        const bool control = (c < 0x20 && c != '\t') || (c >= 0x7F && c <= 0x9F);
        if (!kvr::cp1250::FromUnicode(c) || control) {
            return "znak " + Quoted(c) +
                   " nie mieści się w stronie kodowej 1250, w której moduł zapisuje teksty";
        }
        if (kMarkers.find(c) != std::u32string::npos && allowedMarkers.find(c) == std::u32string::npos) {
            return "znak " + Quoted(c) + " ma w tekście zasobów specjalne znaczenie";
        }
    }
    if (!kvr::cp1250::FromUtf8Exact(text)) {
        return "tekst nie jest poprawnym UTF-8";
    }
    return std::nullopt;
}

std::optional<std::string> PartProblem(const std::string& text, bool numbersAllowed) {
    std::istringstream parts(*kvr::cp1250::FromUtf8Exact(text));
    for (std::string part; parts >> part;) {
        if (part.size() > kMaxWordBytes) {
            return "wyraz „" + kvr::cp1250::ToUtf8(part.substr(0, 20)) + "…” jest dłuższy niż " +
                   std::to_string(kMaxWordBytes) + " znaków";
        }
        if (!numbersAllowed && ReadsAsNumber(part)) {
            return "„" + kvr::cp1250::ToUtf8(part) + "” zostałoby odczytane jako numer pozycji";
        }
    }
    return std::nullopt;
}

std::optional<std::string> Checked(const std::string& text, const std::u32string& allowedMarkers,
                                   bool numbersAllowed) {
    if (auto problem = CharacterProblem(text, allowedMarkers)) {
        return problem;
    }
    return PartProblem(text, numbersAllowed);
}

} // namespace

std::optional<std::string> WordProblem(const std::string& word) {
    return Checked(word, U"", false);
}

std::optional<std::string> TextProblem(const std::string& text) {
    return Checked(text, U"", true);
}

std::optional<std::string> QuestionProblem(const std::string& question) {
    const std::size_t end = question.find_last_not_of(' ');
    const bool markEnds = end != std::string::npos && question[end] == '?';
    return Checked(markEnds ? question.substr(0, end) : question, U"", true);
}

} // namespace studio
