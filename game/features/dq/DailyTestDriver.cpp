/*
 * Drives the daily features without a player, for test runs started from the command line.
 * TakeOptions turns its options into a stored plan, and RunIfRequested later uses that plan up by
 * starting one of two routines. Drive places the library's card and quests panel and can play the
 * challenge and the secret level; DriveScreen opens the daily-challenges tab. Both press the
 * game's own buttons, wait for the flows to end and write their findings to the log with the
 * prefix [TestDaily]. A closing "done" line is missing when a routine gave up early.
 */
#include "features/dq/DailyTestDriver.h"

#include <cstdio>
#include <memory>
#include <string>

#include "core/util/Coroutiner.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "features/dc/DailyChallengesCalendar.h"
#include "features/dc/DailyChallengesDataManager.h"
#include "features/dc/DailyChallengesGameController.h"
#include "features/dc/DailyChallengesHelpScreen.h"
#include "features/dc/DailyChallengesInChooseLevel.h"
#include "features/dc/DailyChallengesMonthPage.h"
#include "features/dc/DailyChallengesScreen.h"
#include "features/dc/DailyGamePlayStandIn.h"
#include "features/dq/DailyQuestsUIPanel.h"
#include "ui/NextLevelScreens.h"
#include "ui/UIManager.h"

