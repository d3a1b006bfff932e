#pragma once

#include "taskmodel/SngQuest.h"
#include "taskmodel/TrainingLevel.h"
#include "taskmodel/TrnResults.h"

#include <optional>
#include <string>

// The JSON lines of kvr-content simulate, one object each, without the line feed.
namespace simulation_json {

std::string Start(const AnsiString& settingsText);
// `level` is the data module's current level record after NextTask.
std::string Task(int taskNumber, const TrainingLevel& level, const SngQuest& task, int result);
std::string Answer(int taskNumber, int chosen, bool correct, std::optional<float> responseTime);
// `mark` is the level decision taken on the episode; 0 for none.
std::string Episode(const TrainingLevel& record, char mark);
// Every field of the record the host receives.
std::string Results(const TRN_RESULTS& results);

} // namespace simulation_json
