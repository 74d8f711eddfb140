/*
 * Turns the weekly plan into dated notifications and carries the schedule from one focus loss to
 * the next. init loads the plan, creates the backend on a child object, waits for its answer and
 * clears old notifications. After that a focus loss runs scheduleNotifies: PlanOccurrences works
 * out the dates from the stored text, SendNotify passes on those far enough ahead, and the whole
 * list is written back. PlanOccurrences depends on its arguments alone, so the date rules can be
 * tried with a fixed `now`.
 */
#include "services/PushNotifyManager.h"

#include <nlohmann/json.hpp>

#include "core/loca/LocalizationManager.h"
#include "core/state/GlobalGameData.h"
#include "engine/base/Clock.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/io/PreferenceStore.h"
#include "engine/io/Resources.h"
#include "services/PushNotifyCenterAndroid.h"
#include "services/ServiceStart.h"

namespace quillmoor::services {

namespace {

engine::Handle<PushNotifyManager> s_instance;

struct SavedNotify {
    int64_t Ticks = 0;
    std::string ID;
    int Day = 0;
};

// Missing keys fall back to empty texts and midnight; only an entry that is not an object yields
// none.
std::optional<PushNotify> ItemFromJson(const nlohmann::json& j) {
    if (!j.is_object()) {
        return std::nullopt;
    }
    PushNotify item;
    item.ID = j.value("ID", std::string());
    item.TitleText = j.value("TitleText", std::string());
    item.DescriptionText = j.value("DescriptionText", std::string());
    item.StartTimeHour = j.value("StartTimeHour", 0);
    item.StartTimeMinutes = j.value("StartTimeMinutes", 0);
    return item;
}

// The stored schedule's entries; none (logged) when it does not parse.
std::optional<std::vector<SavedNotify>> ParseSaved(const std::string& text) {
    // With exceptions turned off, broken text gives a discarded value, which fails the is_object
    // test below.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_object() || !doc.contains("SavedNotifiesList") || !doc["SavedNotifiesList"].is_array()) {
        engine::Log::Error("[PushNotifyManager::CreateFromJSON] Wrong json format!!!");
        return std::nullopt;
    }
    std::vector<SavedNotify> out;
    for (const nlohmann::json& e : doc["SavedNotifiesList"]) {
        // One bad entry rejects the whole schedule, and PlanOccurrences then starts a fresh week.
        if (!e.is_object() || !e.contains("Ticks") || !e["Ticks"].is_number_integer()) {
            engine::Log::Error("[PushNotifyManager::CreateFromJSON] Wrong json format!!!");
            return std::nullopt;
        }
        // An entry without "Day" gets -1, which FindItem refuses, so it is dropped later instead
        // of being taken for day 0.
        out.push_back({e["Ticks"].get<int64_t>(), e.value("ID", std::string()), e.value("Day", -1)});
    }
    return out;
}

// The pointer leads into `set`, so it is valid only while the set lives and its lists stay
// unchanged.
const PushNotify* FindItem(const PushNotifiesSet& set, int day, const std::string& id) {
    if (day < 0 || day >= PushNotifiesSet::kDays) {
        return nullptr;
    }
    for (const PushNotify& item : set.DayLists[day]) {
        if (item.ID == id) {
            return &item;
        }
    }
    return nullptr;
}

// Counts the days from today's midnight, so day 0 may already be partly over. At 15:00 a day 0
// item for 10:00 gets today 10:00: SendNotify skips it, but it is stored and can move on a week
// later.
std::vector<NotifyToSend> FreshWeek(const PushNotifiesSet& set, engine::DateTime now) {
    std::vector<NotifyToSend> out;
    const engine::DateTime today = now.Date();
    for (int day = 0; day < PushNotifiesSet::kDays; ++day) {
        for (const PushNotify& item : set.DayLists[day]) {
            const engine::DateTime fire =
                today.AddDays(day).AddHours(item.StartTimeHour).AddMinutes(item.StartTimeMinutes);
            out.push_back({item, fire, day});
        }
    }
    return out;
}

} // namespace

// [Plan]

