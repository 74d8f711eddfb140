/*
 * Turns a command line option into a scripted run over one offer popup. TakeOptions checks the
 * text and stores the steps, and RunIfRequested takes them out and starts Drive on a coroutine.
 * Drive logs the stored state, opens the popup, presses its button as often as asked, waits for
 * the popup's callback and logs the state again. The callback and the routine meet in one shared
 * optional string, which stays empty until the popup has answered.
 */
#include "ads/OffersTestDriver.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "ads/ExitLevelScreenFactory.h"
#include "ads/HintForAdPopups.h"
#include "ads/RemoveAdsPopupController.h"
#include "ads/UnlockLevelPopups.h"
#include "ads/UnlockedRareLevelsManager.h"
#include "ads/UnlockedRegularLevelsManager.h"
#include "core/saves/Saves.h"
#include "core/state/GlobalGameData.h"
#include "core/util/Coroutiner.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "ui/UIManager.h"

namespace quillmoor::ads {
namespace {

struct Steps {
    std::string popup;
    // 0 stands for no level; the parser accepts only 1 and up after the colon.
    int level = 0;
    int watch = 0; // presses of the watch button
};
// Holds one run: a later --test-offers replaces an earlier one, and the start of the run empties
// it.
std::optional<Steps> s_steps;

void Line(const std::string& text) {
    engine::Log::Info("[TestOffers] " + text);
}

// Logged before and after the popup, so that a test can compare the two.
void LogState(const Steps& steps) {
    Line("hints " + engine::ToText(GlobalGameData::BoosterHintCount()));
    // The key is looked up first, so that a count never stored reads "none" and a stored zero
    // reads "0".
    const bool hasCount = Saves::HasKey(HintForAdPopupController::kAllowanceCountKey);
    const bool hasLast = Saves::HasKey(HintForAdPopupController::kAllowanceLastDtKey);
    Line(
        "allowance " +
        (hasCount ? engine::ToText(Saves::GetInt(HintForAdPopupController::kAllowanceCountKey, 0)) : "none") +
        " " + (hasLast ? Saves::GetString(HintForAdPopupController::kAllowanceLastDtKey, "") : "none"));
    Line("removeads " + engine::ToText(Saves::GetInt(RemoveAdsPopupController::kWatchCountKey, 0)) +
         " period " + (RemoveAdsPopupController::IsInTimerNow() ? "1" : "0"));
    if (steps.level > 0) {
        // The two kinds of level have separate managers, so the popup's name decides which one is
        // asked.
        const int kind = steps.popup == "unlock-rare"
                             ? static_cast<int>(UnlockedRareLevelsManager::GetUnlockType(steps.level))
                             : static_cast<int>(UnlockedRegularLevelsManager::GetUnlockType(steps.level));
        Line("unlocked " + engine::ToText(steps.level) + " " + engine::ToText(kind));
    }
}

// The button the step presses on the open popup; null when it is not there (yet).
engine::Button* WatchButton(const Steps& steps) {
    // The controller is asked for afresh on each call, because the popup may open or close between
    // two polls. Popups without a branch here give null; the exit screen's button is found in
    // Drive instead.
    if (steps.popup == "hint") {
        auto* c = HintForAdPopupController::Current();
        return c && c->View() ? c->View()->AdBtn() : nullptr;
    }
    if (steps.popup == "hint3") {
        auto* c = Hint3ForAdPopupController::Current();
        return c && c->View() ? c->View()->AdBtn() : nullptr;
    }
    if (steps.popup == "removeads") {
        auto* c = RemoveAdsPopupController::Current();
        return c && c->View() ? c->View()->AdsBtn() : nullptr;
    }
    if (steps.popup == "unlock-regular") {
        auto* c = UnlockRegularLevelScreenController::Current();
        return c && c->View() ? c->View()->UnlockBtn() : nullptr;
    }
    if (steps.popup == "unlock-rare") {
        auto* c = UnlockRareLevelScreenController::Current();
        return c && c->View() ? c->View()->UnlockBtn() : nullptr;
    }
    return nullptr;
}

// Takes the steps by value: the routine outlives the call that starts it, and a reference to the
// caller's local would dangle after the first wait.
engine::Routine Drive(Steps steps) {
    co_await engine::Wait::RealSeconds(1.5); // the fader lifts
    LogState(steps);
    // Shared, because the popup's callback may run at any later time and needs the string to exist
    // still.
    auto answer = std::make_shared<std::optional<std::string>>();
    auto answered = [answer](std::string text) { *answer = std::move(text); };
    Line("open " + steps.popup);
    if (steps.popup == "hint") {
        HintForAdPopupController::Show([answered](bool w) { answered(w ? "watched" : "not watched"); });
    } else if (steps.popup == "hint3") {
        Hint3ForAdPopupController::Show([answered](bool w) { answered(w ? "watched" : "not watched"); });
    } else if (steps.popup == "thanks3") {
        AfterHint3ForAdPopupController::Show([answered] { answered("closed"); });
    } else if (steps.popup == "thanks2") {
        AfterHint2ForAdPopupController::Show([answered] { answered("closed"); });
    } else if (steps.popup == "removeads") {
        RemoveAdsPopupController::LoadAndShow(false, [answered] { answered("closed"); });
    } else if (steps.popup == "exit" || steps.popup == "exit-native") {
        // The exit screen is opened with the game paused, and `done` lifts the pause before it
        // records the answer.
        GlobalGameData::Pause = true;
        auto done = [answered](bool leave) {
            GlobalGameData::Pause = false;
            answered(leave ? "leave" : "play on");
        };
        auto presenter = ExitLevelScreenFactory().CreateInstance(nullptr);
        steps.popup == "exit" ? presenter->Show(done) : presenter->ShowNative(done);
        // The exit view is searched for among the container's children. The count serves only as
        // yes or no here: "exit,watch,watch" makes the same single pass as "exit,watch".
        if (steps.watch) {
            co_await engine::Wait::RealSeconds(1);
            engine::Transform* container = ui::UIManager::DynamicPopupsContainer();
            for (size_t i = 0; container && i < container->GetGameObject()->ChildCount(); ++i) {
                if (auto* view = container->GetGameObject()->Child(i)->GetComponent<ExitLevelScreenView>()) {
                    if (engine::Button* skip = view->m_skipLevelBtn.Get(); skip && skip->IsInteractable()) {
                        Line("pressed watch");
                        skip->Press();
                    }
                }
            }
            // Cleared so that the general press loop below, which knows no button for this screen,
            // does not run.
            steps.watch = 0;
        }
    } else if (steps.popup == "unlock-regular") {
        UnlockRegularLevelScreenController::Show(steps.level, nullptr, [answered] { answered("closed"); });
    } else if (steps.popup == "unlock-rare") {
        UnlockRareLevelScreenController::Show(steps.level, nullptr, [answered] { answered("closed"); });
    }
    co_await engine::Wait::RealSeconds(1); // the show animation
    // Stops early once the popup has answered: if "hint,watch,watch" is answered after the first
    // press, the second is dropped.
    for (int press = 0; press < steps.watch && !answer->has_value(); ++press) {
        // The button is usable again once the previous ad has answered (the ad-free offer stays open).
        for (int tries = 0; tries < 600; ++tries) {
            // Polls up to 600 times at 0.1 s, so about a minute for the button to become usable.
            if (engine::Button* button = WatchButton(steps); button && button->IsInteractable()) {
                break;
            }
            co_await engine::Wait::RealSeconds(0.1);
        }
        // Looked up again, since the loop above also ends when its tries run out.
        if (engine::Button* button = WatchButton(steps); button && button->IsInteractable()) {
            Line("pressed watch");
            button->Press();
            // Leaves time for the press to take effect before the next round looks at the button.
            co_await engine::Wait::RealSeconds(0.5);
        } else {
            Line("no button to press");
        }
    }
    if (steps.popup == "removeads" && steps.watch > 0) {
        // The offer stays open after its ads; closed here once the last one has answered.
        for (int tries = 0; tries < 600 && !answer->has_value(); ++tries) {
            auto* c = RemoveAdsPopupController::Current();
            // Closing waits until no ad is being watched, so that the last reward is not cut off.
            // This has the same limit of about a minute, after which the routine just waits for
            // the answer.
            if (c && !c->IsWatching() && c->View() && c->View()->CloseBtn() &&
                c->View()->CloseBtn()->IsInteractable()) {
                c->View()->CloseBtn()->Press();
                break;
            }
            co_await engine::Wait::RealSeconds(0.1);
        }
    }
    auto over = [answer] { return answer->has_value(); };
    engine::RoutineWait wait = engine::Wait::Until(over);
    // The popup may have answered already, and then there is nothing to wait for. Otherwise the
    // wait has no time limit.
    if (!answer->has_value()) {
        co_await std::move(wait);
    }
    // The first star goes through the shared pointer, the second through the optional, which holds
    // a value only because of the wait above.
    Line("answered " + **answer);
    LogState(steps);
    Line("done");
}

} // namespace
} // namespace quillmoor::ads

