#pragma once
// The social network's SDK as the game meets it: initialisation with a completion and a visibility handler,
// the app-activation event, app events with an optional value to sum and a purchase event.
//
// Stand-in: every call is one JSON line in <data>/analytics/social.jsonl, written by a background writer.
// Initialisation completes on a later drain of the main thread's queue; whether it succeeds is scripted
// under "social" in <data>/standins.json ({"initSucceeds": false}), by default it does. The visibility
// handler is kept but never called: this desktop has no SDK screens that hide the game. Events logged before
// a successful initialisation are refused with a log line. Main thread only.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/SdkParams.h"

namespace platform {

class SocialSdk {
public:
    static constexpr const char* kService = "social";

    static bool IsInitialized();
    // `onInitComplete` runs once on the main thread; IsInitialized then tells the result. A call while
    // initialised completes at once.
    static void Init(std::function<void()> onInitComplete, std::function<void(bool isGameShown)> onHideGame);
    static void ActivateApp();
    static void LogAppEvent(std::string_view name, std::optional<float> valueToSum,
                            const SdkParams& parameters);
    static void LogPurchase(float amount, std::string_view currency, const SdkParams& parameters);

    static std::string RecordPath();
    static void ResetForTests();
};

} // namespace platform
