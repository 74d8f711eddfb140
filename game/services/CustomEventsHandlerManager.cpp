/*
 * Decides whether this install collects milestone events, then turns level changes, ad-watch
 * counts and elapsed time into sender calls. Init either destroys the object or loads the saved
 * state, waits for both senders, subscribes and starts the time check. From then on the handlers
 * pass each matching value to both senders through ForSenders, with mStartDT deciding the day
 * window. Saved flags guard only the time milestones; level and ad events depend on the exact
 * number received.
 */
#include "services/CustomEventsHandlerManager.h"

#include "ads/contracts/IAdsWatchDispatcher.h"
#include "core/saves/Saves.h"
#include "core/state/GlobalGameData.h"
#include "engine/base/Clock.h"
#include "engine/base/Format.h"
#include "engine/core/GameObject.h"
#include "services/ServiceStart.h"

namespace quillmoor::services {

// Repeats OnDestroy's step in case the object goes without it, since the static level event
// outlives this component.
CustomEventsHandlerManager::~CustomEventsHandlerManager() {
    Unsubscribe();
}

void CustomEventsHandlerManager::OnDestroy() {
    Unsubscribe();
}

// The dispatcher may already be gone when the handler goes: its event drops the handler by itself (the
// handlers are bound to this component's life), so only the static event is left explicitly.
void CustomEventsHandlerManager::Unsubscribe() {
    GlobalGameData::OnLevelChangedEvent.Remove(this, &CustomEventsHandlerManager::OnLevelChanged);
}

engine::Task<void> CustomEventsHandlerManager::InitService(engine::CancellationToken token) {
    return RunStartRoutine(
        this, [this](std::function<void()> complete) { return Init(std::move(complete)); }, std::move(token));
}

// Empty, unparsable, zero or negative text gives a start 48 hours back. IsDay0 is then false and
// IsDay7 true, so an install with a lost date lands in the later window instead of getting a fresh
// first day.
engine::DateTime CustomEventsHandlerManager::ParseStartDate(const std::string& text) {
    int64_t ticks = 0;
    if (!text.empty() && engine::ParseInt64(text, ticks) && ticks > 0) {
        return engine::DateTime(ticks, engine::DateTimeKind::Utc);
    }
    return engine::Clock::UtcNow().AddHours(-kMissingStartDateAgeHours);
}

bool CustomEventsHandlerManager::IsDay0() const {
    // A rolling window, not a calendar day: a start at 10:00 on Monday counts up to and including
    // 10:00 on Tuesday.
    return mStartDT >= engine::Clock::UtcNow().AddHours(-24);
}

bool CustomEventsHandlerManager::IsDay7() const {
    // The limit is 7 × 24 + 24 = 192 hours after the start, itself excluded. The result is also
    // true during the first 24 hours, so callers must test IsDay0 first.
    return engine::Clock::UtcNow() < mStartDT.AddDays(7).AddHours(24);
}

engine::Routine CustomEventsHandlerManager::Init(std::function<void()> complete) {
    // The saved flag lets an install go on collecting in later sessions; without it only the
    // install session would get past this test.
    if (Saves::GetInt(kNeedCollectKey, 0) != 1) {
        if (!GlobalGameData::IsInstallSession()) {
            // Reported before the object destroys itself, so the start-up step does not wait for a
            // handler that has gone.
            if (complete) {
                complete();
            }
            engine::Object::Destroy(GetGameObject());
            co_return;
        }
        // Flag and start time go into the same save. Later launches find the flag and skip this
        // block, so the start time stays that of the install session.
        Saves::SetInt(kNeedCollectKey, 1);
        Saves::SetString(kStartDateKey,
                         engine::ToText(static_cast<long long>(engine::Clock::UtcNow().Ticks())));
        Saves::Save();
    }
    mStartDT = ParseStartDate(Saves::GetString(kStartDateKey, ""));
    mPlaytime3600Sended = Saves::GetInt(kPlaytime3600Key, 0) == 1;
    mPlaytime10000Sended = Saves::GetInt(kPlaytime10000Key, 0) == 1;
    mPlaytime14400Sended = Saves::GetInt(kPlaytime14400Key, 0) == 1;

    mEventSenders.clear();
    mEventSenders.push_back(std::make_unique<CustomEventSender_Firebase>());
    mEventSenders.push_back(std::make_unique<CustomEventSender_Appsflyer>());
    // A sender may complete inside its Init or many frames later. The shared counter serves both
    // cases and stays valid even if this routine has ended by then.
    auto completed = std::make_shared<int>(0);
    for (auto& sender : mEventSenders) {
        sender->Init([completed] { ++*completed; });
    }
    // No event is subscribed until both senders have reported. A sender added to the list must
    // therefore call its callback on failure too, or this loop does not end and complete is not
    // called.
    while (*completed < static_cast<int>(mEventSenders.size())) {
        co_await engine::Wait::NextFrame();
    }

    if (mAdsWatchDispatcher) {
        // The ad window is chosen once per start, while OnLevelChanged tests it at each event. A
        // session begun at hour 23 keeps the day-0 ad handler after hour 24; one begun after 192
        // hours gets no ad handler.
        if (IsDay0()) {
            mAdsWatchDispatcher->OnAdWatchEvent().Remove(this, &CustomEventsHandlerManager::OnAdsWatchedDay0);
            mAdsWatchDispatcher->OnAdWatchEvent().Add(this, &CustomEventsHandlerManager::OnAdsWatchedDay0);
        } else if (IsDay7()) {
            mAdsWatchDispatcher->OnAdWatchEvent().Remove(this, &CustomEventsHandlerManager::OnAdsWatchedDay7);
            mAdsWatchDispatcher->OnAdWatchEvent().Add(this, &CustomEventsHandlerManager::OnAdsWatchedDay7);
        }
    }
    // Removing first keeps a single subscription; with two, each level milestone would be sent
    // twice.
    GlobalGameData::OnLevelChangedEvent.Remove(this, &CustomEventsHandlerManager::OnLevelChanged);
    GlobalGameData::OnLevelChangedEvent.Add(this, &CustomEventsHandlerManager::OnLevelChanged);
    // Once all three flags are stored, later launches start no time check.
    if (!mPlaytime3600Sended || !mPlaytime10000Sended || !mPlaytime14400Sended) {
        StartCoroutine(CheckPlayTime());
    }
    if (complete) {
        complete();
    }
}

template <class F> void CustomEventsHandlerManager::ForSenders(F&& f) {
    for (auto& sender : mEventSenders) {
        f(*sender);
    }
}

// Makes two independent choices from the new level: an event tied to the day window, then a
// completed-level event with no window. Reaching level 4 on the first day sends level_d0_4 and
// then complete_level_3.
void CustomEventsHandlerManager::OnLevelChanged(int level) {
    if (IsDay0()) {
        switch (level) {
        case 4:
            ForSenders([](ICustomEventSender& s) { s.SendEvent__level_d0_4(); });
            break;
        case 6:
            ForSenders([](ICustomEventSender& s) { s.SendEvent__level_d0_6(); });
            break;
        case 10:
            ForSenders([](ICustomEventSender& s) { s.SendEvent__level_d0_10(); });
            break;
        default:
            break;
        }
    } else if (IsDay7()) {
        switch (level) {
        case 10:
            ForSenders([](ICustomEventSender& s) { s.SendEvent__level_d7_10(); });
            break;
        case 20:
            ForSenders([](ICustomEventSender& s) { s.SendEvent__level_d7_20(); });
            break;
        case 30:
            ForSenders([](ICustomEventSender& s) { s.SendEvent__level_d7_30(); });
            break;
        default:
            break;
        }
    }
    using Op = void (ICustomEventSender::*)();
    // Reaching a level means the one before it is complete, so each case is one above the number
    // in the sender's name: 41 selects complete_level_40. Unlisted levels leave op null. Only
    // exact values match, so a jump from 9 to 11 would send nothing for 10.
    Op op = nullptr;
    switch (level) {
    case 3:
        op = &ICustomEventSender::SendEvent__complete_level_2;
        break;
    case 4:
        op = &ICustomEventSender::SendEvent__complete_level_3;
        break;
    case 5:
        op = &ICustomEventSender::SendEvent__complete_level_4;
        break;
    case 6:
        op = &ICustomEventSender::SendEvent__complete_level_5;
        break;
    case 8:
        op = &ICustomEventSender::SendEvent__complete_level_7;
        break;
    case 10:
        op = &ICustomEventSender::SendEvent__complete_level_9;
        break;
    case 13:
        op = &ICustomEventSender::SendEvent__complete_level_12;
        break;
    case 17:
        op = &ICustomEventSender::SendEvent__complete_level_16;
        break;
    case 24:
        op = &ICustomEventSender::SendEvent__complete_level_23;
        break;
    case 41:
        op = &ICustomEventSender::SendEvent__complete_level_40;
        break;
    case 61:
        op = &ICustomEventSender::SendEvent__complete_level_60;
        break;
    case 81:
        op = &ICustomEventSender::SendEvent__complete_level_80;
        break;
    case 101:
        op = &ICustomEventSender::SendEvent__complete_level_100;
        break;
    case 151:
        op = &ICustomEventSender::SendEvent__complete_level_150;
        break;
    case 201:
        op = &ICustomEventSender::SendEvent__complete_level_200;
        break;
    case 301:
        op = &ICustomEventSender::SendEvent__complete_level_300;
        break;
    case 501:
        op = &ICustomEventSender::SendEvent__complete_level_500;
        break;
    default:
        break;
    }
    if (op) {
        ForSenders([op](ICustomEventSender& s) { (s.*op)(); });
    }
}

// The count is matched exactly and nothing records what was sent: a step from 4 to 6 would skip
// the milestone at 5, and 5 received twice would send it twice.
void CustomEventsHandlerManager::OnAdsWatchedDay0(int cnt) {
    switch (cnt) {
    case 5:
        ForSenders([](ICustomEventSender& s) { s.SendEvent__ads_watched_d0_5(); });
        break;
    case 10:
        ForSenders([](ICustomEventSender& s) { s.SendEvent__ads_watched_d0_10(); });
        break;
    case 20:
        ForSenders([](ICustomEventSender& s) { s.SendEvent__ads_watched_d0_20(); });
        break;
    default:
        break;
    }
}

// Same exact matching with other thresholds. The count is taken as the dispatcher gives it, with
// no allowance for ads watched on the first day.
void CustomEventsHandlerManager::OnAdsWatchedDay7(int cnt) {
    switch (cnt) {
    case 10:
        ForSenders([](ICustomEventSender& s) { s.SendEvent__ads_watched_d7_10(); });
        break;
    case 25:
        ForSenders([](ICustomEventSender& s) { s.SendEvent__ads_watched_d7_25(); });
        break;
    case 100:
        ForSenders([](ICustomEventSender& s) { s.SendEvent__ads_watched_d7_100(); });
        break;
    default:
        break;
    }
}

engine::Routine CustomEventsHandlerManager::CheckPlayTime() {
    for (;;) {
        co_await engine::Wait::RealSeconds(kPlayTimeCheckSeconds);
        // Clock time since the stored start, which includes time when the game was closed. With a
        // start at 12:00, the 3600-second mark falls at 13:00 and goes out at the first check
        // after it.
        const double since = (engine::Clock::UtcNow() - mStartDT).TotalSeconds();
        // The else-if chain sends at most one milestone per pass, the smallest unsent one first.
        // With since at 15000 and no flag set, 3600, 10000 and 14400 go out on three successive
        // passes, about 5 seconds apart.
        if (!mPlaytime3600Sended && since >= 3600) {
            ForSenders([](ICustomEventSender& s) { s.SendEvent__playtime_secs_3600(); });
            // Saved at once, so the next launch loads the flag in Init and does not send this
            // milestone again; the member does the same for later passes of this loop.
            Saves::SetInt(kPlaytime3600Key, 1);
            Saves::Save();
            mPlaytime3600Sended = true;
        } else if (!mPlaytime10000Sended && since >= 10000) {
            ForSenders([](ICustomEventSender& s) { s.SendEvent__playtime_secs_10000(); });
            Saves::SetInt(kPlaytime10000Key, 1);
            Saves::Save();
            mPlaytime10000Sended = true;
        } else if (!mPlaytime14400Sended && since >= 14400) {
            ForSenders([](ICustomEventSender& s) { s.SendEvent__playtime_secs_14400(); });
            Saves::SetInt(kPlaytime14400Key, 1);
            Saves::Save();
            mPlaytime14400Sended = true;
        }
    }
}

} // namespace quillmoor::services
