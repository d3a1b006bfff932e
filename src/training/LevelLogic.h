#pragma once

class TTavelkorData;
class SngQuest;

// Level episodes on the data module: starting one from the settings, counting
// the answers, closing the episode when its run is used up, and the level
// decision that moves the level, category, set or structure.
class LevelLogic {
public:
    explicit LevelLogic(TTavelkorData& data) : data_(data) {}

    void StartLevel();
    // 0 after an abort; -1 when the current indices address no item (nothing
    // counted); 1 otherwise.
    int RecordAnswer(SngQuest& task);
    // 1 when the training can go on with a new episode, 0 when it cannot.
    int DecideLevel();

private:
    void ApplySettings();
    void ResetCounters();
    void CloseEpisode();
    void CountAnswer(const SngQuest& task);
    bool StepLevel(int& setting, int maximum, bool up, bool down);
    bool StepStructure(bool up, bool down);
    void StepCategory(bool up);
    void RefreshSettings();

    TTavelkorData& data_;
};
