#include "studio/StudioWork.h"

#include <QString>

namespace studio {

std::string MediaKey(const std::string& text) {
    return QString::fromUtf8(text).replace('_', ' ').simplified().toLower().toStdString();
}

void StudioWork::SetPicture(const std::string& pictureName, std::string jpeg) {
    pictures[MediaKey(pictureName)] = std::move(jpeg);
}

const std::string* StudioWork::Picture(const std::string& pictureName) const {
    const auto at = pictures.find(MediaKey(pictureName));
    return at == pictures.end() ? nullptr : &at->second;
}

void StudioWork::SetRecording(const std::string& spokenText, std::string wav) {
    recordings[MediaKey(spokenText)] = std::move(wav);
    synthesised.erase(MediaKey(spokenText));
}

void StudioWork::SetSynthesisedRecording(const std::string& spokenText, std::string wav) {
    recordings[MediaKey(spokenText)] = std::move(wav);
    synthesised.insert(MediaKey(spokenText));
}

bool StudioWork::IsSynthesised(const std::string& spokenText) const {
    return synthesised.contains(MediaKey(spokenText));
}

const std::string* StudioWork::Recording(const std::string& spokenText) const {
    const auto at = recordings.find(MediaKey(spokenText));
    return at == recordings.end() ? nullptr : &at->second;
}

void StudioWork::DropRecording(const std::string& spokenText) {
    recordings.erase(MediaKey(spokenText));
    synthesised.erase(MediaKey(spokenText));
}

} // namespace studio
