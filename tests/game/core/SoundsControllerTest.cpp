/*
 * Checks the effect players, the separate fx source and the music controller against a headless
 * audio device and the real clips. A test builds the controllers it needs with the fixture's
 * helpers, drives them through their static calls, steps frames of 1/60 s and reads mute, play
 * state and volume back from the voices. The effect players exist only after a step, while the
 * music plays as soon as its object is activated. Mute and volume are separate states, so a fade
 * goes on under a mute.
 */
#include <cmath>
#include <set>

#include "GameDataFixture.h"
#include "ads/AdsManager.h"
#include "core/sound/FxSoundsController.h"
#include "core/sound/MusicController.h"
#include "core/sound/SoundPlayerAbstract.h"
#include "core/sound/SoundPlayerWinLevel.h"
#include "core/sound/SoundsController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/io/Resources.h"

using namespace gamedatatest;

namespace {

class SoundsControllerTest : public GameDataTest {
protected:
    SoundsControllerTest() {
        engine::Resources::SetRoot(QM_TEST_RESOURCE_DIR); // the shipped clips
        EXPECT_TRUE(engine::AudioDevice::Init(engine::AudioBackend::Headless));
    }
    // The objects are destroyed at once and before the shutdown, so no controller outlives the
    // audio device it plays on.
    ~SoundsControllerTest() override {
        for (engine::GameObject* object : m_objects) {
            engine::Object::DestroyImmediate(object);
        }
        engine::AudioDevice::Shutdown();
    }

    SoundsController* CreateSounds() {
        m_objects.push_back(engine::GameObject::Create("Sounds"));
        auto* sounds = m_objects.back()->AddComponent<SoundsController>();
        Step(); // the players are made when the controller starts
        return sounds;
    }
    // Needs no step: activating the object wakes the controller, which starts its loop at the
    // given volume.
    MusicController* CreateMusic(float volume) {
        m_objects.push_back(engine::GameObject::Create("Music"));
        engine::GameObject* object = m_objects.back();
        object->SetActive(false); // its fields are set before it wakes, as a template does
        auto* music = object->AddComponent<MusicController>();
        music->volume = volume;
        object->SetActive(true);
        return music;
    }
    // Needs a controller that has started, because the lookup goes through the static instance.
    // The cast reaches the base class that exposes the audio source.
    static const engine::AudioVoice& Voice(SoundTypes type) {
        return dynamic_cast<SoundPlayerAbstract*>(SoundsController::instance->GetPlayer(type))->AudioSource();
    }

    // In order of creation, which the advertisement test relies on when it destroys the front
    // entry as the music object. An object destroyed by a test must also be erased here, or the
    // destructor would destroy it a second time.
    std::vector<engine::GameObject*> m_objects;
};

} // namespace

TEST_F(SoundsControllerTest, EveryKindHasItsOwnNamedPlayerWithItsShippedClip) {
    SoundsController* sounds = CreateSounds();
    ASSERT_EQ(sounds->GetGameObject()->ChildCount(), static_cast<size_t>(kSoundTypesCount));
    // Collects addresses, so it ends with one entry per kind only if no two kinds share a voice.
    std::set<const engine::AudioVoice*> voices;
    for (SoundTypes type : kAllSoundTypes) {
        SCOPED_TRACE(SoundTypeName(type));
        engine::GameObject* child = sounds->GetGameObject()->Find(SoundTypeName(type));
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(child->GetTransform().LocalScale().x, 0.0f);
        const engine::AudioVoice& voice = Voice(type);
        voices.insert(&voice);
        ASSERT_NE(voice.Clip(), nullptr);
        EXPECT_TRUE(voice.Clip()->IsLoaded());
        EXPECT_GT(voice.Clip()->Length(), 0.02f);
        EXPECT_LT(voice.Clip()->Length(), 3.0f); // short effects
        EXPECT_EQ(voice.Loop(), type == SoundTypes::ProgressBar);
    }
    EXPECT_EQ(voices.size(), static_cast<size_t>(kSoundTypesCount));
    EXPECT_STREQ(SoundClipPath(SoundTypes::WinLevel), "sounds/Win_MF");
    EXPECT_STREQ(SoundClipPath(SoundTypes::ProgressBarChestOpen), "sounds/chest_progress_bar_VW2");
}

