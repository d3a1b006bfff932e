#include "content/ResDatFile.h"

#include "platform/core/Cp1250.h"

#include <algorithm>
#include <cstring>

namespace {

std::int32_t ReadInt32(const unsigned char* p) {
    const std::uint32_t v = std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
                            std::uint32_t{p[3]} << 24;
    return static_cast<std::int32_t>(v);
}

unsigned char TypeFromName(const AnsiString& lowerName, unsigned char stored) {
    if (stored != kEntryByExtension) {
        return stored;
    }
    if (lowerName.EndsWith(".jpg") || lowerName.EndsWith(".jpeg")) {
        return kEntryJpeg;
    }
    if (lowerName.EndsWith(".txt")) {
        return kEntryText;
    }
    if (lowerName.EndsWith(".wav")) {
        return kEntryWav;
    }
    if (lowerName.EndsWith(".bmp")) {
        return kEntryBmp;
    }
    return stored;
}

} // namespace

RESDATFILE::RESDATFILE(std::filesystem::path path) : fileName(std::move(path)) {
    Open(std::fopen(fileName.c_str(), "rb"));
}

RESDATFILE::RESDATFILE(FromBytes source) : memory(std::move(source.bytes)) {
    Open(fmemopen(memory.data(), memory.size(), "rb"));
}

void RESDATFILE::Open(std::FILE* opened) {
    file.reset(opened);
    if (!file) {
        status = -1;
        return;
    }
    if (fseeko(file.get(), 0, SEEK_END) == 0) {
        fileLength = std::max<std::int64_t>(ftello(file.get()), 0);
    }
    std::rewind(file.get());
    ReadDirectory();
    std::sort(entries.begin(), entries.end(),
              [](const FILEENTRY& a, const FILEENTRY& b) { return a.name < b.name; });
    soundBuffer = std::make_unique<TMemoryStream>();
    status = 0;
}

RESDATFILE::~RESDATFILE() {
    StopRecording();
}

// Only a reader that has played a recording can have one playing from its
// buffer; one that never played (the control bar's) leaves others' sounds be.
void RESDATFILE::StopRecording() {
    if (stopSound != nullptr && soundBuffer && soundBuffer->Size() > 0) {
        stopSound();
    }
}

void RESDATFILE::ReadDirectory() {
    RESDATFILEHDR header;
    // A short file needs no more than its own length.
    header.records.resize(static_cast<std::size_t>(std::clamp<std::int64_t>(fileLength, 0, kDirectoryLimit)));
    const std::size_t got = std::fread(header.records.data(), 1, header.records.size(), file.get());
    if (got < 4) {
        return;
    }
    const unsigned char* block = header.records.data();
    header.count = ReadInt32(block);
    std::size_t pos = 4;
    for (std::int32_t i = 0; i < header.count; ++i) {
        const std::size_t nameStart = pos + 4;
        if (nameStart >= got) {
            break;
        }
        const void* zero = std::memchr(block + nameStart, 0, got - nameStart);
        if (zero == nullptr) {
            break;
        }
        const std::size_t nameLength =
            static_cast<std::size_t>(static_cast<const unsigned char*>(zero) - block) - nameStart;
        const std::size_t fields = nameStart + nameLength + 1;
        if (fields + 12 > got) {
            break;
        }
        FILEENTRY entry;
        entry.name = AnsiString::LowerCaseOf(
            std::string_view(reinterpret_cast<const char*>(block + nameStart), nameLength));
        entry.offset = ReadInt32(block + fields);
        entry.size = ReadInt32(block + fields + 4);
        entry.type =
            TypeFromName(entry.name, static_cast<unsigned char>(ReadInt32(block + fields + 8) & 0xFF));
        entries.push_back(std::move(entry));
        pos = fields + 12;
    }
}

int RESDATFILE::FindEntry(const AnsiString& name) const {
    // Lower-cased on the stack: lookups run for every picture and recording.
    char small[256];
    std::string large;
    char* lowered = small;
    const std::size_t length = static_cast<std::size_t>(name.Length());
    if (length > sizeof small) {
        large.resize(length);
        lowered = large.data();
    }
    for (std::size_t i = 0; i < length; ++i) {
        lowered[i] = static_cast<char>(kvr::cp1250::ToLower(name.ByteAt(static_cast<int>(i))));
    }
    const std::string_view key(lowered, length);
    std::size_t lo = 0;
    std::size_t hi = entries.size();
    while (lo < hi) {
        const std::size_t mid = (lo + hi) / 2;
        const int order = CompareBytes(entries[mid].name.View(), key);
        if (order == 0) {
            return static_cast<int>(mid);
        }
        if (order > 0) {
            hi = mid;
        } else {
            lo = mid + 1;
        }
    }
    return -1;
}

const FILEENTRY* RESDATFILE::Entry(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= entries.size()) {
        return nullptr;
    }
    return &entries[static_cast<std::size_t>(index)];
}

double RESDATFILE::RecordingLength(int index) const {
    const FILEENTRY* entry = Entry(index);
    return entry ? static_cast<double>(entry->size) * 0.5 / 44100.0 : 0.0;
}

double RESDATFILE::RecordingLengthByName(const AnsiString& name) const {
    const int index = FindEntry(name);
    return index < 0 ? 0.0 : RecordingLength(index);
}

std::int64_t RESDATFILE::Available(const FILEENTRY& entry) const {
    if (entry.size <= 0 || entry.offset < 0) {
        return 0;
    }
    return std::clamp<std::int64_t>(fileLength - entry.offset, 0, entry.size);
}

bool RESDATFILE::CopyBytes(const FILEENTRY& entry, void* destination, std::int64_t count) {
    if (count <= 0) {
        return true;
    }
    const auto wanted = static_cast<std::size_t>(count);
    return fseeko(file.get(), entry.offset, SEEK_SET) == 0 &&
           std::fread(destination, 1, wanted, file.get()) == wanted;
}

bool RESDATFILE::ReadEntry(int index, TMemoryStream& into) {
    const FILEENTRY* entry = Entry(index);
    const std::int64_t count = entry ? Available(*entry) : 0;
    into.SetSize(0);
    into.SetSize(count);
    into.Seek(0, SeekOrigin::Beginning);
    return entry && CopyBytes(*entry, into.Memory(), count) && count == std::max(entry->size, 0);
}

bool RESDATFILE::ReadEntry(int index, std::vector<char>& into) {
    const FILEENTRY* entry = Entry(index);
    const std::int64_t count = entry ? Available(*entry) : 0;
    into.assign(static_cast<std::size_t>(count), '\0');
    return entry && CopyBytes(*entry, into.data(), count) && count == std::max(entry->size, 0);
}
