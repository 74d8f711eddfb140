/*
 * Builds a child object for a sound kind, adds the matching player component and initialises it
 * before handing it back.
 */
#include "core/sound/SoundPlayersFactory.h"

#include "core/sound/SoundPlayerProgressBar.h"
#include "core/sound/SoundPlayerWinLevel.h"
#include "engine/core/GameObject.h"

ISoundPlayer* SoundPlayersFactory::CreatePlayer(SoundTypes type, engine::GameObject* parent) {
    engine::GameObject* object = engine::GameObject::Create(SoundTypeName(type), parent);
    object->GetTransform().SetLocalPosition({0, 0, 0});
    object->GetTransform().SetLocalScale({0, 0, 0});
    SoundPlayerAbstract* player = nullptr;
    switch (type) {
    case SoundTypes::ProgressBar:
        player = object->AddComponent<SoundPlayerProgressBar>();
        break;
    case SoundTypes::WinLevel:
        player = object->AddComponent<SoundPlayerWinLevel>();
        break;
    default:
        // Only the plain player takes the kind as an argument; the two above fix theirs in their
        // constructors.
        player = object->AddComponent<SoundPlayerClip>(type);
        break;
    }
    // The call is virtual, so the progress-bar player also switches looping on here.
    player->Init();
    return player;
}
