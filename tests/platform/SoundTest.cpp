#include "platform/Sound.h"
#include "platform/EarlySound.h"
#include "platform/NullSound.h"

#include "TestSupport.h"
#include "WavFixture.h"

#include <gtest/gtest.h>

#include <future>
#include <string>
#include <vector>

namespace {

using kvr::NullSound;
using Events = std::vector<NullSound::Event>;
using kvrtest::MakeWav;

NullSound::Event Played(const std::string& wav, unsigned flags) {
    return {NullSound::Action::Play, wav.size(), flags, true};
}

NullSound::Event Stopped(const std::string& wav, unsigned flags) {
    return {NullSound::Action::Stop, wav.size(), flags, true};
}

int Play(const std::string& wav, unsigned flags) {
    return PlaySound(wav.data(), wav.size(), flags);
}

class Sound : public testing::Test {
protected:
    Sound() { kvr::InstallSoundBackend(&sound); }
    ~Sound() override { kvr::InstallSoundBackend(nullptr); }

    kvrtest::ScopedManualClock manual{EncodeDate(2024, 3, 1)};
    NullSound sound;
    const std::string first = MakeWav(500);
    const std::string second = MakeWav(300);
    const std::string third = MakeWav(200);
};

constexpr unsigned kSync = SND_SYNC | SND_MEMORY;
constexpr unsigned kAsync = SND_ASYNC | SND_MEMORY;

TEST_F(Sound, PlaysSynchronouslyAsynchronouslyAndStops) {
    EXPECT_NE(Play(first, kSync), 0);
    EXPECT_FALSE(sound.Playing()); // played to its end
    EXPECT_NE(Play(second, kAsync), 0);
    EXPECT_TRUE(sound.Playing());
    EXPECT_NE(PlaySound(nullptr, 0, SND_SYNC), 0);
    EXPECT_FALSE(sound.Playing());
    EXPECT_EQ(sound.events, (Events{Played(first, kSync), Played(second, kAsync), Stopped(second, kAsync)}));
    EXPECT_EQ(manual.clock.ElapsedMs(), 0); // no time taken on the manual clock
}

TEST_F(Sound, EveryNewSoundStopsTheOneThatPlays) {
    Play(first, kAsync);
    Play(second, kAsync);
    Play(third, kSync);
    EXPECT_EQ(sound.events, (Events{Played(first, kAsync), Stopped(first, kAsync), Played(second, kAsync),
                                    Stopped(second, kAsync), Played(third, kSync)}));
}

TEST_F(Sound, AnAsynchronousSoundEndsAfterItsDurationOnTheClock) {
    Play(first, kAsync);
    manual.clock.Advance(499);
    EXPECT_TRUE(sound.Playing());
    manual.clock.Advance(1);
    EXPECT_FALSE(sound.Playing());
    PlaySound(nullptr, 0, SND_SYNC);
    EXPECT_EQ(sound.events, (Events{Played(first, kAsync)})); // nothing left to stop
}

TEST_F(Sound, NoticesACallerThatReusedTheBufferOfAPlayingSound) {
    std::string buffer = first;
    Play(buffer, kAsync);
    buffer[100] = static_cast<char>(~buffer[100]);
    PlaySound(nullptr, 0, SND_SYNC);
    ASSERT_EQ(sound.events.size(), 2u);
    EXPECT_FALSE(sound.events[1].intact);
}

TEST_F(Sound, BytesThatAreNotAWavPlayNothingAndReturnZero) {
    const std::string wav = MakeWav(100);
    std::string badFormat = wav;
    badFormat[20] = 9; // no such sample encoding
    const struct {
        const char* name;
        std::string bytes;
        unsigned flags;
    } cases[] = {
        {"garbage", "this is not a sound at all, not even close to one", kAsync},
        {"truncatedHeader", wav.substr(0, 30), kAsync},
        {"unknownEncoding", badFormat, kAsync},
        {"notAMemoryImage", wav, SND_ASYNC},
    };
    for (const auto& c : cases) {
        sound.events.clear();
        Play(first, kAsync);
        EXPECT_EQ(PlaySound(c.bytes.data(), c.bytes.size(), c.flags), 0) << c.name;
        // The sound that played was stopped all the same.
        EXPECT_EQ(sound.events, (Events{Played(first, kAsync), Stopped(first, kAsync)})) << c.name;
    }
    EXPECT_EQ(PlaySound(first.data(), 0, kSync), 0);
}

TEST_F(Sound, ASynchronousSoundTakesItsDurationOnAScaledClock) {
    kvr::ScaledClock scaled(20.0);
    kvr::InstallClock(&scaled);
    const std::int64_t before = scaled.ElapsedMs();
    Play(first, kSync); // 500 ms of sound, 25 ms of real time
    const std::int64_t taken = scaled.ElapsedMs() - before;
    kvr::InstallClock(&manual.clock);
    EXPECT_GE(taken, 500);
}

// Choosing the backend ------------------------------------------------------

TEST(SoundBackend, KvrSoundNullForcesTheNullBackend) {
    kvrtest::ScopedEnv null("KVR_SOUND", "null");
    kvrtest::ScopedEnv device("SDL_AUDIODRIVER", "dummy");
    const auto backend = kvr::MakeSoundBackend();
    EXPECT_NE(dynamic_cast<NullSound*>(backend.get()), nullptr);
}

TEST(SoundBackend, WithoutAnAudioDeviceTheNullBackendIsChosenAndThatIsSaid) {
    kvrtest::ScopedEnv any("KVR_SOUND", std::nullopt);
    kvrtest::ScopedEnv device("SDL_AUDIODRIVER", "no-such-driver");
    testing::internal::CaptureStderr();
    const auto backend = kvr::MakeSoundBackend();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(dynamic_cast<NullSound*>(backend.get()), nullptr);
    EXPECT_NE(said.find("No audio device"), std::string::npos) << said;
    EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
}

// SDL audio on its "dummy" driver, which takes samples in real time and
// needs no device.
class SdlSound : public testing::Test {
protected:
    SdlSound() {
        backend = kvr::MakeSoundBackend();
        kvr::InstallSoundBackend(backend.get());
    }
    ~SdlSound() override { kvr::InstallSoundBackend(nullptr); }