namespace {

// The level-complete screens answer as a player taps them: Continue, then the main button once it is live
// (the first form), or Home (the second).
void AnswerLevelComplete() {
    // Meant to be called once per frame: a call presses only what is live at that moment and
    // otherwise does nothing, so the waiting loops need no knowledge of how far the screens have
    // come.
    auto& world = engine::World::Current();
    if (auto* first = world.FindObjectOfType<quillmoor::ui::NextLevelScreen>()) {
        // The main button is tried first; Continue is pressed only while the main button is
        // missing, hidden or not interactable.
        if (engine::Button* main = first->btn.Get();
            main && main->GetGameObject()->ActiveInHierarchy() && main->Interactable()) {
            first->OnClick();
        } else if (engine::Button* next = first->m_ContinueBtn.Get();
                   next && next->GetGameObject()->ActiveInHierarchy() && next->Interactable()) {
            first->OnContinueClick();
        }
    }
    if (auto* second = world.FindObjectOfType<quillmoor::ui::NextLevelScreenV2>();
        second && second->ButtonsLive()) {
        second->OnHomeClick();
    }
}

using namespace quillmoor::modules;

// What Drive or DriveScreen should do. With all three false, which is the value "show", Drive just
// places the two views and logs them.
struct Steps {
    bool card = false;
    bool quest = false;
    bool screen = false;
};
// Empty until TakeOptions accepts a --test-daily value, and empty again once RunIfRequested has
// taken it.
std::optional<Steps> s_steps;

const char* StateName(dq::DailyQuestsUIPanel::State state) {
    switch (state) {
    case dq::DailyQuestsUIPanel::State::Locked:
        return "Locked";
    case dq::DailyQuestsUIPanel::State::Open:
        return "Open";
    case dq::DailyQuestsUIPanel::State::Completed:
        return "Completed";
    }
    return "";
}

// Each entry ends in a space, so callers append the next word directly: counts 1 of 3 and 2 of 5
// give "1/3 2/5 " and then "1/3 2/5 Locked".
std::string Counters(const std::vector<dq::DailyQuestsManager::QuestData>& quests) {
    std::string out;
    for (const auto& q : quests) {
        out += engine::Format("{0}/{1} ", q.CurCount, q.MaxCount);
    }
    return out;
}

// Returns null when the view cannot be made, with the reason in the log, and also when the view
// has no T, without a log line. Callers have to check the result.
template <class T> T* Place(const char* path, float y) {
    engine::GameObject* view = engine::Templates::Instantiate(
        path, quillmoor::ui::UIManager::DynamicPopupsContainer()->GetGameObject(), {});
    if (!view) {
        engine::Log::Error(std::string("[TestDaily] cannot make ") + path + ": " +
                           engine::Templates::LastError());
        return nullptr;
    }
    if (auto* rt = view->GetComponent<engine::RectTransform>()) {
        rt->SetAnchoredPosition({0, y});
    }
    return view->GetComponent<T>();
}

// The level-complete screen a flow waits on: Continue first, then its main button, as a player presses them.
void LogPanel(dq::DailyQuestsUIPanel* panel) {
    panel->GetGameObject()->SetActive(false); // the library shows again: the panel refills
    panel->GetGameObject()->SetActive(true);
    // The state is read after the refill above, so it matches the counts printed before it.
    engine::Log::Info("[TestDaily] quests " + Counters(dq::DailyQuestsManager::GetQuestsData()) +
                      StateName(panel->CurState()));
}

// The daily-challenges tab opened as the bottom tab does; the help popup of a first visit is paged through
// and closed after two seconds a page, so that screenshots can catch each state.
engine::Routine DriveScreen() {
    dc::DailyChallengesScreenTab& tab = dc::DailyChallengesScreenTab::Instance();
    tab.ShowDailyChallengesScreen(dc::DailyChallengesScreenShowRequestTypes::BottomMenu, false);
    // Kept as a handle because the screen may go away during the waits; the condition below also
    // ends the wait in that case.
    engine::Handle<dc::DailyChallengesScreen> screen(tab.Screen());
    if (!screen) {
        engine::Log::Error("[TestDaily] no daily-challenges screen");
        co_return;
    }
    engine::RoutineWait chain = engine::Wait::Until([screen] { return !screen || screen->ChainDone(); });
    co_await std::move(chain);
    // Each link of this chain may be null, and then the log line about the calendar is left out
    // while the run goes on.
    dc::DailyChallengesScreen_ChallengeElem* page = screen ? screen->GetCurElem() : nullptr;
    dc::DailyChallengesScreen_Calendar* calendar = page ? page->m_Calendar.Get() : nullptr;
    if (calendar) {
        engine::Text* title = calendar->m_MontAndYearText.Get();
        engine::Text* first =
            calendar->m_WeekDaysTexts.empty() ? nullptr : calendar->m_WeekDaysTexts[0].Get();
        engine::Log::Info(engine::Format("[TestDaily] screen {0} pages; {1}; week starts {2}",
                                         static_cast<int>(screen->UsedMonths().size()),
                                         title ? title->GetText() : std::string(),
                                         first ? first->GetText() : std::string()));
    }
    // Handles up to two help pages and stops at once when no help popup is open, as on a later
    // visit.
    for (int pageNumber = 0; pageNumber < 2; ++pageNumber) {
        dc::DailyChallenges_HelpScreenController* help = dc::DailyChallenges_HelpScreenController::Current();
        if (!help || !help->View() || !help->View()->NextBtn()) {
            break;
        }
        engine::Log::Info(engine::Format("[TestDaily] help page {0}", pageNumber));
        co_await engine::Wait::Seconds(2);
        // Looked up again after the two seconds, since the popup may have closed in the meantime.
        if (dc::DailyChallenges_HelpScreenController* h =
                dc::DailyChallenges_HelpScreenController::Current()) {
            h->View()->NextBtn()->Press();
        }
    }
    // Holds immediately when no help popup was open, so this wait does not hang on later visits.
    engine::RoutineWait closed =
        engine::Wait::Until([] { return dc::DailyChallenges_HelpScreenController::Current() == nullptr; });
    co_await std::move(closed);
    engine::Log::Info("[TestDaily] done");
}

// The steps are passed by value because the routine keeps running after RunIfRequested, and its
// local copy, are gone.
engine::Routine Drive(Steps steps) {
    auto* card =
        Place<dc::DailyChallenges_InChooseLevelPanel>(dc::DailyChallenges_InChooseLevelPanel::kViewPath, 600);
    auto* panel = Place<dq::DailyQuestsUIPanel>(dq::IDailyQuestsPanel::kChooseLevelViewPath, -150);
    if (!card || !panel) {
        co_return;
    }
    engine::Handle<dc::DailyChallenges_InChooseLevelPanel> cardHandle(card);
    engine::Handle<dq::DailyQuestsUIPanel> panelHandle(panel);
    co_await engine::Wait::NextFrame();
    // A completed day uses another button and label than an open one, so both are chosen by the
    // same condition.
    engine::Button* button = card->CurDayIsCompleted() ? card->m_BtnNotActive.Get() : card->m_BtnActive.Get();
    engine::Text* label =
        card->CurDayIsCompleted() ? card->m_BtnNotActiveText.Get() : card->m_BtnActiveText.Get();
    engine::Log::Info("[TestDaily] card " +
                      (card->m_DateText.Get() ? card->m_DateText->GetText() : std::string()) + " " +
                      (label ? label->GetText() : std::string()));
    // Has to come before the challenge: its refill records the counts from which the
    // level-complete panel later animates.
    LogPanel(panel);
    if (steps.card && button) {
        // Taken before the button is pressed, because playing the challenge can change the counts;
        // it supplies the "from" part of the later log line.
        const std::vector<dq::DailyQuestsManager::QuestData> before = dq::DailyQuestsManager::GetQuestsData();
        button->Press();
        // The flow stops at the level-complete screens until they are answered, so they are polled
        // on every frame until the controller reports the end.
        while (dc::DailyChallengesGameController::IsRunning()) {
            AnswerLevelComplete();
            co_await engine::Wait::NextFrame();
        }
        engine::Log::Info("[TestDaily] challenge flow ended");
        // The level-complete screen's part: its panel first shows what the library showed, then animates.
        if (auto* finish =
                Place<dq::DailyQuestsUIPanel>(dq::IDailyQuestsPanel::kFinishScreenViewPath, -150)) {
            // The order matters: InitPreShow shows the recorded old counts, and ShowAnim replaces
            // that record with the current ones.
            finish->InitPreShow();
            // Shared with the callback, which ShowAnim may call before it returns when there is
            // nothing to animate; the wait below then finds the flag already set.
            auto animated = std::make_shared<bool>(false);
            finish->ShowAnim([animated] { *animated = true; });
            engine::RoutineWait wait = engine::Wait::Until([animated] { return *animated; });
            co_await std::move(wait);
            engine::Log::Info("[TestDaily] level-complete panel from " + Counters(before) + "to " +
                              Counters(dq::DailyQuestsManager::GetQuestsData()) +
                              StateName(finish->CurState()));
            engine::Object::Destroy(finish->GetGameObject());
        }
        if (dq::DailyQuestsUIPanel* p = panelHandle.Get()) {
            LogPanel(p);
        }
    }
    dq::DailyQuestsUIPanel* library = panelHandle.Get();
    // Open means that all quests are done and the day's level is not yet won. In another state the
    // secret level is skipped without a message.
    if (steps.quest && library && library->CurState() == dq::DailyQuestsUIPanel::State::Open) {
        auto ended = std::make_shared<bool>(false);
        // The panel only raises the event, so the driver stands in for the host and starts the
        // level. The press below leads through OnPlayClick to this listener.
        library->OnStartLevelClickEvent().Add([ended] {
            dq::DailyQuestsManager::Play([ended] {
                quillmoor::ui::UIManager::HideFader(nullptr);
                *ended = true;
            });
        });
        library->m_PlayBtns.front()->Press();
        while (!*ended) {
            AnswerLevelComplete();
            co_await engine::Wait::NextFrame();
        }
        const engine::DateTime now = dc::DailyChallengesDataManager::NowDate();
        engine::Log::Info(engine::Format(
            "[TestDaily] secret level ended; completed {0}",
            dq::DailyQuestsManager::IsDayLevelCompleted(now.Year(), now.Month(), now.Day()) ? 1 : 0));
        if (dq::DailyQuestsUIPanel* p = panelHandle.Get()) {
            LogPanel(p);
        }
    }
    if (dc::DailyChallenges_InChooseLevelPanel* c = cardHandle.Get()) {
        c->GetGameObject()->SetActive(false); // the library shows again: the card refills
        c->GetGameObject()->SetActive(true);
        engine::Text* text = c->CurDayIsCompleted() ? c->m_BtnNotActiveText.Get() : c->m_BtnActiveText.Get();
        engine::Log::Info("[TestDaily] card " + (text ? text->GetText() : std::string()));
    }
    engine::Log::Info("[TestDaily] done");
}

} // namespace

