#pragma once

#include "programs/BoardWarnings.h"

#include <string>

namespace studio {

// The level that cannot fill a board, told to the therapist (UTF-8):
// "Definicje, OWOCE, poziom 1: różnych obrazków tylko 2, za mało na planszę
// z 6 obrazkami; dodaj pozycje z innymi obrazkami albo zmniejsz liczbę
// elementów".
std::string ShortfallText(const BoardShortfall& shortfall);

} // namespace studio