TEST_F(SoundsControllerTest, SoundSettingMutesEveryEffectSourceInPlace) {
    m_objects.push_back(engine::GameObject::Create("Fx"));
    m_objects.back()->AddComponent<FxSoundsController>();
    CreateSounds();
    SoundsController::PlaySound(SoundTypes::ProgressBar);
    SoundsController::PlaySound(SoundTypes::ShaderFade);
    FxSoundsController::PlaySound(FxSoundsController::SoundTypes::Noise, 0.4f);
    ASSERT_TRUE(Voice(SoundTypes::ProgressBar).IsPlaying());
    ASSERT_TRUE(FxSoundsController::instance->Source().IsPlaying());

    // Off, on and off again covers both directions of the setting and ends muted, so the stop
    // below is checked on a silent voice.
    for (bool enabled : {false, true, false}) {
        SCOPED_TRACE(enabled);
        GlobalGameData::SetSoundsEnabled(enabled);
        for (SoundTypes type : kAllSoundTypes) {
            EXPECT_EQ(Voice(type).IsMuted(), !enabled) << SoundTypeName(type);
        }
        EXPECT_EQ(FxSoundsController::instance->Source().IsMuted(), !enabled);
        // The looped sound runs on silently, in step, and is heard again where it is.
        EXPECT_TRUE(Voice(SoundTypes::ProgressBar).IsPlaying());
        EXPECT_TRUE(FxSoundsController::instance->Source().IsPlaying());
    }
    SoundsController::StopSound(SoundTypes::ProgressBar);
    EXPECT_FALSE(Voice(SoundTypes::ProgressBar).IsPlaying());
}

// Nothing changes the setting once the players exist, so they have to read it when they start and
// cannot rely on a change notice.
TEST_F(SoundsControllerTest, SettingOffBeforeTheStartMutesFromTheFirstSound) {
    GlobalGameData::SetSoundsEnabled(false);
    CreateSounds();
    for (SoundTypes type : kAllSoundTypes) {
        EXPECT_TRUE(Voice(type).IsMuted()) << SoundTypeName(type);
    }
}

// ShaderFade is played again after SecretLevelBar has begun. A player that stopped all kinds
// before each play would fail the last check.
TEST_F(SoundsControllerTest, PlayingAKindAgainKeepsTheOthersPlaying) {
    CreateSounds();
    SoundsController::PlaySound(SoundTypes::ShaderFade);
    SoundsController::PlaySound(SoundTypes::SecretLevelBar);
    SoundsController::PlaySound(SoundTypes::ShaderFade);
    EXPECT_TRUE(Voice(SoundTypes::ShaderFade).IsPlaying());
    EXPECT_TRUE(Voice(SoundTypes::SecretLevelBar).IsPlaying());
}

// The first calls only have to return with no instance to act on. The second half adds the
// component but steps no frame, so its start has not run and the instance is still null.
TEST_F(SoundsControllerTest, StaticOperationsWithoutAStartedControllerDoNothing) {
    SoundsController::PlaySound(SoundTypes::ClickUI);
    SoundsController::StopSound(SoundTypes::ClickUI);
    MusicController::FadeVol(0.3f, 0.05f);
    MusicController::UnFadeVol(3.0f);
    FxSoundsController::PlaySound(FxSoundsController::SoundTypes::Noise, 1.0f);
    FxSoundsController::StopSound();
    m_objects.push_back(engine::GameObject::Create("NotStarted"));
    m_objects.back()->AddComponent<SoundsController>();
    SoundsController::PlaySound(SoundTypes::ClickUI); // started only at the next frame
    EXPECT_EQ(SoundsController::instance, nullptr);
}

