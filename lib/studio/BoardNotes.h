#pragma once

#include "programs/BoardWarnings.h"

#include <string>

namespace studio {

// The level that cannot fill a board, told to the therapist (UTF-8):
// "Definicje, OWOCE, poziom 1: tylko 2 różne obrazki, za mało na planszę
// z 6 obrazkami".
std::string ShortfallText(const BoardShortfall& shortfall);

} // namespace studio
