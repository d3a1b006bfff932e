#include "exercise/PresentationLines.h"

#include "exercise/LayoutMath.h"
#include "platform/StdCtrls.h"

#include <algorithm>
#include <string_view>

using kvr::layout::TruncTimes;

namespace {

constexpr int kMostLines = 3;
constexpr int kDefinitions = 2; // the set whose texts take the wider line first

bool IsBlank(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

// Without leading and trailing blanks, as AnsiString::Trim.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::string_view WithoutLeadingSpaces(std::string_view word) {
    const std::size_t start = word.find_first_not_of(' ');
    return start == std::string_view::npos ? std::string_view() : word.substr(start);
}

// The next word of `rest`: everything up to and including the next space.
std::string_view TakeWord(std::string_view& rest) {
    const std::size_t space = rest.find(' ');
    const std::size_t length = space == std::string_view::npos ? rest.size() : space + 1;
    const std::string_view word = rest.substr(0, length);
    rest.remove_prefix(length);
    return word;
}

bool OnlySpaces(std::string_view text) {
    return text.find_first_not_of(' ') == std::string_view::npos;
}

float Ratio(int width, int lineWidth) {
    return static_cast<float>(width) / static_cast<float>(lineWidth);
}

// The line that overflowed goes back to its text before `word`; the next line
// starts with the word. A one-letter word never ends a line: when the word
// before was one, it moves on with this one.
void MoveOn(TLabel& line, TLabel& next, const AnsiString& before, std::string_view previous,
            std::string_view word) {
    std::string_view kept = Trimmed(before.View());
    const std::string_view letter = Trimmed(previous);
    if (letter.size() == 1 && kept.ends_with(letter)) {
        kept = Trimmed(kept.substr(0, kept.size() - 1));
        next.SetCaption(AnsiString::Concat({letter, " ", WithoutLeadingSpaces(word)}));
    } else {
        next.SetCaption(AnsiString(WithoutLeadingSpaces(word)));
    }
    line.SetCaption(AnsiString(kept));
}

} // namespace

PresentationLines::PresentationLines(std::span<TLabel* const> lines, int clientWidth, int clientHeight,
                                     int pen)
    : lines_(lines), width_(clientWidth), height_(clientHeight), pen_(pen) {}

bool PresentationLines::Break(const AnsiString& text, int setType) const {
    TLabel* first = lines_.front();
    const int narrow = TruncTimes(width_, 0.9f);
    const int wide = TruncTimes(width_, 0.91f);
    const int room = Room();
    first->SetCaption(text);
    const int lineHeight = std::max(first->Height(), 1);
    int maxLines = std::min(room / lineHeight, kMostLines);
    const int textWidth = first->Width();
    ClearFrom(1);
    // A text within the line width stays in line 1 as it was put there.
    if (narrow > 0 && textWidth <= narrow) {
        return true;
    }
    first->SetCaption(AnsiString());
    if (narrow <= 0) {
        return false; // no line fits a window this narrow
    }
    float ratio = Ratio(textWidth, narrow);
    if (ratio > static_cast<float>(maxLines)) {
        return false;
    }
    // Definitions take the wider line as soon as they need more than one
    // line; other texts only when they would fill all three narrow ones.
    const float wideRatio = Ratio(textWidth, wide);
    int lineWidth = narrow;
    if (setType == kDefinitions ? wideRatio >= 1.0f : ratio >= 3.0f) {
        lineWidth = wide;
        maxLines = kMostLines;
        ratio = wideRatio;
    }
    if (ratio > static_cast<float>(maxLines)) {
        return false;
    }
    return FillWordByWord(text, lineWidth, maxLines, room);
}

void PresentationLines::MatchLine1Font() const {
    const int size = lines_.front()->Font()->Size();
    for (TLabel* line : lines_.subspan(1)) {
        line->Font()->SetSize(size);
    }
}

int PresentationLines::Room() const {
    return height_ - (lines_.front()->Top() + 5 * pen_ + height_ / 8);
}

void PresentationLines::ClearFrom(std::size_t first) const {
    for (std::size_t i = lines_.size(); i-- > first;) {
        lines_[i]->SetCaption(AnsiString());
    }
}

bool PresentationLines::FillWordByWord(const AnsiString& text, int lineWidth, int maxLines, int room) const {
    MatchLine1Font();
    const int lineHeight = lines_.front()->Height();
    const AnsiString padded = text + " ";
    std::string_view rest = padded.View();
    std::string_view previous;
    std::size_t line = 0;
    while (!OnlySpaces(rest)) {
        const std::string_view word = TakeWord(rest);
        TLabel& current = *lines_[line];
        const AnsiString before = current.Caption();
        current.SetCaption(before + word);
        if (current.Width() > lineWidth) {
            if (line + 1 == lines_.size()) {
                return false;
            }
            ++line;
            MoveOn(current, *lines_[line], before, previous, word);
        }
        previous = word;
        const int lines = static_cast<int>(line) + 1;
        if (lines > maxLines || lines * lineHeight > room) {
            return false;
        }
    }
    return true;
}