TEST_F(SoundsControllerTest, WinSoundDucksTheMusicFrameByFrame) {
    MusicController* music = CreateMusic(0.8f);
    CreateSounds();
    ASSERT_TRUE(music->MusicSource().IsPlaying());
    ASSERT_FLOAT_EQ(music->defVol(), 0.8f);
    SoundsController::PlaySound(SoundTypes::WinLevel);
    EXPECT_TRUE(Voice(SoundTypes::WinLevel).IsPlaying());
    std::vector<float> volume;
    // 420 frames are 7 s: about 180 until the hold ends, 180 for the restore and some 60 left over
    // to show that the volume then stays put.
    for (int i = 0; i < 420; ++i) {
        Step();
        volume.push_back(music->MusicSource().Volume());
    }
    // Down to 0.05 in 0.3 s: 18 frames of 1/60 s, linear, from the frame after the win.
    const float duck = SoundPlayerWinLevel::kDuckedVolume;
    // volume[0] is taken after one step and still reads 0.8, because a fade's first frame shows
    // its start value. With the duck at 0.05, k = 9 gives 0.8 - 0.75 * 9 / 18 = 0.425 and k = 18
    // gives 0.05.
    for (int k = 0; k <= 18; ++k) {
        EXPECT_NEAR(volume[k], 0.8f - (0.8f - duck) * k / 18.0f, 1e-4f) << "frame " << k;
    }
    // Held while the 3 s wait runs (counted from the win), then back to 0.8 in 3 s, linear.
    int restoreStart = -1;
    for (int i = 19; i < static_cast<int>(volume.size()); ++i) {
        if (volume[i] > duck + 1e-5f) {
            // The last frame still at the ducked volume counts as frame 0 of the restore, hence
            // one before the first rise.
            restoreStart = i - 1;
            break;
        }
        EXPECT_NEAR(volume[i], duck, 1e-5f) << "frame " << i;
    }
    // 3 s are 180 frames, and the wait may end one frame to either side of that mark. A value
    // still at -1 means the volume did not rise, and the assert stops the test before it is used
    // as an index.
    ASSERT_TRUE(restoreStart == 179 || restoreStart == 180) << restoreStart;
    // From a start of 180, j = 90 is sample 270 with 0.05 + 0.75 * 90 / 180 = 0.425, and j = 180
    // is sample 360, inside the 420 taken.
    for (int j = 0; j <= 180; ++j) {
        EXPECT_NEAR(volume[restoreStart + j], duck + (0.8f - duck) * j / 180.0f, 1e-4f)
            << "restore frame " << j;
    }
    for (size_t i = restoreStart + 181; i < volume.size(); ++i) {
        EXPECT_FLOAT_EQ(volume[i], 0.8f);
    }
}

TEST_F(SoundsControllerTest, TheDuckRunsWhileSoundsAreOff) {
    GlobalGameData::SetSoundsEnabled(false);
    MusicController* music = CreateMusic(0.8f);
    CreateSounds();
    SoundsController::PlaySound(SoundTypes::WinLevel);
    EXPECT_TRUE(Voice(SoundTypes::WinLevel).IsMuted());
    EXPECT_TRUE(Voice(SoundTypes::WinLevel).IsPlaying());
    // 19 steps reach k = 18 of the test above, the first frame at the full duck.
    Step(19);
    EXPECT_NEAR(music->MusicSource().Volume(), SoundPlayerWinLevel::kDuckedVolume, 1e-5f);
}

