#pragma once

#include "content/ResDatFile.h"
#include "platform/Component.h"
#include "training/SngQuest.h"
#include "training/TrainingLevel.h"
#include "training/TrnResults.h"

#include <cstdint>
#include <filesystem>
#include <random>
#include <vector>

class TTavelkorPanelForm;

// The module's data module: it owns the resource container, the content tables
// built from its content text, and the state of the training in progress.
// Create it with MakeComponent, so that DataCreate (its OnCreate) loads the
// content once the constructor has finished.
class TTavelkorData : public TDataModule {
public:
    // Opens host folder / "kvr_Tavelkor.dat", seeds the random generator from
    // the clock and sets up the log; openError is -1 when the container could
    // not be opened.
    TTavelkorData(TComponent* owner, const std::filesystem::path& hostFolder);
    // The streaming constructor: opens "kvr_Tavelkor.dat" in the current
    // directory and leaves the log alone. The module itself never uses it.
    explicit TTavelkorData(TComponent* owner);
    ~TTavelkorData() override;

    // Loads the content and checks the resources, unless the container failed.
    void DataCreate(TComponent* sender);
    // 0, or 1 when the container has no content text.
    int LoadContent();
    // Writes the missing-resources list to the log as one entry.
    void CheckResources();
    // At training start: forgets the finished level episodes and the last
    // level decision.
    void ClearLevelRecords();

    // Reseeds the one generator; for tests, which need repeatable draws.
    void Seed(std::uint32_t seed);
    // A uniformly distributed non-negative integer modulo n; 0 when n < 1.
    int RandomBelow(int n);

    // Declared in the order that makes destruction release the picture list,
    // the container, the level records, the current level and the content
    // tables, in this order.
    std::vector<QuestSet> questSets;
    TrainingLevel currentLevel;
    std::vector<TrainingLevel> levelRecords;
    RESDATFILE container;
    std::vector<AnsiString> pictureList;

    // The settings window whose controls are the settings, read at each level
    // start. The host hands it over once it has created the window; the data
    // module never looks it up.
    TTavelkorPanelForm* settingsWindow = nullptr;

    ResultsCallback resultsCallback = nullptr;
    std::int32_t openError = 0; // 0 ready, -1 container not opened, 1 content text not loaded
    std::int32_t exerParam1 = 0;
    std::int32_t exerParam2 = 0;
    char levelChangeMark = 0; // 'C', 'N' or 'P' after a level change; 0 none

private:
    TTavelkorData(TComponent* owner, const std::filesystem::path& containerPath, bool withLog);

    std::mt19937 random_;
};
