#include "core/wiring/TestGateDriver.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "content/contracts/IDLCLoader.h"
#include "core/state/GlobalGameData.h"
#include "core/util/Coroutiner.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/content/BundleAsset.h"
#include "engine/core/Routine.h"
#include "ui/UIManager.h"
#include "ui/contracts/IUIManager.h"

namespace {

using Answer = quillmoor::ui::NeedLoadLevelScreenOkClickType;

struct Request {
    int level = 0;
    LevelTypes type = LevelTypes::Regular;
};
// Set by TakeOptions and emptied by RunIfRequested, which is what limits the run to one.
std::optional<Request> s_request;

// The need-to-download popup answered from the command line's script instead of by taps: the UI facade as the
// gate reaches it, with that one operation replaced. The answers go in order; the last one repeats.
class ScriptedNeedLoadUi final : public IUIManager {
public:
    std::vector<Answer> answers;

    void ActivateGameMode(bool activate) override { Real().ActivateGameMode(activate); }
    IPreloaderScreen* GetPreloaderScreen() override { return Real().GetPreloaderScreen(); }
    void ShowNeedLoadLevelScreenForDlc(std::function<void(Answer)> callback) override {
        // The list must not be empty here, or size() - 1 would wrap round. With "ok,close" the
        // shows use indexes 0, 1, 1, so the third show answers Close again.
        const Answer answer = answers[std::min(m_shows, answers.size() - 1)];
        ++m_shows;
        engine::Log::Info(std::string("[TestGate] need-to-download popup shown; answer: ") +
                          (answer == Answer::Ok ? "Ok" : "Close"));
        if (callback) {
            // Runs inside the show call, so the caller has its answer before this method returns.
            callback(answer);
        }
    }
    void HideNeedLoadLevelScreen(std::function<void()> complete) override {
        Real().HideNeedLoadLevelScreen(std::move(complete));
    }
    void ShowNeedLoadLevelScreenFake(std::function<void()> complete) override {
        Real().ShowNeedLoadLevelScreenFake(std::move(complete));
    }
    void ShowFaderNow(float preloaderDelay, std::function<void()> complete) override {
        Real().ShowFaderNow(preloaderDelay, std::move(complete));
    }
    void ShowFader(float duration, float animPreloaderDelay, std::function<void()> complete) override {
        Real().ShowFader(duration, animPreloaderDelay, std::move(complete));
    }
    void HideFader(std::function<void()> complete) override { Real().HideFader(std::move(complete)); }

private:
    static IUIManager& Real() { return quillmoor::ui::UIManager::Facade(); }
    size_t m_shows = 0;
};
// Has static storage because its address is installed as the UI facade and stays in use after
// RunIfRequested returns.
ScriptedNeedLoadUi s_scriptedUi;

// Reads LEVEL or LEVEL:TYPE. "7" gives level 7 with the default Regular, "7:Regular" gives the
// same explicitly, and "0" is refused because levels start at 1. The type name must match ToString
// exactly, including case.
std::optional<Request> ParseGate(const std::string& text) {
    Request r;
    const size_t colon = text.find(':');
    // Without a colon the position is npos, and substr then yields the whole text.
    if (!engine::ParseInt(text.substr(0, colon), r.level) || r.level < 1) {
        return std::nullopt;
    }
    if (colon == std::string::npos) {
        return r;
    }
    const std::string name = text.substr(colon + 1);
    for (LevelTypes type : kAllLevelTypes) {
        if (ToString(type) == name) {
            r.type = type;
            return r;
        }
    }
    return std::nullopt;
}

// Splits at commas and ignores case, so "OK,close" is accepted. One unknown or empty word rejects
// the whole list, which means that a returned list holds at least one answer.
std::optional<std::vector<Answer>> ParseAnswers(const std::string& text) {
    std::vector<Answer> answers;
    size_t start = 0;
    // The bound includes the end of the text so that a trailing comma is noticed: for "ok," the
    // second pass starts at 3, equal to the size, reads an empty word and refuses the input.
    while (start <= text.size()) {
        const size_t comma = text.find(',', start);
        const std::string word = engine::ToLower(
            text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (word == "ok") {
            answers.push_back(Answer::Ok);
        } else if (word == "close") {
            answers.push_back(Answer::Close);
        } else {
            return std::nullopt;
        }
        if (comma == std::string::npos) {
            break;
        }
        start = comma + 1;
    }
    return answers;
}

engine::Routine Drive(quillmoor::content::IDLCLoader* loader, Request request) {
    engine::Log::Info(engine::Format("[TestGate] asking the scene gate for {0}:{1}", request.level,
                                     ToString(request.type)));
    // The selection is written to GlobalGameData before the gate is asked, and it is not undone
    // when the answer is Close.
    GlobalGameData::SelectedLevelType = request.type;
    GlobalGameData::SetSelectedLevel(request.level);
    // Empty until the gate answers. It is shared with the callback, so an answer given during the
    // call and one given frames later both reach the wait below.
    auto answer = std::make_shared<std::optional<Answer>>();
    loader->CheckNeedLoadSceneLogic(request.level, request.type, [answer](Answer a) { *answer = a; });
    auto answered = [answer] { return answer->has_value(); };
    engine::RoutineWait gate = engine::Wait::Until(answered);
    co_await std::move(gate);
    engine::Log::Info(std::string("[TestGate] gate answered ") + (**answer == Answer::Ok ? "Ok" : "Close"));
    if (**answer != Answer::Ok) {
        co_return;
    }
    auto loaded = std::make_shared<bool>(false);
    loader->LoadScene(request.type, GlobalGameData::LevelDifficulty(),
                      [loaded](std::shared_ptr<engine::BundleAsset> scene) {
                          // A null scene is logged as "none" and still sets the flag; otherwise a
                          // failed load would leave the routine waiting.
                          engine::Log::Info("[TestGate] LoadScene: " +
                                            (scene ? scene->Name() : std::string("none")));
                          *loaded = true;
                      });
    auto done = [loaded] { return *loaded; };
    engine::RoutineWait load = engine::Wait::Until(done);
    co_await std::move(load);
}

} // namespace

std::vector<char*> TestGateDriver::TakeOptions(int argc, char** argv, int* usageError) {
    *usageError = -1;
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool gate = arg == "--test-gate";
        const bool popup = arg == "--test-gate-popup";
        if (!gate && !popup) {
            rest.push_back(argv[i]);
            continue;
        }
        // The value is whatever argument comes next, even one that starts with dashes; only the
        // end of the line counts as missing.
        if (i + 1 >= argc) {
            std::fprintf(stderr, "%s needs a value\n", arg.c_str());
            *usageError = 2;
            return rest;
        }
        const std::string value = argv[++i];
        if (gate) {
            // A repeated option replaces the earlier request, and a bad value leaves none.
            s_request = ParseGate(value);
            if (!s_request) {
                std::fprintf(stderr, "--test-gate: expected LEVEL[:TYPE], e.g. 7:Regular\n");
                *usageError = 2;
                return rest;
            }
        } else if (auto answers = ParseAnswers(value)) {
            s_scriptedUi.answers = std::move(*answers);
        } else {
            std::fprintf(stderr, "--test-gate-popup: expected answers such as ok,close\n");
            *usageError = 2;
            return rest;
        }
    }
    return rest;
}

// Turns false again once RunIfRequested has taken the request.
bool TestGateDriver::Requested() {
    return s_request.has_value();
}

void TestGateDriver::RunIfRequested(quillmoor::content::IDLCLoader* loader) {
    if (!s_request) {
        return;
    }
    // Returns before the request is consumed, so Requested still reports it afterwards.
    if (!loader) {
        engine::Log::Error("[TestGate] no level-content downloader");
        return;
    }
    const Request request = *s_request;
    s_request.reset();
    // Installed only when there is at least one answer, which the scripted popup relies on when it
    // indexes its list. This comes before the routine starts, so the gate already meets the
    // replacement.
    if (!s_scriptedUi.answers.empty()) {
        IUIManager::Install(&s_scriptedUi);
    }
    Coroutiner::StartCoroutine(Drive(loader, request));
}
