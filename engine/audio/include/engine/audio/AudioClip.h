#pragma once
// Decoded samples of one sound (WAV or OGG), shared by every voice that plays it. Main thread only.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

struct Mix_Chunk;

namespace engine {

class AudioClip {
public:
    // Nullptr (and an error in the log) when the file is missing or cannot be decoded. Without an open
    // device an existing file gives a silent clip (IsLoaded() false): load clips after AudioDevice::Init.
    static std::shared_ptr<AudioClip> Load(const std::string& path);
    // The same from bytes in memory (a bundle entry); name is for messages.
    static std::shared_ptr<AudioClip> LoadFromMemory(std::span<const uint8_t> bytes, std::string name);

    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& Name() const { return m_name; }
    // Has samples to play.
    bool IsLoaded() const { return m_chunk != nullptr; }
    // Seconds; 0 when not loaded.
    float Length() const { return m_length; }

private:
    friend class AudioDevice;
    friend class AudioVoice;

    explicit AudioClip(std::string name);
    static std::shared_ptr<AudioClip> FromChunk(Mix_Chunk* chunk, std::string name);
    void ReleaseSamples();

    std::string m_name;
    Mix_Chunk* m_chunk = nullptr;
    float m_length = 0.0f;
};

} // namespace engine
