#include "SettingWords.h"

#include <algorithm>

namespace {

// A text of the module's description; a null one is empty.
std::string Text(const char* text) {
    return text != nullptr ? text : "";
}

} // namespace

ModuleSettings::ModuleSettings(const ModuleExports& module)
    : code_(ModuleCode(module)), describe_(module.DescribeSettings) {}

SettingPairs ModuleSettings::Parse(const AnsiString& settingsText) const {
    return ParseSettingsText(settingsText, code_);
}

std::optional<ModuleSettings::Description> ModuleSettings::Describe(const SettingPairs& settings) const {
    if (describe_ == nullptr) {
        return std::nullopt;
    }
    std::vector<SETTING_PAIR> pairs;
    for (const auto& [name, value] : settings) {
        pairs.push_back({name.c_str(), value.c_str()});
    }
    Description copy;
    const auto copyDescription = [](const SETTINGS_DESCRIPTION& description, void* context) {
        auto& into = *static_cast<Description*>(context);
        for (int i = 0; i < description.wordCount; ++i) {
            const SETTING_WORDS& line = description.words[i];
            into.words.push_back({Text(line.frame), Text(line.label), Text(line.value)});
        }
        for (int i = 0; i < description.levelControlCount; ++i) {
            into.levelControls.push_back(Text(description.levelControls[i]));
        }
    };
    if (describe_(pairs.data(), static_cast<std::int32_t>(pairs.size()), copyDescription, &copy) != 0) {
        return std::nullopt;
    }
    return copy;
}

std::vector<SettingInWords> ModuleSettings::Words(const SettingPairs& settings) const {
    if (std::optional<Description> description = Describe(settings)) {
        return std::move(description->words);
    }
    std::vector<SettingInWords> words;
    for (const auto& [name, value] : settings) {
        words.push_back({"Inne", name, value});
    }
    return words;
}

SettingPairs ModuleSettings::Levels(const SettingPairs& settings) const {
    const std::optional<Description> description = Describe(settings);
    SettingPairs levels;
    if (description) {
        std::copy_if(settings.begin(), settings.end(), std::back_inserter(levels), [&](const auto& setting) {
            return std::ranges::find(description->levelControls, setting.first) !=
                   description->levelControls.end();
        });
    }
    return levels;
}
