#pragma once
// Loading audio clips by resource path ("sounds/take" -> resources/sounds/take.wav or .ogg).
#include <memory>
#include <string_view>

namespace engine {
class AudioClip;
}

namespace soundclips {

// Null (logged) when no such clip exists or it cannot be decoded. Without an open audio device the clip is
// silent but present.
std::shared_ptr<engine::AudioClip> Load(std::string_view resourcePath);

} // namespace soundclips
