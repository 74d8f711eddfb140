#pragma once
// The progress-bar sound loops until it is stopped.
#include "core/sound/SoundPlayerClip.h"

class SoundPlayerProgressBar : public SoundPlayerClip {
public:
    SoundPlayerProgressBar() : SoundPlayerClip(SoundTypes::ProgressBar) {}
    void Init() override {
        SoundPlayerClip::Init();
        SetLooped();
    }
};
