/*
 * Plays a list of ad placements taken from the command line and logs what happened to each.
 * TakeOptions fills s_steps while the arguments are read, RunIfRequested later starts Run as a
 * coroutine, and Run goes through the list in order, waiting for the result of one show before it
 * turns to the next entry. The shared s_steps must be complete before the run starts and stay
 * unchanged while it lasts, since Run iterates over its list across waits.
 */
#include "ads/AdsTestDriver.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "ads/AdsManager.h"
#include "ads/SimulatedAdView.h"
#include "core/state/GlobalGameData.h"
#include "core/util/Coroutiner.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace {

using quillmoor::ads::AdShowResTypes;
using quillmoor::ads::AdsManager;
using quillmoor::ads::PlacementId;

constexpr double kLoadWaitSeconds = 90;
constexpr const char* kPause = "pause";
constexpr double kPauseSeconds = 10;

struct Steps {
    std::vector<std::string> placements;
    int level = 0;
    bool close = false;
    bool ran = false;
};
Steps s_steps;

// Tries the numbers from 0 up to old_dc_level and compares their ToString texts, so a placement
// numbered above old_dc_level would not be found.
std::optional<PlacementId> Parse(const std::string& name) {
    for (int p = 0; p <= static_cast<int>(PlacementId::old_dc_level); ++p) {
        if (name == ToString(static_cast<PlacementId>(p))) {
            return static_cast<PlacementId>(p);
        }
    }
    return std::nullopt;
}

void Say(const std::string& line) {
    engine::Log::Info("[TestAds] " + line);
}

engine::Routine Run() {
    if (s_steps.level > 0) {
        GlobalGameData::SetAchievedLevel(s_steps.level);
        Say("level " + engine::ToText(GlobalGameData::AchievedLevel()));
    }
    for (const std::string& name : s_steps.placements) {
        if (name == kPause) {
            co_await engine::Wait::Seconds(kPauseSeconds);
            Say("paused");
            continue;
        }
        // TakeOptions lets through only "pause" and names that Parse knows, so the optional holds
        // a value here.
        const PlacementId placement = *Parse(name);
        if (placement == PlacementId::banner) {
            AdsManager::ShowBannerAd();
            Say("banner shown");
            continue;
        }
        // Counts the quarter seconds asked for, not measured time: 90 s is 360 waits. An ad that
        // is ready at once costs no wait.
        double waited = 0;
        while (!AdsManager::AdIsReady(placement, true) && waited < kLoadWaitSeconds) {
            co_await engine::Wait::Seconds(0.25);
            waited += 0.25;
        }
        // Asked again with the warnings on: this is the answer that counts, and the check that may
        // bring up the no-ads warning after a vain wait.
        const bool ready = AdsManager::AdIsReady(placement, false);
        Say("ready " + name + (ready ? " 1" : " 0"));
        if (!ready) {
            continue;
        }
        // Shared with the callback, which may run inside ShowAd (Canceled at once) or many frames
        // later; an empty optional means no answer yet.
        auto result = std::make_shared<std::optional<AdShowResTypes>>();
        AdsManager::ShowAd(placement, [result](AdShowResTypes r) { *result = r; });
        // The drawn ad on screen: reported, and closed by its button once it shows when so asked.
        auto drawn = [] {
            auto* presenter =
                engine::World::Current().FindObjectOfType<quillmoor::ads::SimulatedAdsPresenter>();
            return presenter ? presenter->FullScreen() : nullptr;
        };
        // A show may end without a drawn ad, so the result ends this wait too; otherwise a
        // canceled show would hang the run.
        engine::RoutineWait onScreen =
            engine::Wait::Until([result, drawn] { return result->has_value() || drawn(); });
        co_await std::move(onScreen);
        if (quillmoor::ads::SimulatedAdView* view = drawn()) {
            Say("on screen " + name + " frame " +
                engine::ToText(static_cast<long long>(engine::Time::FrameCount())));
            if (s_steps.close) {
                // The view is held by handle, as the ad may be destroyed while the wait goes on;
                // the result then ends the wait.
                engine::RoutineWait closable = engine::Wait::Until(
                    [result, view = engine::Handle<quillmoor::ads::SimulatedAdView>(view)] {
                        quillmoor::ads::SimulatedAdView* v = view.Get();
                        return result->has_value() ||
                               (v && v->closeBtn && v->closeBtn->GetGameObject()->ActiveInHierarchy());
                    });
                co_await std::move(closable);
                // Looked up again, because during the wait the ad may have gone or its result may
                // have come, and then there is nothing to press.
                if (quillmoor::ads::SimulatedAdView* v = drawn(); v && !result->has_value()) {
                    // A tap through the input queue, as a player's finger: down, then up a frame later.
                    engine::RectTransform* rect = v->closeBtn->GetComponent<engine::RectTransform>();
                    const engine::Vec2 at =
                        rect ? rect->WorldToScreenPoint(rect->GetTransform().Position()) : engine::Vec2{};
                    Say(std::string("pressed ") + quillmoor::ads::SimulatedAdView::kCloseButtonName);
                    engine::Input::InjectPointer(engine::Input::PointerAction::Down, at);
                    co_await engine::Wait::NextFrame();
                    engine::Input::InjectPointer(engine::Input::PointerAction::Up, at);
                }
            }
        }
        engine::RoutineWait shown = engine::Wait::Until([result] { return result->has_value(); });
        co_await std::move(shown);
        Say("result " + name + " " + ToString(**result) + " views " +
            engine::ToText(AdsManager::AdsViewsCount()));
    }
    Say("done");
}

} // namespace

// On an error the returned list stops short of the faulty option, so the caller has to look at
// *usageError first.
std::vector<char*> AdsTestDriver::TakeOptions(const std::vector<char*>& args, int* usageError) {
    *usageError = -1;
    std::vector<char*> rest;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string arg = args[i];
        if (arg == "--test-ads-close") {
            s_steps.close = true;
            continue;
        }
        if (arg != "--test-ads" && arg != "--test-ads-level") {
            rest.push_back(args[i]);
            continue;
        }
        if (i + 1 >= args.size()) {
            std::fprintf(stderr, "%s needs a value\n", arg.c_str());
            *usageError = 2;
            return rest;
        }
        const std::string value = args[++i];
        if (arg == "--test-ads-level") {
            if (!engine::ParseInt(value, s_steps.level) || s_steps.level < 1) {
                std::fprintf(stderr, "--test-ads-level: expected a level number\n");
                *usageError = 2;
                return rest;
            }
            continue;
        }
        // A repeated --test-ads replaces the earlier list instead of adding to it.
        s_steps.placements.clear();
        size_t start = 0;
        // For "pause,banner" the comma at 5 gives "pause" and moves start to 6; the rest gives
        // "banner" and, with no comma left, ends the loop. Because of the <=, a trailing comma
        // still yields a last, empty name, which is checked like the others.
        while (start <= value.size()) {
            const size_t comma = value.find(',', start);
            const std::string name =
                value.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
            if (name != kPause && !Parse(name)) {
                std::fprintf(stderr, "--test-ads: %s is not a placement\n", name.c_str());
                *usageError = 2;
                return rest;
            }
            s_steps.placements.push_back(name);
            if (comma == std::string::npos) {
                break;
            }
            start = comma + 1;
        }
    }
    return rest;
}

bool AdsTestDriver::Requested() {
    return !s_steps.placements.empty();
}

void AdsTestDriver::RunIfRequested() {
    if (!Requested() || s_steps.ran) {
        return;
    }
    s_steps.ran = true;
    Coroutiner::StartCoroutine(Run());
}
