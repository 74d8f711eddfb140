#pragma once
// State shared by the audio classes: who plays on which mixing channel, and which clips hold samples.
#include "engine/audio/AudioDevice.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class AudioClip;

struct AudioChannelSlot {
    uint64_t owner = 0;       // token of the voice that last started a sound here; 0 = nobody
    uint64_t startSerial = 0; // order of starts, to find the oldest sound
    bool looping = false;
};

struct AudioState {
    bool open = false;
    bool paused = false;
    std::string driver;
    int frequency = 0;
    int outputChannels = 0;
    int bytesPerSample = 0;
    std::array<AudioChannelSlot, AudioDevice::kMixChannels> slots{};
    uint64_t nextToken = 1;
    uint64_t nextSerial = 1;
    std::vector<AudioClip*> clips; // clips holding samples, freed by a shutdown while the mixer still exists

    static AudioState& Get();
};

} // namespace engine
