#pragma once

#include "ItemSets.h"

#include <optional>
#include <string>
#include <vector>

// A maintenance probe due some weeks after the therapy's end.
struct MaintenanceProbeDue {
    int weeks = 0;
    std::string day;   // YYYY-MM-DD: the end's day and that many weeks
    bool done = false; // a maintenance probe ran for it
};

// The maintenance probes due after a therapy that ended on `therapyEnd`
// (YYYY-MM-DD), `weeks` after it, in order. A maintenance probe from a week
// before a due day on counts for it, each probe for one due day only.
std::vector<MaintenanceProbeDue> MaintenanceDue(const std::string& therapyEnd,
                                                const std::vector<ProbeRow>& probes,
                                                const std::vector<int>& weeks = {4, 12});

// What the window tells the therapist of the first maintenance probe still
// to run, as of `today` (YYYY-MM-DD), in Polish; nothing when none is left.
// `due` is true from a week before its day on.
struct MaintenanceReminder {
    std::string text;
    bool due = false;
};
std::optional<MaintenanceReminder> RemindMaintenance(const std::vector<MaintenanceProbeDue>& due,
                                                     const std::string& today);
