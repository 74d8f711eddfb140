#pragma once
// Keeps a flow's preloader from outliving the flow. Made when the flow shows the shared preloader, it hides
// that preloader when it goes out of scope unless the flow released it (having hidden it, or handed it on):
// an awaited handler or step routine that ends by an exception or a cancellation destroys its frame, and
// with it this guard. A preloader that was hidden and replaced meanwhile is left alone (the guard keeps the
// preloader's instance id, never its address, which a later preloader may reuse).
//
//     IPreloaderScreen* preloader = ui->GetPreloaderScreen();
//     preloader->ShowProgress(0, -1);
//     ScopedPreloader guard(preloader);
//     co_await Download(token); // may throw or be cancelled
//     guard.Release();
//     preloader->Hide(nullptr);
#include <cstdint>
#include <utility>

#include "ui/contracts/IUIManager.h"

class ScopedPreloader {
public:
    ScopedPreloader() = default;
    explicit ScopedPreloader(IPreloaderScreen* shown) : m_id(shown ? shown->InstanceId() : 0) {}
    ScopedPreloader(ScopedPreloader&& o) noexcept : m_id(std::exchange(o.m_id, 0)) {}
    ScopedPreloader& operator=(ScopedPreloader&& o) noexcept {
        if (this != &o) {
            HideNow();
            m_id = std::exchange(o.m_id, 0);
        }
        return *this;
    }
    ScopedPreloader(const ScopedPreloader&) = delete;
    ScopedPreloader& operator=(const ScopedPreloader&) = delete;
    ~ScopedPreloader() { HideNow(); }

    // The flow takes care of the preloader itself from now on.
    void Release() { m_id = 0; }
    bool Holds() const { return m_id != 0; }

    // Hides the preloader now (if it is still the live one) and lets go of it.
    void HideNow() {
        if (const uint64_t id = std::exchange(m_id, 0)) {
            if (IUIManager* ui = IUIManager::Current()) {
                ui->HidePreloaderIfCurrent(id, nullptr);
            }
        }
    }

private:
    uint64_t m_id = 0;
};
