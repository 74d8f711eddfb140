/*
 * Turns two command-line options into a scripted run of the achievements, reported through log
 * lines. TakeOptions stores the options in file-level state, so it has to run before
 * RunIfRequested, which reads that state and starts the Drive coroutine. Drive reports the wins
 * first, then places the screen and the badge, waits for the opening to finish and, if asked,
 * collects one reward. Objects can vanish while the coroutine is suspended, so it holds the screen
 * and badge through handles and checks them again after waiting.
 */
#include "features/achievements/AchievesTestDriver.h"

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
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "features/achievements/AchievesAnimations.h"
#include "features/achievements/AchievesManager.h"
#include "features/achievements/AchievesRewardFlow.h"
#include "features/achievements/AchievesScreen.h"
#include "ui/UIManager.h"

namespace {

using namespace quillmoor::modules::achieves;

std::optional<bool> s_collect; // set: show; true: and collect
// How many times Drive repeats the set of won-level triggers; 0 reports none.
int s_wins = 0;

// Returns null after logging the template error, so callers needn't log it again. With stretch
// set, `at` is ignored and the template keeps its own layout.
engine::GameObject* Place(const char* path, engine::Vec2 at, bool stretch) {
    engine::Transform* container = quillmoor::ui::UIManager::DynamicPopupsContainer();
    engine::GameObject* view =
        engine::Templates::Instantiate(path, container ? container->GetGameObject() : nullptr, {});
    if (!view) {
        engine::Log::Error(std::string("[TestAchieves] cannot make ") + path + ": " +
                           engine::Templates::LastError());
        return nullptr;
    }
    if (auto* rt = view->GetComponent<engine::RectTransform>(); rt && !stretch) {
        rt->SetAnchoredPosition(at);
    }
    return view;
}

// Each record starts with a space, so the result can follow "rows" directly. A Puzzle_Pieces
// record with 1 of 5 stages completed and 2 of 20 in the current one gives "
// Puzzle_Pieces:1/5:2/20".
std::string Rows(const AchievesScreen& screen) {
    std::string out;
    for (const AchievementsData* d : screen.RowRecords()) {
        out += engine::Format(" {0}:{1}/{2}:{3}/{4}", ToString(d->AchieveType), d->CompletedStages(),
                              d->StagesTotal, d->CurrentStageVal(), d->CurrentStageValMax());
    }
    return out;
}

engine::Routine Drive(bool collect) {
    // Runs before Place, so the screen opens on the new counts. With s_wins at 3, the pieces
    // trigger is raised three times, 36 pieces in total.
    for (int i = 0; i < s_wins; ++i) {
        AchievesManager::TriggerPuzzlePieces(12);
        AchievesManager::TriggerAnyLevelsWithoutMistakes();
        AchievesManager::TriggerLevelsWithoutHints();
        AchievesManager::TriggerRegularLevelsTotal();
    }
    engine::GameObject* screenGo = Place(AchievesScreen::kViewPath, {}, true);
    engine::GameObject* iconGo = Place(AchieveMenuIcon::kViewPath, {380, -860}, false);
    if (!screenGo || !iconGo) {
        co_return;
    }
    engine::Handle<AchievesScreen> screen(screenGo->GetComponent<AchievesScreen>());
    engine::Handle<AchieveMenuIcon> icon(iconGo->GetComponent<AchieveMenuIcon>());
    co_await engine::Wait::NextFrame();
    if (AchieveMenuIcon* i = icon.Get()) {
        engine::Log::Info(engine::Format("[TestAchieves] badge {0}", i->Shown()));
    }
    if (!screen.Get()) {
        co_return;
    }
    // Taken before the wait, so the figure logged later is the one from the start of the opening.
    const size_t replaying = screen->CompletedAtOpening().size();
    // A destroyed screen also ends the wait, which is why the handle is checked again below. That
    // test comes first because the blocker can't be asked once the screen is gone.
    engine::RoutineWait opened =
        engine::Wait::Until([screen] { return !screen.Get() || !screen->BlockerShown(); });
    co_await std::move(opened);
    if (!screen.Get()) {
        co_return;
    }
    engine::Log::Info("[TestAchieves] rows" + Rows(*screen.Get()));
    engine::Log::Info(engine::Format("[TestAchieves] replayed {0}", replaying));
    if (collect) {
        AchievesScreen_element* row = nullptr;
        // Takes the first waiting reward in row order, passing over empty handles and kinds
        // without a record.
        for (const auto& r : screen->Rows()) {
            const AchievementsData* d = r.Get() ? AchievesManager::Find(r->AchieveType()) : nullptr;
            if (d && d->NeedReward()) {
                row = r.Get();
                break;
            }
        }
        if (row && row->m_GetRewardBtn.Get()) {
            // Kind and hint count are read before the press; the raw row pointer isn't used after
            // it, when the coroutine starts suspending.
            const AchieveTypes kind = row->AchieveType();
            const int before = GlobalGameData::BoosterHintCount();
            row->m_GetRewardBtn->Press();
            // Get, once the chest is open and takes the choice (pressed until the flow moves on).
            while (AchievesScreenGetRewardController::IsRunning()) {
                // Looked up afresh on each pass; without a view or button yet, the loop just tries
                // again 0.2 seconds later.
                AchievesRewardView* v = AchievesScreenGetRewardController::CurrentView();
                engine::Button* get = v ? v->GetRewardBtn() : nullptr;
                if (get && !get->GetGameObject()->ActiveInHierarchy()) {
                    break; // taken: the hints fly
                }
                if (get && get->IsInteractable()) {
                    get->Press();
                }
                co_await engine::Wait::Seconds(0.2);
            }
            // Leaving the loop by break means the flow is still running, so the hint count is read
            // only after it has ended.
            engine::RoutineWait ended =
                engine::Wait::Until([] { return !AchievesScreenGetRewardController::IsRunning(); });
            co_await std::move(ended);
            engine::Log::Info(engine::Format("[TestAchieves] collect {0} hints {1} -> {2}", ToString(kind),
                                             before, GlobalGameData::BoosterHintCount()));
            if (AchieveMenuIcon* i = icon.Get()) {
                engine::Log::Info(engine::Format("[TestAchieves] badge {0}", i->Shown()));
            }
        }
    }
    engine::Log::Info("[TestAchieves] done");
}

} // namespace

