#pragma once

#include <optional>
#include <string>

namespace studio {

// What the content text can hold. Each check gives the reason, in Polish for
// the therapist, why a text cannot stand in the content text, or nothing.
// Texts are UTF-8.

// A word of an item (a word, a definition's word, a sentence's alternative, a
// picture name): not empty, code page 1250 only, none of the content text's
// marker characters, no part that the content text would read as a number,
// no part over 99 bytes.
std::optional<std::string> WordProblem(const std::string& word);
// A definition, a sentence or a statement: the same but for numbers, which
// may stand in it.
std::optional<std::string> TextProblem(const std::string& text);
// A question: as a text, one "?" at its end allowed.
std::optional<std::string> QuestionProblem(const std::string& question);

// The longest line the module reads, and its most words and longest word.
inline constexpr std::size_t kMaxLineBytes = 999;
inline constexpr std::size_t kMaxLineWords = 50;
inline constexpr std::size_t kMaxWordBytes = 99;

} // namespace studio
