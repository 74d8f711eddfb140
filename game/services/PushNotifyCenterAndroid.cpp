/*
 * Carries the reminders to the platform's local notifications. Init starts a coroutine that sets
 * up the service, waits for the permission answer, registers the channel and then reports
 * completion; SendNotify posts to that same channel.
 */
#include "services/PushNotifyCenterAndroid.h"

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "platform/LocalNotifications.h"

namespace quillmoor::services {

void PushNotifyCenterAndroid::Init(std::function<void(bool)> complete) {
    StartCoroutine(InitRoutine(std::move(complete)));
}

// Taken by value so that the coroutine owns the completion across the frames it spends waiting.
engine::Routine PushNotifyCenterAndroid::InitRoutine(std::function<void(bool)> complete) {
    platform::LocalNotifications::Initialize();
    platform::LocalNotifications::SetReceivedHandler(
        [](const platform::LocalNotification& n, const std::string& channelId) {
            engine::Log::Info("[PushNotifyCenterAndroid runtime] " + n.intentData + "; " + n.title + "; " +
                              n.text + "; " + channelId);
        });
    const platform::NotificationPermissionRequest request = platform::LocalNotifications::RequestPermission();
    // Polled once per frame; any status other than pending ends the wait, a refusal included.
    while (request.Status() == platform::NotificationPermissionStatus::RequestPending) {
        co_await engine::Wait::NextFrame();
    }
    platform::LocalNotifications::RegisterChannel(
        {kChannelId, kChannelName, kChannelDescription, platform::NotificationImportance::High});
    if (complete) {
        complete(true);
    }
}

void PushNotifyCenterAndroid::ScheduleTest() {
    const engine::DateTime now = engine::Clock::Now();
    // Called at 12:00, this schedules ids "0", "1" and "2" for 12:01, 12:02 and 12:03; the + 1
    // keeps the first one in the future.
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i);
        SendNotify("test_" + n, "test_" + n, n, now.AddMinutes(i + 1));
    }
}

void PushNotifyCenterAndroid::SendNotify(const std::string& title, const std::string& text,
                                         const std::string& id, engine::DateTime fireTime) {
    // The id goes last, as the intent data that GetOpenedPushData reads back.
    platform::LocalNotifications::SendNotification({title, text, SMALL_ICON, LARGE_ICON, fireTime, id},
                                                   kChannelId);
}

void PushNotifyCenterAndroid::CancelAllNotify() {
    platform::LocalNotifications::CancelAllScheduledNotifications();
    platform::LocalNotifications::CancelAllDisplayedNotifications();
}

std::string PushNotifyCenterAndroid::GetOpenedPushData() {
    return platform::LocalNotifications::GetLastIntentData().value_or("none");
}

} // namespace quillmoor::services
