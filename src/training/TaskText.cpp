#include "training/TaskText.h"

#include "platform/MessageService.h"

#include <algorithm>
#include <array>

namespace {

AnsiString StripParentheses(const AnsiString& word) {
    std::string_view v = word.View();
    if (v.starts_with('(')) {
        v.remove_prefix(1);
    }
    if (v.ends_with(')')) {
        v.remove_suffix(1);
    }
    return AnsiString(v);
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
    AnsiString out;
    for (int i = from; i < to; ++i) {
        if (i > from) {
            out += "_";
        }
        out += StripParentheses(task.captionWords[static_cast<std::size_t>(i)]);
    }
    return out;
}

AnsiString JoinPresentationWords(const SngQuest& task) {
    AnsiString out;
    bool anyEmpty = false;
    bool first = true;
    for (const AnsiString& word : task.presentationWords) {
        anyEmpty = anyEmpty || word.IsEmpty();
        if (word.StartsWith("(") || word.EndsWith(")")) {
            continue;
        }
        if (!first) {
            out += "_";
        }
        out += word;
        first = false;
    }
    if (anyEmpty) {
        MessageBox(out, "error!");
    }
    return out;
}

AnsiString QuestionText(const SngQuest& task) {
    if (task.kind == 4) {
        return "Prawda czy fałsz?"_a;
    }
    if (!task.pictureNames.empty() && IsPersonWord(task.pictureNames.front())) {
        return "O kogo dokładnie chodzi?"_a;
    }
    return "O co dokładnie chodzi?"_a;
}

AnsiString PictureFile(const AnsiString& name) {
    return "fot\\" + name + ".jpg";
}

AnsiString RecordingFile(const AnsiString& name) {
    return "wav\\" + name + ".wav";
}
