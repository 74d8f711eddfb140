#pragma once
#include "core/sound/SoundTypes.h"

class ISoundPlayer;

namespace engine {
class GameObject;
}

class ISoundPlayerFactory {
public:
    virtual ~ISoundPlayerFactory() = default;
    // Creates the kind's player on a new child of `parent`, initialised.
    virtual ISoundPlayer* CreatePlayer(SoundTypes type, engine::GameObject* parent) = 0;
};
