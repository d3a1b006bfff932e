#pragma once

#include "platform/core/AnsiString.h"
#include "platform/core/MemoryStream.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// Entry types of the container.
enum : unsigned char {
    kEntryText = 1,
    kEntryJpeg = 2,
    kEntryWav = 3,
    kEntryBmp = 4,
    kEntryByExtension = 255,
};

// The reader loads only this much from the start of the file to read the
// directory: the entry count and every record must lie inside it.
constexpr std::int64_t kDirectoryLimit = 262'144;

// One directory entry in memory.
struct FILEENTRY {
    AnsiString name; // lower case
    std::int32_t size = 0;
    std::int32_t offset = 0;
    unsigned char type = 0;
};

// The header block: the entry count and the records, as read from the file.
struct RESDATFILEHDR {
    std::int32_t count = 0;
    std::vector<unsigned char> records;
};

// Reader of the resource container: reads the directory once, keeps the file
// open, and copies one entry's bytes at a time on request. Its pictures and
// recordings, which need the user-interface layer, are in
// content/media/ResDatFileMedia.h.
//
// A malformed directory is read up to its last whole record: a count larger
// than the records present, a name without its zero byte, or records running
// past the first 262,144 bytes (or the end of a shorter file) end the
// directory there, and what came before stays usable. A negative count gives
// an empty directory. Entry data are never trusted: a negative size reads as
// no bytes, and a copy holds only the bytes the file has, so a broken size can
// never make the reader allocate more than the file's length.
class RESDATFILE {
public:
    // A container's bytes held in memory, read exactly as the file holding
    // them would be.
    struct FromBytes {
        std::string bytes;
    };

    explicit RESDATFILE(std::filesystem::path path);
    // fileName stays empty; the reader keeps the bytes.
    explicit RESDATFILE(FromBytes source);
    RESDATFILE(const RESDATFILE&) = delete;
    RESDATFILE& operator=(const RESDATFILE&) = delete;
    ~RESDATFILE();

    // Index of the entry with this name (compared in cp1250 lower case), or -1.
    int FindEntry(const AnsiString& name) const;

    // Seconds of a 44.1 kHz 16-bit mono recording of the entry's size (header
    // bytes included); 0.0 for an index outside the directory.
    double RecordingLength(int index) const;
    double RecordingLengthByName(const AnsiString& name) const;

    // Copies the entry's bytes into the stream (its size set to the bytes
    // copied, the position left at 0); false when the index is outside the
    // directory or the file holds fewer bytes than the entry's size (the copy
    // then stops at the end of the file).
    bool ReadEntry(int index, TMemoryStream& into);
    bool ReadEntry(int index, std::vector<char>& into);

    std::filesystem::path fileName;
    std::vector<FILEENTRY> entries; // sorted by name, bytes as unsigned values
    int status = -1;                // 0 open, -1 the file could not be opened
    // The bytes of the recording last played, present while the reader is
    // open: an asynchronous sound plays straight from them.
    std::unique_ptr<TMemoryStream> soundBuffer;
    // Stops the sound playing; set by whatever plays from soundBuffer
    // (content/media/ResDatFileMedia.h), whose sound layer reading the container
    // does not know, so that the destructor stops a sound still reading it.
    void (*stopSound)() = nullptr;

private:
    struct FileCloser {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };

    // Takes over the opened file (null: it could not be opened).
    void Open(std::FILE* opened);
    void ReadDirectory();
    const FILEENTRY* Entry(int index) const;
    // The entry's bytes that lie inside the file.
    std::int64_t Available(const FILEENTRY& entry) const;
    bool CopyBytes(const FILEENTRY& entry, void* destination, std::int64_t count);

    std::int64_t fileLength = 0;
    void StopRecording();

    std::string memory; // the bytes a reader from memory reads, outliving `file`
    std::unique_ptr<std::FILE, FileCloser> file;
};
