/*
 * Creates one player per sound kind at Start, keeps them in a map and routes the static play and
 * stop calls to them through the live instance. A settings event mutes or unmutes the whole set.
 * Calls made before Init or after OnDestroy find no instance and do nothing.
 */
#include "core/sound/SoundsController.h"

#include "core/sound/ISoundPlayer.h"
#include "core/sound/SoundPlayersFactory.h"
#include "core/state/GlobalGameData.h"

SoundsController::SoundsController() = default;

SoundsController::~SoundsController() {
    if (instance == this) {
        instance = nullptr;
    }
}

void SoundsController::Start() {
    Init();
}

void SoundsController::Init() {
    instance = this;
    mPlayersFactory = std::make_unique<SoundPlayersFactory>();
    for (SoundTypes type : kAllSoundTypes) {
        mPlayersDict[type] = mPlayersFactory->CreatePlayer(type, GetGameObject());
    }
    GlobalGameData::OnSettingsChangedEvent.Remove(this, &SoundsController::OnSettingsChanged);
    GlobalGameData::OnSettingsChangedEvent.Add(this, &SoundsController::OnSettingsChanged);
    // The event reports only later changes, so the new players get the current setting here.
    ApplySettings();
}

void SoundsController::OnDestroy() {
    GlobalGameData::OnSettingsChangedEvent.Remove(this, &SoundsController::OnSettingsChanged);
    if (instance == this) {
        instance = nullptr;
    }
    // The map holds plain pointers to components on child objects, so this drops the references
    // and deletes no player.
    mPlayersDict.clear();
}

void SoundsController::OnSettingsChanged() {
    ApplySettings();
}

void SoundsController::ApplySettings() {
    const bool muted = !GlobalGameData::SoundsEnabled();
    for (auto& [type, player] : mPlayersDict) {
        player->Mute(muted);
    }
}

ISoundPlayer* SoundsController::GetPlayer(SoundTypes type) const {
    auto it = mPlayersDict.find(type);
    return it != mPlayersDict.end() ? it->second : nullptr;
}

void SoundsController::PlaySound(SoundTypes type) {
    if (!instance) {
        return;
    }
    if (ISoundPlayer* player = instance->GetPlayer(type)) {
        player->Stop();
        player->Play();
    }
}

void SoundsController::StopSound(SoundTypes type) {
    if (!instance) {
        return;
    }
    if (ISoundPlayer* player = instance->GetPlayer(type)) {
        player->Stop();
    }
}
