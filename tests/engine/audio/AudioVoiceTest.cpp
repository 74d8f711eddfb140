/*
 * Plays short generated tones through a headless audio device and checks what voices, clips and
 * music report about themselves. The fixture opens the device and loads a 2 s and a 50 ms clip
 * before each of its tests, then closes the device afterwards. Voices compete for a fixed number
 * of mixer channels, so several tests fill them all to see which sound gives way. Mixing runs
 * beside the test, which is why the end of a sound is awaited with DrainUntil and not expected at
 * once. The last test uses no fixture, because it needs the device to fail to open.
 */
#include "ScopedEnv.h"
#include "TestFiles.h"
#include "ToneWav.h"
#include "Waiting.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioVoice.h"
#include "engine/audio/Music.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace engine;
using namespace std::chrono_literals;
using testsupport::DrainUntil;

namespace {

class AudioVoiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(AudioDevice::Init(AudioBackend::Headless));
        m_long = AudioClip::Load(audiotest::WriteToneWav(m_dir.File("long.wav"), 2.0f).string());
        m_short = AudioClip::Load(audiotest::WriteToneWav(m_dir.File("short.wav"), 0.05f).string());
        // A failed ASSERT in SetUp keeps the test body from running, so the tests can use both
        // clips without checking them.
        ASSERT_TRUE(m_long && m_short);
    }
    // Runs before the fixture's members are destroyed, so clips still held here are released after
    // the device has closed. Voices local to a test are gone by then.
    void TearDown() override { AudioDevice::Shutdown(); }

    testsupport::TempDir m_dir;
    std::shared_ptr<AudioClip> m_long;
    std::shared_ptr<AudioClip> m_short;
};

TEST_F(AudioVoiceTest, HeadlessInitOpensTheDummyDriverOnce) {
    EXPECT_TRUE(AudioDevice::IsOpen());
    EXPECT_EQ(AudioDevice::DriverName(), "dummy");
    EXPECT_GT(AudioDevice::Frequency(), 0);
    EXPECT_GT(AudioDevice::OutputChannels(), 0);
    EXPECT_TRUE(AudioDevice::Init(AudioBackend::Headless)) << "a second init keeps the open device";
    EXPECT_TRUE(m_long->IsLoaded());
    EXPECT_NEAR(m_long->Length(), 2.0f, 0.01f);
    EXPECT_NEAR(m_short->Length(), 0.05f, 0.01f);
}

TEST_F(AudioVoiceTest, PlayStopAndRestart) {
    AudioVoice voice;
    EXPECT_FALSE(voice.IsPlaying());
    // Playing without a clip is allowed and leaves the voice silent.
    voice.Play(); // no clip yet
    EXPECT_FALSE(voice.IsPlaying());
    voice.SetClip(m_long);
    voice.Play();
    EXPECT_TRUE(voice.IsPlaying());
    voice.Play(); // restarts from the start, still one sound
    EXPECT_TRUE(voice.IsPlaying());
    voice.Stop();
    EXPECT_FALSE(voice.IsPlaying());
    // Stopping a voice that is already silent changes nothing.
    voice.Stop();
    EXPECT_FALSE(voice.IsPlaying());
    voice.Play();
    EXPECT_TRUE(voice.IsPlaying());
    voice.SetClip(m_short); // a new clip stops the old sound
    EXPECT_FALSE(voice.IsPlaying());
}

TEST_F(AudioVoiceTest, OneShotEndsAndLoopKeepsPlaying) {
    AudioVoice once;
    AudioVoice looped;
    once.SetClip(m_short);
    looped.SetClip(m_short);
    looped.SetLoop(true);
    once.Play();
    looped.Play();
    EXPECT_TRUE(once.IsPlaying());
    EXPECT_TRUE(looped.IsPlaying());
    // The end of a sound is noticed asynchronously, so the test drains until the voice reports it
    // or the wait gives up.
    ASSERT_TRUE(DrainUntil([&] { return !once.IsPlaying(); })) << "a 50 ms one-shot must end";
    std::this_thread::sleep_for(200ms); // four lengths of the clip
    EXPECT_TRUE(looped.IsPlaying());
    looped.Stop();
    EXPECT_FALSE(looped.IsPlaying());
}

