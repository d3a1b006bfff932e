#pragma once

#include "programs/BoardWarnings.h"

#include <string>

namespace studio {

// The level that cannot fill a board, told to the therapist (UTF-8):
// "Definicje, OWOCE, poziom 1: różnych obrazków tylko 2, za mało na planszę
// z 6 obrazkami; dodaj pozycje z innymi obrazkami albo zmniejsz liczbę
// elementów".
std::string ShortfallText(const BoardShortfall& shortfall);

// The same, said before a try on a board of that size: "Zestaw podstawowy,
// poziom 1 ma 3 obrazki; plansza z 4 potrzebuje co najmniej 4".
std::string TryShortfallText(const BoardShortfall& shortfall);

// The count with its noun in the Polish form for it: 1 obrazek, 3 obrazki,
// 5 obrazków, 22 obrazki.
std::string Counted(std::size_t count, const char* one, const char* few, const char* many);

} // namespace studio
