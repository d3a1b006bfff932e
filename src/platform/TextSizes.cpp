#include "TextSizes.h"

namespace kvr::ui {

// The face, the height and the style in front of the text; the face ends at
// a zero byte, which no face name holds.
void TextSizes::Key(const TFont& font, const AnsiString& text) {
    key_.assign(font.Name().View());
    key_ += '\0';
    key_ += std::to_string(font.Height());
    key_ += ':';
    key_ += std::to_string(static_cast<unsigned>(font.Style()));
    key_ += ':';
    key_ += text.View();
}

} // namespace kvr::ui
