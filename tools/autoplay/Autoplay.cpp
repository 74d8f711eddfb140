// autoplay: a scripted player for tests and benchmarks. It starts the real game headless in its own process
// (the same start-up, scenes and configuration as the game binary) and plays through the real input queue:
// it taps Accept on the consent notice, waits for a level, finds each strip element and its item's place in
// the live scene, closes the ad network's drawn ads by their close button once it shows, and drags the
// element there at a human speed (press, a short rise that lifts it, a glide,
// a rest, release), optionally dropping the first ones in a wrong place first. It exits 0 once N levels
// were won and 1 otherwise, with the reason on the last line ("[autoplay] ...").
//
//   autoplay --data-dir DIR [--levels N] [--wrong-tries K] [--screenshots DIR] [--seed S]
//            [--window WxH] [--time-limit SECONDS] [--frame-times FILE] [--home-after L1,L2,...]
//            [--until-playing L] [--daily] [--clock-start ISO-8601]
//
// --until-playing ends the run (exit 0) as soon as level L is playing, once the levels before it were won.
//
// Between levels it goes through the menu as a player does: on the level-complete screen it taps Next (or
// Home after the levels listed in --home-after), in the level library it taps the card of the level to play
// once the library has settled (its one-time animations included), and it gets past every advertisement it
// meets (the close button of a drawn ad, once it shows) and every other popup (the back key). Its lines for
// the menu: "[autoplay] level-complete: Next|Home", "[autoplay] library: tapping level N",
// "[autoplay] closing a popup".
//
// --screenshots writes level_start.png (play begins), tutorial_hand.png (first level: the hand after the
// idle interval), mid_level.png (half the items found) and finish.png (the finish frame), then
// level_complete.png (the first level-complete screen), library.png (the first library) and
// advertisement.png (the first drawn advertisement). --frame-times
// writes one line per frame once the level has loaded: the frame's wall-clock milliseconds and the
// main thread's CPU milliseconds so far.
//
// --daily plays today's daily challenge from the level library instead: it presses today's card once the
// library waits for a pick (swiping the card into sight), plays the picture, presses Continue on the
// level-complete screen and waits for the quest panel's counters, then presses the panel's play button when
// the day's secret level is open (and plays it) or else the screen's main button, and ends once the flow has
// gone back to the daily-challenges screen. Its lines: "daily: pressed today's card <date> <button>",
// "daily: level-complete quests <c>/<m>|done ... <Locked|Open|Completed> before|after Continue", "daily:
// pressed the secret level's play button" and "daily: done; won <n> levels; secret level completed <0|1>".
// Its screenshots: daily_library.png, daily_complete_<n>.png, daily_counted_<n>.png and daily_back.png.
// --clock-start hands the game its clock's start.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include "ads/FakeAdView.h"
#include "ads/SimulatedAdView.h"
#include "core/state/GlobalGameData.h"
#include "core/wiring/GameApp.h"
#include "core/wiring/MainController.h"
#include "engine/app/Application.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "features/dc/DailyChallengesDataManager.h"
#include "features/dc/DailyChallengesGameController.h"
#include "features/dc/DailyChallengesInChooseLevel.h"
#include "features/dq/DailyQuestsManager.h"
#include "features/dq/DailyQuestsUIPanel.h"
#include "gameplay/GameItem.h"
#include "gameplay/GamePlayController.h"
#include "gameplay/GamePlayStates.h"
#include "gameplay/GamePlayUI.h"
#include "gameplay/GameSceneManager.h"
#include "gameplay/ItemsListPanelUI.h"
#include "gameplay/ItemsListPanelUIElement.h"
#include "services/GdprScreen.h"
#include "ui/ChooseLevelScreenV2.h"
#include "ui/LevelPreviewCards.h"
#include "ui/NeedLoadLevelScreen.h"
#include "ui/NextLevelScreens.h"
#include "ui/UIManager.h"
#include "ui/toolkit/BaseScreen.h"

