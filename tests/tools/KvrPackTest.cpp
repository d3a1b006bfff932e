#include "content/ContainerWriter.h"

#include "TestSupport.h"
#include "ToolRunner.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using kvrtest::ReadBytes;
using kvrtest::RunTool;
using kvrtest::TempDir;
using kvrtest::WriteBytes;

namespace {

kvrtest::ToolResult Pack(const std::vector<std::string>& args) {
    return RunTool(KVR_PACK_PATH, args);
}

class KvrPackTest : public ::testing::Test {
protected:
    void MakeContent() {
        fs::create_directories(dir_ / "content" / "fot");
        fs::create_directories(dir_ / "content" / "wav" / "pytania");
        WriteBytes(dir_ / "content" / "Tavelkor.txt", "PODSTAWOWE\n");
        WriteBytes(dir_ / "content" / "fot" / "Kot.jpg", "jpeg-bytes");
        WriteBytes(dir_ / "content" / "wav" / "pytania" / "Ósemka.wav", "wav");
    }
    std::string Path(const char* p) const { return (dir_ / p).string(); }
    TempDir dir_;
};

} // namespace

TEST_F(KvrPackTest, CreateListAndExtractRoundTrip) {
    MakeContent();
    ASSERT_EQ(Pack({"create", Path("c.dat"), Path("content")}).exitCode, 0);

    const auto list = Pack({"list", Path("c.dat")});
    ASSERT_EQ(list.exitCode, 0) << list.err;
    // The directory takes 4 + (12+17) + (11+17) + (22+17) = 100 bytes; the data follow in byte order
    // of the paths ("Tavelkor.txt" before "fot\\Kot.jpg"); the list is in lower-case name order.
    EXPECT_EQ(list.out, "2\t111\t10\tfot\\kot.jpg\n"
                        "1\t100\t11\ttavelkor.txt\n"
                        "3\t121\t3\twav\\pytania\\ósemka.wav\n");

    const auto all = Pack({"extract", Path("c.dat"), Path("out")});
    ASSERT_EQ(all.exitCode, 0) << all.err;
    EXPECT_EQ(ReadBytes(dir_ / "out" / "fot" / "kot.jpg"), "jpeg-bytes");
    EXPECT_EQ(ReadBytes(dir_ / "out" / "tavelkor.txt"), "PODSTAWOWE\n");
    EXPECT_EQ(ReadBytes(dir_ / "out" / "wav" / "pytania" / "ósemka.wav"), "wav");

    const auto one = Pack({"extract", Path("c.dat"), Path("one"), "FOT\\KOT.JPG"});
    ASSERT_EQ(one.exitCode, 0) << one.err;
    EXPECT_TRUE(fs::exists(dir_ / "one" / "fot" / "kot.jpg"));
    EXPECT_FALSE(fs::exists(dir_ / "one" / "tavelkor.txt"));

    const auto missing =
        Pack({"extract", Path("c.dat"), Path("two"), "fot\\pies.jpg", "WAV\\PYTANIA\\ÓSEMKA.wav"});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_NE(missing.err.find("fot\\pies.jpg"), std::string::npos);
    EXPECT_TRUE(fs::exists(dir_ / "two" / "wav" / "pytania" / "ósemka.wav"));
}

TEST_F(KvrPackTest, ThePackedOutputIsNotPackedIntoItself) {
    MakeContent();
    const std::string inside = Path("content/kvr_Tavelkor.dat");
    ASSERT_EQ(Pack({"create", inside, Path("content")}).exitCode, 0);
    ASSERT_EQ(Pack({"create", inside, Path("content")}).exitCode, 0);
    EXPECT_EQ(Pack({"list", inside}).out.find("kvr_tavelkor.dat"), std::string::npos);
}

TEST_F(KvrPackTest, AFailedCreateLeavesThePreviousContainerAlone) {
    MakeContent();
    WriteBytes(dir_ / "c.dat", "old");
    WriteBytes(dir_ / "content" / "日本.jpg", "x"); // not representable in cp1250
    const auto result = Pack({"create", Path("c.dat"), Path("content")});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("code page 1250"), std::string::npos) << result.err;
    EXPECT_EQ(ReadBytes(dir_ / "c.dat"), "old");
    EXPECT_FALSE(fs::exists(dir_ / "c.dat.partial"));

    EXPECT_EQ(Pack({"create", Path("new.dat"), Path("no-such-folder")}).exitCode, 1);
    EXPECT_FALSE(fs::exists(dir_ / "new.dat"));
}

TEST_F(KvrPackTest, ExtractNeverWritesOutsideTheTargetFolder) {
    ContainerWriter writer;
    writer.Add("..\\escaped.txt", "evil");
    writer.Add("/tmp/absolute.txt", "evil");
    writer.Add("sub\\..\\..\\up.txt", "evil");
    writer.Add("fine.txt", "good");
    writer.WriteTo(dir_ / "evil.dat");
    fs::create_directory(dir_ / "target");
    const auto result = Pack({"extract", Path("evil.dat"), Path("target")});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.err.find("refusing"), std::string::npos);
    EXPECT_EQ(ReadBytes(dir_ / "target" / "fine.txt"), "good");
    EXPECT_FALSE(fs::exists(dir_ / "escaped.txt"));
    EXPECT_FALSE(fs::exists(dir_ / "up.txt"));
    EXPECT_FALSE(fs::exists(dir_ / "target" / "tmp"));

    // A link planted inside the target does not lead the writes out either.
    fs::create_directory(dir_ / "elsewhere");
    fs::create_directory_symlink(dir_ / "elsewhere", dir_ / "target" / "sub");
    ContainerWriter linked;
    linked.Add("sub\\x.txt", "evil");
    linked.WriteTo(dir_ / "linked.dat");
    EXPECT_EQ(Pack({"extract", Path("linked.dat"), Path("target")}).exitCode, 2);
    EXPECT_FALSE(fs::exists(dir_ / "elsewhere" / "x.txt"));
}

TEST_F(KvrPackTest, HelpBadArgumentsAndUnreadableContainers) {
    const auto help = Pack({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("kvr-pack create OUT.dat DIR"), std::string::npos);
    EXPECT_EQ(Pack({}).exitCode, 1);
    EXPECT_EQ(Pack({"list"}).exitCode, 1);
    const auto missing = Pack({"list", Path("missing.dat")});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("cannot open"), std::string::npos);
    EXPECT_EQ(Pack({"extract", Path("missing.dat"), Path("x")}).exitCode, 1);
}
