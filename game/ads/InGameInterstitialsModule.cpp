/*
 * Counts seconds of unpaused play in a coroutine and, once enough have passed, lets a find at one
 * of the level's thresholds pause the game and show an interstitial. The timer raises mCanShow,
 * the find handler reads it, and the ad's callback lowers it and starts the count again. All of
 * them work on one shared State: the routine and the ad's callback own it, the find handler only
 * watches it. The constructor subscribes to finds, Start runs the timer, and Clear ends both;
 * Start does not subscribe again.
 */
#include "ads/InGameInterstitialsModule.h"

#include <cmath>

#include "ads/AdsManager.h"
#include "core/state/GlobalGameData.h"
#include "engine/core/Component.h"

namespace quillmoor::ads {

// What the timer routine, the find handler and the ad's callback share; the module may go before them.
struct InGameInterstitialsModule::State {
    gameplay::ICorrectMoveDispatcher* mSuccessMoveDispatcher = nullptr;
    engine::Handle<engine::Component> mBehavior;
    bool mCanShow = false;
    int mSecs = 0;
    engine::RoutineHandle mC;
    bool timerRunning = false;
    engine::EventHandlerId subscription = 0;
    bool alive = true;
};

InGameInterstitialsModule::InGameInterstitialsModule(engine::Component* host,
                                                     gameplay::ICorrectMoveDispatcher* dispatcher)
    : m_state(std::make_shared<State>()) {
    // Stored before the test below, because CanStart reads the dispatcher from the state.
    m_state->mSuccessMoveDispatcher = dispatcher;
    m_state->mBehavior = host;
    if (dispatcher && CanStart()) {
        // A weak pointer, so that a handler left in the dispatcher's event does not keep the state
        // alive.
        std::weak_ptr<State> weak = m_state;
        m_state->subscription = dispatcher->OnGameCorrectMoveEvent().Add([weak] {
            if (std::shared_ptr<State> state = weak.lock(); state && state->alive) {
                OnSuccessMove(state);
            }
        });
    }
}

InGameInterstitialsModule::~InGameInterstitialsModule() {
    // The dispatcher may be going too: its event is left alone, and the handler finds the state gone.
    m_state->alive = false;
    if (engine::Component* host = m_state->mBehavior.Get(); host && m_state->timerRunning) {
        host->StopCoroutine(m_state->mC);
    }
}

std::unique_ptr<gameplay::InGameInterstitialsModule>
InGameInterstitialsModule::Create(engine::Component* host, gameplay::ICorrectMoveDispatcher* moves) {
    return std::make_unique<InGameInterstitialsModule>(host, moves);
}

std::vector<int> InGameInterstitialsModule::ThresholdFinds(int itemsOnStart, int adsCount) {
    std::vector<int> out;
    if (adsCount <= 0) {
        return out;
    }
    // Dividing by one more than the count keeps a point off the level's end: 20 items and 3 ads
    // give a step of 5 and finds 5, 10, 15; 10 items and 3 ads give 2.5 and, rounded up, 3, 5, 8.
    const float step = static_cast<float>(itemsOnStart) / static_cast<float>(adsCount + 1);
    float sum = 0;
    for (int k = 1; k <= adsCount; ++k) {
        sum += step;
        out.push_back(static_cast<int>(std::ceil(sum)));
    }
    return out;
}

bool InGameInterstitialsModule::CanStart() const {
    const gameplay::ICorrectMoveDispatcher* moves = m_state->mSuccessMoveDispatcher;
    if (!moves || !GlobalGameData::InGameInterstitial_Enabled() ||
        GlobalGameData::GetInGameInterstitialAdsCount(moves->GameItemsCntOnStart()) == 0) {
        return false;
    }
    const int first = GlobalGameData::InGameInterstitial_StartOnLevel();
    return GlobalGameData::AchievedLevel() >= first || GlobalGameData::CompletedLevelsCount() >= first;
}

void InGameInterstitialsModule::Start() {
    engine::Component* host = m_state->mBehavior.Get();
    if (!host || !CanStart()) {
        return;
    }
    // Two timers would count the same seconds twice. The seconds already counted stay, so a new
    // Start goes on from them.
    if (m_state->timerRunning) {
        host->StopCoroutine(m_state->mC);
    }
    m_state->timerRunning = true;
    m_state->mC = host->StartCoroutine(Timer(m_state));
}

void InGameInterstitialsModule::Clear() {
    if (m_state->subscription && m_state->mSuccessMoveDispatcher) {
        m_state->mSuccessMoveDispatcher->OnGameCorrectMoveEvent().Remove(m_state->subscription);
    }
    m_state->subscription = 0;
    if (engine::Component* host = m_state->mBehavior.Get(); host && m_state->timerRunning) {
        host->StopCoroutine(m_state->mC);
    }
    m_state->timerRunning = false;
    m_state->mC = {};
}

bool InGameInterstitialsModule::CanShowNow() const {
    return m_state->mCanShow;
}

int InGameInterstitialsModule::PlaySeconds() const {
    return m_state->mSecs;
}

engine::Routine InGameInterstitialsModule::Timer(std::shared_ptr<State> state) {
    // Only seconds that start and end unpaused count, and the count rests while an ad may be shown.
    auto paused = [] { return GlobalGameData::Pause; };
    for (;;) {
        engine::RoutineWait mayShow = engine::Wait::While([state] { return state->mCanShow; });
        co_await std::move(mayShow);
        engine::RoutineWait before = engine::Wait::While(paused);
        co_await std::move(before);
        co_await engine::Wait::Seconds(1);
        engine::RoutineWait after = engine::Wait::While(paused);
        co_await std::move(after);
        // With an interval of 60 the 60th pass raises the flag, and the loop then rests at its
        // first wait until the ad's callback lowers it.
        if (++state->mSecs >= GlobalGameData::InGameInterstitial_SecsInterval()) {
            state->mCanShow = true;
        }
    }
}

void InGameInterstitialsModule::OnSuccessMove(const std::shared_ptr<State>& state) {
    gameplay::ICorrectMoveDispatcher* moves = state->mSuccessMoveDispatcher;
    // Six items left may still bring an ad, five may not.
    if (!state->mCanShow || moves->CurrentActiveGameItemsCnt() <= kMinItemsLeft) {
        return;
    }
    const int items = moves->GameItemsCntOnStart();
    const int ads = GlobalGameData::GetInGameInterstitialAdsCount(items);
    if (ads == 0) {
        return;
    }
    // With 20 items at the start and 15 left this is 5, the first point for 3 ads. If no ad is
    // ready there the flag stays up, and the find at 10 tries again.
    const int found = items - moves->CurrentActiveGameItemsCnt();
    bool matches = false;
    for (int threshold : ThresholdFinds(items, ads)) {
        matches = matches || threshold == found;
    }
    if (!matches || !AdsManager::AdIsReady(PlacementId::InGameInter, false)) {
        return;
    }
    // Set before the call, so that a callback run inside ShowAd still has the last word and the
    // game does not stay paused.
    GlobalGameData::Pause = true;
    // The callback owns the state and can run after the module is gone. It ignores the result, so
    // a failed show also starts a new interval.
    AdsManager::ShowAd(PlacementId::InGameInter, [state](AdShowResTypes) {
        state->mSecs = 0;
        state->mCanShow = false;
        GlobalGameData::Pause = false;
    });
}

} // namespace quillmoor::ads
