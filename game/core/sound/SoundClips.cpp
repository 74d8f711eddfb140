/*
 * Resolves a path without extension to a .wav or .ogg file and hands it to the clip loader; a
 * failed lookup is logged here and gives null.
 */
#include "core/sound/SoundClips.h"

#include "engine/audio/AudioClip.h"
#include "engine/base/Log.h"
#include "engine/io/Resources.h"

namespace soundclips {

std::shared_ptr<engine::AudioClip> Load(std::string_view resourcePath) {
    const auto file = engine::Resources::ResolveFile(resourcePath, {".wav", ".ogg"});
    if (!file) {
        engine::Log::Error("[SoundClips::Load] no clip at " + std::string(resourcePath));
        return nullptr;
    }
    return engine::AudioClip::Load(*file);
}

} // namespace soundclips
