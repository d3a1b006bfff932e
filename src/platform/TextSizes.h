#pragma once

#include "Graphics.h"

#include <string>
#include <string_view>
#include <unordered_map>

namespace kvr::ui {

// The extents of texts in fonts, each measured once: the exercise screen's
// layout shrinks its fonts point by point and measures the same texts at the
// same sizes again on every resize and every task. A font is its face, pixel
// height and style. Once `kMostKept` extents are kept they are dropped
// together, so the memory stays bounded however many texts are measured.
class TextSizes {
public:
    static constexpr std::size_t kMostKept = 4096;

    // `measure` gives the extent of a text not met before in that font.
    template <typename Measure> TSize Of(const TFont& font, const AnsiString& text, Measure measure) {
        Key(font, text);
        if (const auto found = sizes_.find(key_); found != sizes_.end()) {
            return found->second;
        }
        if (sizes_.size() >= kMostKept) {
            sizes_.clear();
        }
        const TSize size = measure();
        sizes_.emplace(key_, size);
        return size;
    }

private:
    void Key(const TFont& font, const AnsiString& text);

    std::string key_; // built anew for every lookup, its room kept
    std::unordered_map<std::string, TSize> sizes_;
};

} // namespace kvr::ui
