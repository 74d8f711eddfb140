#pragma once
#include "core/sound/ISoundPlayerFactory.h"

class SoundPlayersFactory final : public ISoundPlayerFactory {
public:
    // A child object named after the kind ("ItemDrag") at the parent's origin with zero scale, carrying the
    // kind's player, initialised.
    ISoundPlayer* CreatePlayer(SoundTypes type, engine::GameObject* parent) override;
};
