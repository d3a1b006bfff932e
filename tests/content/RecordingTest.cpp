// The container's recordings, played through the null sound backend.
#include "content/ContainerWriter.h"
#include "content/media/ResDatFileMedia.h"
#include "platform/NullSound.h"
#include "platform/Sound.h"

#include "TestSupport.h"
#include "WavFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using kvr::NullSound;
using Events = std::vector<NullSound::Event>;

constexpr unsigned kSync = SND_SYNC | SND_MEMORY;
constexpr unsigned kAsync = SND_ASYNC | SND_MEMORY;

NullSound::Event Played(const std::string& wav, unsigned flags) {
    return {NullSound::Action::Play, wav.size(), flags, true};
}

NullSound::Event Stopped(const std::string& wav, unsigned flags) {
    return {NullSound::Action::Stop, wav.size(), flags, true};
}

class Recordings : public testing::Test {
protected:
    Recordings() {
        kvr::InstallSoundBackend(&sound);
        ContainerWriter writer;
        writer.Add("wav\\Dobrze.wav", dobrze);
        writer.Add("std\\wav\\Proszę wskazać.wav"_a, prosze);
        writer.Add("wav\\broken.wav", "RIFF....WAVE but no chunks at all");
        writer.Add("wav\\empty.wav", "");
        writer.WriteTo(path);
    }
    ~Recordings() override { kvr::InstallSoundBackend(nullptr); }

    kvrtest::ScopedManualClock manual{EncodeDate(2024, 3, 1)};
    kvrtest::TempDir dir;
    const std::filesystem::path path = dir / "kvr_Tavelkor.dat";
    NullSound sound;
    const std::string dobrze = kvrtest::MakeWav(400);
    const std::string prosze = kvrtest::MakeWav(250);
};

TEST_F(Recordings, PlayByNameInAnyLetterCaseWithTheMemoryFlagAdded) {
    RESDATFILE reader(path);
    EXPECT_EQ(PlayRecordingByName(reader, "WAV\\DOBRZE.WAV", SND_SYNC), 1);
    EXPECT_EQ(PlayRecordingByName(reader, "STD\\WAV\\PROSZĘ WSKAZAĆ.WAV"_a, SND_ASYNC), 1);
    EXPECT_EQ(sound.events, (Events{Played(dobrze, kSync), Played(prosze, kAsync)}));
}

TEST_F(Recordings, TheSoundPlayingIsStoppedBeforeTheBufferIsRefilled) {
    RESDATFILE reader(path);
    PlayRecordingByName(reader, "wav\\dobrze.wav", SND_ASYNC);
    PlayRecording(reader, reader.FindEntry("std\\wav\\proszę wskazać.wav"_a), SND_ASYNC);
    // "intact" in the stop shows the first sound still had its bytes when stopped.
    EXPECT_EQ(sound.events,
              (Events{Played(dobrze, kAsync), Stopped(dobrze, kAsync), Played(prosze, kAsync)}));
}

TEST_F(Recordings, AMissingNameGivesMinusOneAndLeavesTheSoundPlaying) {
    RESDATFILE reader(path);
    PlayRecordingByName(reader, "wav\\dobrze.wav", SND_ASYNC);
    EXPECT_EQ(PlayRecordingByName(reader, "wav\\missing.wav", SND_ASYNC), -1);
    EXPECT_TRUE(sound.Playing());
    EXPECT_EQ(sound.events, (Events{Played(dobrze, kAsync)}));
}

TEST_F(Recordings, WhatCannotBePlayedGivesZeroAfterStoppingTheSound) {
    RESDATFILE reader(path);
    for (const int index : {reader.FindEntry("wav\\broken.wav"), reader.FindEntry("wav\\empty.wav"),
                            static_cast<int>(reader.entries.size()), -1}) {
        sound.events.clear();
        PlayRecordingByName(reader, "wav\\dobrze.wav", SND_ASYNC);
        EXPECT_EQ(PlayRecording(reader, index, SND_ASYNC), 0) << index;
        EXPECT_EQ(sound.events, (Events{Played(dobrze, kAsync), Stopped(dobrze, kAsync)})) << index;
    }
}

TEST_F(Recordings, TheReaderStopsItsSoundWhenDestroyed) {
    auto reader = std::make_unique<RESDATFILE>(path);
    PlayRecordingByName(*reader, "wav\\dobrze.wav", SND_ASYNC);
    reader.reset();
    EXPECT_EQ(sound.events, (Events{Played(dobrze, kAsync), Stopped(dobrze, kAsync)}));
}

TEST_F(Recordings, AReaderThatNeverPlayedLeavesAnotherReadersSoundAlone) {
    RESDATFILE playing(path);
    PlayRecordingByName(playing, "wav\\dobrze.wav", SND_ASYNC);
    std::make_unique<RESDATFILE>(path).reset(); // the control bar's reader, pictures only
    EXPECT_TRUE(sound.Playing());
}

TEST_F(Recordings, AContainerThatDidNotOpenPlaysNothing) {
    RESDATFILE reader(dir / "missing.dat");
    EXPECT_EQ(PlayRecordingByName(reader, "wav\\dobrze.wav", SND_SYNC), -1);
    EXPECT_EQ(PlayRecording(reader, 0, SND_SYNC), 0);
    EXPECT_TRUE(sound.events.empty());
}

} // namespace