TEST_F(AudioVoiceTest, VolumeAndMuteAreKeptAndClamped) {
    AudioVoice voice;
    voice.SetClip(m_long);
    struct Case {
        float set;
        float expected;
    };
    // Values outside 0 to 1 are pulled to the nearer end: -1 reads back as 0 and 2.5 as 1. Both
    // ends themselves are kept as given.
    for (const Case c :
         {Case{0.4f, 0.4f}, Case{-1.0f, 0.0f}, Case{2.5f, 1.0f}, Case{0.0f, 0.0f}, Case{1.0f, 1.0f}}) {
        voice.SetVolume(c.set);
        EXPECT_FLOAT_EQ(voice.Volume(), c.expected) << c.set;
    }
    voice.SetVolume(0.7f);
    voice.Play();
    voice.SetMute(true);
    EXPECT_TRUE(voice.IsMuted());
    EXPECT_TRUE(voice.IsPlaying()) << "a muted voice keeps playing";
    EXPECT_FLOAT_EQ(voice.Volume(), 0.7f) << "mute leaves the volume as it was";
    voice.SetMute(false);
    EXPECT_FALSE(voice.IsMuted());
    EXPECT_TRUE(voice.IsPlaying());
}

TEST_F(AudioVoiceTest, FullChannelsGiveTheOldestOneShotToANewSound) {
    std::vector<std::unique_ptr<AudioVoice>> voices;
    // One voice more than there are channels, so the last Play finds every channel taken.
    for (int i = 0; i < AudioDevice::kMixChannels + 1; ++i) {
        voices.push_back(std::make_unique<AudioVoice>());
        voices.back()->SetClip(m_long);
    }
    voices[0]->SetLoop(true); // the oldest sound loops, so the first one-shot is taken instead
    for (auto& voice : voices) {
        voice->Play();
    }
    EXPECT_TRUE(voices[0]->IsPlaying());
    // Voice 0 is older but loops, so voice 1, the oldest one-shot, loses its channel to the last
    // voice. It reports this at once, without a drain.
    EXPECT_FALSE(voices[1]->IsPlaying());
    for (size_t i = 2; i < voices.size(); ++i) {
        EXPECT_TRUE(voices[i]->IsPlaying()) << i;
    }
    // A voice that lost its channel must not act on it any more. If it still stopped by the old
    // channel number, it would silence the newest voice.
    voices[1]->Stop(); // its channel now belongs to the newest voice
    EXPECT_TRUE(voices.back()->IsPlaying());
}

TEST_F(AudioVoiceTest, LoopingSoundsAreNeverTaken) {
    std::vector<std::unique_ptr<AudioVoice>> loops;
    for (int i = 0; i < AudioDevice::kMixChannels; ++i) {
        loops.push_back(std::make_unique<AudioVoice>());
        loops.back()->SetClip(m_long);
        loops.back()->SetLoop(true);
        loops.back()->Play();
    }
    AudioVoice extra;
    extra.SetClip(m_short);
    extra.Play();
    // With every channel looping there is nothing to take, so the new sound is dropped and all the
    // loops go on.
    EXPECT_FALSE(extra.IsPlaying());
    for (const auto& voice : loops) {
        EXPECT_TRUE(voice->IsPlaying());
    }
}

TEST_F(AudioVoiceTest, DestroyedVoiceFreesItsChannel) {
    {
        AudioVoice gone;
        gone.SetClip(m_long);
        // Looping matters here: the sound would never end by itself, so just the destructor can
        // free the channel.
        gone.SetLoop(true);
        gone.Play();
        ASSERT_TRUE(gone.IsPlaying());
    }
    // Every channel is free again: as many looping sounds as channels all play.
    std::vector<std::unique_ptr<AudioVoice>> loops;
    for (int i = 0; i < AudioDevice::kMixChannels; ++i) {
        loops.push_back(std::make_unique<AudioVoice>());
        loops.back()->SetClip(m_long);
        loops.back()->SetLoop(true);
        loops.back()->Play();
        // If the destroyed voice still held its channel, the last of these would find none free,
        // since looping sounds are not taken.
        EXPECT_TRUE(loops.back()->IsPlaying()) << i;
    }
}

TEST_F(AudioVoiceTest, PauseHoldsSoundsAndResumeContinues) {
    AudioVoice voice;
    voice.SetClip(m_short);
    voice.Play();
    // Follows Play directly, so the 50 ms clip has no time to end before the pause.
    AudioDevice::Pause();
    EXPECT_TRUE(AudioDevice::IsPaused());
    std::this_thread::sleep_for(150ms); // three times the clip: it would have ended unpaused
    EXPECT_TRUE(voice.IsPlaying());
    AudioVoice later;
    later.SetClip(m_short);
    // Started during the pause, this voice must wait as well and then end after Resume, as the
    // drain below checks for both.
    later.Play(); // starts paused too
    AudioDevice::Resume();
    EXPECT_FALSE(AudioDevice::IsPaused());
    EXPECT_TRUE(DrainUntil([&] { return !voice.IsPlaying() && !later.IsPlaying(); }));
}