namespace {

using engine::Input;
using engine::Vec2;
using quillmoor::gameplay::GamePlayController;
using quillmoor::gameplay::GamePlayStates;
using quillmoor::gameplay::ItemsListPanelUIElement;

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kRiseFrames = 3;
constexpr float kRisePixels = 10; // per frame: 30 in all, the lift rule lifts at more than 20
constexpr int kGlideFrames = 36;  // 0.6 s from the strip to the picture
constexpr int kRestFrames = 8;
constexpr int kSettleFrames = 90; // after a drop: the find animation (75 frames) or the way back
constexpr int kFinishShotFrames = 150;

struct Options {
    std::string dataDir;
    int levels = 1;
    int wrongTries = 0;
    std::string screenshots;
    std::string seed = "1";
    std::string window = "1080x1920";
    double timeLimit = 900;
    std::string frameTimes;
    std::vector<int> homeAfter; // levels after whose win Home is chosen
    int untilPlaying = 0;       // 0: play the levels to the end
    bool daily = false;
    std::string clockStart;
};

bool Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto next = [&](std::string& out) {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "autoplay: %s needs a value\n", a.c_str());
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--data-dir") {
            if (!next(o.dataDir))
                return false;
        } else if (a == "--levels") {
            if (!next(v))
                return false;
            o.levels = std::atoi(v.c_str());
        } else if (a == "--wrong-tries") {
            if (!next(v))
                return false;
            o.wrongTries = std::atoi(v.c_str());
        } else if (a == "--screenshots") {
            if (!next(o.screenshots))
                return false;
        } else if (a == "--seed") {
            if (!next(o.seed))
                return false;
        } else if (a == "--window") {
            if (!next(o.window))
                return false;
        } else if (a == "--time-limit") {
            if (!next(v))
                return false;
            o.timeLimit = std::atof(v.c_str());
        } else if (a == "--frame-times") {
            if (!next(o.frameTimes))
                return false;
        } else if (a == "--until-playing") {
            if (!next(v))
                return false;
            o.untilPlaying = std::atoi(v.c_str());
        } else if (a == "--daily") {
            o.daily = true;
        } else if (a == "--clock-start") {
            if (!next(o.clockStart))
                return false;
        } else if (a == "--home-after") {
            if (!next(v))
                return false;
            for (size_t pos = 0; pos < v.size();) {
                const size_t comma = v.find(',', pos);
                o.homeAfter.push_back(std::atoi(v.substr(pos, comma - pos).c_str()));
                pos = comma == std::string::npos ? v.size() : comma + 1;
            }
        } else {
            std::fprintf(stderr, "autoplay: unknown option %s\n", a.c_str());
            return false;
        }
    }
    if (o.dataDir.empty() || o.levels < 1 || o.wrongTries < 0) {
        std::fprintf(
            stderr,
            "usage: autoplay --data-dir DIR [--levels N] [--wrong-tries K] [--screenshots DIR] "
            "[--seed S] [--window WxH] [--time-limit SECONDS] [--frame-times FILE] [--home-after L1,...] "
            "[--daily] [--clock-start ISO-8601]\n");
        return false;
    }
    return true;
}

double CpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts); // called on the main thread
    return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}

Vec2 ScreenPosOf(const engine::Component& c) {
    auto* rt = c.GetComponent<engine::RectTransform>();
    return rt ? rt->WorldToScreenPoint(c.GetTransform().Position()) : Vec2{};
}

// The player: one pointer event a frame at most, so that every press, move and release is seen.
class Player {
public:
    explicit Player(Options o) : m_o(std::move(o)) {
        if (m_o.daily) {
            m_state = State::DailyCard;
        }
    }

    int ExitCode() const { return m_exitCode; }
    bool Done() const { return m_done; }

    void BeforeFrame(long long frame) {
        m_frame = frame;
        if (m_done) {
            return;
        }
        if (frame * kFrameSeconds > m_o.timeLimit) {
            Fail("time limit reached in state " + std::to_string(static_cast<int>(m_state)));
            return;
        }
        if (m_pending > 0) {
            --m_pending;
            return;
        }
        if (m_state != State::Drag && CloseAd()) {
            return;
        }
        switch (m_state) {
        case State::WaitLevel:
            WaitLevel();
            break;
        case State::Idle:
            Idle();
            break;
        case State::Drag:
            Drag();
            break;
        case State::Settle:
            Settle();
            break;
        case State::Finish:
            Finish();
            break;
        case State::Menu:
            Menu();
            break;
        case State::DailyCard:
            DailyCard();
            break;
        case State::DailyAfter:
            DailyAfter();
            break;
        }
    }

    void OnRender() {
        if (!m_shot.empty()) {
            if (!m_o.screenshots.empty()) {
                engine::Graphics& g = engine::Graphics::Current();
                const std::string path = m_o.screenshots + "/" + m_shot + ".png";
                std::string error;
                if (engine::Screenshot::WritePng(g.Backend(), g.ScreenTarget(), path, &error)) {
                    Log("screenshot " + path);
                } else {
                    Log("screenshot failed: " + error);
                }
            }
            m_shot.clear();
        }
        if (m_timing) {
            const auto now = std::chrono::steady_clock::now();
            if (m_lastFrame.time_since_epoch().count() != 0) {
                const double ms = std::chrono::duration<double, std::milli>(now - m_lastFrame).count();
                m_times << ms << " " << CpuMs() - m_cpuStart << "\n";
            }
            m_lastFrame = now;
        }
    }

private:
    enum class State { WaitLevel, Idle, Drag, Settle, Finish, Menu, DailyCard, DailyAfter };

