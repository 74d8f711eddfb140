// SDL's "disk" driver writes the mixed output to a file, so what the mixer produced can be checked.
#include "ScopedEnv.h"
#include "TestFiles.h"
#include "ToneWav.h"
#include "Waiting.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioVoice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

using namespace engine;
using testsupport::ScopedEnv;

namespace {

// Milliseconds the disk driver waits per buffer: a fraction of real time keeps the test short.
constexpr const char* kDiskDelayMs = "2";

// What was found in the output file: samples counts the values of all channels together, and peak
// is the largest distance from zero.
struct Capture {
    size_t samples = 0;
    int peak = 0;
};

// Plays a 0.2 s tone through the real mixer and measures the raw file it leaves. The variables are
// set before Init because SDL reads them when it opens the driver, and they are put back on
// return.
Capture PlayToDisk(const std::filesystem::path& dir, const std::string& name, float volume, bool muted) {
    const auto output = dir / (name + ".raw");
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    ScopedEnv file("SDL_DISKAUDIOFILE", output.string());
    ScopedEnv delay("SDL_DISKAUDIODELAY", kDiskDelayMs);
    // Init keeps a device that is already open, so it must be closed first for the disk driver to
    // be chosen.
    AudioDevice::Shutdown();
    EXPECT_TRUE(AudioDevice::Init(AudioBackend::Headless));
    EXPECT_EQ(AudioDevice::DriverName(), "disk");
    {
        auto clip = AudioClip::Load(audiotest::WriteToneWav(dir / (name + ".wav"), 0.2f).string());
        AudioVoice voice;
        voice.SetClip(clip);
        voice.SetVolume(volume);
        voice.SetMute(muted);
        voice.Play();
        EXPECT_TRUE(voice.IsPlaying());
        EXPECT_TRUE(testsupport::DrainUntil([&] { return !voice.IsPlaying(); }));
    }
    AudioDevice::Shutdown(); // closes the output file

    std::ifstream in(output, std::ios::binary);
    // The extra parentheses keep this from being read as a function declaration.
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Capture capture;
    capture.samples = bytes.size() / 2; // 16-bit little-endian, the mixer's default format
    // The bound i + 1 skips an odd last byte instead of reading past the end.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        // Going through uint8_t stops a negative char from filling the upper bits. Bytes 00 80
        // give 0x8000, which becomes -32768; its absolute value of 32768 fits in an int.
        const auto sample =
            static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) | static_cast<uint8_t>(bytes[i + 1]) << 8);
        capture.peak = std::max(capture.peak, std::abs(static_cast<int>(sample)));
    }
    return capture;
}

TEST(AudioDiskOutput, VolumeScalesTheMixAndMuteSilencesIt) {
    testsupport::TempDir dir;
    struct Case {
        const char* name;
        float volume;
        bool muted;
        float lowest; // peak relative to the clip's amplitude
        float highest;
    };
    const Case cases[] = {
        {"full", 1.0f, false, 0.95f, 1.05f},
        {"quarter", 0.25f, false, 0.2f, 0.3f},
        {"muted", 1.0f, true, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Capture capture = PlayToDisk(dir.Path(), c.name, c.volume, c.muted);
        // Also holds for the muted case: silence must still be written as samples, so a peak of 0
        // cannot come from an empty file.
        EXPECT_GT(capture.samples, static_cast<size_t>(0.2f * audiotest::kToneRate)) << "the clip was mixed";
        const float relative = static_cast<float>(capture.peak) / audiotest::kToneAmplitude;
        EXPECT_GE(relative, c.lowest);
        EXPECT_LE(relative, c.highest);
    }
}

} // namespace