TEST_F(AudioVoiceTest, ShutdownSilencesLiveClipsAndVoices) {
    auto voice = std::make_unique<AudioVoice>();
    voice->SetClip(m_long);
    voice->Play();
    AudioDevice::Shutdown();
    EXPECT_FALSE(AudioDevice::IsOpen());
    EXPECT_FALSE(voice->IsPlaying());
    // Shutdown unloads the clip's sound even though the test still holds the clip, so a shared
    // pointer alone does not mean there is something to play.
    EXPECT_FALSE(m_long->IsLoaded());
    voice->Play();
    EXPECT_FALSE(voice->IsPlaying());
    // The voice goes before the clip, and both go after the device: their destructors have to cope
    // with a mixer that is already closed.
    voice.reset();
    m_long.reset(); // freeing after the device closed must be harmless
}

TEST_F(AudioVoiceTest, LoadFailuresReturnNothing) {
    EXPECT_EQ(AudioClip::Load(m_dir.File("absent.wav")), nullptr);
    const std::string junk = m_dir.File("junk.wav");
    std::ofstream(junk) << "not a sound";
    // The file exists but is no sound. With an open device that gives null, just like a missing
    // file.
    EXPECT_EQ(AudioClip::Load(junk), nullptr);
    const std::vector<uint8_t> bytes = audiotest::ToneWavBytes(0.1f);
    // The name is passed in because bytes in memory have no path to take it from.
    auto fromMemory = AudioClip::LoadFromMemory(bytes, "tone");
    ASSERT_NE(fromMemory, nullptr);
    EXPECT_TRUE(fromMemory->IsLoaded());
    EXPECT_EQ(fromMemory->Name(), "tone");
    EXPECT_NEAR(fromMemory->Length(), 0.1f, 0.01f);
}

// No device at all (an unknown driver): nothing fails, nothing plays, settings are still reported.
TEST(AudioWithoutDevice, EveryCallIsAHarmlessNoOp) {
    // Init keeps an open device and would then succeed, so any device left open is closed first.
    AudioDevice::Shutdown();
    testsupport::TempDir dir;
    const auto path = audiotest::WriteToneWav(dir.File("tone.wav"), 0.1f);
    {
        // The scope puts the variable back right after the failed Init, so later tests can open
        // their driver again.
        testsupport::ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
        EXPECT_FALSE(AudioDevice::Init(AudioBackend::System));
    }
    EXPECT_FALSE(AudioDevice::IsOpen());
    EXPECT_EQ(AudioDevice::DriverName(), "");

    auto clip = AudioClip::Load(path.string());
    ASSERT_NE(clip, nullptr) << "an existing file gives a silent clip";
    EXPECT_FALSE(clip->IsLoaded());
    // A missing file still gives null without a device, so a wrong path does not pass for a silent
    // clip.
    EXPECT_EQ(AudioClip::Load(dir.File("absent.wav")), nullptr);

    AudioVoice voice;
    voice.SetClip(clip);
    voice.SetLoop(true);
    voice.SetVolume(0.3f);
    voice.SetMute(true);
    voice.Play();
    EXPECT_FALSE(voice.IsPlaying());
    // Play had no effect, yet loop, volume and mute read back as they were set: settings do not
    // depend on a device.
    EXPECT_TRUE(voice.Loop());
    EXPECT_FLOAT_EQ(voice.Volume(), 0.3f);
    EXPECT_TRUE(voice.IsMuted());
    voice.Stop();

    Music music;
    music.Play(clip);
    EXPECT_FALSE(music.IsPlaying());
    music.FadeTo(0.0f, 1.0f);
    music.Update(0.5f);
    // The fade moves with Update and not with the mixer: 0.5 s of a 1 s fade from full volume to 0
    // leaves 0.5, although nothing is playing.
    EXPECT_NEAR(music.Volume(), 0.5f, 1e-5f);
    // Nothing is checked after these calls; it is enough that they return with no device open.
    AudioDevice::Pause();
    AudioDevice::Resume();
    AudioDevice::Shutdown();
}

} // namespace