    static void Log(const std::string& text) { std::fprintf(stderr, "[autoplay] %s\n", text.c_str()); }

    void Fail(const std::string& why) {
        Log("failed: " + why);
        m_exitCode = 1;
        Quit();
    }

    void Quit() {
        m_done = true;
        if (m_times.is_open()) {
            m_times.close();
        }
        engine::Application::RequestQuitFromAnyThread();
    }

    void Tap(Vec2 p) {
        Input::InjectPointer(Input::PointerAction::Down, p);
        m_tapUp = p;
        m_tapping = true;
    }

    // The consent notice: tapped wherever it shows.
    bool AnswerConsent() {
        if (m_tapping) {
            Input::InjectPointer(Input::PointerAction::Up, m_tapUp);
            m_tapping = false;
            m_pending = 20;
            return true;
        }
        auto* gdpr = engine::World::Current().FindObjectOfType<quillmoor::services::GdprScreen>();
        if (gdpr && gdpr->yesBtn && gdpr->yesBtn->GetGameObject()->ActiveInHierarchy() &&
            gdpr->yesBtn->IsInteractable()) {
            Log("accepting the consent notice");
            Tap(ScreenPosOf(*gdpr->yesBtn));
            return true;
        }
        return false;
    }

    // An ad of the network on screen: its close button is tapped once it shows (an interstitial's after its
    // countdown), as a player would, so that the run plays on through ads.
    bool CloseAd() {
        if (m_adTapping) {
            Input::InjectPointer(Input::PointerAction::Up, m_tapUp);
            m_tapping = false;
            m_adTapping = false;
            m_pending = 10;
            return true;
        }
        for (engine::Button* b : engine::World::Current().FindObjectsOfType<engine::Button>()) {
            if (b->GetGameObject()->Name() == quillmoor::ads::SimulatedAdView::kCloseButtonName &&
                b->IsInteractable()) {
                Log("closing the ad");
                Tap(ScreenPosOf(*b));
                m_adTapping = true;
                return true;
            }
        }
        return false;
    }

    GamePlayController* Controller() const { return GamePlayController::Instance(); }

    quillmoor::gameplay::ItemsListPanelUI* Strip() const {
        GamePlayController* c = Controller();
        return c && c->HUD() ? c->HUD()->ItemsListPanelUI_Instance() : nullptr;
    }

    void WaitLevel() {
        if (AnswerConsent() || PassAdvertisement()) {
            return;
        }
        GamePlayController* c = Controller();
        if (!c || !c->Playing() || !c->Scene()) {
            if (m_menuSeen) {
                Menu(); // a level not started yet: the menu may still be on screen
            }
            return;
        }
        Log("level " + std::to_string(GlobalGameData::SelectedLevel()) + " is playing with " +
            std::to_string(c->Scene()->AllItemsCount()) + " items");
        if (m_o.untilPlaying > 0 && GlobalGameData::SelectedLevel() == m_o.untilPlaying) {
            Log("level " + std::to_string(m_o.untilPlaying) + " started after " + std::to_string(m_won) +
                " won levels; stopping");
            m_exitCode = 0;
            Quit();
            return;
        }
        m_shot = "level_start";
        m_state = State::Idle;
        m_found = 0;
        m_midShot = false;
        if (!m_o.frameTimes.empty() && !m_times.is_open()) {
            m_times.open(m_o.frameTimes);
            m_timing = true;
            m_cpuStart = CpuMs();
        }
        if (GlobalGameData::AchievedLevel() == 1) {
            // Nothing touched for the idle interval: the tutorial's hand shows.
            m_pending =
                static_cast<int>((GlobalGameData::TutorLevel1_StupidPlayerInterval() + 2.0) / kFrameSeconds);
            m_handShotDue = true;
        }
    }

    ItemsListPanelUIElement* PickElement() const {
        auto* strip = Strip();
        if (!strip) {
            return nullptr;
        }
        const float width = Input::ScreenSize().x;
        for (ItemsListPanelUIElement* e : strip->Elements()) {
            const Vec2 p = ScreenPosOf(*e);
            if (p.x > width * 0.05f && p.x < width * 0.95f) {
                return e;
            }
        }
        return nullptr;
    }