std::optional<PushNotifiesSet> PushNotifiesSet::FromJson(const std::string& text) {
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_object()) {
        return std::nullopt;
    }
    PushNotifiesSet set;
    set.MinMinutesToPushNotify = doc.value("MinMinutesToPushNotify", 10);
    for (int day = 0; day < kDays; ++day) {
        // Keys count from 1 and the array from 0: "DayList7" fills DayLists[6]. An absent key
        // leaves its day empty, while one that is not an array rejects the whole plan.
        const std::string key = "DayList" + std::to_string(day + 1);
        auto it = doc.find(key);
        if (it == doc.end()) {
            continue;
        }
        if (!it->is_array()) {
            return std::nullopt;
        }
        for (const nlohmann::json& j : *it) {
            // An element that is not an object is skipped and the rest of the day is kept.
            if (std::optional<PushNotify> item = ItemFromJson(j)) {
                set.DayLists[day].push_back(std::move(*item));
            }
        }
    }
    return set;
}

std::optional<PushNotifiesSet> PushNotifiesSet::Load() {
    std::optional<std::string> text = engine::Resources::LoadText(kResourcePath);
    std::optional<PushNotifiesSet> set = text ? FromJson(*text) : std::nullopt;
    if (!set) {
        engine::Log::Error("[PushNotifyManager] the plan " + std::string(kResourcePath) +
                           " is missing or malformed");
    }
    return set;
}

std::vector<NotifyToSend> PushNotifyManager::PlanOccurrences(const PushNotifiesSet& set,
                                                             const std::string& stored,
                                                             engine::DateTime now) {
    std::optional<std::vector<SavedNotify>> saved;
    if (!stored.empty()) {
        saved = ParseSaved(stored);
    }
    if (!saved || saved->empty()) {
        return FreshWeek(set, now);
    }
    std::vector<NotifyToSend> future;
    std::vector<NotifyToSend> past;
    for (const SavedNotify& entry : *saved) {
        const PushNotify* item = FindItem(set, entry.Day, entry.ID);
        if (!item) {
            continue; // the plan no longer has it, or the day is outside the week
        }
        // An entry due exactly at `now` counts as elapsed.
        if (entry.Ticks > now.Ticks()) {
            future.push_back({*item, engine::DateTime(entry.Ticks, engine::DateTimeKind::Local), entry.Day});
        } else {
            // On Wednesday, a day 0 entry stored for Monday 10:00 becomes next Monday 10:00 and
            // keeps its day number, so FindItem still finds it next time.
            past.push_back(
                {*item, engine::DateTime(entry.Ticks, engine::DateTimeKind::Local).AddDays(7), entry.Day});
        }
    }
    // Entries dropped above do not count as ahead, so a changed plan can also lead to a fresh
    // week.
    if (future.empty()) {
        return FreshWeek(set, now);
    }
    std::vector<NotifyToSend> out;
    // An occurrence is identified by id and day together, as the same id may appear on several
    // days.
    auto take = [&out](const NotifyToSend& occurrence) {
        for (const NotifyToSend& taken : out) {
            if (taken.Item.ID == occurrence.Item.ID && taken.DayNum == occurrence.DayNum) {
                return;
            }
        }
        out.push_back(occurrence);
    };
    // Upcoming entries go first, so when an id and day occur twice the date still ahead wins over
    // the shifted one.
    for (const NotifyToSend& o : future) {
        take(o);
    }
    for (const NotifyToSend& o : past) {
        take(o);
    }
    return out;
}

// [Life cycle]

PushNotifyManager* PushNotifyManager::Instance() {
    return s_instance.Get();
}

void PushNotifyManager::Awake() {
    s_instance = this;
}

void PushNotifyManager::OnDestroy() {
    // Cleared only by the registered manager, so destroying an older one leaves a newer
    // registration in place.
    if (s_instance.Get() == this) {
        s_instance.Reset();
    }
}

engine::Task<void> PushNotifyManager::InitService(engine::CancellationToken token) {
    return RunStartRoutine(
        this, [this](std::function<void()> complete) { return init(std::move(complete)); }, std::move(token));
}

engine::Routine PushNotifyManager::init(std::function<void()> complete) {
    // A plan set beforehand through SetPlanForTests is kept.
    if (!mPushNotifiesSet) {
        mPushNotifiesSet = PushNotifiesSet::Load();
    }
    engine::GameObject* child = engine::GameObject::Create("PushNotifyCenter_Android", GetGameObject());
    child->GetTransform().SetLocalPosition({0, 0, 0});
    child->GetTransform().SetLocalScale({1, 1, 1});
    auto* center = child->AddComponent<PushNotifyCenterAndroid>();
    curNotifyCenter = center;
    // Shared by the callback and this coroutine. An empty optional means no answer yet, so an
    // answer of false also ends the wait.
    auto answer = std::make_shared<std::optional<bool>>();
    center->Init([answer](bool ok) { *answer = ok; });
    while (!answer->has_value()) {
        co_await engine::Wait::NextFrame();
    }
    mNotifyCenterInited = **answer;
    // Removes what an earlier session left scheduled or on display.
    curNotifyCenter->CancelAllNotify();
    if (complete) {
        complete();
    }
}

