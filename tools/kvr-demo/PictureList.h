#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

// One emoji of a picture, centred at (x, y) on the 640x480 picture, `size`
// pixels high and turned clockwise by `angle` degrees (a book lying down).
struct EmojiPlacement {
    std::string emoji; // UTF-8
    int x = 0;
    int y = 0;
    int size = 0;
    int angle = 0;
};

// What a picture shows: its emoji in drawing order, or, with none, a word
// card with the picture's name.
struct PictureSpec {
    std::vector<EmojiPlacement> emoji;
    bool IsWordCard() const { return emoji.empty(); }
};

// The word-to-picture list: picture name (UTF-8) to what it shows. Each line
// is "NAME PICTURE", PICTURE being one emoji (large, in the middle), emoji
// placed as "EMOJI@X,Y,SIZE" or "EMOJI@X,Y,SIZE,ANGLE" separated by spaces,
// or "-" for a word card.
// Throws DemoError naming the line of a malformed or repeated entry.
std::map<std::string, PictureSpec> ReadPictureList(const std::filesystem::path& path);