TEST_F(SoundsControllerTest, WithoutAMusicControllerTheWinSoundStillPlays) {
    CreateSounds();
    SoundsController::PlaySound(SoundTypes::WinLevel);
    EXPECT_TRUE(Voice(SoundTypes::WinLevel).IsPlaying());
    // 200 frames outlast the 180 of the hold, so the restore falls due within them.
    Step(200); // the hold ends without a controller to restore
    EXPECT_EQ(MusicController::instance, nullptr);
}

TEST_F(SoundsControllerTest, RestoreDuringAFadeGoesOnFromTheVolumeReached) {
    MusicController* music = CreateMusic(1.0f);
    MusicController::FadeVol(1.0f, 0.0f);
    // The first step shows the start value, so 31 steps make 30 of the fade's 60 frames: 1 - 30 /
    // 60 = 0.5.
    Step(31); // half way
    const float reached = music->MusicSource().Volume();
    EXPECT_NEAR(reached, 0.5f, 1e-4f);
    MusicController::UnFadeVol(1.0f);
    // The restore's first frame keeps the volume reached; one that began at the fade's target
    // would drop to 0 here.
    Step(1);
    EXPECT_NEAR(music->MusicSource().Volume(), reached, 1e-4f);
    Step(30);
    EXPECT_NEAR(music->MusicSource().Volume(), reached + (1.0f - reached) * 0.5f, 1e-4f);
    // 70 steps in all pass the 60 frames of the restore, so the volume has to stop at 1 and not
    // run beyond it.
    Step(40);
    EXPECT_FLOAT_EQ(music->MusicSource().Volume(), 1.0f);
}

TEST_F(SoundsControllerTest, MusicIsMutedBySettingAndAdvertisementWithoutTouchingTheFade) {
    using quillmoor::ads::AdsManager;
    MusicController* music = CreateMusic(1.0f);
    EXPECT_FALSE(music->MusicSource().IsMuted());
    MusicController::FadeVol(1.0f, 0.0f);
    // 11 steps are 10 of the 60 fade frames, about 0.833. The 10 steps below bring it to about
    // 0.667 if the mute leaves the fade alone.
    Step(11);
    GlobalGameData::SetMusicEnabled(false);
    EXPECT_TRUE(music->MusicSource().IsMuted());
    const float before = music->MusicSource().Volume();
    Step(10);
    EXPECT_LT(music->MusicSource().Volume(), before); // the fade runs on while muted
    GlobalGameData::SetMusicEnabled(true);
    EXPECT_FALSE(music->MusicSource().IsMuted());

    AdsManager::OnAdStartedEvent.Raise();
    EXPECT_TRUE(music->MusicSource().IsMuted());
    AdsManager::OnAdFinishedEvent.Raise();
    EXPECT_FALSE(music->MusicSource().IsMuted());

    // Both reasons for a mute overlap here: the end of the advertisement may lift only its own,
    // not the one from the setting.
    GlobalGameData::SetMusicEnabled(false);
    AdsManager::OnAdStartedEvent.Raise();
    AdsManager::OnAdFinishedEvent.Raise();
    EXPECT_TRUE(music->MusicSource().IsMuted()); // the setting is still off

    engine::Object::DestroyImmediate(m_objects.front());
    m_objects.erase(m_objects.begin());
    EXPECT_EQ(MusicController::instance, nullptr);
    AdsManager::OnAdStartedEvent.Raise(); // no handler of the destroyed controller is left
    GlobalGameData::SetMusicEnabled(true);
}

// No frame is stepped after the creation, so clip, play state and volume have to be in place when
// the object wakes.
TEST_F(SoundsControllerTest, MusicLoopIsShippedAndStartsOnAwake) {
    MusicController* music = CreateMusic(0.6f);
    ASSERT_NE(music->MusicSource().Clip(), nullptr);
    EXPECT_NEAR(music->MusicSource().Clip()->Length(), 32.0f, 0.05f);
    EXPECT_TRUE(music->MusicSource().IsPlaying());
    EXPECT_FLOAT_EQ(music->MusicSource().Volume(), 0.6f);
}
