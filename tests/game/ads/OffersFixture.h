/*
 * Surrounds the offers with scripted ads, configuration and scenes, so that a test decides each
 * answer and when it comes. The fake ads write every request to a list and either answer inside
 * the call or keep the callback for the test to run. The fixture hands out pointers to its own
 * configuration and ads through static hooks, so it installs them in its constructor and removes
 * them in its destructor. The scene loader and the popup cleaner stand apart from the fixture, so
 * that tests built on other fixtures can use them too.
 */
#pragma once
// The offers on the shipped view templates: the UI-root fixture plus the offers' templates and art, a
// configuration the test edits, and advertisements the test scripts (which placement is ready, what a show
// or a rewarded attempt answers, or holding the answer until the test gives it).
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "../ui/UiRootFixture.h"
#include "ads/HintForAdPopups.h"
#include "ads/HintForInAppOrAdsManager.h"
#include "ads/OfferAds.h"
#include "content/contracts/IDLCLoader.h"
#include "core/state/GlobalGameData.h"
#include "engine/content/Bundle.h"
#include "engine/ui/Button.h"

namespace offerstest {

// Destroys every popup at once (their answers run now).
inline void CloseAllPopups() {
    // With no UI root there is no container and nothing to close, so this can also be called from
    // a teardown whose set-up stopped early.
    if (engine::Transform* container = quillmoor::ui::UIManager::DynamicPopupsContainer()) {
        engine::GameObject* go = container->GetGameObject();
        // The child count is read again on each round, so a popup that an answer opens in the same
        // container is closed as well. The loop ends only because DestroyImmediate takes the child
        // out at once.
        while (go->ChildCount() > 0) {
            engine::Object::DestroyImmediate(go->Child(0));
        }
    }
}

// Serves the packaged scene bundles.
class PackagedScenes final : public quillmoor::content::IDLCLoader {
public:
    // Answers before it returns, and answers in every case: when the bundle does not open or holds
    // no template, complete gets a null asset. The level description is dereferenced unchecked, so
    // it must not be null.
    void LoadScene(LevelTypes, LevelDiffPtr levelDiff,
                   std::function<void(std::shared_ptr<engine::BundleAsset>)> complete) override {
        std::string error;
        auto bundle = engine::Bundle::OpenSync(
            std::string(QM_TEST_RESOURCE_DIR) + "/bundles/scenes/" + levelDiff->GetSceneName(), &error);
        std::shared_ptr<engine::BundleAsset> asset;
        if (bundle) {
            for (const engine::BundleAssetInfo& info : bundle->Assets()) {
                // The first asset of the template kind is taken and the search stops there, so a
                // scene bundle is expected to carry its scene as its first template.
                if (info.kind == engine::BundleAssetKind::Template) {
                    asset = bundle->LoadAssetSync(info.name, &error);
                    break;
                }
            }
        }
        complete(asset);
    }
    void CheckNeedLoadSceneLogic(
        int, LevelTypes,
        std::function<void(quillmoor::ui::NeedLoadLevelScreenOkClickType)> complete) override {
        // Answers Ok at once, so a level start under test does not wait for a question to the
        // player.
        if (complete) {
            complete(quillmoor::ui::NeedLoadLevelScreenOkClickType::Ok);
        }
    }
    void TryLoadPreviewHiddenImage(int, LevelTypes, quillmoor::content::TextureLoadRequestPtr) override {}
};

class FakeOfferAds final : public quillmoor::ads::IOfferAds {
public:
    using PlacementId = quillmoor::ads::PlacementId;
    using AdShowResTypes = quillmoor::ads::AdShowResTypes;

    // Readiness needs both fields: allReady must be true and the placement must be absent from
    // notReady. With allReady false the set makes no difference.
    bool allReady = true;
    std::set<PlacementId> notReady;
    AdShowResTypes showResult = AdShowResTypes::Watched;
    bool holdShows = false;
    // Held shows pile up in the order they were asked for, and the fake itself never runs or drops
    // them; the test calls the one it wants with the result it wants.
    std::vector<std::function<void(AdShowResTypes)>> heldShows;
    bool tryWatchResult = true;
    bool holdTryWatch = false;
    // There is one slot only, so a second held attempt replaces the first.
    std::function<void(bool)> heldTryWatch;
    std::vector<std::string> calls; // "ready P silent", "ready P", "show P", "try P block", "stop"