// Copies foreign arguments through in their order and parses its own. After an error the list
// holds only the foreign arguments met so far, so the caller must look at *usageError before using
// it.
std::vector<char*> OffersTestDriver::TakeOptions(const std::vector<char*>& args, int* usageError) {
    *usageError = -1;
    std::vector<char*> rest;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string arg = args[i];
        if (arg != "--test-offers") {
            rest.push_back(args[i]);
            continue;
        }
        if (i + 1 >= args.size()) {
            std::fprintf(stderr, "--test-offers needs a value\n");
            *usageError = 2;
            return rest;
        }
        // Steps over the value as well, so that it does not end up among the remaining arguments.
        std::string value = args[++i];
        quillmoor::ads::Steps steps;
        // The commas are cut off before the colon is looked for. "unlock-rare:12,watch,watch"
        // leaves "unlock-rare:12" and ",watch,watch,", which counts 2 presses; the colon then
        // gives level 12 and the popup "unlock-rare".
        if (const size_t comma = value.find(','); comma != std::string::npos) {
            std::string more = value.substr(comma) + ",";
            value = value.substr(0, comma);
            // Each word lies between two commas, the last one being the comma added above, and the
            // loop ends when `at` reaches it. A trailing comma, as in "hint,", yields an empty
            // word and is refused.
            for (size_t at = 0; at + 1 < more.size();) {
                const size_t next = more.find(',', at + 1);
                if (more.substr(at + 1, next - at - 1) != "watch") {
                    std::fprintf(stderr, "--test-offers: only \"watch\" may follow the popup\n");
                    *usageError = 2;
                    return rest;
                }
                ++steps.watch;
                at = next;
            }
        }
        if (const size_t colon = value.find(':'); colon != std::string::npos) {
            if (!engine::ParseInt(value.substr(colon + 1), steps.level) || steps.level < 1) {
                std::fprintf(stderr, "--test-offers: expected a level number after ':'\n");
                *usageError = 2;
                return rest;
            }
            value = value.substr(0, colon);
        }
        // The unlock popups are known only together with a level, so "unlock-rare" alone is
        // refused as unknown.
        const bool known = value == "hint" || value == "hint3" || value == "thanks3" || value == "thanks2" ||
                           value == "removeads" || value == "exit" || value == "exit-native" ||
                           ((value == "unlock-regular" || value == "unlock-rare") && steps.level > 0);
        if (!known) {
            std::fprintf(stderr, "--test-offers: unknown popup %s\n", value.c_str());
            *usageError = 2;
            return rest;
        }
        steps.popup = value;
        // Stored after all checks, so a malformed option never becomes a run.
        quillmoor::ads::s_steps = steps;
    }
    return rest;
}

bool OffersTestDriver::Requested() {
    return quillmoor::ads::s_steps.has_value();
}

void OffersTestDriver::RunIfRequested() {
    if (!quillmoor::ads::s_steps) {
        return;
    }
    // Copied before the reset, which makes a second call do nothing and Requested answer false
    // from here on.
    const quillmoor::ads::Steps steps = *quillmoor::ads::s_steps;
    quillmoor::ads::s_steps.reset();
    Coroutiner::StartCoroutine(quillmoor::ads::Drive(steps));
}
