#pragma once
// Writes small PCM WAV files for the audio tests: the samples are made here, so no sound file is needed.
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace audiotest {

inline constexpr int kToneRate = 44100;
inline constexpr int16_t kToneAmplitude = 16000;

// A 440 Hz sine, mono, 16-bit, at the device's rate (so the mixer does not resample it).
inline std::vector<uint8_t> ToneWavBytes(float seconds, int16_t amplitude = kToneAmplitude) {
    const uint32_t frames = static_cast<uint32_t>(seconds * kToneRate);
    const uint32_t dataBytes = frames * 2;
    std::vector<uint8_t> out;
    auto put32 = [&out](uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            out.push_back(static_cast<uint8_t>(v >> (8 * i)));
        }
    };
    auto put16 = [&out](uint16_t v) {
        out.push_back(static_cast<uint8_t>(v));
        out.push_back(static_cast<uint8_t>(v >> 8));
    };
    auto tag = [&out](const char* t) { out.insert(out.end(), t, t + 4); };
    tag("RIFF");
    put32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    put32(16);
    put16(1); // PCM
    put16(1); // mono
    put32(kToneRate);
    put32(kToneRate * 2);
    put16(2);
    put16(16);
    tag("data");
    put32(dataBytes);
    for (uint32_t i = 0; i < frames; ++i) {
        const double v = amplitude * std::sin(2.0 * 3.14159265358979 * 440.0 * i / kToneRate);
        put16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(v))));
    }
    return out;
}

inline std::filesystem::path WriteToneWav(const std::filesystem::path& path, float seconds,
                                          int16_t amplitude = kToneAmplitude) {
    const std::vector<uint8_t> bytes = ToneWavBytes(seconds, amplitude);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
}

} // namespace audiotest
