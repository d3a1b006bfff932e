#include "taskmodel/SngQuest.h"

#include "platform/core/SysUtils.h"
#include "taskmodel/TaskTypes.h"

namespace {

AnsiString EachPrecededBy(const std::vector<AnsiString>& words, std::string_view separator) {
    AnsiString out;
    for (const AnsiString& word : words) {
        out += separator;
        out += word;
    }
    return out;
}

} // namespace

bool SngQuest::IsCorrect() const {
    return chosenPosition == correctPosition;
}

AnsiString SngQuest::Describe() const {
    const AnsiString first =
        Format("%c %c %d t%d (%d). %s", TaskTypeLetter(taskType), CategoryLetter(category), level, kind,
               continues, EachPrecededBy(presentationWords, " ").c_str());
    const AnsiString second =
        Format(" //%s %s *%s pos:%d distr:%d", EachPrecededBy(captionWords, " ").c_str(),
               EachPrecededBy(pictureNames, " $").c_str(), phrase1.c_str(), targetSlot,
               static_cast<int>(distractors.size()));
    return first + second;
}
