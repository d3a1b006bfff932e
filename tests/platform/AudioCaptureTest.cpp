// The microphone through SDL's capture, fed by SDL's disk audio driver from
// a file of raw samples, so no microphone is needed.
#include "platform/AudioCapture.h"

#include "TestSupport.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

using kvrtest::ScopedEnv;

namespace {

// 16-bit little-endian mono samples: a ramp, so every sample is told apart.
std::string RawRamp(int count) {
    std::string raw;
    for (int i = 0; i < count; ++i) {
        const auto sample = static_cast<std::uint16_t>((i * 7) % 20000);
        raw.push_back(static_cast<char>(sample & 0xFF));
        raw.push_back(static_cast<char>(sample >> 8));
    }
    return raw;
}

} // namespace

TEST(AudioCaptureTest, GathersTheSamplesTheDeviceDelivers) {
    const kvrtest::TempDir dir;
    constexpr int kSamples = 8192;
    kvrtest::WriteBytes(dir / "mic.raw", RawRamp(kSamples));
    const ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    const ScopedEnv input("SDL_DISKAUDIOFILEIN", (dir / "mic.raw").string());
    const ScopedEnv output("SDL_DISKAUDIOFILE", (dir / "out.raw").string());
    const ScopedEnv delay("SDL_DISKAUDIODELAY", "1");

    kvr::AudioCapture capture;
    std::string error;
    ASSERT_TRUE(capture.Start(error)) << error;
    EXPECT_TRUE(capture.Running());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (capture.SampleCount() < kSamples && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_GT(capture.TakeLevel(), 0.5F);
    const std::vector<short> samples = capture.Stop();
    EXPECT_FALSE(capture.Running());
    ASSERT_GE(samples.size(), static_cast<std::size_t>(kSamples));
    for (int i = 0; i < kSamples; i += 997) {
        EXPECT_EQ(samples[static_cast<std::size_t>(i)], (i * 7) % 20000) << i;
    }
}

TEST(AudioCaptureTest, NoDeviceSaysWhy) {
    const ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    kvr::AudioCapture capture;
    std::string error;
    EXPECT_FALSE(capture.Start(error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(capture.Running());
    EXPECT_TRUE(capture.Stop().empty());
}
