#include "studio/BoardNotes.h"

#include "studio/StudioItem.h"

#include <array>

namespace studio {
namespace {

constexpr std::array<const char*, 6> kSetNames = {"Zestaw podstawowy", "Słowa",    "Definicje", "Zdania",
                                                  "Prawda–fałsz",      "Struktury"};

// "Definicje, OWOCE, poziom 1".
std::string LevelName(const BoardShortfall& shortfall) {
    const bool byCategory = shortfall.type >= 1 && shortfall.type <= 3;
    std::string text = shortfall.type < kSetNames.size() ? kSetNames[shortfall.type] : "?";
    if (byCategory) {
        text += std::string(", ") + CategoryWord(static_cast<int>(shortfall.topic));
    }
    return text + ", poziom " + std::to_string(shortfall.level);
}

} // namespace

std::string Counted(std::size_t count, const char* one, const char* few, const char* many) {
    const std::size_t lastTwo = count % 100;
    const std::size_t last = count % 10;
    const char* noun =
        count == 1 ? one : (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14) ? few : many);
    return std::to_string(count) + " " + noun;
}

std::string TryShortfallText(const BoardShortfall& shortfall) {
    return LevelName(shortfall) + " ma " + Counted(shortfall.pictures, "obrazek", "obrazki", "obrazków") +
           "; plansza z " + std::to_string(shortfall.boardSize) + " potrzebuje co najmniej " +
           std::to_string(shortfall.boardSize);
}

std::string ShortfallText(const BoardShortfall& shortfall) {
    return LevelName(shortfall) + ": różnych obrazków tylko " + std::to_string(shortfall.pictures) +
           ", za mało na planszę z " + std::to_string(shortfall.boardSize) +
           " obrazkami; dodaj pozycje z innymi obrazkami albo zmniejsz "
           "liczbę elementów";
}

} // namespace studio