    bool AdIsReady(PlacementId p, bool dontShowWarning) override {
        calls.push_back(std::string("ready ") + ToString(p) + (dontShowWarning ? " silent" : ""));
        return allReady && !notReady.count(p);
    }
    // Readiness is not consulted here: a show for a placement listed in notReady is still logged
    // and still answers showResult.
    void ShowAd(PlacementId p, std::function<void(AdShowResTypes)> complete) override {
        calls.push_back(std::string("show ") + ToString(p));
        if (holdShows) {
            heldShows.push_back(std::move(complete));
        } else {
            complete(showResult);
        }
    }
    void TryWatch(bool blockScreen, quillmoor::ads::IAdPreloader* preloader, PlacementId p,
                  std::function<void(bool)> complete) override {
        calls.push_back(std::string("try ") + ToString(p) + (blockScreen ? " block" : ""));
        // Done for instant answers too, so the preloader sees the full sequence of lock, hide and
        // show even when the attempt ends within this call.
        if (preloader) {
            preloader->Lock();
            preloader->HideUI();
            preloader->ShowPreloader();
        }
        // Undoes the three preloader steps in reverse order and only then reports, so complete
        // finds the screen usable again. A held attempt may end many frames later, hence the
        // preloader is asked IsNull at that time and not when the attempt starts.
        auto finish = [preloader, complete = std::move(complete)](bool watched) {
            if (preloader && !preloader->IsNull()) {
                preloader->HidePreloader();
                preloader->ShowUI();
                preloader->Unlock();
            }
            complete(watched);
        };
        if (holdTryWatch) {
            heldTryWatch = std::move(finish);
        } else {
            finish(tryWatchResult);
        }
    }
    void StopWatch() override {
        calls.push_back("stop");
        // The slot is emptied before the callback runs, so a callback that starts another held
        // attempt can fill it without losing it. With nothing held, only the "stop" entry is left
        // behind.
        if (auto held = std::exchange(heldTryWatch, nullptr)) {
            held(false);
        }
    }
    int Count(const std::string& prefix) const {
        int n = 0;
        for (const auto& c : calls) {
            // A match at position 0 is what counts. For "ready P silent", "ready P" and "stop",
            // the prefix "ready" gives 2 and so does "ready P", since silent checks begin the same
            // way.
            n += c.rfind(prefix, 0) == 0 ? 1 : 0;
        }
        return n;
    }
};

class OffersTest : public uiroottest::UiRootTest {
protected:
    OffersTest() {
        namespace fs = std::filesystem;
        // Only the .json files directly in the resource folder are copied, because the iterator
        // does not descend. Overwriting lets them replace files of the same name that are already
        // in the test's own folder.
        for (const auto& entry : fs::directory_iterator(QM_TEST_RESOURCE_DIR)) {
            if (entry.is_regular_file() && entry.path().extension() == ".json") {
                fs::copy_file(entry.path(), fs::path(m_resources.Path()) / entry.path().filename(),
                              fs::copy_options::overwrite_existing);
            }
        }
        // The hooks keep the addresses of members of this fixture, so the destructor has to clear
        // them before those members are gone.
        GlobalGameData::SetConfigManager(&m_configs);
        ::GameConfig& c = m_configs.config;
        c.HintForInAppOrAdsLogic = 2;
        c.HintForInApp_Autoshow = 1;
        c.HintForInApp_Autoshow_StartOnLevel = 4;
        c.LimitedBoostersForAdsDaily_BoosterHint = 5;
        quillmoor::ads::OfferAds::Install(&m_ads);
        quillmoor::ads::HintForInAppOrAdsManager::ResetForTests();
    }
    ~OffersTest() override {
        quillmoor::ads::OfferAds::Install(nullptr);
        quillmoor::ads::HintForInAppOrAdsManager::ResetForTests();
        GlobalGameData::SetConfigManager(nullptr);
    }

    static void CloseAllPopups() { offerstest::CloseAllPopups(); }
    void SetLogic(int logic) { m_configs.config.HintForInAppOrAdsLogic = logic; }
    // Refuses a null, disabled or hidden button, as a player could not press it either; a false
    // answer tells the test that the press did not happen.
    static bool Press(engine::Button* button) {
        if (!button || !button->IsInteractable() || !button->GetGameObject()->ActiveInHierarchy()) {
            return false;
        }
        button->Press();
        return true;
    }
    // The events of a name so far, as their "type status" or the given parameters joined by spaces.
    static std::vector<std::string> Events(const std::string& name,
                                           std::initializer_list<const char*> params) {
        std::vector<std::string> out;
        for (auto& e : quillmoor::services::GameEventsAnalyticsManager::Recorded()) {
            if (e.name != name) {
                continue;
            }
            std::string line;
            for (const char* p : params) {
                if (!line.empty()) {
                    line += " ";
                }
                const auto it = e.parameters.find(p);
                // An absent parameter becomes "-", a string is taken without quotes and anything
                // else as its JSON text. Type "ad", level 3 and a missing third parameter give the
                // line "ad 3 -".
                line += it == e.parameters.end() ? "-"
                        : it->is_string()        ? it->get<std::string>()
                                                 : it->dump();
            }
            out.push_back(line);
        }
        return out;
    }

    gamedatatest::FakeConfigs m_configs;
    FakeOfferAds m_ads;
};

} // namespace offerstest
