#include "content/ResDatFile.h"
#include "content/ContainerWriter.h"
#include "content/MemIStream.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

using kvrtest::TempDir;

namespace {

std::string Int32(std::int64_t v) {
    std::string s;
    for (int shift = 0; shift < 32; shift += 8) {
        s += static_cast<char>((static_cast<std::uint32_t>(v) >> shift) & 0xFF);
    }
    return s;
}

// One directory record written by hand, for directories the writer would never make.
std::string Record(const std::string& name, std::int64_t offset, std::int64_t size, std::int64_t type = 255) {
    return Int32(0) + name + '\0' + Int32(offset) + Int32(size) + Int32(type);
}

std::vector<std::string> Names(const RESDATFILE& reader) {
    std::vector<std::string> names;
    for (const FILEENTRY& e : reader.entries) {
        names.push_back(e.name.ToUtf8());
    }
    return names;
}

class ContainerTest : public ::testing::Test {
protected:
    std::filesystem::path Write(const ContainerWriter& writer) {
        const auto path = dir_ / "kvr_Tavelkor.dat";
        writer.WriteTo(path);
        return path;
    }
    std::filesystem::path WriteRaw(const std::string& bytes) {
        const auto path = dir_ / "raw.dat";
        kvrtest::WriteBytes(path, bytes);
        return path;
    }
    // The same bytes read from a file and from memory: the two readers must agree.
    std::vector<std::unique_ptr<RESDATFILE>> Readers(const std::string& bytes) {
        std::vector<std::unique_ptr<RESDATFILE>> readers;
        readers.push_back(std::make_unique<RESDATFILE>(WriteRaw(bytes)));
        readers.push_back(std::make_unique<RESDATFILE>(RESDATFILE::FromBytes{bytes}));
        return readers;
    }
    TempDir dir_;
};

} // namespace

TEST_F(ContainerTest, NamesAreFoundInAnyLetterCaseIncludingPolishCapitals) {
    ContainerWriter writer;
    writer.Add("fot\\Żółw.jpg"_a, "turtle");
    writer.Add("wav\\pytania\\O_co_dokładnie_chodzi.wav"_a, "question");
    RESDATFILE reader(Write(writer));
    ASSERT_EQ(reader.status, 0);
    for (const char* asked :
         {"fot\\Żółw.jpg", "FOT\\ŻÓŁW.JPG", "fot\\żółw.jpg", "WAV\\PYTANIA\\o_CO_DOKŁADNIE_CHODZI.WAV"}) {
        EXPECT_GE(reader.FindEntry(AnsiString::FromUtf8(asked)), 0) << asked;
    }
    EXPECT_EQ(reader.FindEntry("fot\\zolw.jpg"), -1);
    EXPECT_EQ(reader.FindEntry(""), -1);
    std::vector<char> bytes;
    ASSERT_TRUE(reader.ReadEntry(reader.FindEntry("FOT\\ŻÓŁW.JPG"_a), bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "turtle");
}

TEST_F(ContainerTest, TheDirectoryIsSortedByUnsignedBytesWithPrefixesFirst) {
    ContainerWriter writer;
    for (const char* name : {"b", "Ąb", "ab", "Z", "a", "ż"}) {
        writer.Add(AnsiString::FromUtf8(name), name);
    }
    RESDATFILE reader(Write(writer));
    EXPECT_EQ(Names(reader), (std::vector<std::string>{"a", "ab", "b", "z", "ąb", "ż"}));
    for (const FILEENTRY& e : reader.entries) {
        EXPECT_EQ(reader.FindEntry(e.name), &e - reader.entries.data()) << e.name.ToUtf8();
    }
}

TEST_F(ContainerTest, TypesComeFromTheExtensionOnlyWhenStoredAs255) {
    struct Case {
        const char* name;
        std::int64_t stored;
        int expected;
    };
    const Case cases[] = {
        {"a.jpg", 255, 2},   {"b.JPEG", 255, 2}, {"c.txt", 255, 1},   {"d.WAV", 255, 3}, {"e.bmp", 255, 4},
        {"f.png", 255, 255}, {"g.jpg", 7, 7},    {"h.txt", 0x103, 3}, // only the lowest byte counts
    };
    std::string records;
    for (const Case& c : cases) {
        records += Record(c.name, 0, 0, c.stored);
    }
    RESDATFILE reader(WriteRaw(Int32(std::size(cases)) + records));
    for (const Case& c : cases) {
        const int index = reader.FindEntry(c.name);
        ASSERT_GE(index, 0) << c.name;
        EXPECT_EQ(reader.entries[static_cast<std::size_t>(index)].type, c.expected) << c.name;
    }
}

TEST_F(ContainerTest, MalformedDirectoriesEndAtTheLastWholeRecord) {
    const std::string two = Record("one", 0, 0) + Record("two", 0, 0);
    const std::string longName(262'144, 'x');
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"count larger than the records", Int32(5) + two, {"one", "two"}},
        {"negative count", Int32(-3) + two, {}},
        {"zero count", Int32(0) + two, {}},
        {"name without its zero byte", Int32(3) + two + Int32(0) + "thr", {"one", "two"}},
        {"record cut inside its numbers",
         Int32(3) + two + Record("three", 0, 0).substr(0, 12),
         {"one", "two"}},
        {"records beyond the first 262,144 bytes", Int32(3) + two + Record(longName, 0, 0), {"one", "two"}},
        {"shorter than the count", std::string("\x01\x00", 2), {}},
        {"empty file", std::string(), {}},
    };
    for (const Case& c : cases) {
        for (const auto& reader : Readers(c.bytes)) {
            const char* from = reader->fileName.empty() ? " (from memory)" : "";
            EXPECT_EQ(reader->status, 0) << c.what << from;
            EXPECT_EQ(Names(*reader), c.names) << c.what << from;
            EXPECT_EQ(reader->FindEntry("three"), -1) << c.what << from;
        }
    }
}

