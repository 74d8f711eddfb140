/*
 * Records touch presses and releases as ready-made text and hands them out as JSON. Update feeds
 * Record on the main thread, and Record formats a tap and appends it to the capped list.
 * GetJsonData reaches the recorder through sInstance, which Awake sets and OnDestroy clears, with
 * s_mutex held around each access to the pointer and the list.
 */
#include "core/input/UserActionsRegistrator.h"

#include <mutex>

#include <nlohmann/json.hpp>

#include "core/loca/CultureFormats.h"
#include "engine/base/Clock.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace {
// Guards the live recorder and its history: the log callback reads them from other threads.
std::mutex s_mutex;
// Null while no recorder is awake; a later Awake replaces the earlier one.
UserActionsRegistrator* sInstance = nullptr;

// Without a camera, 540 on a 1080 wide screen gives 0.5; a zero size gives 0 instead of a division
// by zero.
engine::Vec2 ScreenToViewport(engine::Vec2 screen) {
    if (engine::Camera* camera = engine::Camera::Main()) {
        return camera->ScreenToViewportPoint({screen.x, screen.y, 0}).XY();
    }
    engine::Vec2 size = engine::Input::ScreenSize();
    return {size.x > 0 ? screen.x / size.x : 0.0f, size.y > 0 ? screen.y / size.y : 0.0f};
}

std::string TwoDigits(int value) {
    std::string s = std::to_string(value);
    return value >= 0 && value < 10 ? "0" + s : s;
}

// "{0:N2}": two decimals, with the device culture's separators ("0,50" in Germany).
std::string N2(float value) {
    // Number may load the language table, which is main thread work, so taps are formatted in
    // Record and not in GetJsonData.
    return quillmoor::ui::CultureFormats::Number(value, 2);
}
} // namespace

const char* ToString(UserActionsRegistrator::TapStates state) {
    return state == UserActionsRegistrator::TapStates::Down ? "Down" : "Up";
}

std::string UserActionsRegistrator::FormatDate(int day, int month, int year, int hour, int minute, int second,
                                               int ms) {
    // The last part is a count of milliseconds, padded to two digits: 7 gives ".07" and 123 gives
    // ".123".
    return TwoDigits(day) + "." + TwoDigits(month) + "." + std::to_string(year) + "_" + TwoDigits(hour) +
           ":" + TwoDigits(minute) + ":" + TwoDigits(second) + "." + TwoDigits(ms);
}

void UserActionsRegistrator::Awake() {
    std::lock_guard lock(s_mutex);
    sInstance = this;
}

void UserActionsRegistrator::OnDestroy() {
    std::lock_guard lock(s_mutex);
    // A newer recorder may already have registered itself; destroying the old one must not
    // unregister it.
    if (sInstance == this) {
        sInstance = nullptr;
    }
}

void UserActionsRegistrator::Update() {
    // One pointer: touch 0 on a phone, the left mouse button on desktop, both reported as a touch.
    for (int i = 0; i < engine::Input::TouchCount(); ++i) {
        engine::Touch touch = engine::Input::GetTouch(i);
        if (touch.phase == engine::TouchPhase::Began) {
            Record(touch.position, TapStates::Down);
        } else if (touch.phase == engine::TouchPhase::Ended) {
            Record(touch.position, TapStates::Up);
        }
    }
}

void UserActionsRegistrator::Record(engine::Vec2 screenPosition, TapStates state) {
    engine::Vec2 viewport = ScreenToViewport(screenPosition);
    engine::DateTime now = engine::Clock::UtcNow();
    TapDatas::TapData tap{N2(viewport.x), N2(viewport.y), ToString(state),
                          FormatDate(now.Day(), now.Month(), now.Year(), now.Hour(), now.Minute(),
                                     now.Second(), now.Millisecond())};
    // Lock only after formatting: N2 can log while it resolves the locale, and a log callback that
    // calls GetJsonData would wait for this same mutex.
    std::lock_guard lock(s_mutex);
    auto& list = mTapDatas.TapsHistoryList;
    list.push_back(std::move(tap));
    // The 21st tap pushes out the oldest, at the front.
    while (list.size() > TapDatas::StackMaxCount) {
        list.erase(list.begin());
    }
}

std::string UserActionsRegistrator::GetJsonData() {
    nlohmann::ordered_json doc;
    {
        std::lock_guard lock(s_mutex);
        if (!sInstance) {
            return {};
        }
        // An explicit array makes an empty history "[]" and not null.
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const auto& tap : sInstance->mTapDatas.TapsHistoryList) {
            list.push_back(
                {{"TapX", tap.TapX}, {"TapY", tap.TapY}, {"TapState", tap.TapState}, {"Date", tap.Date}});
        }
        doc["TapsHistoryList"] = std::move(list);
    }
    // Serializing works on the copy, outside the lock, so Record does not wait for it.
    return doc.dump();
}
