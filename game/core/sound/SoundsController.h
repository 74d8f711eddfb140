#pragma once
// Plays the game's sound effects by kind. Each kind has its own player (source and clip), so different
// effects overlap while the same one restarts when asked again; every player is muted while the sound setting
// is off. The 22 players are made when the controller starts. Main thread only.
#include <map>
#include <memory>

#include "core/sound/SoundTypes.h"
#include "engine/core/Component.h"

class ISoundPlayer;
class ISoundPlayerFactory;

class SoundsController : public engine::Component {
public:
    SoundsController();
    ~SoundsController() override;

    // Without a started controller both do nothing.
    static void PlaySound(SoundTypes type);
    static void StopSound(SoundTypes type);

    static inline SoundsController* instance = nullptr;

    ISoundPlayer* GetPlayer(SoundTypes type) const;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Init();
    void OnSettingsChanged();
    void ApplySettings();

    std::unique_ptr<ISoundPlayerFactory> mPlayersFactory;
    std::map<SoundTypes, ISoundPlayer*> mPlayersDict; // the players are components of child objects
};
