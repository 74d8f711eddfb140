/*
 * Runs the popups as one coroutine: the list, the confirmation, an information popup, then the
 * list again, until the player closes the list or the promotion is no longer active. ShowPopup and
 * ShowPopupGameNextLevel clear the shared progress flag and go through ShowPopups, which starts
 * the coroutine. Each screen answers through a callback that sets values the coroutine polls, and
 * the caller's `complete` is called when the sequence ends. The next-level entry puts its own
 * conditions in front of this and updates a counter and the interstitial timing after it.
 */
#include "features/crosspromo/CrossPromoPopupController.h"

#include <memory>

#include "ads/AdsManager.h"
#include "core/loca/LocalizationManager.h"
#include "core/state/GlobalGameData.h"
#include "core/util/Coroutiner.h"
#include "engine/core/Routine.h"
#include "features/crosspromo/CrossPromoManager.h"
#include "services/GameEventsAnalyticsManager.h"
#include "ui/UIManager.h"

namespace quillmoor::modules::crosspromo {

namespace {

using services::GameEventsAnalyticsManager;

// wasShown describes the current sequence and is cleared by ShowPopup and ShowPopupGameNextLevel,
// but not by a direct call of ShowPopups. nextLevelShowCounter carries over from one sequence to
// the next until ResetForTests.
struct State {
    bool wasShown = false;
    int nextLevelShowCounter = 0;
};

State& S() {
    static State state;
    return state;
}

void Call(const std::function<void(bool)>& complete, bool value) {
    if (complete) {
        complete(value);
    }
}

// The override in the controller wins when it is set; the ads manager is not asked then.
bool NoFill(ads::PlacementId placement) {
    if (CrossPromoPopupController::s_checkIsNoFill) {
        return CrossPromoPopupController::s_checkIsNoFill(placement);
    }
    return ads::AdsManager::CheckIsNoFill(placement);
}

// The parameters are taken by value so that they live in the coroutine frame after the caller has
// returned.
engine::Routine Flow(bool isFirst, CrossPromoPopupWhoRequested who, std::function<void(bool)> complete) {
    while (true) {
        // Tested again on each round, because the promotion may have ended while the popups were
        // open. After a first round this completes with true, since wasShown is set by then.
        if (!CrossPromoManager::PromoActive()) {
            Call(complete, S().wasShown);
            co_return;
        }
        // Sent at most once per sequence: later rounds reopen the list with isFirst already false.
        if (isFirst) {
            GameEventsAnalyticsManager::SendEvent__cross_promotion(
                who == CrossPromoPopupWhoRequested::NextLevel ? CrossPromotionStatus::autoshow
                                                              : CrossPromotionStatus::show,
                CrossPromoPopupController::PlacementOf(who), CrossPromotionShowReason::open_tab, "", "", 0);
            isFirst = false;
        }
        // Shared pointers, because the callback may run inside Show, when the request is answered
        // at once, or many frames later. `answered` is set last, so the wait ends only after the
        // result and the game are in place.
        auto answered = std::make_shared<bool>(false);
        auto result = std::make_shared<CrossPromoScreen::ShowResults>(CrossPromoScreen::ShowResults::Close);
        auto game = std::make_shared<CrossPromoGameData>();
        CrossPromoScreen::Show(
            who, [answered, result, game](CrossPromoScreen::ShowResults r, CrossPromoGameData g) {
                *result = r;
                *game = std::move(g);
                *answered = true;
            });
        engine::RoutineWait wait_answered = engine::Wait::Until([answered] { return *answered; });
        co_await std::move(wait_answered);
        S().wasShown = true;
        if (*result != CrossPromoScreen::ShowResults::GetReward) {
            Call(complete, true);
            co_return;
        }
        // The reward loop: the confirmation again after a failed check, the list again after success or
        // close.
        while (true) {
            auto confirmed = std::make_shared<bool>(false);
            auto res =
                std::make_shared<CrossPromoConfirmScreen::ShowRes>(CrossPromoConfirmScreen::ShowRes::Close);
            CrossPromoConfirmScreen::Show(*game, [confirmed, res](CrossPromoConfirmScreen::ShowRes r) {
                *res = r;
                *confirmed = true;
            });
            engine::RoutineWait wait_confirmed = engine::Wait::Until([confirmed] { return *confirmed; });
            co_await std::move(wait_confirmed);
            if (*res == CrossPromoConfirmScreen::ShowRes::Close) {
                break;
            }
            // A Fail followed by a Success comes through here twice: first with false, which shows
            // the fail texts and loops to the confirmation, then with true, which grants the
            // reward once and leaves the loop.
            const bool success = *res == CrossPromoConfirmScreen::ShowRes::Success;
            if (success) {
                CrossPromoManager::RecieveReward(*game);
                GameEventsAnalyticsManager::SendEvent__cross_promotion(
                    CrossPromotionStatus::get_reward, CrossPromoPopupController::PlacementOf(who),
                    CrossPromotionShowReason::open_tab, game->GameName, "hint", game->RewardCount);
            }
            auto closed = std::make_shared<bool>(false);
            ui::UIManager::ShowInfoPopupScreen(
                LocalizationManager::GetLoca(success ? "key_crosspromo_rewardsuccess_title"
                                                     : "key_crosspromo_rewardfail_title"),
                LocalizationManager::GetLoca(success ? "key_crosspromo_rewardsuccess_descr"
                                                     : "key_crosspromo_rewardfail_descr"),
                [closed] { *closed = true; });
            engine::RoutineWait wait_closed = engine::Wait::Until([closed] { return *closed; });
            co_await std::move(wait_closed);
            if (success) {
                break;
            }
        }
        // The list again, without a new show report.
    }
}

} // namespace

CrossPromotionPlacement CrossPromoPopupController::PlacementOf(CrossPromoPopupWhoRequested who) {
    switch (who) {
    case CrossPromoPopupWhoRequested::InSettingsBtn:
        return CrossPromotionPlacement::settings;
    case CrossPromoPopupWhoRequested::StartScreenBtn:
        return CrossPromotionPlacement::start_window;
    // Leaves the switch for the return below, which also serves a value outside the enum.
    case CrossPromoPopupWhoRequested::NextLevel:
        break;
    }
    return CrossPromotionPlacement::NextLevelLogic;
}

void CrossPromoPopupController::ShowPopup(CrossPromoPopupWhoRequested whoRequested,
                                          std::function<void(bool)> complete) {
    S().wasShown = false;
    ShowPopups(true, whoRequested, std::move(complete));
}

void CrossPromoPopupController::ShowPopupGameNextLevel(ads::PlacementId placement,
                                                       std::function<void(bool)> complete) {
    S().wasShown = false;
    // Evaluated left to right up to the first failure, so NoFill is asked only when everything
    // else allows the offer. The counter starts at 0 and passes; after one shown list it is 1 and
    // `<= 0` fails.
    const bool offered =
        S().nextLevelShowCounter <= 0 && GlobalGameData::CrossPromo_NextLevelLogic_Active() &&
        GlobalGameData::AchievedLevel() >= GlobalGameData::CrossPromo_NextLevelLogic_StartOnLevel() &&
        (placement == ads::PlacementId::game_next_level_before ||
         placement == ads::PlacementId::game_next_level) &&
        CrossPromoManager::PromoActive() && NoFill(placement);
    if (!offered) {
        Call(complete, false);
        return;
    }
    // The counter and the interstitial time move when the sequence ends, not when the list opens,
    // and both are updated before the caller hears the answer.
    ShowPopups(true, CrossPromoPopupWhoRequested::NextLevel, [complete = std::move(complete)](bool shown) {
        if (shown) {
            ++S().nextLevelShowCounter;
            if (s_updateInterstitialLastShowDT) {
                s_updateInterstitialLastShowDT();
            } else {
                ads::AdsManager::UpdateInterstitialLastShowDT();
            }
        }
        Call(complete, shown);
    });
}

// With no active promotion the answer comes inside this call and no coroutine is started;
// otherwise it comes later from Flow.
void CrossPromoPopupController::ShowPopups(bool isFirst, CrossPromoPopupWhoRequested whoRequested,
                                           std::function<void(bool)> complete) {
    if (!CrossPromoManager::PromoActive()) {
        Call(complete, S().wasShown);
        return;
    }
    Coroutiner::StartCoroutine(Flow(isFirst, whoRequested, std::move(complete)));
}

int CrossPromoPopupController::NextLevelShowCounter() {
    return S().nextLevelShowCounter;
}

// Resets the counter and the flag only; the two test overrides are separate static members and
// keep their values.
void CrossPromoPopupController::ResetForTests() {
    S() = {};
}

} // namespace quillmoor::modules::crosspromo
