#include "taskmodel/TaskText.h"

#include "platform/core/MessageService.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

namespace {

std::string_view StripParentheses(const AnsiString& word) {
    std::string_view v = word.View();
    if (v.starts_with('(')) {
        v.remove_prefix(1);
    }
    if (v.ends_with(')')) {
        v.remove_suffix(1);
    }
    return v;
}

// Room for the words of a text being joined, kept between calls: the content
// loader joins several texts for each of thousands of items, and each of them
// then costs only the one allocation of its string; a text of more words than
// it holds spills to the heap. The room has no destructor on purpose: glibc
// never unloads a library in which a thread_local with a destructor has been
// made, and the module is one.
using Words = std::array<std::string_view, 16>;
static_assert(std::is_trivially_destructible_v<Words>);

std::span<std::string_view> Room(std::size_t words, std::vector<std::string_view>& heap) {
    thread_local Words kept;
    if (words <= kept.size()) {
        return std::span(kept).first(words);
    }
    heap.resize(words);
    return heap;
}

bool IsPersonWord(const AnsiString& name) {
    static const std::array<AnsiString, 13> kPersons = {
        "pan"_a,
        "pani"_a,
        "mężczyzna"_a,
        "kobieta"_a,
        "syn"_a,
        "córka"_a,
        "ojciec"_a,
        "matka"_a,
        "dziecko"_a,
        "chłopak"_a,
        "dziewczyna"_a,
        "mały_chłopiec"_a,
        "mała_dziewczynka"_a,
    };
    return std::find(kPersons.begin(), kPersons.end(), name) != kPersons.end();
}

} // namespace

AnsiString JoinCaptionWords(const SngQuest& task, int n) {
    const auto count = static_cast<int>(task.captionWords.size());
    int from = 0;
    int to = count;
    if (n > 0) {
        from = n + 1;
    } else if (n < 0) {
        to = std::min(-n, count);
    }
    if (to - from == 1) {
        // One word joins to itself: share its text unless parentheses come off.
        const AnsiString& word = task.captionWords[static_cast<std::size_t>(from)];
        const std::string_view stripped = StripParentheses(word);
        return stripped.size() == word.View().size() ? word : AnsiString(stripped);
    }
    std::vector<std::string_view> heap;
    const std::span<std::string_view> parts = Room(static_cast<std::size_t>(std::max(to - from, 0)), heap);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        parts[i] = StripParentheses(task.captionWords[static_cast<std::size_t>(from) + i]);
    }
    return AnsiString::Join(parts, "_");
}

AnsiString JoinPresentationWords(const SngQuest& task) {
    std::vector<std::string_view> heap;
    const std::span<std::string_view> room = Room(task.presentationWords.size(), heap);
    std::size_t joined = 0;
    bool anyEmpty = false;
    const AnsiString* only = nullptr; // the one word joined so far, shared if it stays alone
    for (const AnsiString& word : task.presentationWords) {
        anyEmpty = anyEmpty || word.IsEmpty();
        if (word.StartsWith("(") || word.EndsWith(")")) {
            continue;
        }
        room[joined++] = word.View();
        only = &word;
    }
    const AnsiString out = joined == 1 ? *only : AnsiString::Join(room.first(joined), "_");
    if (anyEmpty) {
        MessageBox(out, "error!");
    }
    return out;
}

AnsiString QuestionText(const SngQuest& task) {
    static const AnsiString trueOrFalse = "Prawda czy fałsz?"_a;
    static const AnsiString who = "O kogo dokładnie chodzi?"_a;
    static const AnsiString what = "O co dokładnie chodzi?"_a;
    if (task.kind == 4) {
        return trueOrFalse;
    }
    if (!task.pictureNames.empty() && IsPersonWord(task.pictureNames.front())) {
        return who;
    }
    return what;
}

namespace {

// A folder and an extension of four bytes each around the name. The content
// loader makes two such names for each of thousands of items; put together in
// a buffer on the stack, each costs one copy into its string.
AnsiString FileName(std::string_view folder, const AnsiString& name, std::string_view extension) {
    constexpr std::size_t kFixed = 4;
    const std::string_view text = name.View();
    std::array<char, 128> buffer; // NOLINT(cppcoreguidelines-pro-type-member-init): written before read
    if (folder.size() != kFixed || extension.size() != kFixed || text.size() > buffer.size() - 2 * kFixed) {
        return AnsiString::Concat({folder, text, extension});
    }
    std::memcpy(buffer.data(), folder.data(), kFixed);
    if (!text.empty()) {
        std::memcpy(buffer.data() + kFixed, text.data(), text.size());
    }
    std::memcpy(buffer.data() + kFixed + text.size(), extension.data(), kFixed);
    return AnsiString(std::string_view(buffer.data(), text.size() + 2 * kFixed));
}

} // namespace

AnsiString PictureFile(const AnsiString& name) {
    return FileName("fot\\", name, ".jpg");
}

AnsiString RecordingFile(const AnsiString& name) {
    return FileName("wav\\", name, ".wav");
}