    Vec2 FingerFor(Vec2 picture, Vec2 lift) const {
        auto* strip = Strip();
        engine::Canvas* canvas = strip && strip->containerRT ? strip->containerRT->GetCanvas() : nullptr;
        const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
        const Vec2 shifted{picture.x, picture.y - GlobalGameData::CursorAddY() * scale};
        if (!GlobalGameData::ItemDynamicShift_Active()) {
            return shifted;
        }
        const float kx = GlobalGameData::ItemDynamicShift_XMultiplier();
        const float ky = GlobalGameData::ItemDynamicShift_YMultiplier();
        Vec2 finger;
        finger.x = (shifted.x + kx * lift.x) / (1 + kx);
        finger.y = shifted.y >= lift.y ? (shifted.y + ky * lift.y) / (1 + ky) : shifted.y;
        return finger;
    }

    void Idle() {
        if (m_handShotDue) {
            m_handShotDue = false;
            m_shot = "tutorial_hand";
            m_pending = 2;
            return;
        }
        GamePlayController* c = Controller();
        if (!c || !c->Scene()) {
            Fail("the level went away");
            return;
        }
        if (c->LastItemFound()) {
            m_state = State::Finish;
            return;
        }
        ItemsListPanelUIElement* e = PickElement();
        if (!e) {
            m_pending = 5;
            return;
        }
        auto* item =
            dynamic_cast<quillmoor::gameplay::GameItem*>(c->Scene()->GetActiveItemByName(e->ItemName()));
        if (!item) {
            Fail("no scene item for the strip element " + e->ItemName());
            return;
        }
        m_start = ScreenPosOf(*e);
        const Vec2 lift{m_start.x, m_start.y + kRiseFrames * kRisePixels};
        Vec2 target = item->CenteredScreenPos();
        m_wrong = m_wrongDone < m_o.wrongTries;
        if (m_wrong) {
            // Far from its place: the mirror image through the play frame's centre, or the frame's edge.
            const engine::Rect frame = c->gameCamera ? c->gameCamera->PixelRect() : engine::Rect{0, 0, 1, 1};
            const Vec2 centre{frame.x + frame.width / 2, frame.y + frame.height / 2};
            Vec2 mirror{2 * centre.x - target.x, 2 * centre.y - target.y};
            if (std::hypot(mirror.x - target.x, mirror.y - target.y) < frame.width * 0.25f) {
                mirror = {frame.x + frame.width * (target.x < centre.x ? 0.9f : 0.1f), centre.y};
            }
            target = mirror;
        }
        m_item = e->ItemName();
        m_end = FingerFor(target, lift);
        m_step = 0;
        m_foundBefore = static_cast<int>(c->Scene()->GetFoundItems().size());
        m_state = State::Drag;
        Drag();
    }

    void Drag() {
        const int s = m_step++;
        if (s == 0) {
            Input::InjectPointer(Input::PointerAction::Down, m_start);
            return;
        }
        if (s <= kRiseFrames) {
            Input::InjectPointer(Input::PointerAction::Move, {m_start.x, m_start.y + s * kRisePixels});
            return;
        }
        const Vec2 lift{m_start.x, m_start.y + kRiseFrames * kRisePixels};
        const int g = s - kRiseFrames;
        if (g <= kGlideFrames) {
            // Ease out: the finger slows down as it arrives, as a hand does.
            const float t = static_cast<float>(g) / kGlideFrames;
            const float e = 1 - (1 - t) * (1 - t);
            Input::InjectPointer(Input::PointerAction::Move,
                                 {lift.x + (m_end.x - lift.x) * e, lift.y + (m_end.y - lift.y) * e});
            return;
        }
        if (g <= kGlideFrames + kRestFrames) {
            Input::InjectPointer(Input::PointerAction::Move, m_end);
            return;
        }
        Input::InjectPointer(Input::PointerAction::Up, m_end);
        m_state = State::Settle;
        m_pending = kSettleFrames;
    }

    void Settle() {
        GamePlayController* c = Controller();
        if (!c || !c->Scene()) {
            Fail("the level went away");
            return;
        }
        const int found = static_cast<int>(c->Scene()->GetFoundItems().size());
        if (m_wrong) {
            ++m_wrongDone;
            Log("dropped " + m_item + " in a wrong place");
        } else if (found > m_foundBefore) {
            Log("found " + m_item + " " + std::to_string(found) + "/" +
                std::to_string(c->Scene()->AllItemsCount()));
            m_misses = 0;
        } else if (++m_misses > 3) {
            Fail("the drop of " + m_item + " did not match three times in a row");
            return;
        }
        if (!m_midShot && found * 2 >= c->Scene()->AllItemsCount()) {
            m_midShot = true;
            m_shot = "mid_level";
        }
        m_state = c->LastItemFound() ? State::Finish : State::Idle;
    }

