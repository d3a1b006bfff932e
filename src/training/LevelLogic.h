#pragma once

#include <vector>

class SettingsLink;
class SngQuest;
class TaskGenerator;
struct TavelkorSettings;
struct TrainingLevel;

// Level episodes: starting one from the settings copy, counting the answers,
// closing the episode when its run is used up, and the level decision that
// moves the level, category, set or structure in the settings copy. It works
// on the level record, the closed records, the change mark and the settings
// copy it is handed, and reaches the settings window only through the link.
class LevelLogic {
public:
    LevelLogic(TrainingLevel& level, std::vector<TrainingLevel>& records, char& changeMark,
               TavelkorSettings& settings, SettingsLink& settingsLink)
        : level_(level), records_(records), changeMark_(changeMark), settings_(settings),
          settingsLink_(settingsLink) {}

    void StartLevel();
    // 0 after an abort; -1 when the current indices address no item (nothing
    // counted); 1 otherwise. `generator`, made on the same level record,
    // moves the episode on after the answer.
    int RecordAnswer(SngQuest& task, TaskGenerator& generator);
    // 1 when the training can go on with a new episode, 0 when it cannot.
    int DecideLevel();
    // Counts the answer in the task copy into `level`: right, wrong or a
    // time-out (position 0), and its response time.
    static void Count(TrainingLevel& level, const SngQuest& task);

private:
    void ApplySettings();
    void ResetCounters();
    void CloseEpisode();
    bool StepLevel(int& setting, int maximum, bool up, bool down);
    bool StepStructure(bool up, bool down);
    void StepCategory(bool up);
    void RefreshSettings();

    TrainingLevel& level_;
    std::vector<TrainingLevel>& records_;
    char& changeMark_;
    TavelkorSettings& settings_;
    SettingsLink& settingsLink_;
};
