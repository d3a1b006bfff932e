#include "Jpeg.h"

#include <cstddef>
#include <cstring>

namespace {

constexpr unsigned char kMarker = 0xFF;
constexpr unsigned char kStartOfImage = 0xD8;
constexpr unsigned char kEndOfImage = 0xD9;
constexpr unsigned char kStartOfScan = 0xDA;
constexpr unsigned char kTem = 0x01;

bool Restart(unsigned char code) {
    return code >= 0xD0 && code <= 0xD7;
}

// Markers that stand alone, without a length and a segment behind them.
bool StandsAlone(unsigned char code) {
    return code == kTem || Restart(code);
}

// The position of the marker that ends the entropy-coded data from `at`
// (stuffed zero bytes and restart markers belong to the data), or the size
// when the data run to the end.
std::size_t EndOfScan(std::span<const unsigned char> bytes, std::size_t at) {
    // The data are most of a picture's bytes: the library's search skips to
    // each marker byte.
    while (at + 1 < bytes.size()) {
        const void* found = std::memchr(bytes.data() + at, kMarker, bytes.size() - 1 - at);
        if (found == nullptr) {
            break;
        }
        at = static_cast<std::size_t>(static_cast<const unsigned char*>(found) - bytes.data());
        const unsigned char next = bytes[at + 1];
        if (next != 0 && !Restart(next)) {
            return at;
        }
        ++at;
    }
    return bytes.size();
}

} // namespace

// Walks the marker segments from the start of the image to its end marker;
// whatever follows the end marker is left alone.
bool TJPEGImage::Complete(std::span<const unsigned char> bytes) const {
    const std::size_t size = bytes.size();
    if (size < 2 || bytes[0] != kMarker || bytes[1] != kStartOfImage) {
        return false;
    }
    std::size_t at = 2;
    while (at < size && bytes[at] == kMarker) {
        while (at < size && bytes[at] == kMarker) {
            ++at; // fill bytes before a marker's code
        }
        if (at >= size) {
            return false;
        }
        const unsigned char code = bytes[at++];
        if (code == kEndOfImage) {
            return true;
        }
        if (StandsAlone(code)) {
            continue;
        }
        if (at + 2 > size) {
            return false;
        }
        const std::size_t length = std::size_t{bytes[at]} << 8 | bytes[at + 1];
        at += length;
        if (code == kStartOfScan) {
            at = EndOfScan(bytes, at);
        }
    }
    return false;
}
