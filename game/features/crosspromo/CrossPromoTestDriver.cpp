/*
 * Drives the popups from a command-line option by pressing their buttons as a player would and
 * logging what they show. TakeOptions parses and checks the step names into s_steps, and
 * RunIfRequested later hands them to the Drive coroutine, so the options must be taken first.
 * Drive works through the steps in order and finds the open screens through their static
 * Current(). The polls for a popup are bounded in frames, so one that does not appear cannot hold
 * up the run.
 */
#include "features/crosspromo/CrossPromoTestDriver.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "core/state/GlobalGameData.h"
#include "core/util/Coroutiner.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "features/crosspromo/CrossPromoBanners.h"
#include "features/crosspromo/CrossPromoManager.h"
#include "features/crosspromo/CrossPromoPopupController.h"
#include "features/crosspromo/CrossPromoScreens.h"
#include "ui/InfoPopupScreen.h"
#include "ui/UIManager.h"

namespace {

using namespace quillmoor::modules::crosspromo;

// Has a value only between a valid option and the start of the run, which takes the steps out.
std::optional<std::vector<std::string>> s_steps;

// Longer than the longest gap the pacing keeps between interstitials.
constexpr double kWaitSeconds = 150;

// Short names for the log; a value outside the enum gives "?".
const char* StatusName(GameElementStates s) {
    switch (s) {
    case GameElementStates::NotInstalled:
        return "NotInstalled";
    case GameElementStates::InstalledAndWaitForReward:
        return "WaitForReward";
    case GameElementStates::InstalledAndRewardRecieved:
        return "Rewarded";
    }
    return "?";
}

void Log(const std::string& line) {
    engine::Log::Info(engine::Format("[TestCrossPromo] {0} (frame {1})", line, engine::Time::FrameCount()));
}

// True only for a button a player could press now. The hierarchy test matters because a card hides
// the buttons that do not apply to its game.
bool Usable(engine::Button* b) {
    return b && b->GetGameObject()->ActiveInHierarchy() && b->IsInteractable();
}

// Waits for the open list and its show animation; null when none opened.
engine::Routine WaitList(std::shared_ptr<engine::Handle<CrossPromoScreen>> out) {
    // Polls for at most 120 frames. The pause below follows in either case, and the result goes
    // out through the shared handle, which is empty when no list came.
    for (int i = 0; i < 120 && !CrossPromoScreen::Current(); ++i) {
        co_await engine::Wait::NextFrame();
    }
    *out = engine::Handle<CrossPromoScreen>(CrossPromoScreen::Current());
    co_await engine::Wait::Seconds(1.5); // shown long enough to be looked at
}

// Writes one line for the whole list, such as "list A:NotInstalled B:Rewarded" for two games named
// A and B.
void LogList(CrossPromoScreen& list) {
    std::string line = "list";
    for (const auto& e : list.Elems()) {
        if (CrossPromoScreen_Elem* elem = e.Get()) {
            line += " " + elem->Data().GameName + ":" + StatusName(elem->Data().GameStatus);
        }
    }
    Log(line);
}

// Looks for an information popup for up to 120 frames, logs its title and presses OK. When none
// appears it returns without logging.
engine::Routine CloseInfo() {
    for (int i = 0; i < 120; ++i) {
        engine::Transform* container = quillmoor::ui::UIManager::DynamicPopupsContainer();
        (void)container;
        for (quillmoor::ui::BaseScreen* s : quillmoor::ui::BaseScreen::ActivePopups()) {
            if (auto* info = dynamic_cast<quillmoor::ui::InfoPopupScreen*>(s)) {
                co_await engine::Wait::Seconds(0.8);
                Log("info " + (info->titleText.Get() ? info->titleText->GetText() : std::string()));
                if (info->okBtn.Get()) {
                    info->okBtn->Press();
                }
                // Leaves the loop over the active popups right after the press, which may change
                // that set.
                co_return;
            }
        }
        co_await engine::Wait::NextFrame();
    }
}

// An empty handle is allowed: nothing is pressed, but the pause still follows. The pause gives the
// list time to hide before the next step looks for an open one.
engine::Routine CloseList(engine::Handle<CrossPromoScreen> list) {
    if (CrossPromoScreen* l = list.Get(); l && l->CloseBtn.Get()) {
        l->CloseBtn->Press();
    }
    co_await engine::Wait::Seconds(0.8);
}

// The steps are taken by value, because the coroutine goes on after RunIfRequested has returned.
engine::Routine Drive(std::vector<std::string> steps) {
    Log(engine::Format("promo {0} games {1}", CrossPromoManager::PromoActive() ? 1 : 0,
                       CrossPromoManager::GetAllGameData().size()));
    for (const std::string& step : steps) {
        if (step == "wait") {
            co_await engine::Wait::Seconds(kWaitSeconds);
            Log("waited");
            continue;
        }
        if (step == "nextlevel") {
            // -1 means not answered yet, 0 not shown and 1 shown. It is shared because the
            // callback may run inside the call below or only after the list has been closed.
            auto answer = std::make_shared<int>(-1);
            CrossPromoPopupController::ShowPopupGameNextLevel(
                quillmoor::ads::PlacementId::game_next_level,
                [answer](bool shown) { *answer = shown ? 1 : 0; });
            auto list = std::make_shared<engine::Handle<CrossPromoScreen>>();
            // A refused offer is answered inside the call, so the value is already 0 and there is
            // no list to wait for. An offer that goes ahead leaves -1 here; closing the list
            // brings the answer, and the log then reads "nextlevel 1".
            if (*answer < 0) {
                engine::Routine wait = WaitList(list);
                co_await std::move(wait);
                engine::Routine close = CloseList(*list);
                co_await std::move(close);
            }
            Log(engine::Format("nextlevel {0}", *answer));
            continue;
        }
        if (step == "banner") {
            engine::Transform* container = quillmoor::ui::UIManager::DynamicPopupsContainer();
            engine::GameObject* parent = container ? container->GetGameObject() : nullptr;
            engine::GameObject* btn =
                engine::Templates::Instantiate("prefabs/Features/CrossPromoPauseScreenBtn", parent, {});
            // The conditional in the initializer lets a missing button give a null transform
            // instead of a call on a null object.
            if (auto* rt = btn ? btn->GetComponent<engine::RectTransform>() : nullptr) {
                rt->SetAnchoredPosition({-400, 800});
            }
            engine::GameObject* banner =
                engine::Templates::Instantiate("prefabs/Features/CrossPromoPauseScreenBanner", parent, {});
            auto* slide = banner ? banner->GetComponent<CrossPromoPauseScreenBanner>() : nullptr;
            // Without the banner component the step logs nothing and moves on to the next one.
            if (slide) {
                slide->StartInit();
                co_await engine::Wait::Seconds(1.0);
                Log("banner " +
                    (slide->m_GameNameText.Get() ? slide->m_GameNameText->GetText() : std::string()) +
                    engine::Format(" button {0}", btn && btn->ActiveSelf() ? 1 : 0));
            }
            continue;
        }
        // The steps list, visit and reward all start here with the list opened as from the start
        // screen. The step list does nothing more than log the cards and close.
        CrossPromoPopupController::ShowPopup(CrossPromoPopupWhoRequested::StartScreenBtn, nullptr);
        auto list = std::make_shared<engine::Handle<CrossPromoScreen>>();
        engine::Routine wait = WaitList(list);
        co_await std::move(wait);
        // Moves on to the next step; there is nothing to close.
        if (!list->Get()) {
            Log("no list");
            continue;
        }
        LogList(*list->Get());
        if (step == "visit") {
            CrossPromoScreen_Elem* first =
                list->Get()->Elems().empty() ? nullptr : list->Get()->Elems()[0].Get();
            // Only the first card is tried, and only if its download button is showing, which
            // needs reward mode and a game that is not installed.
            if (first && Usable(first->m_DownloadBtn.Get())) {
                first->m_DownloadBtn->Press();
                co_await engine::Wait::Seconds(0.3);
                // The press made the list rebuild its cards, so `first` is not used again and the
                // log reads the new ones.
                if (list->Get()) {
                    LogList(*list->Get());
                }
            }
        }
        if (step == "reward") {
            CrossPromoScreen_Elem* waiting = nullptr;
            // Takes the first card whose reward button can be pressed. If there is none, the step
            // ends by closing the list.
            for (const auto& e : list->Get()->Elems()) {
                if (e.Get() && Usable(e->m_GetRewardBtn.Get())) {
                    waiting = e.Get();
                    break;
                }
            }
            if (waiting) {
                waiting->m_GetRewardBtn->Press();
                // The confirmation opens only after the list has hidden and the flow has resumed,
                // so it is awaited for up to 120 frames.
                for (int i = 0; i < 120 && !CrossPromoConfirmScreen::Current(); ++i) {
                    co_await engine::Wait::NextFrame();
                }
                co_await engine::Wait::Seconds(0.8);
                if (CrossPromoConfirmScreen* c = CrossPromoConfirmScreen::Current();
                    c && c->m_GetRewardBtn.Get()) {
                    c->m_GetRewardBtn->Press();
                }
                // Either outcome of the check brings an information popup, and the flow does not
                // go on until it is closed.
                engine::Routine info = CloseInfo();
                co_await std::move(info);
                // Logged after the popup is closed, by which time a granted reward has been handed
                // out.
                Log(engine::Format("hints {0}", GlobalGameData::BoosterHintCount()));
                // The flow shows the list again (or, after a failed check, the confirmation).
                for (int i = 0;
                     i < 120 && !CrossPromoScreen::Current() && !CrossPromoConfirmScreen::Current(); ++i) {
                    co_await engine::Wait::NextFrame();
                }
                co_await engine::Wait::Seconds(0.8);
                // After a failed check the confirmation is back. Closing it sends the flow to the
                // list again, so the lookup below can find that list.
                if (CrossPromoConfirmScreen* c = CrossPromoConfirmScreen::Current(); c && c->CloseBtn.Get()) {
                    c->CloseBtn->Press();
                    co_await engine::Wait::Seconds(0.8);
                }
                *list = engine::Handle<CrossPromoScreen>(CrossPromoScreen::Current());
                // The handle now refers to the reopened list; the one from the start of the step
                // was destroyed when it hid.
                if (list->Get()) {
                    LogList(*list->Get());
                }
            }
        }
        engine::Routine close = CloseList(*list);
        co_await std::move(close);
    }
    Log("done");
}

} // namespace

