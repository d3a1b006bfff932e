#pragma once

#include <string>
#include <vector>

namespace studio {

// The kinds of item a therapist makes. Each becomes one item line of the
// content text, in the section of its kind.
enum class ItemKind {
    BasicWord,    // a word of the basic set, at its level
    CategoryWord, // a word of one of the eight categories
    Definition,   // a definition of a word, in a category
    Sentence,     // a sentence with two pictures; the highlighted part names the right one
    TrueFalse,    // a statement, true or false, at its level
};

inline constexpr int kLowestLevel = 1;
inline constexpr int kHighestLevel = 58;

// One item of the open work. Texts are UTF-8 as the therapist typed them;
// which fields count depends on the kind.
struct StudioItem {
    ItemKind kind = ItemKind::BasicWord;
    int level = 1;    // basic words and statements: 1..58
    int category = 0; // category words, definitions, sentences: 0..7
    std::string word; // words and definitions: the word (and the name of its picture)
    std::string text; // the definition, the sentence or the statement
    // Sentences: the two alternatives, which of them the sentence says
    // (1 or 2) and the names of their pictures (empty: the alternative's words).
    std::string alternative1;
    std::string alternative2;
    int correct = 1; // sentences: 1 or 2; statements: 1 true, 2 false
    std::string picture1;
    std::string picture2;
    std::string question; // the question asked; empty: the module's own

    bool operator==(const StudioItem&) const = default;
};

// The names of the pictures the item shows (none for a statement, which
// shows the module's true and false pictures), UTF-8.
std::vector<std::string> PictureNamesOf(const StudioItem& item);

// Polish, for the therapist: "Słowo (zestaw podstawowy)", "Definicja", ...
const char* KindName(ItemKind kind);
// The category's word as the content text writes it ("LUDZIE"), or "".
const char* CategoryWord(int category);
// -1 when the word is none of the eight.
int CategoryIndex(const std::string& word);
// Whether the kind has a category (else a level).
bool HasCategory(ItemKind kind);

// The levels of the basic set and of the statements numbered 1, 2, 3 ... in
// their order, closing the gaps that items left out leave (the content text
// cannot number a gap). Whether any level changed.
bool NumberLevelsAnew(std::vector<StudioItem>& items);

} // namespace studio