    void Finish() {
        GamePlayController* c = Controller();
        if (!c || !c->HUD()) {
            Fail("the level went away before its finish");
            return;
        }
        if (c->HUD()->State() != GamePlayStates::Finish) {
            return;
        }
        if (!m_finishSeen) {
            m_finishSeen = true;
            m_pending = kFinishShotFrames;
            return;
        }
        m_shot = "finish";
        m_finishSeen = false;
        ++m_won;
        Log("won level " + std::to_string(GlobalGameData::SelectedLevel()) + " (" + std::to_string(m_won) +
            " of " + std::to_string(m_o.levels) + ")");
        m_timing = false;
        if (m_o.daily) {
            m_state = State::DailyAfter;
            m_pending = 2; // the finish picture first
            return;
        }
        if (m_won >= m_o.levels) {
            Log("won " + std::to_string(m_won) + " of " + std::to_string(m_o.levels) + " levels");
            m_exitCode = 0;
            m_pending = 2; // the finish picture is written at the next frame's render
            m_quitAfterShot = true;
            m_state = State::Finish;
            return;
        }
        m_wonLevel = GlobalGameData::SelectedLevel();
        m_state = State::Menu;
        m_menuSeen = true;
    }

    // A tap in the next frames: down now, up at the next frame (AnswerConsent releases it).
    bool ReleaseTap() {
        if (!m_tapping) {
            return false;
        }
        Input::InjectPointer(Input::PointerAction::Up, m_tapUp);
        m_tapping = false;
        m_pending = 20;
        return true;
    }

    static bool Live(const engine::Button* b) {
        return b && b->GetGameObject()->ActiveInHierarchy() && b->IsInteractable();
    }

    // A drawn advertisement: the first is photographed; CloseAd taps its close button once it shows. The test
    // provider's view is passed by its complete button.
    bool PassAdvertisement() {
        if (ReleaseTap()) {
            return true;
        }
        auto& world = engine::World::Current();
        if (world.FindObjectOfType<quillmoor::ads::SimulatedAdView>()) {
            if (!m_adShot) {
                m_adShot = true;
                m_shot = "advertisement";
                m_pending = 2;
            }
            return true; // waits for its close button
        }
        if (auto* fake = world.FindObjectOfType<quillmoor::ads::FakeAdView>()) {
            if (Live(fake->completeBtn)) {
                Log("closing an advertisement");
                Tap(ScreenPosOf(*fake->completeBtn));
                return true;
            }
        }
        return false;
    }

    void PressBack() {
        Input::InjectKey(engine::KeyCode::Escape, true);
        Input::InjectKey(engine::KeyCode::Escape, false);
        m_pending = 40;
    }

