#pragma once
// Keeps the player's last taps (press and release, with viewport position and UTC time) so that the
// "exception" analytics event can carry what the player did just before. GetJsonData may be called from any
// thread (the log callback runs on the thread that logged); everything else runs on the main thread.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/Component.h"

class UserActionsRegistrator : public engine::Component {
public:
    enum class TapStates { Down = 0, Up = 1 };

    struct TapDatas {
        static constexpr uint8_t StackMaxCount = 20; // the history's capacity
        struct TapData {
            std::string TapX;     // viewport units, "{0:N2}"
            std::string TapY;     // viewport units (0 bottom, 1 top), "{0:N2}"
            std::string TapState; // "Down" or "Up"
            std::string Date;     // UTC, "dd.MM.yyyy_HH:mm:ss.ff" (milliseconds in at least two digits)
        };
        std::vector<TapData> TapsHistoryList; // oldest first
    };

    // {"TapsHistoryList":[{"TapX":..,"TapY":..,"TapState":..,"Date":..},...]}; "" without a recorder.
    static std::string GetJsonData();

    // Appends one tap now, its screen position (pixels, bottom-left origin) taken into the main camera's
    // viewport units (the whole screen without a camera). The per-frame reading calls this.
    void Record(engine::Vec2 screenPosition, TapStates state);

    static std::string FormatDate(int day, int month, int year, int hour, int minute, int second, int ms);

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    TapDatas mTapDatas;
};

const char* ToString(UserActionsRegistrator::TapStates state);
