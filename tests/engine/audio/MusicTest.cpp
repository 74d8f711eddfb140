/*
 * Checks looping playback and volume fades on the headless audio backend. The fixture starts the
 * device and loads a short generated tone, and each test plays that clip through its own Music.
 * Fades are driven by the seconds handed to Update, so those tests step them by hand, while the
 * looping test waits in real time.
 */
#include "TestFiles.h"
#include "ToneWav.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/Music.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class MusicTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(AudioDevice::Init(AudioBackend::Headless));
        // 0.05 s at 44100 Hz is 2205 frames, short enough for the looping test to outlast it
        // several times.
        m_clip = AudioClip::Load(audiotest::WriteToneWav(m_dir.File("theme.wav"), 0.05f).string());
        ASSERT_NE(m_clip, nullptr);
    }
    // Runs after the test body's Music is destroyed but before m_clip and m_dir are.
    void TearDown() override { AudioDevice::Shutdown(); }

    testsupport::TempDir m_dir;
    std::shared_ptr<AudioClip> m_clip;
};

TEST_F(MusicTest, LoopsUntilStopped) {
    Music music;
    music.Play(m_clip);
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_EQ(music.Clip(), m_clip);
    std::this_thread::sleep_for(std::chrono::milliseconds(200)); // four lengths of the clip
    EXPECT_TRUE(music.IsPlaying());
    music.Stop();
    EXPECT_FALSE(music.IsPlaying());
}

TEST_F(MusicTest, FadeIsSteppedByUpdate) {
    Music music;
    music.SetVolume(1.0f);
    music.Play(m_clip);
    // 1.0 down to 0.2 over 1 s loses 0.2 in each step of 0.25 s.
    music.FadeTo(0.2f, 1.0f);
    const float expected[] = {0.8f, 0.6f, 0.4f, 0.2f};
    for (int step = 0; step < 4; ++step) {
        EXPECT_TRUE(music.IsFading()) << step;
        music.Update(0.25f);
        EXPECT_NEAR(music.Volume(), expected[step], 1e-5f) << "after step " << step;
    }
    EXPECT_FALSE(music.IsFading());
    music.Update(0.25f);
    EXPECT_NEAR(music.Volume(), 0.2f, 1e-5f) << "no drift after the end";
    EXPECT_TRUE(music.IsPlaying());
}

TEST_F(MusicTest, FadeEndsAsAsked) {
    struct Case {
        FadeEnd end;
        float seconds;
        bool playingAfter;
    };
    for (const Case c : {Case{FadeEnd::Stop, 0.5f, false}, Case{FadeEnd::Keep, 0.5f, true},
                         Case{FadeEnd::Stop, 0.0f, false}, Case{FadeEnd::Keep, -1.0f, true}}) {
        SCOPED_TRACE(c.seconds);
        Music music;
        music.Play(m_clip);
        music.FadeTo(0.0f, c.seconds, c.end);
        // 0.5 s takes about 30 frames; the cap of 40 ends the loop if a fade never finishes.
        for (int frame = 0; frame < 40 && music.IsFading(); ++frame) {
            EXPECT_TRUE(music.IsPlaying()) << "still playing while fading";
            music.Update(1.0f / 60.0f);
        }
        EXPECT_FALSE(music.IsFading());
        EXPECT_FLOAT_EQ(music.Volume(), 0.0f);
        EXPECT_EQ(music.IsPlaying(), c.playingAfter);
    }
}

TEST_F(MusicTest, VolumeStopAndPlayEndAFade) {
    Music music;
    music.Play(m_clip);
    music.FadeTo(0.0f, 1.0f);
    music.Update(0.5f);
    music.SetVolume(0.9f);
    EXPECT_FALSE(music.IsFading());
    // Had the fade survived SetVolume, this second half would have brought the volume to 0.
    music.Update(0.5f);
    EXPECT_FLOAT_EQ(music.Volume(), 0.9f);

    music.FadeTo(0.0f, 1.0f, FadeEnd::Stop);
    music.Play(m_clip); // a restart keeps the volume reached so far and drops the fade
    EXPECT_FALSE(music.IsFading());
    // 2 s is past the end of the dropped fade, whose FadeEnd::Stop would have stopped the music.
    music.Update(2.0f);
    EXPECT_TRUE(music.IsPlaying());

    music.FadeTo(1.0f, 1.0f);
    music.Stop();
    EXPECT_FALSE(music.IsFading());
}

TEST_F(MusicTest, FadeInFromSilence) {
    Music music;
    music.SetVolume(0.0f);
    music.Play(m_clip);
    music.FadeTo(1.0f, 0.5f);
    float last = music.Volume();
    // 30 frames of 1/60 s add up to the whole 0.5 s, so the fade must be over after the last one.
    for (int frame = 0; frame < 30; ++frame) {
        music.Update(1.0f / 60.0f);
        EXPECT_GE(music.Volume(), last);
        last = music.Volume();
    }
    EXPECT_FLOAT_EQ(music.Volume(), 1.0f);
    EXPECT_FALSE(music.IsFading());
}

} // namespace