    // Between two levels: the level-complete screen, popups, advertisements and the level library.
    void Menu() {
        if (Swipe() || PassAdvertisement()) {
            return;
        }
        GamePlayController* c = Controller();
        if (c && c->Playing() && c->Scene()) {
            m_state = State::WaitLevel;
            return;
        }
        auto& world = engine::World::Current();
        const bool home =
            std::find(m_o.homeAfter.begin(), m_o.homeAfter.end(), m_wonLevel) != m_o.homeAfter.end();
        if (auto* popup = world.FindObjectOfType<quillmoor::ui::NextLevelScreenV2>()) {
            if (!popup->ButtonsLive()) {
                return;
            }
            if (!m_completeShot) {
                m_completeShot = true;
                m_shot = "level_complete";
                m_pending = 2;
                return;
            }
            Log(std::string("level-complete: ") + (home ? "Home" : "Next"));
            engine::Button* b = home ? popup->m_HomeBtn.Get()
                                     : popup->m_NextBtn->GetGameObject()->GetComponent<engine::Button>();
            Tap(ScreenPosOf(*b));
            m_wonLevel = -1;
            return;
        }
        if (auto* screen = world.FindObjectOfType<quillmoor::ui::NextLevelScreen>()) {
            for (engine::Button* b : {screen->m_ContinueBtn.Get(), screen->btn.Get()}) {
                if (Live(b)) {
                    if (!m_completeShot) {
                        m_completeShot = true;
                        m_shot = "level_complete";
                        m_pending = 2;
                        return;
                    }
                    Log("level-complete: the first form's button");
                    Tap(ScreenPosOf(*b));
                    return;
                }
            }
            return;
        }
        // The question whether to download the next level: yes.
        if (auto* download = world.FindObjectOfType<quillmoor::ui::NeedLoadLevelScreen>()) {
            if (Live(download->okBtn.Get())) {
                Log("downloading the next level");
                Tap(ScreenPosOf(*download->okBtn.Get()));
            }
            return;
        }
        if (!quillmoor::ui::BaseScreen::ActivePopups().empty()) {
            Log("closing a popup");
            PressBack();
            return;
        }
        auto* main = world.FindObjectOfType<MainController>();
        quillmoor::ui::ChooseLevelScreenV2* library = quillmoor::ui::UIManager::ChooseLevelScreen();
        if (!main || !library || !main->WaitingForSelection() || library->IsFilling() ||
            library->IsAnimating()) {
            return;
        }
        const int level = GlobalGameData::AchievedLevel();
        quillmoor::ui::ChooseLevelScreenLevelPreview* card = library->FindCard(level, LevelTypes::Regular);
        if (!card) {
            Fail("the library shows no card of level " + std::to_string(level));
            return;
        }
        if (!m_libraryShot) {
            m_libraryShot = true;
            m_shot = "library";
            m_pending = 30; // the card's animations have settled
            return;
        }
        const Vec2 at = ScreenPosOf(*card);
        engine::RaycastResult hit = engine::EventSystem::Current().Raycast(at);
        engine::GameObject* over = hit.Object();
        if (!over || !(over == card->GetGameObject() || over->IsChildOf(card->GetGameObject()))) {
            // Out of sight (under the bottom tabs, above the view): a swipe brings the list round to it.
            const bool below = at.y < Input::ScreenSize().y * 0.5f;
            if (++m_swipes > 20) {
                Fail("the card of level " + std::to_string(level) + " never came into sight");
                return;
            }
            Log(std::string("library: swiping ") + (below ? "up" : "down") + " to level " +
                std::to_string(level));
            StartSwipe(below ? 1.0f : -1.0f);
            return;
        }
        Log("library: tapping level " + std::to_string(level));
        Tap(at);
    }

    // A slow swipe from the middle of the screen, up (+1) or down (-1), a quarter of the screen long.
    void StartSwipe(float direction) {
        const Vec2 size = Input::ScreenSize();
        m_swipeFrom = {size.x * 0.5f, size.y * 0.5f};
        m_swipeDir = direction;
        m_swipeStep = 0;
        m_swiping = true;
    }
    bool Swipe() {
        if (!m_swiping) {
            return false;
        }
        constexpr int kSteps = 20;
        const Vec2 size = Input::ScreenSize();
        const int s = m_swipeStep++;
        const Vec2 p{m_swipeFrom.x, m_swipeFrom.y + m_swipeDir * size.y * 0.25f * s / kSteps};
        if (s == 0) {
            Input::InjectPointer(Input::PointerAction::Down, p);
        } else if (s <= kSteps) {
            Input::InjectPointer(Input::PointerAction::Move, p);
        } else {
            Input::InjectPointer(Input::PointerAction::Up, p);
            m_swiping = false;
            m_pending = 40; // the glide settles
        }
        return true;
    }

    // [Daily] A tap on the centre of a button's rectangle; says what lies on top there when it is not the
    // button (a blocker would swallow the tap).
    void TapCentre(const engine::Button& button) {
        Vec2 at = ScreenPosOf(button);
        if (auto* rect = button.GetComponent<engine::RectTransform>()) {
            const engine::Rect world = rect->WorldRect();
            at = rect->WorldToScreenPoint({world.x + world.width / 2, world.y + world.height / 2, 0});
        }
        engine::GameObject* over = engine::EventSystem::Current().Raycast(at).Object();
        if (!over || !(over == button.GetGameObject() || over->IsChildOf(button.GetGameObject()))) {
            std::string path = over ? over->Name() : std::string("nothing");
            for (engine::Transform* t = over ? over->GetTransform().Parent() : nullptr; t; t = t->Parent()) {
                path = t->GetGameObject()->Name() + "/" + path;
            }
            Log("daily: the tap on " + button.GetGameObject()->Name() + " lands on " + path);
        }
        Tap(at);
    }

