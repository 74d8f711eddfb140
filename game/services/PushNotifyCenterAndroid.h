#pragma once
// The backend of the local reminders over the platform's local notifications: the channel, the permission
// request, sending and cancelling.
#include <functional>
#include <string>

#include "engine/base/DateTime.h"
#include "engine/core/Component.h"

namespace quillmoor::services {

class IPushNotifyCenter {
public:
    virtual ~IPushNotifyCenter() = default;
    // Starts the backend; `complete` gets whether it is ready.
    virtual void Init(std::function<void(bool)> complete) = 0;
    virtual void ScheduleTest() = 0;
    virtual void SendNotify(const std::string& title, const std::string& text, const std::string& id,
                            engine::DateTime fireTime) = 0;
    virtual void CancelAllNotify() = 0;
};

class PushNotifyCenterAndroid : public engine::Component, public IPushNotifyCenter {
public:
    static constexpr const char* SMALL_ICON = "icon_1";
    static constexpr const char* LARGE_ICON = "icon_0";
    static constexpr const char* kChannelId = "quillmoor_channel_0";
    static constexpr const char* kChannelName = "Quillmoor Channel 0";
    static constexpr const char* kChannelDescription = "Generic notifications";

    // Initialises the platform service, asks for the permission and registers the channel whatever the
    // player answered; the completion always gets true.
    void Init(std::function<void(bool)> complete) override;
    void ScheduleTest() override;
    void SendNotify(const std::string& title, const std::string& text, const std::string& id,
                    engine::DateTime fireTime) override;
    // Every scheduled and every displayed notification of the application.
    void CancelAllNotify() override;
    // The intent data of the notification that opened the application, or "none".
    static std::string GetOpenedPushData();

private:
    engine::Routine InitRoutine(std::function<void(bool)> complete);
};

} // namespace quillmoor::services
