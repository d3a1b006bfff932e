#pragma once

#include "AnswerRow.h"

#include <QString>

// The Polish names of task types and categories for the therapist, from the
// content's own keywords ("słowa" is "Słowa", "ROŚLINY" is "Rośliny").
QString TaskTypeName(int taskType);
QString CategoryName(int category);
// True when the task type's items are grouped by the categories.
bool HasCategories(int taskType);
// The answering device in the words of the settings panel's page of devices
// ("mysz", "ekran dotykowy", "klawiatura", "panel"); "—" for none.
QString DeviceName(AnswerDevice device);
