#pragma once
// The player of a plain one-shot effect: its kind's clip, played from the start.
#include "core/sound/SoundPlayerAbstract.h"
#include "core/sound/SoundTypes.h"

class SoundPlayerClip : public SoundPlayerAbstract {
public:
    explicit SoundPlayerClip(SoundTypes type) : m_type(type) {}
    SoundTypes Type() const { return m_type; }

protected:
    std::string mClipPath() const override { return SoundClipPath(m_type); }

private:
    SoundTypes m_type;
};
