#pragma once
// The promoted games' package ids, as the saves store's start-up copy needs them (each keys a stored reward
// and store-visit flag). Cross-promotion sits above the app core, so the core asks through this interface,
// which the start-up wiring installs.
#include <functional>
#include <optional>
#include <string>
#include <vector>

class ICrossPromoPackages {
public:
    virtual ~ICrossPromoPackages() = default;
    // Calls back once the configuration is known: with the promoted games' package ids, or none when no
    // configuration could be loaded. May call back during the call; may never call back.
    using Callback = std::function<void(std::optional<std::vector<std::string>>)>;
    virtual void GetPackageIds(Callback callback) = 0;

    // Not owned; null uninstalls. Main thread only.
    static void Install(ICrossPromoPackages* packages) { s_installed = packages; }
    static ICrossPromoPackages* Current() { return s_installed; }

private:
    static inline ICrossPromoPackages* s_installed = nullptr;
};