// Returns the arguments that are not its own, in their order: "game --test-daily card -x" leaves
// "game -x". usageError stays -1 on success and becomes 2 on a bad option, and then the returned
// list holds only what came before it.
std::vector<char*> DailyTestDriver::TakeOptions(const std::vector<char*>& args, int* usageError) {
    *usageError = -1;
    std::vector<char*> rest;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string arg = args[i];
        if (arg != "--test-daily" && arg != "--test-daily-win") {
            rest.push_back(args[i]);
            continue;
        }
        if (i + 1 >= args.size()) {
            std::fprintf(stderr, "%s needs a value\n", arg.c_str());
            *usageError = 2;
            return rest;
        }
        // Stepping i here consumes the value as well, so it does not end up among the remaining
        // arguments.
        const std::string value = args[++i];
        if (arg == "--test-daily") {
            Steps steps;
            // The value "card,quest" sets both flags, since the secret level is played after the
            // challenge. That is why the check below needs no test of quest.
            steps.card = value == "card" || value == "card,quest";
            steps.quest = value == "card,quest";
            steps.screen = value == "screen";
            if (!steps.card && !steps.screen && value != "show") {
                std::fprintf(stderr, "--test-daily: expected show, card, card,quest or screen\n");
                *usageError = 2;
                return rest;
            }
            s_steps = steps;
            continue;
        }
        int items = 0;
        // Text that is not a number is refused, and so are 0 and negative counts.
        if (!engine::ParseInt(value, items) || items < 1) {
            std::fprintf(stderr, "--test-daily-win: expected a number of found items\n");
            *usageError = 2;
            return rest;
        }
        // The script is set while the options are parsed and does not depend on --test-daily: a
        // started challenge is to end in success after 1 second with the given number of items.
        dc::DailyGamePlayStandIn::Script script;
        script.active = true;
        script.result = quillmoor::gameplay::FinishResults::Success;
        script.afterSeconds = 1;
        script.items = items;
        dc::DailyGamePlayStandIn::Instance().SetScript(script);
    }
    return rest;
}

bool DailyTestDriver::Requested() {
    return s_steps.has_value();
}

// The plan is copied and cleared before the routine starts, so a second call does nothing.
void DailyTestDriver::RunIfRequested() {
    if (!s_steps) {
        return;
    }
    const Steps steps = *s_steps;
    s_steps.reset();
    Coroutiner::StartCoroutine(steps.screen ? DriveScreen() : Drive(steps));
}
