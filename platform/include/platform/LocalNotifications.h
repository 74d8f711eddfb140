#pragma once
// The platform's local notifications as the game meets them: initialisation, a handler of notifications
// received while the game runs, the permission request, channels, sending a notification on a channel at a
// time, cancelling every scheduled and every displayed notification, and the intent of the notification that
// opened the application.
//
// Stand-in: nothing is ever shown on this desktop; the service keeps its state in <data>/notifications.json
// (rewritten by a background writer after every change): the permission, the channels, the notifications
// scheduled now, and a history of every send and cancel with its UTC time. The permission request answers on
// a later drain of the main thread's queue with what "notifications" in <data>/standins.json scripts
// ({"permission": "denied"}), by default allowed. A scheduled notification whose time passes while the game
// runs is "delivered": it moves to the displayed list and the received handler hears it. Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/DateTime.h"

namespace platform {

enum class NotificationImportance { None, Low, Default, High };
const char* ToString(NotificationImportance importance);

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    NotificationImportance importance = NotificationImportance::Default;
};

struct LocalNotification {
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    engine::DateTime fireTime; // local time
    std::string intentData;
};

enum class NotificationPermissionStatus { RequestPending, Allowed, Denied };
const char* ToString(NotificationPermissionStatus status);

class NotificationPermissionRequest {
public:
    NotificationPermissionStatus Status() const { return *m_status; }

private:
    friend class LocalNotifications;
    std::shared_ptr<NotificationPermissionStatus> m_status =
        std::make_shared<NotificationPermissionStatus>(NotificationPermissionStatus::RequestPending);
};

class LocalNotifications {
public:
    static void Initialize();
    static bool IsInitialized();
    // Replaces the handler; null removes it.
    static void
    SetReceivedHandler(std::function<void(const LocalNotification&, const std::string& channelId)> handler);
    static NotificationPermissionRequest RequestPermission();
    static void RegisterChannel(const NotificationChannel& channel);
    // The notification's id; -1 (logged) before Initialize or on an unknown channel.
    static int SendNotification(const LocalNotification& notification, const std::string& channelId);
    static void CancelAllScheduledNotifications();
    static void CancelAllDisplayedNotifications();
    // The intent data of the notification that opened the application; none on this desktop.
    static std::optional<std::string> GetLastIntentData();
    // Delivers the scheduled notifications whose time has come (the game's clock); the service calls it by
    // itself on every send and cancel, tests call it after moving the clock.
    static void DeliverDue();

    struct Scheduled {
        int id;
        std::string channelId;
        LocalNotification notification;
    };
    static const std::vector<Scheduled>& ScheduledNow();
    static const std::vector<NotificationChannel>& Channels();
    static std::string RecordPath();
    static void ResetForTests();
};

} // namespace platform
