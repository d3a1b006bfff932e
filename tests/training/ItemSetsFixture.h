#pragma once

#include "TrainingFixture.h"
#include "TrainingSimulation.h"

#include <map>
#include <set>
#include <string>
#include <vector>

// A data module on a basic set of the test's own words, level by level, and
// the patient's item sets given by word.
class ItemSetsFixture : public TrainingFixture {
protected:
    // Loads the basic set: levels[0] the words of level 1, and so on; every
    // word is its own picture.
    void LoadLevels(const std::vector<std::vector<std::string>>& levels);
    // The role of `word` as a host names it.
    NamedRole Named(const std::string& word, ItemRole role) const;
    // Gives every word of `roles` its role; with `probeSession` the next
    // training is that probe. The sets must be taken.
    ItemSetsReport SetRoles(const std::map<std::string, ItemRole>& roles, int probeSession = 0);

    // What one training showed, task by task.
    struct Seen {
        std::vector<std::string> targets;         // the word asked
        std::vector<int> levels;                  // its level
        std::vector<std::set<std::string>> shown; // the pictures on the screen with it
        DrivenTraining driven;
    };
    // One training through the training driver: `patient` answers the n-th
    // task (0-based), each answer taking 5 s of training time.
    Seen Run(const PatientScript& patient);

    std::vector<std::vector<std::string>> levels_;
};