    // [Daily] Today's card in the level library, once the library waits for a pick and has settled.
    void DailyCard() {
        if (AnswerConsent() || Swipe() || PassAdvertisement()) {
            return;
        }
        auto* main = engine::World::Current().FindObjectOfType<MainController>();
        quillmoor::ui::ChooseLevelScreenV2* library = quillmoor::ui::UIManager::ChooseLevelScreen();
        if (!main || !library || !main->WaitingForSelection() || library->IsFilling() ||
            library->IsAnimating()) {
            return;
        }
        if (!m_libraryShot) {
            m_libraryShot = true;
            m_shot = "daily_library";
            m_pending = 60; // the fader lifts
            return;
        }
        using quillmoor::modules::dc::DailyChallenges_InChooseLevelPanel;
        for (auto* card : engine::World::Current().FindObjectsOfType<DailyChallenges_InChooseLevelPanel>()) {
            engine::Button* button = card->m_BtnActive.Get();
            if (!Live(button)) {
                continue;
            }
            const Vec2 at = ScreenPosOf(*button);
            engine::GameObject* over = engine::EventSystem::Current().Raycast(at).Object();
            if (!over || !(over == button->GetGameObject() || over->IsChildOf(button->GetGameObject()))) {
                if (++m_swipes > 20) {
                    Fail("today's card never came into sight");
                    return;
                }
                const bool below = at.y < Input::ScreenSize().y * 0.5f;
                Log(std::string("daily: swiping ") + (below ? "up" : "down") + " to today's card");
                StartSwipe(below ? 1.0f : -1.0f);
                return;
            }
            const engine::Text* date = card->m_DateText.Get();
            const engine::Text* label = card->m_BtnActiveText.Get();
            Log("daily: pressed today's card " + (date ? date->GetText() : std::string()) + " " +
                (label ? label->GetText() : std::string()));
            Tap(at);
            m_state = State::WaitLevel;
            return;
        }
        Fail("the level library shows no today card to press");
    }

    static std::string Quests(const quillmoor::modules::dq::DailyQuestsUIPanel& panel) {
        using quillmoor::modules::dq::DailyQuestsUIPanel;
        std::string out;
        for (size_t i = 0; i < panel.m_CounterTexts.size(); ++i) {
            const engine::GameObject* check =
                i < panel.m_CheckMarks.size() ? panel.m_CheckMarks[i].Get() : nullptr;
            const engine::Text* counter = panel.m_CounterTexts[i].Get();
            out += check && check->ActiveInHierarchy() ? std::string("done")
                                                       : (counter ? counter->GetText() : std::string("?"));
            out += " ";
        }
        switch (panel.CurState()) {
        case DailyQuestsUIPanel::State::Locked:
            return out + "Locked";
        case DailyQuestsUIPanel::State::Open:
            return out + "Open";
        case DailyQuestsUIPanel::State::Completed:
            return out + "Completed";
        }
        return out;
    }

