#include "studio/WholePicture.h"

#include <cstdint>
#include <cstring>

namespace studio {
namespace {

std::uint8_t At(std::string_view bytes, std::size_t at) {
    return static_cast<std::uint8_t>(bytes[at]);
}

bool Starts(std::string_view bytes, std::string_view magic) {
    return bytes.substr(0, magic.size()) == magic;
}

// The end of a JPEG's entropy-coded data: the first marker that is neither a
// stuffed 0xFF nor a restart.
std::size_t ScanEnd(std::string_view bytes, std::size_t at) {
    while (at < bytes.size()) {
        const void* mark = std::memchr(bytes.data() + at, 0xFF, bytes.size() - at);
        if (mark == nullptr) {
            return bytes.size();
        }
        at = static_cast<std::size_t>(static_cast<const char*>(mark) - bytes.data());
        if (at + 1 >= bytes.size()) {
            return bytes.size();
        }
        const std::uint8_t next = At(bytes, at + 1);
        if (next != 0x00 && next != 0xFF && (next < 0xD0 || next > 0xD7)) {
            return at;
        }
        at += next == 0xFF ? 1 : 2;
    }
    return bytes.size();
}

// Segment by segment, through every scan, to the end-of-image marker; a
// thumbnail inside an APP segment and pictures appended after the end (a
// phone's second image) are passed over whole.
bool WholeJpeg(std::string_view bytes) {
    std::size_t at = 2;
    while (at + 1 < bytes.size()) {
        if (At(bytes, at) != 0xFF) {
            ++at; // stray bytes between segments, as decoders skip them
            continue;
        }
        const std::uint8_t marker = At(bytes, at + 1);
        if (marker == 0xD9) {
            return true;
        }
        if (marker == 0xFF || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += marker == 0xFF ? 1 : 2;
            continue;
        }
        if (at + 3 >= bytes.size()) {
            return false;
        }
        at += 2 + (static_cast<std::size_t>(At(bytes, at + 2)) << 8 | At(bytes, at + 3));
        if (marker == 0xDA) {
            at = ScanEnd(bytes, at);
        }
    }
    return false;
}

// Block by block to the trailer: extensions and images are chains of
// sub-blocks, each with its length in front.
bool WholeGif(std::string_view bytes) {
    const auto colourTable = [&bytes](std::size_t flagsAt) -> std::size_t {
        const std::uint8_t flags = At(bytes, flagsAt);
        return (flags & 0x80) != 0 ? 3u << ((flags & 0x07) + 1) : 0;
    };
    const auto subBlocks = [&bytes](std::size_t at) {
        while (at < bytes.size() && At(bytes, at) != 0) {
            at += 1U + At(bytes, at);
        }
        return at + 1;
    };
    if (bytes.size() < 13) {
        return false;
    }
    std::size_t at = 13 + colourTable(10);
    while (at < bytes.size()) {
        const std::uint8_t block = At(bytes, at);
        if (block == 0x3B) {
            return true;
        }
        if (block == 0x21 && at + 2 <= bytes.size()) {
            at = subBlocks(at + 2);
        } else if (block == 0x2C && at + 10 < bytes.size()) {
            at = subBlocks(at + 10 + colourTable(at + 9) + 1);
        } else {
            return false;
        }
    }
    return false;
}

std::uint32_t Le32(std::string_view bytes, std::size_t at) {
    return static_cast<std::uint32_t>(At(bytes, at)) | static_cast<std::uint32_t>(At(bytes, at + 1)) << 8 |
           static_cast<std::uint32_t>(At(bytes, at + 2)) << 16 |
           static_cast<std::uint32_t>(At(bytes, at + 3)) << 24;
}

// An uncompressed bitmap holds its rows after the offset its header gives.
bool WholeBmp(std::string_view bytes) {
    if (bytes.size() < 34) {
        return false;
    }
    const std::uint32_t compression = Le32(bytes, 30);
    if (compression != 0 && compression != 3) {
        return Le32(bytes, 2) <= bytes.size();
    }
    const auto width = static_cast<std::int32_t>(Le32(bytes, 18));
    const auto height = static_cast<std::int32_t>(Le32(bytes, 22));
    const std::uint64_t bits = At(bytes, 28) | static_cast<std::uint64_t>(At(bytes, 29)) << 8;
    const std::uint64_t rowBytes =
        (static_cast<std::uint64_t>(width < 0 ? -static_cast<std::int64_t>(width) : width) * bits + 31) / 32 *
        4;
    const std::uint64_t rows =
        static_cast<std::uint64_t>(height < 0 ? -static_cast<std::int64_t>(height) : height);
    return Le32(bytes, 10) + rowBytes * rows <= bytes.size();
}

std::uint32_t Be32(std::string_view bytes, std::size_t at) {
    return static_cast<std::uint32_t>(At(bytes, at)) << 24 |
           static_cast<std::uint32_t>(At(bytes, at + 1)) << 16 |
           static_cast<std::uint32_t>(At(bytes, at + 2)) << 8 | static_cast<std::uint32_t>(At(bytes, at + 3));
}

// Chunk by chunk to the end chunk.
bool WholePng(std::string_view bytes) {
    std::size_t at = 8;
    while (at + 8 <= bytes.size()) {
        const std::uint64_t end = at + 12ULL + Be32(bytes, at);
        if (bytes.substr(at + 4, 4) == "IEND") {
            return end <= bytes.size();
        }
        at = static_cast<std::size_t>(std::min<std::uint64_t>(end, bytes.size()));
    }
    return false;
}

// The first directory of a TIFF lies where its header says, often at the end.
bool WholeTiff(std::string_view bytes) {
    const bool little = At(bytes, 0) == 'I';
    const std::uint32_t directory = little ? Le32(bytes, 4) : Be32(bytes, 4);
    return directory + 2ULL <= bytes.size();
}

} // namespace

bool IsWholePicture(std::string_view bytes) {
    if (Starts(bytes, "\xFF\xD8")) {
        return WholeJpeg(bytes);
    }
    if (Starts(bytes, "GIF87a") || Starts(bytes, "GIF89a")) {
        return WholeGif(bytes);
    }
    if (Starts(bytes, "BM")) {
        return WholeBmp(bytes);
    }
    if (Starts(bytes, "\x89PNG\r\n\x1A\n")) {
        return WholePng(bytes);
    }
    if (bytes.size() >= 8 &&
        (Starts(bytes, std::string_view("II*\0", 4)) || Starts(bytes, std::string_view("MM\0*", 4)))) {
        return WholeTiff(bytes);
    }
    if (bytes.size() >= 12 && Starts(bytes, "RIFF") && bytes.substr(8, 4) == "WEBP") {
        return Le32(bytes, 4) + 8ULL <= bytes.size();
    }
    return true;
}

} // namespace studio
