#include "taskmodel/SngQuest.h"

#include "taskmodel/TaskTypes.h"

#include <array>
#include <charconv>
#include <cstddef>
#include <memory_resource>
#include <string>
#include <string_view>

namespace {

// The description is written into one buffer on the stack (the heap only
// for a description longer than it): it is made for every item the content
// tools print and the fuzzers check. Each text piece stands as a C string
// would, cut at a zero byte, as the description has always read.
class Description {
public:
    Description() { text_.reserve(kRoom / 2); }

    void Add(std::string_view bytes) { text_.append(bytes); }
    void Add(char c) { text_.push_back(c); }
    void Add(int number) {
        std::array<char, 12> digits{};
        const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), number).ptr;
        text_.append(digits.data(), end);
    }
    // The words, each preceded by the separator, as one piece.
    void AddEach(const StringList& words, std::string_view separator) {
        const std::size_t start = text_.size();
        for (const AnsiString& word : words) {
            text_.append(separator).append(word.View());
        }
        CutAtZero(start);
    }
    void AddPiece(const AnsiString& piece) {
        const std::size_t start = text_.size();
        text_.append(piece.View());
        CutAtZero(start);
    }
    AnsiString Text() const { return AnsiString(std::string_view(text_)); }

    Description(const Description&) = delete;
    Description& operator=(const Description&) = delete;

private:
    void CutAtZero(std::size_t start) {
        const std::size_t zero = text_.find('\0', start);
        if (zero != std::string::npos) {
            text_.resize(zero);
        }
    }

    static constexpr std::size_t kRoom = 512;
    std::array<std::byte, kRoom> room_; // NOLINT(cppcoreguidelines-pro-type-member-init): the resource's
    std::pmr::monotonic_buffer_resource memory_{room_.data(), room_.size()};
    std::pmr::string text_{&memory_};
};

} // namespace

bool SngQuest::IsCorrect() const {
    return chosenPosition == correctPosition;
}

// "%c %c %d t%d (%d). %s" and " //%s %s *%s pos:%d distr:%d".
AnsiString SngQuest::Describe() const {
    Description d;
    d.Add(TaskTypeLetter(taskType));
    d.Add(' ');
    d.Add(CategoryLetter(category));
    d.Add(' ');
    d.Add(level);
    d.Add(" t");
    d.Add(static_cast<int>(kind));
    d.Add(" (");
    d.Add(continues);
    d.Add("). ");
    d.AddEach(presentationWords, " ");
    d.Add(" //");
    d.AddEach(captionWords, " ");
    d.Add(' ');
    d.AddEach(pictureNames, " $");
    d.Add(" *");
    d.AddPiece(phrase1);
    d.Add(" pos:");
    d.Add(targetSlot);
    d.Add(" distr:");
    d.Add(static_cast<int>(distractors.size()));
    return d.Text();
}
