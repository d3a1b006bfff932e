#include "studio/MediaCarry.h"

#include "studio/StudioError.h"
#include "studio/WorkContent.h"

#include <set>

namespace studio {
namespace {

// What the item says, by what each recording is; none when the content
// cannot hold the item (a word being typed).
std::vector<ItemNeeds::Recording> SpokenBy(const StudioItem& item) {
    try {
        return NeedsAlone(item).recordings;
    } catch (const StudioError&) {
        return {};
    }
}

void CarryRecording(StudioWork& work, const ItemNeeds::Recording& from, const ItemNeeds::Recording& to) {
    const std::string* wav = work.Recording(from.spoken);
    if (wav == nullptr || work.Recording(to.spoken) != nullptr || from.spoken.empty() || to.spoken.empty()) {
        return;
    }
    if (work.IsSynthesised(from.spoken)) {
        work.SetSynthesisedRecording(to.spoken, *wav);
    } else {
        work.SetRecording(to.spoken, *wav);
    }
}

} // namespace

void CarryMedia(StudioWork& work, const StudioItem& before, const StudioItem& after) {
    const std::vector<std::string> oldPictures = PictureNamesOf(before);
    const std::vector<std::string> newPictures = PictureNamesOf(after);
    for (std::size_t i = 0; i < oldPictures.size() && i < newPictures.size(); ++i) {
        const std::string* jpeg = work.Picture(oldPictures[i]);
        if (jpeg != nullptr && !MediaKey(newPictures[i]).empty() && work.Picture(newPictures[i]) == nullptr) {
            work.SetPicture(newPictures[i], *jpeg);
        }
    }
    // The module's own questions are the same few texts for every item: a
    // recording of one is not the item's to carry to another.
    const bool ownQuestions = !before.question.empty() && !after.question.empty();
    for (const ItemNeeds::Recording& from : SpokenBy(before)) {
        for (const ItemNeeds::Recording& to : SpokenBy(after)) {
            const bool question = std::string_view(to.role) == kQuestionRole;
            if (std::string_view(from.role) == to.role && (ownQuestions || !question)) {
                CarryRecording(work, from, to);
            }
        }
    }
}

void DropUnusedMedia(StudioWork& work, const StudioItem& item) {
    std::set<std::string> pictures;
    std::set<std::string> spoken;
    for (const StudioItem& other : work.items) {
        for (const std::string& name : PictureNamesOf(other)) {
            pictures.insert(MediaKey(name));
        }
        for (const ItemNeeds::Recording& recording : SpokenBy(other)) {
            spoken.insert(MediaKey(recording.spoken));
        }
    }
    for (const std::string& name : PictureNamesOf(item)) {
        if (!pictures.contains(MediaKey(name))) {
            work.pictures.erase(MediaKey(name));
        }
    }
    for (const ItemNeeds::Recording& recording : SpokenBy(item)) {
        if (!spoken.contains(MediaKey(recording.spoken))) {
            work.DropRecording(recording.spoken);
        }
    }
}

} // namespace studio