// Returns the arguments that are not its own, in their order. usageError is -1 on success and 2 on
// a missing value or an unknown step, in which case parsing stops and the returned list is
// incomplete.
std::vector<char*> CrossPromoTestDriver::TakeOptions(const std::vector<char*>& args, int* usageError) {
    *usageError = -1;
    std::vector<char*> rest;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string arg = args[i];
        if (arg != "--test-crosspromo") {
            rest.push_back(args[i]);
            continue;
        }
        if (i + 1 >= args.size()) {
            std::fprintf(stderr, "%s needs a value\n", arg.c_str());
            *usageError = 2;
            return rest;
        }
        std::vector<std::string> steps;
        // The increment consumes the value, so it does not end up among the remaining arguments.
        const std::string value = args[++i];
        size_t start = 0;
        // Splits at commas: "list,visit" gives "list" with end 4, then start 5 and "visit" as the
        // last part. The `<=` lets a trailing comma or an empty value produce an empty step, which
        // the check below rejects.
        while (start <= value.size()) {
            const size_t end = value.find(',', start);
            steps.push_back(value.substr(start, end == std::string::npos ? std::string::npos : end - start));
            if (end == std::string::npos) {
                break;
            }
            start = end + 1;
        }
        // The whole list is checked before s_steps is set, so an option with one bad name starts
        // none of its steps.
        for (const std::string& s : steps) {
            if (s != "list" && s != "visit" && s != "reward" && s != "nextlevel" && s != "banner" &&
                s != "wait") {
                std::fprintf(stderr,
                             "--test-crosspromo: expected list, visit, reward, nextlevel, banner or wait\n");
                *usageError = 2;
                return rest;
            }
        }
        // A repeated option replaces the steps of the earlier one.
        s_steps = steps;
    }
    return rest;
}

bool CrossPromoTestDriver::Requested() {
    return s_steps.has_value();
}

// Does nothing without a pending request, so a second call does not start the steps again.
void CrossPromoTestDriver::RunIfRequested() {
    if (!s_steps) {
        return;
    }
    std::vector<std::string> steps = std::move(*s_steps);
    // Needed after the move: an optional whose content was moved out still has a value, and
    // Requested would go on returning true.
    s_steps.reset();
    Coroutiner::StartCoroutine(Drive(std::move(steps)));
}
