#pragma once
// Keeps a flow's preloader from outliving the flow. Made when the flow shows the shared preloader, it hides
// that preloader when it goes out of scope unless the flow released it (having hidden it, or handed it on):
// an awaited handler or step routine that ends by an exception or a cancellation destroys its frame, and
// with it this guard. A preloader that was hidden and replaced meanwhile is left alone.
//
//     IPreloaderScreen* preloader = ui->GetPreloaderScreen();
//     preloader->ShowProgress(0, -1);
//     ScopedPreloader guard(preloader);
//     co_await Download(token); // may throw or be cancelled
//     guard.Release();
//     preloader->Hide(nullptr);
#include <utility>

#include "ui/contracts/IUIManager.h"

class ScopedPreloader {
public:
    ScopedPreloader() = default;
    explicit ScopedPreloader(IPreloaderScreen* shown) : m_shown(shown) {}
    ScopedPreloader(ScopedPreloader&& o) noexcept : m_shown(std::exchange(o.m_shown, nullptr)) {}
    ScopedPreloader& operator=(ScopedPreloader&& o) noexcept {
        if (this != &o) {
            HideNow();
            m_shown = std::exchange(o.m_shown, nullptr);
        }
        return *this;
    }
    ScopedPreloader(const ScopedPreloader&) = delete;
    ScopedPreloader& operator=(const ScopedPreloader&) = delete;
    ~ScopedPreloader() { HideNow(); }

    // The flow takes care of the preloader itself from now on.
    void Release() { m_shown = nullptr; }
    bool Holds() const { return m_shown != nullptr; }

    // Hides the preloader now (if it is still the live one) and lets go of it.
    void HideNow() {
        if (IPreloaderScreen* shown = std::exchange(m_shown, nullptr)) {
            if (IUIManager* ui = IUIManager::Current()) {
                ui->HidePreloaderIfCurrent(shown, nullptr);
            }
        }
    }

private:
    IPreloaderScreen* m_shown = nullptr;
};
