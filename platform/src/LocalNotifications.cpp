/*
 * Plays the part of a notification service in memory and mirrors its state to a JSON record.
 * SendNotification needs Initialize and a registered channel first; it puts the entry in the
 * scheduled list, and DeliverDue moves entries whose time has come to the displayed list and calls
 * the received handler. No timer runs here, so a notification for later waits until DeliverDue is
 * called again. Changes are noted with History, which touches memory only, and then written by
 * Persist.
 */
#include "platform/LocalNotifications.h"

#include <nlohmann/json.hpp>

#include "RecordWriter.h"
#include "StandinRecords.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/MainThread.h"
#include "engine/io/FileSystem.h"

namespace platform {

namespace {

struct State {
    bool initialized = false;
    NotificationPermissionStatus permission = NotificationPermissionStatus::RequestPending;
    // Becomes true when the answer arrives, not when the request is made; until then the record
    // says NotRequested.
    bool permissionAsked = false;
    std::vector<NotificationChannel> channels;
    std::vector<LocalNotifications::Scheduled> scheduled;
    std::vector<LocalNotifications::Scheduled> displayed;
    nlohmann::ordered_json history = nlohmann::ordered_json::array();
    std::function<void(const LocalNotification&, const std::string&)> onReceived;
    // Ids count up from 1, so none can be mistaken for the -1 of a refused send.
    int nextId = 1;
    // Ties a pending permission answer to the state it was asked in.
    int generation = 0;
};

State& S() {
    // Built on first use, so it does not depend on the order in which statics of different files
    // are initialised.
    static State state;
    return state;
}

nlohmann::ordered_json ToJson(const LocalNotifications::Scheduled& s) {
    return {{"id", s.id},
            {"channel", s.channelId},
            {"title", s.notification.title},
            {"text", s.notification.text},
            {"small_icon", s.notification.smallIcon},
            {"large_icon", s.notification.largeIcon},
            {"fire_time", s.notification.fireTime.ToString("yyyy-MM-ddTHH:mm:ss")},
            {"intent_data", s.notification.intentData}};
}

// The record keeps the latest entries only, so that a long session does not grow it without end.
constexpr size_t kMaxHistory = 500;

void History(nlohmann::ordered_json entry) {
    entry["utc"] = engine::Clock::UtcNow().ToIso8601();
    nlohmann::ordered_json& history = S().history;
    history.push_back(std::move(entry));
    // Entries come in one at a time, so dropping one is enough: the 501st pushes out the oldest.
    if (history.size() > kMaxHistory) {
        history.erase(history.begin());
    }
}

// The whole record, rewritten after every change.
void Persist() {
    State& s = S();
    nlohmann::ordered_json doc;
    doc["initialized"] = s.initialized;
    doc["permission"] = s.permissionAsked ? ToString(s.permission) : "NotRequested";
    doc["channels"] = nlohmann::ordered_json::array();
    for (const NotificationChannel& c : s.channels) {
        doc["channels"].push_back({{"id", c.id},
                                   {"name", c.name},
                                   {"description", c.description},
                                   {"importance", ToString(c.importance)}});
    }
    doc["scheduled"] = nlohmann::ordered_json::array();
    for (const auto& n : s.scheduled) {
        doc["scheduled"].push_back(ToJson(n));
    }
    doc["displayed"] = nlohmann::ordered_json::array();
    for (const auto& n : s.displayed) {
        doc["displayed"].push_back(ToJson(n));
    }
    doc["history"] = s.history;
    detail::RecordWriter::Instance().Replace(LocalNotifications::RecordPath(), doc.dump(1));
}

} // namespace

const char* ToString(NotificationImportance importance) {
    switch (importance) {
    case NotificationImportance::None:
        return "None";
    case NotificationImportance::Low:
        return "Low";
    case NotificationImportance::Default:
        return "Default";
    case NotificationImportance::High:
        return "High";
    }
    // Reached only by a value that is none of the enumerators, such as one cast from an integer.
    return "Default";
}

const char* ToString(NotificationPermissionStatus status) {
    switch (status) {
    case NotificationPermissionStatus::RequestPending:
        return "RequestPending";
    case NotificationPermissionStatus::Allowed:
        return "Allowed";
    case NotificationPermissionStatus::Denied:
        return "Denied";
    }
    return "RequestPending";
}

void LocalNotifications::Initialize() {
    State& s = S();
    if (s.initialized) {
        return;
    }
    s.initialized = true;
    History({{"call", "initialize"}});
    Persist();
}

bool LocalNotifications::IsInitialized() {
    return S().initialized;
}

void LocalNotifications::SetReceivedHandler(
    std::function<void(const LocalNotification&, const std::string& channelId)> handler) {
    S().onReceived = std::move(handler);
}

NotificationPermissionRequest LocalNotifications::RequestPermission() {
    NotificationPermissionRequest request;
    const std::string scripted =
        detail::StandinScript("notifications").value("permission", std::string("allowed"));
    // Only the exact text "denied" refuses; a missing entry or another text counts as allowed.
    const NotificationPermissionStatus answer =
        scripted == "denied" ? NotificationPermissionStatus::Denied : NotificationPermissionStatus::Allowed;
    const int generation = S().generation;
    // The answer is given later on the main thread, through the status pointer shared with the
    // returned request.
    engine::MainThread::Post([status = request.m_status, answer, generation] {
        // An answer from before a reset must not leak into the new state; the request's own status
        // is then left alone too.
        if (generation != S().generation) {
            return;
        }
        *status = answer;
        S().permission = answer;
        S().permissionAsked = true;
        History({{"call", "permission"}, {"status", ToString(answer)}});
        Persist();
    });
    return request;
}

void LocalNotifications::RegisterChannel(const NotificationChannel& channel) {
    State& s = S();
    // Registering an id again replaces the old channel, so ids stay unique, and the new entry goes
    // to the end of the list.
    std::erase_if(s.channels, [&](const NotificationChannel& c) { return c.id == channel.id; });
    s.channels.push_back(channel);
    History({{"call", "register_channel"}, {"id", channel.id}});
    Persist();
}

int LocalNotifications::SendNotification(const LocalNotification& notification,
                                         const std::string& channelId) {
    State& s = S();
    const bool knownChannel = std::any_of(s.channels.begin(), s.channels.end(),
                                          [&](const NotificationChannel& c) { return c.id == channelId; });
    if (!s.initialized || !knownChannel) {
        engine::Log::Error("[LocalNotifications::SendNotification] not initialised or no channel " +
                           channelId);
        return -1;
    }
    // Taken only after the checks, so a refused send uses up no id.
    const int id = s.nextId++;
    Scheduled entry{id, channelId, notification};
    // Made before the entry is moved into the scheduled list, since the history needs its
    // contents.
    nlohmann::ordered_json h = ToJson(entry);
    h["call"] = "send";
    History(std::move(h));
    s.scheduled.push_back(std::move(entry));
    // A notification whose time is now or past is delivered within this call. DeliverDue writes
    // the record only when something was due, so the Persist after it is what saves an entry that
    // still has to wait.
    DeliverDue();
    Persist();
    return id;
}

void LocalNotifications::CancelAllScheduledNotifications() {
    State& s = S();
    // The count has to be taken before the list is cleared.
    History({{"call", "cancel_all_scheduled"}, {"cancelled", s.scheduled.size()}});
    s.scheduled.clear();
    Persist();
}

void LocalNotifications::CancelAllDisplayedNotifications() {
    State& s = S();
    History({{"call", "cancel_all_displayed"}, {"cancelled", s.displayed.size()}});
    s.displayed.clear();
    Persist();
}

std::optional<std::string> LocalNotifications::GetLastIntentData() {
    return std::nullopt;
}

void LocalNotifications::DeliverDue() {
    State& s = S();
    const engine::DateTime now = engine::Clock::Now();
    std::vector<Scheduled> due;
    // Due entries are first moved to a local list and handled afterwards. A handler may send or
    // cancel notifications, which changes the scheduled list and would upset a pass still going
    // over it.
    std::erase_if(s.scheduled, [&](const Scheduled& n) {
        // A time equal to now is due: at tick 1000 an entry for 1000 goes out and one for 1001
        // stays.
        if (n.notification.fireTime.Ticks() > now.Ticks()) {
            return false;
        }
        due.push_back(n);
        return true;
    });
    for (Scheduled& n : due) {
        History({{"call", "delivered"}, {"id", n.id}});
        // Listed before the handler runs, so a handler that cancels the displayed notifications
        // clears this one as well.
        s.displayed.push_back(n);
        if (s.onReceived) {
            s.onReceived(n.notification, n.channelId);
        }
    }
    if (!due.empty()) {
        Persist();
    }
}

const std::vector<LocalNotifications::Scheduled>& LocalNotifications::ScheduledNow() {
    return S().scheduled;
}

const std::vector<NotificationChannel>& LocalNotifications::Channels() {
    return S().channels;
}

std::string LocalNotifications::RecordPath() {
    return engine::FileSystem::Combine(engine::FileSystem::PersistentDataPath(), "notifications.json");
}

void LocalNotifications::ResetForTests() {
    // The generation is carried past the reset and raised, say from 2 to 3. A fresh State would
    // put it back to 0, where an old pending answer could match it. The other fields return to
    // their defaults, the handler and the id counter included; the record file is not rewritten
    // here.
    const int generation = S().generation + 1;
    S() = State{};
    S().generation = generation;
}

} // namespace platform
