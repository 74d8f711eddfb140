/*
 * Decodes whole sounds into mixer chunks and ties each chunk's life to its clip. Both loaders pass
 * through Decode and FromChunk, and FromChunk lists the clip in AudioState so that a device
 * shutdown can free its samples. With the device closed the loaders return a clip that has a name
 * but no samples.
 */
#include "engine/audio/AudioClip.h"

#include "AudioState.h"
#include "engine/base/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <filesystem>

namespace engine {
namespace {

// Closes the stream itself: the mixer leaks it when it rejects a file as not a sound.
Mix_Chunk* Decode(SDL_RWops* stream) {
    if (!stream) {
        return nullptr;
    }
    // The 0 leaves the stream open after decoding, so the close below is the only one, on success
    // and failure alike.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(stream, 0);
    SDL_RWclose(stream);
    return chunk;
}

} // namespace

AudioClip::AudioClip(std::string name) : m_name(std::move(name)) {}

AudioClip::~AudioClip() {
    ReleaseSamples();
}

// A null chunk gives a silent clip of length 0 that is never put on the shared list.
std::shared_ptr<AudioClip> AudioClip::FromChunk(Mix_Chunk* chunk, std::string name) {
    std::shared_ptr<AudioClip> clip(new AudioClip(std::move(name)));
    if (!chunk) {
        return clip;
    }
    AudioState& state = AudioState::Get();
    clip->m_chunk = chunk;
    const int frameBytes = state.bytesPerSample * state.outputChannels;
    if (frameBytes > 0 && state.frequency > 0) {
        // The mixer has converted the samples to the device format, so the device's frame size
        // applies. At 16-bit stereo and 44100 Hz, 176400 bytes are 44100 frames, or 1 second.
        clip->m_length = static_cast<float>(chunk->alen / static_cast<Uint32>(frameBytes)) /
                         static_cast<float>(state.frequency);
    }
    // A raw pointer that does not keep the clip alive; ReleaseSamples removes it before the clip
    // goes.
    state.clips.push_back(clip.get());
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        Log::Error("[AudioClip::Load] file not found: " + path);
        return nullptr;
    }
    if (!AudioState::Get().open) {
        return FromChunk(nullptr, path);
    }
    Mix_Chunk* chunk = Decode(SDL_RWFromFile(path.c_str(), "rb"));
    if (!chunk) {
        Log::Error("[AudioClip::Load] cannot decode " + path + ": " + Mix_GetError());
        return nullptr;
    }
    return FromChunk(chunk, path);
}

std::shared_ptr<AudioClip> AudioClip::LoadFromMemory(std::span<const uint8_t> bytes, std::string name) {
    if (!AudioState::Get().open) {
        return FromChunk(nullptr, std::move(name));
    }
    // Decoding finishes within this call, so the caller's bytes need not outlive it.
    Mix_Chunk* chunk = Decode(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())));
    if (!chunk) {
        Log::Error("[AudioClip::LoadFromMemory] cannot decode " + name + ": " + Mix_GetError());
        return nullptr;
    }
    return FromChunk(chunk, std::move(name));
}

// Safe to repeat: after a shutdown has released the samples, the destructor finds no chunk and
// does nothing.
void AudioClip::ReleaseSamples() {
    if (!m_chunk) {
        return;
    }
    AudioState& state = AudioState::Get();
    // The mixer halts every channel still playing these samples before it frees them.
    Mix_FreeChunk(m_chunk);
    m_chunk = nullptr;
    m_length = 0.0f;
    state.clips.erase(std::remove(state.clips.begin(), state.clips.end(), this), state.clips.end());
}

} // namespace engine
