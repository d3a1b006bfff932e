// The save an import makes as it goes: the same container as a save of the
// whole work, none of the pictures and recordings kept, nothing left behind
// when it does not finish.
#include "studio/BaseEntries.h"
#include "studio/WorkSaver.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// Four words with their pictures and recordings; `silent` without its
// recording (spoken on saving).
studio::StudioWork FourWords(const std::string& silent = "") {
    studio::StudioWork work;
    for (const char* word : {"kot", "pies", "dom", "las"}) {
        studio::StudioItem item;
        item.word = word;
        work.items.push_back(item);
        work.SetPicture(word, "jpeg of " + std::string(word));
        if (item.word != silent) {
            work.SetRecording(word, "wav of " + std::string(word));
        }
    }
    return work;
}

} // namespace

TEST(StreamedSaveTest, WritesTheContainerASaveOfTheWholeWorkWrites) {
    const kvrtest::TempDir dir;
    const std::vector<ContainerWriter::Entry> base = studio::BaseEntries(KVR_DEMO_CONTAINER);
    studio::StudioWork whole = FourWords();
    studio::SaveWork(whole, base, dir / "whole.dat", {});

    studio::StudioWork work = FourWords();
    studio::StreamedSave streamed(base, dir / "streamed.dat");
    for (std::size_t item = 0; item < work.items.size(); ++item) {
        studio::StudioWork one;
        one.items = work.items;
        one.SetPicture(work.items[item].word, *work.Picture(work.items[item].word));
        if (const std::string* wav = work.Recording(work.items[item].word)) {
            one.SetRecording(work.items[item].word, *wav);
        }
        streamed.AddItems(one, {item});
        EXPECT_TRUE(one.pictures.empty() && one.recordings.empty()) << "kept after item " << item;
    }
    const studio::SaveReport report = streamed.Finish(work);
    EXPECT_TRUE(report.spoken.empty());
    const std::string streamedBytes = kvrtest::ReadBytes(dir / "streamed.dat");
    const std::string wholeBytes = kvrtest::ReadBytes(dir / "whole.dat");
    const auto differ =
        std::mismatch(streamedBytes.begin(), streamedBytes.end(), wholeBytes.begin(), wholeBytes.end());
    EXPECT_TRUE(streamedBytes == wholeBytes)
        << "sizes " << streamedBytes.size() << " and " << wholeBytes.size() << ", first difference at "
        << differ.first - streamedBytes.begin();
    EXPECT_TRUE(report.missing.empty());
    EXPECT_FALSE(fs::exists(dir / "streamed.dat.spool"));
}

TEST(StreamedSaveTest, SpeaksARecordingTheWorkLacks) {
    const kvrtest::TempDir dir;
    studio::StudioWork work = FourWords("las");
    studio::StreamedSave streamed(studio::BaseEntries(KVR_DEMO_CONTAINER), dir / "moje.dat");
    streamed.AddItems(work, {0, 1, 2, 3});
    const studio::SaveReport report = streamed.Finish(work);
    EXPECT_EQ(report.spoken, std::vector<std::string>{"las"});
    EXPECT_TRUE(report.missing.empty()) << report.missing.front();
}

TEST(StreamedSaveTest, OneNotFinishedLeavesTheOldFileAndNothingBesideIt) {
    const kvrtest::TempDir dir;
    kvrtest::WriteBytes(dir / "moje.dat", "the old container");
    {
        studio::StudioWork work = FourWords();
        studio::StreamedSave streamed({}, dir / "moje.dat");
        streamed.AddItems(work, {0, 1});
    }
    EXPECT_EQ(kvrtest::ReadBytes(dir / "moje.dat"), "the old container");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}
