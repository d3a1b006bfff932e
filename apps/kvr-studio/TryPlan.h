#pragma once

#include "taskmodel/SngQuest.h"

#include <optional>
#include <string>
#include <vector>

// Wypróbuj starts kvr-host on a set of the work at its first level, on the
// smallest board the settings offer. A training starts with the basic set;
// when the work cannot show a task there (a level's pictures cannot fill
// the board, or the set is empty), the first set that can is offered in its
// place, and the therapist is told why.
inline constexpr int kTryBoardSize = 4;

struct TryChoice {
    std::string what;                  // Polish: "prawda czy fałsz, poziom 1"
    std::vector<std::string> settings; // kvr-host's --set NAME=VALUE, in order
};

struct TryPlan {
    // Polish, for the therapist: why the sets tried before the choice show no
    // task ("Zestaw podstawowy, poziom 1 ma 3 obrazki; plansza z 4 potrzebuje
    // co najmniej 4").
    std::vector<std::string> lacks;
    std::optional<TryChoice> choice; // none: no set of the work shows a task
    bool basicSet = false;           // the choice is the set a training starts with
};

// The plan on the work's content tables (as the module's parser read them).
TryPlan PlanTry(const std::vector<QuestSet>& tables);

// Polish, for the therapist: the sets of the work that no training can
// choose, as the settings offer no such set ("Zdania z kategorii OWOCE nie
// pojawią się w treningu: …").
std::vector<std::string> SetsNoTrainingShows(const std::vector<QuestSet>& tables);