TEST_F(ContainerTest, CopiesStopAtTheEndOfTheFileAndNegativeSizesReadAsNothing) {
    const std::string header = Int32(4) + Record("neg", 0, -5) + Record("far", 1'000'000, 4) +
                               Record("cut", 100, 10) + Record("huge", 0, 0x7FFFFFFF);
    std::string bytes = header;
    bytes.resize(100, '\0');
    bytes += "abc"; // "cut" wants 10 bytes from 100, the file has 3
    for (const auto& from : Readers(bytes)) {
        RESDATFILE& reader = *from;
        SCOPED_TRACE(reader.fileName.empty() ? "from memory" : "from the file");
        std::vector<char> data;
        EXPECT_TRUE(reader.ReadEntry(reader.FindEntry("neg"), data));
        EXPECT_TRUE(data.empty());
        EXPECT_FALSE(reader.ReadEntry(reader.FindEntry("far"), data));
        EXPECT_TRUE(data.empty());
        TMemoryStream stream;
        EXPECT_FALSE(reader.ReadEntry(reader.FindEntry("cut"), stream));
        ASSERT_EQ(stream.Size(), 3);
        EXPECT_EQ(std::string(static_cast<const char*>(stream.Memory()), 3), "abc");
        EXPECT_EQ(stream.Position(), 0);
        // A size of 2 GiB in a file of 103 bytes copies those bytes, nothing more.
        EXPECT_FALSE(reader.ReadEntry(reader.FindEntry("huge"), data));
        EXPECT_EQ(data.size(), bytes.size());
    }
}

TEST_F(ContainerTest, RecordingLengthCountsHalfASampleRateOfBytesPerSecond) {
    ContainerWriter writer;
    writer.Add("wav\\one_second.wav", std::string(88'200, 'w'));
    RESDATFILE reader(Write(writer));
    EXPECT_DOUBLE_EQ(reader.RecordingLengthByName("WAV\\ONE_SECOND.WAV"), 1.0);
    EXPECT_DOUBLE_EQ(reader.RecordingLengthByName("wav\\missing.wav"), 0.0);
    EXPECT_DOUBLE_EQ(reader.RecordingLength(-1), 0.0);
    EXPECT_DOUBLE_EQ(reader.RecordingLength(1), 0.0);
}

TEST_F(ContainerTest, AFileThatCannotBeOpenedLeavesAUsableReaderThatFindsNothing) {
    RESDATFILE reader(dir_ / "missing.dat");
    EXPECT_EQ(reader.status, -1);
    EXPECT_TRUE(reader.entries.empty());
    EXPECT_EQ(reader.FindEntry("Tavelkor.txt"), -1);
    EXPECT_DOUBLE_EQ(reader.RecordingLengthByName("wav\\a.wav"), 0.0);
    std::vector<char> bytes{'x'};
    EXPECT_FALSE(reader.ReadEntry(0, bytes));
    EXPECT_TRUE(bytes.empty());
}

TEST_F(ContainerTest, MemIStreamYieldsTheEntryBytesExactly) {
    ContainerWriter writer;
    writer.Add("other.txt", "zzz");
    writer.Add("Tavelkor.txt", "PODSTAWOWE\r\n1. kot\n\x85 last");
    RESDATFILE reader(Write(writer));
    memistream text(reader, "tavelkor.TXT");
    EXPECT_EQ(text.length, 25);
    const std::string read(std::istreambuf_iterator<char>(*text.stream), {});
    EXPECT_EQ(read, "PODSTAWOWE\r\n1. kot\n\x85 last");
    memistream missing(reader, "nothing.txt");
    EXPECT_EQ(missing.length, 0);
    EXPECT_EQ(missing.stream->get(), std::char_traits<char>::eof());
}

TEST_F(ContainerTest, TheWriterRefusesADirectoryTheReaderCouldNotLoad) {
    ContainerWriter writer;
    const std::string name(1000, 'n');
    for (int i = 0; i < 262; ++i) {
        writer.Add(AnsiString(name + std::to_string(i)), "");
    }
    EXPECT_GT(writer.DirectorySize(), kDirectoryLimit);
    EXPECT_THROW(Write(writer), ContainerError);
    EXPECT_FALSE(std::filesystem::exists(dir_ / "kvr_Tavelkor.dat"));
    EXPECT_FALSE(std::filesystem::exists(dir_ / "kvr_Tavelkor.dat.partial"));
}

// The file written beside the container is made exclusively: a link placed
// under its name is replaced, its target left as it was.
TEST_F(ContainerTest, TheWriterFollowsNoLinkBesideTheContainer) {
    const std::filesystem::path victim = dir_ / "victim";
    { std::ofstream(victim) << "another file"; }
    std::filesystem::create_symlink(victim, dir_ / "kvr_Tavelkor.dat.partial");
    ContainerWriter writer;
    writer.Add("Tavelkor.txt", "PODSTAWOWE\r\n");
    Write(writer);
    std::ifstream in(victim);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "another file");
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(dir_ / "kvr_Tavelkor.dat.partial")));
    EXPECT_GT(std::filesystem::file_size(dir_ / "kvr_Tavelkor.dat"), 4U);
}
