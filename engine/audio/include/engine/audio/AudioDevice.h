#pragma once
// The audio output (SDL2_mixer). Opening it never fails the program: without a device every audio call is
// a no-op that still reports the settings it was given, and nothing ever reports playing. Main thread only.
#include <cstdint>
#include <string>

namespace engine {

enum class AudioBackend : uint8_t {
    System,   // SDL's choice, or SDL_AUDIODRIVER
    Headless, // SDL's dummy driver unless SDL_AUDIODRIVER names another (tests use "disk" to capture)
};

class AudioDevice {
public:
    static constexpr int kFrequency = 44100;
    static constexpr int kOutputChannels = 2;
    static constexpr int kBufferFrames = 1024; // per mixing pass: about 23 ms of latency
    // Sounds that can play at once; one more steals the oldest one-shot.
    static constexpr int kMixChannels = 32;

    // True when a device is open (also when it already was).
    static bool Init(AudioBackend backend = AudioBackend::System);
    // Stops every sound and frees every clip's samples; clips and voices stay valid but silent.
    static void Shutdown();
    static bool IsOpen();
    // SDL's name of the open driver ("dummy", "disk", "pulseaudio"...), or "" when closed.
    static std::string DriverName();
    // Output format of the open device (kFrequency and kOutputChannels unless the device differs).
    static int Frequency();
    static int OutputChannels();

    // Holds every sound where it is (application in the background). Playing sounds still count as playing.
    static void Pause();
    static void Resume();
    static bool IsPaused();
};

} // namespace engine