void PushNotifyManager::OnApplicationFocus(bool hasFocus) {
    if (!mNotifyCenterInited || !curNotifyCenter) {
        return;
    }
    if (hasFocus) {
        curNotifyCenter->CancelAllNotify();
    } else {
        scheduleNotifies();
    }
}

// [Scheduling]

void PushNotifyManager::scheduleNotifies() {
    if (!curNotifyCenter) {
        return;
    }
    // Read once, so that planning and the minimum-lead test judge by the same moment.
    const engine::DateTime now = engine::Clock::Now();
    // The full list is sent again below, so whatever an earlier call scheduled has to go first.
    curNotifyCenter->CancelAllNotify();
    engine::PreferenceStore* store = engine::PreferenceStore::Current();
    const std::string stored = store ? store->GetString(SAVE_DATA_SCHEDULED_DATES) : std::string();
    const std::vector<NotifyToSend> occurrences =
        mPushNotifiesSet ? PlanOccurrences(*mPushNotifiesSet, stored, now) : std::vector<NotifyToSend>{};
    for (const NotifyToSend& occurrence : occurrences) {
        SendNotify(occurrence, now);
    }
    if (!store) {
        return;
    }
    // The old text is already in `stored`. Deleting it before the empty check means that an empty
    // plan leaves no schedule behind.
    store->DeleteKey(SAVE_DATA_SCHEDULED_DATES);
    store->Save();
    if (occurrences.empty()) {
        return;
    }
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    // Includes the occurrences SendNotify skipped as too near or past; without them those items
    // would vanish from the following weeks.
    for (const NotifyToSend& o : occurrences) {
        nlohmann::ordered_json entry;
        entry["Ticks"] = o.FireTime.Ticks();
        entry["ID"] = o.Item.ID;
        entry["Day"] = o.DayNum;
        list.push_back(std::move(entry));
    }
    nlohmann::ordered_json doc;
    doc["SavedNotifiesList"] = std::move(list);
    store->SetString(SAVE_DATA_SCHEDULED_DATES, doc.dump());
    store->Save();
}

void PushNotifyManager::SendNotify(const NotifyToSend& occurrence, engine::DateTime now) {
    const int minMinutes = mPushNotifiesSet ? mPushNotifiesSet->MinMinutesToPushNotify : 10;
    // The limit itself is excluded: with 10, a reminder 10 minutes ahead is skipped and one 11
    // minutes ahead is sent. Past times give a negative difference and are skipped too.
    if ((occurrence.FireTime - now).TotalMinutes() <= minMinutes) {
        return;
    }
    // Language and level are fixed at this point: the notification shows the level reached when it
    // was scheduled, not when it fires.
    const std::string body = engine::ReplaceAll(LocalizationManager::GetLoca(occurrence.Item.DescriptionText),
                                                "%level%", engine::ToText(GlobalGameData::AchievedLevel()));
    const std::string title = LocalizationManager::GetLoca(occurrence.Item.TitleText);
    curNotifyCenter->SendNotify(title, body, occurrence.Item.ID, occurrence.FireTime);
    engine::Log::Info("[PushNotifyManager] added push for time: " +
                      occurrence.FireTime.ToString("yyyy-MM-dd HH:mm:ss"));
}

void PushNotifyManager::SchedulePush(const std::string& title, const std::string& text,
                                     engine::DateTime fireTime) {
    PushNotifyManager* manager = Instance();
    if (!manager || !manager->curNotifyCenter) {
        return;
    }
    // Goes straight to the backend: neither the stored schedule nor MinMinutesToPushNotify
    // applies. The "custom_" prefix sets these ids apart from plan ids that do not start that way.
    manager->curNotifyCenter->SendNotify(
        title, text, "custom_" + std::to_string(engine::Random::Range(0, kCustomIdRange)), fireTime);
}

void PushNotifyManager::scheduleTest() {
    if (curNotifyCenter) {
        curNotifyCenter->ScheduleTest();
    }
}

} // namespace quillmoor::services
