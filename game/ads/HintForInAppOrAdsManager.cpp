/*
 * Control passes from the automatic check to the shared start, then into one coroutine that opens
 * each offer and waits for its answer before choosing the next. The start saves the pause flag and
 * the completion in static state, and every way out of the coroutine goes through OnComplete,
 * which gives both back. A new exit path has to call it too, or the game stays paused and later
 * chains are refused.
 */
#include "ads/HintForInAppOrAdsManager.h"

#include <memory>
#include <utility>

#include "ads/HintForAdPopups.h"
#include "ads/OfferAds.h"
#include "core/state/GlobalGameData.h"
#include "core/util/Coroutiner.h"
#include "engine/base/Log.h"
#include "services/GameEventsAnalyticsManager.h"

namespace quillmoor::ads {

using services::GameEventsAnalyticsManager;
using Logic = HintForInAppOrAdsLogicTypes;

namespace {
// What the chain waits for: set by the popup's (or the attempt's) completion.
struct Step {
    // Held by shared_ptr in both the callback and the coroutine, so an answer has somewhere valid
    // to land whichever of them goes first.
    bool done = false;
    bool success = false;
};

// Relies on HintForInApp and HintForInApp_Ads being the lowest and highest chain values: 0 or 8 is
// refused, 1 and 7 pass.
bool IsChain(Logic logic) {
    const int v = static_cast<int>(logic);
    return v >= static_cast<int>(Logic::HintForInApp) && v <= static_cast<int>(Logic::HintForInApp_Ads);
}

// The wait (checked once a frame) for a step that was not answered at once.
engine::RoutineWait UntilDone(const std::shared_ptr<Step>& step) {
    auto done = [step] { return step->done; };
    return engine::Wait::Until(done);
}
} // namespace

void HintForInAppOrAdsManager::OnNewLevelStarted() {
    sHintForRewardedAdded = false;
}

void HintForInAppOrAdsManager::AutoShowPopups(IAdPreloader* adPreloader, std::function<void()> complete) {
    const Logic logic = GlobalGameData::HintForInAppOrAdsLogic();
    // Standard_AdsX3 is excluded because its chain begins with an ad, not with a popup the player
    // can close. The count must be exactly 1, so 0 or 2 hints go straight to the completion.
    const bool offer =
        logic != Logic::Standard && logic != Logic::Standard_AdsX3 &&
        GlobalGameData::HintForInApp_Autoshow() &&
        GlobalGameData::AchievedLevel() >= GlobalGameData::HintForInApp_Autoshow_StartOnLevel() &&
        GlobalGameData::BoosterHintCount() == 1 && !sHintForRewardedAdded;
    if (!offer) {
        if (complete) {
            complete();
        }
        return;
    }
    ShowPopups(adPreloader, true, std::move(complete));
}

void HintForInAppOrAdsManager::ShowPopups(IAdPreloader* adPreloader, bool /*autoShow*/,
                                          std::function<void()> complete) {
    const Logic logic = GlobalGameData::HintForInAppOrAdsLogic();
    // A second start must leave before the saves below: it would record the chain's own pause as
    // the earlier value and replace the first caller's completion.
    if (!IsChain(logic) || s_chainRunning) {
        if (s_chainRunning) {
            engine::Log::Warning("[HintForInAppOrAdsManager::ShowPopups] a chain runs already");
        }
        // No chain: the caller's completion at once, so that a hint already taken is still shown.
        if (complete) {
            complete();
        }
        return;
    }
    mWasPause = GlobalGameData::Pause;
    GlobalGameData::Pause = true;
    mCompleteCallback = std::move(complete);
    s_chainRunning = true;
    (void)Coroutiner::StartCoroutine(Chain(logic, adPreloader));
}

engine::Routine HintForInAppOrAdsManager::Chain(Logic logic, IAdPreloader* adPreloader) {
    const bool withFollowUps = logic == Logic::HintForInApp_Ads_AdsX3 || logic == Logic::AdsLimited_AdsX3 ||
                               logic == Logic::Standard_AdsX3;
    if (logic == Logic::HintForInApp) {
        OnComplete();
        co_return;
    }
    auto first = std::make_shared<Step>();
    if (logic == Logic::Standard_AdsX3) {
        OfferAds::Current().TryWatch(false, adPreloader, PlacementId::Hint, [first](bool watched) {
            first->done = true;
            first->success = watched;
        });
        // Show may answer before it returns, for example when the popup is already open; then the
        // wait is skipped.
        if (!first->done) {
            engine::RoutineWait wait = UntilDone(first);
            co_await std::move(wait);
        }
        if (first->success) {
            // Only this chain adds the hint here. The popups grant theirs through their own
            // Reward, so adding one for them would count it twice.
            GlobalGameData::IncreaseBoosterHint();
            GameEventsAnalyticsManager::SendEvent__booster_action(
                BoosterActionTypes::get, BoosterActionReasonTypes::ads, 1, BoosterActionNameTypes::hint);
        }
    } else {
        HintForAdPopupController::Show([first](bool watched) {
            first->done = true;
            first->success = watched;
        });
        if (!first->done) {
            engine::RoutineWait wait = UntilDone(first);
            co_await std::move(wait);
        }
    }
    if (!first->success) {
        OnComplete();
        co_return;
    }
    // Set before the follow-up, so declining that one still stops further automatic offers in this
    // level. After an unwatched first ad it stays false.
    sHintForRewardedAdded = true;
    if (!withFollowUps) {
        OnComplete();
        co_return;
    }
    auto second = std::make_shared<Step>();
    Hint3ForAdPopupController::Show([second](bool watched) {
        second->done = true;
        second->success = watched;
    });
    if (!second->done) {
        engine::RoutineWait wait = UntilDone(second);
        co_await std::move(wait);
    }
    if (second->success) {
        auto thanks = std::make_shared<Step>();
        AfterHint3ForAdPopupController::Show([thanks] { thanks->done = true; });
        if (!thanks->done) {
            engine::RoutineWait wait = UntilDone(thanks);
            co_await std::move(wait);
        }
    }
    OnComplete();
}

void HintForInAppOrAdsManager::OnComplete() {
    GlobalGameData::Pause = mWasPause;
    s_chainRunning = false;
    // The member is emptied and the running flag cleared before the call, so the completion may
    // itself start a new chain without losing that chain's callback.
    std::function<void()> complete = std::exchange(mCompleteCallback, nullptr);
    if (complete) {
        complete();
    }
}

void HintForInAppOrAdsManager::ResetForTests() {
    sHintForRewardedAdded = false;
    mCompleteCallback = nullptr;
    mWasPause = false;
    s_chainRunning = false;
}

} // namespace quillmoor::ads
