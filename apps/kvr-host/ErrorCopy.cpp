/*
 * Both write paths meet in xsputn, which copies first and then forwards; no put area is set, so no
 * text waits here.
 */
#include "ErrorCopy.h"

int ErrorCopy::overflow(int c) {
    if (c != traits_type::eof()) {
        const char ch = traits_type::to_char_type(c);
        xsputn(&ch, 1);
    }
    return traits_type::not_eof(c);
}

std::streamsize ErrorCopy::xsputn(const char* text, std::streamsize count) {
    text_.append(text, static_cast<std::size_t>(count));
    out_.write(text, count);
    return count;
}

int ErrorCopy::sync() {
    out_.flush();
    return 0;
}
