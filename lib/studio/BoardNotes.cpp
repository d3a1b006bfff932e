#include "studio/BoardNotes.h"

#include "studio/StudioItem.h"

#include <array>

namespace studio {
namespace {

constexpr std::array<const char*, 6> kSetNames = {"Zestaw podstawowy", "Słowa",    "Definicje", "Zdania",
                                                  "Prawda–fałsz",      "Struktury"};

} // namespace

std::string ShortfallText(const BoardShortfall& shortfall) {
    const bool byCategory = shortfall.type >= 1 && shortfall.type <= 3;
    std::string text = shortfall.type < kSetNames.size() ? kSetNames[shortfall.type] : "?";
    if (byCategory) {
        text += std::string(", ") + CategoryWord(static_cast<int>(shortfall.topic));
    }
    return text + ", poziom " + std::to_string(shortfall.level) + ": różnych obrazków tylko " +
           std::to_string(shortfall.pictures) + ", za mało na planszę z " +
           std::to_string(shortfall.boardSize) +
           " obrazkami; dodaj pozycje z innymi obrazkami albo zmniejsz "
           "liczbę elementów";
}

} // namespace studio