    kvrtest::ScopedEnv any{"KVR_SOUND", std::nullopt};
    kvrtest::ScopedEnv device{"SDL_AUDIODRIVER", "dummy"};
    std::unique_ptr<kvr::SoundBackend> backend;
};

TEST_F(SdlSound, PlaysConvertedSoundsToTheEndOrInTheBackgroundAndStops) {
    ASSERT_EQ(dynamic_cast<NullSound*>(backend.get()), nullptr);
    const std::string mono8Bit = MakeWav(60);
    const std::string stereo = MakeWav(60, 22050, 2);
    EXPECT_NE(Play(mono8Bit, kSync), 0);
    EXPECT_NE(Play(stereo, kAsync), 0);
    EXPECT_NE(Play(mono8Bit, kAsync), 0); // stops the stereo one
    EXPECT_NE(PlaySound(nullptr, 0, SND_SYNC), 0);
    EXPECT_EQ(Play("RIFF but nothing more", kSync), 0);
}

// Opening the device in the background ---------------------------------------

// The device opens when the test says so; what it played and stopped is
// recorded by the null backend it hands over.
class EarlySound : public testing::Test {
protected:
    EarlySound() { kvr::InstallSoundBackend(&early); }
    ~EarlySound() override {
        Open();
        kvr::InstallSoundBackend(nullptr);
    }
    void Open() {
        if (!opening) {
            opening = true;
            open.set_value();
        }
    }
    const NullSound& Opened() {
        Open();
        return dynamic_cast<const NullSound&>(early.WaitUntilOpen());
    }

    kvrtest::ScopedManualClock manual{EncodeDate(2024, 3, 1)};
    std::promise<void> open;
    bool opening = false;
    kvr::EarlySound early{[this] {
        open.get_future().wait();
        return std::make_unique<NullSound>();
    }};
    const std::string first = MakeWav(500);
    const std::string second = MakeWav(300);
};

TEST_F(EarlySound, TheNewestAsynchronousSoundWaitsForTheDeviceAndStartsOnceItIsOpen) {
    EXPECT_NE(Play(first, kAsync), 0);
    EXPECT_NE(Play(second, kAsync), 0); // takes the first one's place
    const NullSound& device = Opened();
    Play(first, kSync); // after the device was open: the waiting sound has started
    EXPECT_EQ(device.events, (Events{Played(second, kAsync), Stopped(second, kAsync), Played(first, kSync)}));
}

TEST_F(EarlySound, AStopBeforeTheDeviceIsOpenDropsTheWaitingSound) {
    Play(first, kAsync);
    PlaySound(nullptr, 0, SND_SYNC);
    const NullSound& device = Opened();
    Play(second, kSync);
    EXPECT_EQ(device.events, (Events{Played(second, kSync)}));
}

TEST_F(EarlySound, ASynchronousSoundWaitsForTheDeviceAndPlaysToItsEnd) {
    auto played = std::async(std::launch::async, [this] { return Play(first, kSync); });
    EXPECT_EQ(played.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
    const NullSound& device = Opened();
    EXPECT_NE(played.get(), 0);
    EXPECT_EQ(device.events, (Events{Played(first, kSync)}));
}

} // namespace
