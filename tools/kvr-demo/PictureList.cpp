/*
 * Parses the picture list into one PictureSpec per name. ReadPictureList splits a line at white
 * space into a name and words, ParsePicture chooses among word card, single centred emoji and
 * placed emoji, and ParsePlacement takes a placed word apart. The line's position is handed down
 * as a prefix, so a fault deep in a word still names its line.
 */
#include "PictureList.h"

#include "ListFile.h"

#include <charconv>
#include <sstream>

namespace {

// A single emoji fills most of the picture's height.
constexpr EmojiPlacement kCentred = {"", 320, 240, 330};

bool ParseNumber(std::string_view text, int& value) {
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    // Requiring ptr == end refuses trailing characters such as "12px". A minus sign is accepted,
    // and a number too large for int sets error.
    return !text.empty() && error == std::errc() && ptr == end;
}

// "EMOJI@X,Y,SIZE" or "EMOJI@X,Y,SIZE,ANGLE"
bool ParsePlacement(const std::string& word, EmojiPlacement& placement) {
    const std::size_t at = word.rfind('@');
    if (at == std::string::npos || at == 0) {
        return false;
    }
    placement.emoji = word.substr(0, at);
    std::string_view numbers = std::string_view(word).substr(at + 1);
    int* const fields[] = {&placement.x, &placement.y, &placement.size, &placement.angle};
    // For "E@100,200,50" three fields are read and the fourth pass stops at the empty rest, so the
    // angle stays 0. A fifth number would be left over in numbers and refuse the word.
    int read = 0;
    for (int* field : fields) {
        if (numbers.empty()) {
            break;
        }
        const std::size_t comma = std::min(numbers.find(','), numbers.size());
        if (!ParseNumber(numbers.substr(0, comma), *field)) {
            return false;
        }
        ++read;
        numbers.remove_prefix(std::min(comma + 1, numbers.size()));
    }
    return read >= 3 && numbers.empty() && placement.size > 0;
}

PictureSpec ParsePicture(const std::vector<std::string>& words, const std::string& where) {
    PictureSpec spec;
    if (words.size() == 1 && words[0] == "-") {
        return spec;
    }
    // A lone word with "@" goes on to the loop below as a placement. Among several words each must
    // be a placement, so a bare emoji or "-" is refused there.
    if (words.size() == 1 && words[0].find('@') == std::string::npos) {
        EmojiPlacement single = kCentred;
        single.emoji = words[0];
        spec.emoji.push_back(single);
        return spec;
    }
    for (const std::string& word : words) {
        EmojiPlacement placement;
        if (!ParsePlacement(word, placement)) {
            throw DemoError(where + "\"" + word + "\" is not EMOJI@X,Y,SIZE or EMOJI@X,Y,SIZE,ANGLE");
        }
        spec.emoji.push_back(placement);
    }
    return spec;
}

} // namespace

std::map<std::string, PictureSpec> ReadPictureList(const std::filesystem::path& path) {
    std::map<std::string, PictureSpec> pictures;
    for (const ListLine& line : ReadListFile(path)) {
        const std::string where = Where(path, line.number);
        std::istringstream in(line.text);
        std::string name;
        in >> name;
        std::vector<std::string> words;
        for (std::string word; in >> word;) {
            words.push_back(word);
        }
        if (words.empty()) {
            throw DemoError(where + "\"" + name + "\" says nothing about its picture");
        }
        if (!pictures.emplace(name, ParsePicture(words, where)).second) {
            throw DemoError(where + "\"" + name + "\" is listed twice");
        }
    }
    return pictures;
}