    // [Daily] After a win: the level-complete screen's Continue, its counters, the secret level's play
    // button or the main button, and the end once the flow has gone back to the daily-challenges screen.
    void DailyAfter() {
        using quillmoor::modules::dq::DailyQuestsUIPanel;
        if (m_backShotDue) {
            m_backShotDue = false;
            m_shot = "daily_back";
            m_quitAfterShot = true;
            m_pending = 2;
            return;
        }
        if (ReleaseTap() || PassAdvertisement()) {
            return;
        }
        m_pending = 10;
        GamePlayController* c = Controller();
        quillmoor::ui::NextLevelScreen* screen = nullptr;
        for (auto* s : engine::World::Current().FindObjectsOfType<quillmoor::ui::NextLevelScreen>()) {
            if (s->GetGameObject()->ActiveInHierarchy()) {
                screen = s;
            }
        }
        if (!screen) {
            m_screen = nullptr;
            if (m_screenSeen && c && c->Playing() && c->Scene() && !c->LastItemFound()) {
                m_screenSeen = false;
                m_state = State::WaitLevel; // the secret level
                return;
            }
            if (m_screenSeen && !quillmoor::modules::dc::DailyChallengesGameController::IsRunning()) {
                const engine::DateTime today = quillmoor::modules::dc::DailyChallengesDataManager::NowDate();
                const bool secret = quillmoor::modules::dq::DailyQuestsManager::IsDayLevelCompleted(
                    today.Year(), today.Month(), today.Day());
                Log("daily: done; won " + std::to_string(m_won) + " levels; secret level completed " +
                    (secret ? "1" : "0"));
                m_exitCode = 0;
                m_backShotDue = true;
                m_pending = 90; // the daily-challenges screen comes in; its picture is written, then the end
            }
            return;
        }
        if (screen != m_screen) {
            m_screen = screen;
            m_screenSeen = true;
            m_continued = false;
            m_counted = false;
            m_pending = 60; // the screen's show
            return;
        }
        engine::GameObject* panelObject = screen->m_DQPanel.Get();
        DailyQuestsUIPanel* panel =
            panelObject ? panelObject->GetComponentInChildren<DailyQuestsUIPanel>(true) : nullptr;
        const bool panelShown = panel && panel->GetGameObject()->ActiveInHierarchy();
        if (!m_continued && Live(screen->m_ContinueBtn.Get())) {
            Log("daily: level-complete quests " + (panelShown ? Quests(*panel) : std::string("none")) +
                " before Continue");
            m_shot = "daily_complete_" + std::to_string(m_won);
            m_continued = true;
            TapCentre(*screen->m_ContinueBtn.Get());
            return;
        }
        if (panelShown && panel->AnimationRunning()) {
            return;
        }
        engine::Button* play = nullptr;
        for (const auto& b : panelShown ? panel->m_PlayBtns : std::vector<engine::Handle<engine::Button>>{}) {
            if (Live(b.Get())) {
                play = b.Get();
            }
        }
        // The counters have moved once the screen's main button or the secret level's play button is live.
        if (!m_counted && m_continued && (play || Live(screen->btn.Get()))) {
            m_counted = true;
            if (panelShown) {
                Log("daily: level-complete quests " + Quests(*panel) + " after Continue");
            }
            m_shot = "daily_counted_" + std::to_string(m_won);
            m_pending = 30;
            return;
        }
        if (play && panel->CurState() == DailyQuestsUIPanel::State::Open && !m_secretPressed) {
            Log("daily: pressed the secret level's play button");
            m_secretPressed = true;
            TapCentre(*play);
            return;
        }
        if (m_counted && Live(screen->btn.Get())) {
            Log("daily: pressed the level-complete screen's main button");
            TapCentre(*screen->btn.Get());
            m_pending = 60;
        }
    }

public:
    void AfterShotQuit() {
        if (m_quitAfterShot && m_pending == 0 && !m_done && m_shot.empty()) {
            Quit();
        }
    }

private:
    Options m_o;
    State m_state = State::WaitLevel;
    long long m_frame = 0;
    int m_pending = 0;
    bool m_done = false;
    bool m_quitAfterShot = false;
    int m_exitCode = 1;
    bool m_tapping = false;
    bool m_adTapping = false; // the tap on an ad's close button is down
    Vec2 m_tapUp;
    std::string m_shot;
    bool m_handShotDue = false;
    bool m_midShot = false;
    bool m_finishSeen = false;
    Vec2 m_start, m_end;
    std::string m_item;
    int m_step = 0;
    bool m_wrong = false;
    int m_wrongDone = 0;
    int m_foundBefore = 0;
    int m_found = 0;
    int m_misses = 0;
    int m_won = 0;
    int m_wonLevel = -1;
    quillmoor::ui::NextLevelScreen* m_screen = nullptr; // the daily run's level-complete screen in view
    bool m_screenSeen = false;
    bool m_continued = false;
    bool m_counted = false;
    bool m_secretPressed = false;
    bool m_backShotDue = false;
    bool m_menuSeen = false;
    bool m_adShot = false;
    bool m_completeShot = false;
    bool m_libraryShot = false;
    bool m_swiping = false;
    int m_swipeStep = 0;
    int m_swipes = 0;
    float m_swipeDir = 1;
    Vec2 m_swipeFrom;
    bool m_timing = false;
    std::ofstream m_times;
    std::chrono::steady_clock::time_point m_lastFrame{};
    double m_cpuStart = 0;
};

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!Parse(argc, argv, options)) {
        return 2;
    }
    std::vector<std::string> args = {argv[0],      "--headless",    "--window",   options.window,
                                     "--data-dir", options.dataDir, "--fixed-dt", "0.0166667",
                                     "--seed",     options.seed};
    if (!options.clockStart.empty()) {
        args.push_back("--clock-start");
        args.push_back(options.clockStart);
    }
    std::vector<char*> gameArgv;
    for (std::string& a : args) {
        gameArgv.push_back(a.data());
    }
    Player player(options);
    const int gameCode =
        RunGameWith(static_cast<int>(gameArgv.size()), gameArgv.data(), [&player](engine::Application& app) {
            app.SetBeforeFrame([&player](long long frame) {
                player.AfterShotQuit();
                player.BeforeFrame(frame);
            });
            app.GetRuntime().AddHook(
                engine::FramePhase::Render, [&player] { player.OnRender(); },
                engine::Application::kScreenshotHookOrder + 1);
        });
    if (!player.Done()) {
        std::fprintf(stderr,
                     "[autoplay] failed: the game stopped (exit code %d) before the levels were won\n",
                     gameCode);
        return 1;
    }
    if (gameCode != 0 && player.ExitCode() == 0) {
        std::fprintf(stderr, "[autoplay] failed: the game ended with %d\n", gameCode);
        return 1;
    }
    return player.ExitCode();
}
