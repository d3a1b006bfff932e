#include "ItemSetsFixture.h"

namespace {

std::string Word(const SngQuest& item) {
    return item.pictureNames.empty() ? std::string() : item.pictureNames.front().Bytes();
}

} // namespace

void ItemSetsFixture::LoadLevels(const std::vector<std::vector<std::string>>& levels) {
    levels_ = levels;
    std::string text = "PODSTAWOWE\n";
    for (const std::vector<std::string>& words : levels) {
        for (std::size_t i = 0; i < words.size(); ++i) {
            text += std::to_string(i + 1) + ". " + words[i] + "\n";
        }
    }
    Load(text);
}

NamedRole ItemSetsFixture::Named(const std::string& word, ItemRole role) const {
    for (std::size_t level = 0; level < levels_.size(); ++level) {
        for (const std::string& listed : levels_[level]) {
            if (listed == word) {
                return {word, 0, 0, static_cast<int>(level) + 1, static_cast<int>(role)};
            }
        }
    }
    ADD_FAILURE() << "no word " << word;
    return {};
}

ItemSetsReport ItemSetsFixture::SetRoles(const std::map<std::string, ItemRole>& roles, int probeSession) {
    std::vector<NamedRole> named;
    for (const auto& [word, role] : roles) {
        named.push_back(Named(word, role));
    }
    ItemSetsReport report = data->SetItemSets(named, probeSession, false);
    EXPECT_TRUE(report.refused.empty());
    return report;
}

ItemSetsFixture::Seen ItemSetsFixture::Run(const PatientScript& patient) {
    Seen seen;
    DriverEvents events;
    events.onTask = [&seen](int, const SngQuest& task, int) {
        seen.targets.push_back(Word(task));
        seen.levels.push_back(task.level);
        std::set<std::string> shown = {Word(task)};
        for (std::size_t i = 0; i < task.distractors.size(); ++i) {
            if (i >= task.askedMarks.size() || !task.askedMarks[i]) {
                shown.insert(Word(task.distractors[i]));
            }
        }
        seen.shown.push_back(shown);
    };
    TrainingDriver driver(*data, DriverTiming{5.0, -1}, events);
    seen.driven = driver.Run({[&](int taskNumber, const SngQuest&) { return patient(taskNumber - 1); }, {}});
    return seen;
}
