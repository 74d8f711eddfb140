#pragma once
// Raised by the ads manager around every full-screen ad, so the app core (the music) can fall silent during
// it without knowing the ads, which sit above it.
#include "engine/base/Event.h"

struct AdShowEvents {
    static inline engine::Event<> OnAdStartedEvent;
    static inline engine::Event<> OnAdFinishedEvent;
};
