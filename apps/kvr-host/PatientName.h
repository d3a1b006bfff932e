#pragma once

#include <optional>
#include <string>

// Why a patient's name (UTF-8) cannot be taken, in Polish; nothing when it
// can. Refused: an empty name, one that is not UTF-8, and one holding a
// control character (Unicode category Cc: a line feed, a tab) or a
// bidirectional embedding, override or isolate (U+202A–U+202E,
// U+2066–U+2069), which would make the name show other than it is stored.
// Letters of every script, emoji and their joiners are taken.
std::optional<std::string> RefusedName(const std::string& name);
