#pragma once
// One sound effect's player: its own source and clip.
class ISoundPlayer {
public:
    virtual ~ISoundPlayer() = default;
    virtual void Init() = 0;
    // From the start, also when it is playing already.
    virtual void Play() = 0;
    virtual void Stop() = 0;
    // A muted player keeps playing silently.
    virtual void Mute(bool muted) = 0;
};
