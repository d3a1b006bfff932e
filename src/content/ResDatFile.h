#pragma once

#include "platform/AnsiString.h"
#include "platform/MemoryStream.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class TImage;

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
// open, and copies one entry's bytes at a time on request.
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

    // --- Recordings (ResDatFileMedia.cpp, over the user-interface layer) ---
    // Plays the entry as a WAV memory image through PlaySound with `flags`
    // (SND_SYNC or SND_ASYNC; SND_MEMORY is added) and returns its result:
    // non-zero when played or started, 0 when nothing could be played. The
    // sound playing is stopped first, since an asynchronous one plays from
    // soundBuffer, which is then refilled.
    int PlayRecording(int index, unsigned flags);
    // -1 when the name is not in the directory.
    int PlayRecordingByName(const AnsiString& name, unsigned flags);
    // --- end of recordings ---

    // --- Pictures: the entry's bytes decoded into the control's picture ------
    // (ResDatFileMedia.cpp, over the user-interface layer.)
    // Each replaces the control's picture by a new, empty graphic of the kind
    // asked for, which then decodes the entry's bytes.
    //
    // Returns 1. Bytes that do not decode as JPEG (an index outside the
    // directory among them) raise EInvalidGraphic to the caller; the control
    // then shows nothing. A null control gives 0.
    int LoadJpegPicture(int index, TImage* image);
    // -1 when the name is not in the directory, else as LoadJpegPicture.
    int LoadJpegPictureByName(const AnsiString& name, TImage* image);
    // True when the bytes decoded as a bitmap; false when they did not (the
    // control is left with the new, empty bitmap) or the control is null.
    bool LoadBitmapPicture(int index, TImage* image);
    // -1 when the name is not in the directory, else 1 or 0 as LoadBitmapPicture.
    int LoadBitmapPictureByName(const AnsiString& name, TImage* image);
    // --- end of pictures ------------------------------------------------------

    std::filesystem::path fileName;
    std::vector<FILEENTRY> entries; // sorted by name, bytes as unsigned values
    int status = -1;                // 0 open, -1 the file could not be opened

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
    std::unique_ptr<TMemoryStream> soundBuffer;
    // Stops the sound playing; set by PlayRecording, whose sound layer the
    // reading of the container does not know (ResDatFileMedia.cpp).
    void (*stopSound)() = nullptr;
};