// Other arguments keep their order and their original pointers. For example, "game
// --test-achieves-win 3 --x" returns "game --x" and sets s_wins to 3. On an error the list holds
// just what was gathered up to that point.
std::vector<char*> AchievesTestDriver::TakeOptions(const std::vector<char*>& args, int* usageError) {
    *usageError = -1;
    std::vector<char*> rest;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string arg = args[i];
        if (arg != "--test-achieves" && arg != "--test-achieves-win") {
            rest.push_back(args[i]);
            continue;
        }
        if (i + 1 >= args.size()) {
            std::fprintf(stderr, "%s needs a value\n", arg.c_str());
            *usageError = 2;
            return rest;
        }
        // The next argument is consumed as the value whatever it looks like, so a following option
        // name is rejected as a bad value.
        const std::string value = args[++i];
        if (arg == "--test-achieves") {
            if (value != "show" && value != "collect") {
                std::fprintf(stderr, "--test-achieves: expected show or collect\n");
                *usageError = 2;
                return rest;
            }
            s_collect = value == "collect";
            continue;
        }
        if (!engine::ParseInt(value, s_wins) || s_wins < 0 || s_wins > 1000) {
            std::fprintf(stderr, "--test-achieves-win: expected a number of won levels\n");
            *usageError = 2;
            return rest;
        }
    }
    return rest;
}

bool AchievesTestDriver::Requested() {
    // Tests presence, not the stored bool: "show" stores false and still counts as a request.
    return s_collect.has_value() || s_wins > 0;
}

void AchievesTestDriver::RunIfRequested() {
    if (!s_collect) {
        return;
    }
    const bool collect = *s_collect;
    // Cleared before starting, so a second call doesn't start another run.
    s_collect.reset();
    Coroutiner::StartCoroutine(Drive(collect));
}
