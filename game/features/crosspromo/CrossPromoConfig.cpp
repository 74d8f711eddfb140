/*
 * Loads, checks and holds the one cross-promotion configuration of the process. A GetConfig call
 * that finds nothing loaded queues its callback and starts a single load: a coroutine walking
 * three sources or, without a content server, a direct read of the two device copies. Each text
 * goes through CreateFromJSON, which publishes to sConfig only a document that parses and passes
 * the checks, and a filled sConfig ends the search. AnswerWaiting then empties the queue, passing
 * on the configuration or null. Packages uses the same path to hand out just the package ids.
 */
#include "features/crosspromo/CrossPromoConfig.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "content/ContentNames.h"
#include "content/FileUtils.h"
#include "content/SourceLoader.h"
#include "core/util/Coroutiner.h"
#include "engine/base/Log.h"
#include "engine/core/Routine.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Resources.h"
#include "platform/Browser.h"

namespace quillmoor::modules::crosspromo {

// Null until a document is accepted. Replacing it swaps only the pointer, so a caller still
// holding the earlier configuration goes on reading that one unchanged.
std::shared_ptr<const CrossPromoConfig> CrossPromoConfig::sConfig;

namespace {
using Json = nlohmann::json;

constexpr const char* kWrongJson = "[CrossPromoConfig::CreateFromJSON] Wrong json format!!!";

struct LoadState {
    bool running = false;
    std::vector<CrossPromoConfig::ConfigCallback> waiting;
};

LoadState& Loading() {
    static LoadState state;
    return state;
}

// Absent keys keep their defaults; a value of another type throws, which fails the whole document.
template <class T> void Read(const Json& obj, const char* key, T& out) {
    auto it = obj.find(key);
    if (it != obj.end() && !it->is_null()) {
        out = it->get<T>();
    }
}

// Control characters never reach a log line.
std::string Shown(std::string_view text) {
    std::string out;
    // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative, compare
    // below 0x20 and turn into '?'. With it, text "a", newline, "b" is shown as "a?b" and accented
    // letters stay whole.
    for (char c : text.substr(0, 120)) {
        out.push_back(static_cast<unsigned char>(c) < 0x20 ? '?' : c);
    }
    return out;
}

bool Refuse(const std::string& why) {
    engine::Log::Error("[CrossPromoConfig::CreateFromJSON] refused: " + why);
    return false;
}

// One source's text, empty when it has none.
engine::Routine LoadText(int source, std::shared_ptr<std::string> out) {
    // Shared ownership lets the answer write its text and flag whenever it comes, even if this
    // coroutine's frame is already gone.
    auto done = std::make_shared<bool>(false);
    auto answer = [out, done](std::string text) {
        *out = std::move(text);
        *done = true;
    };
    content::SourceLoader loader;
    switch (source) {
    case 0:
        loader.LoadTextFromWebStreamingAssetsAndSaveToDLC(CrossPromoConfig::CONFIG_PATH, answer);
        break;
    case 1:
        loader.LoadTextFromDLC(CrossPromoConfig::CONFIG_PATH, answer);
        break;
    default:
        loader.LoadTextFromLocalStreamingAssets(CrossPromoConfig::CONFIG_PATH, answer);
        break;
    }
    auto arrived = [done] { return *done; };
    co_await engine::Wait::Until(arrived);
}

// The device's own copies (cache, then packaged) read at once: without a content server there is nothing
// to wait for.
void LoadLocalNow() {
    const std::string roots[] = {content::FileUtils::GetDLCPath(), engine::Resources::Root()};
    for (const std::string& root : roots) {
        if (CrossPromoConfig::Loaded()) {
            return;
        }
        const std::string path =
            engine::FileSystem::ResolveUnder(root, CrossPromoConfig::CONFIG_PATH).value_or(std::string());
        if (path.empty() || !engine::FileSystem::FileExists(path)) {
            continue;
        }
        const std::string text = engine::FileSystem::ReadAllText(path).value_or(std::string());
        // A refused document leaves sConfig null, so a bad cached copy does not stop the packaged
        // one from being tried.
        if (!text.empty()) {
            CrossPromoConfig::CreateFromJSON(text);
        }
    }
}

void AnswerWaiting() {
    if (!CrossPromoConfig::Loaded()) {
        engine::Log::Warning("[CrossPromoConfig::GetConfig] no usable configuration from any source");
    }
    // The queue is taken out and the state reset before any callback runs. A callback may call
    // GetConfig again; after a failure that starts a new load, and its push_back must not touch
    // the vector being iterated.
    std::vector<CrossPromoConfig::ConfigCallback> waiting = std::move(Loading().waiting);
    Loading() = {};
    for (auto& callback : waiting) {
        if (callback) {
            callback(CrossPromoConfig::Loaded());
        }
    }
}

engine::Routine LoadConfig() {
    for (int source = 0; source < 3 && !CrossPromoConfig::Loaded(); ++source) {
        auto text = std::make_shared<std::string>();
        engine::Routine load = LoadText(source, text);
        co_await std::move(load);
        if (!text->empty()) {
            CrossPromoConfig::CreateFromJSON(*text);
        }
    }
    AnswerWaiting();
}

} // namespace

// The length limit counts bytes, so 150 pass and 151 fail. The dot tests rule out empty parts:
// "com.game_1" passes, while ".com", "com." and "a..b" fail, as does "a-b" for its hyphen.
bool CrossPromoConfig::IsSafePackageId(std::string_view id) {
    if (id.empty() || id.size() > kMaxPackageIdLength || id.front() == '.' || id.back() == '.' ||
        id.find("..") != std::string_view::npos) {
        return false;
    }
    return std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '.';
    });
}

bool CrossPromoConfig::IsSafeBundleName(std::string_view name) {
    return content::ContentNames::IsSafeSegment(name);
}

bool CrossPromoConfig::IsAllowedStoreUrl(std::string_view url) {
    return platform::Browser::IsAllowedUrl(url);
}

// The callback may run before this returns, when a configuration is loaded or no content server is
// set, so callers must be ready for both timings.
void CrossPromoConfig::GetConfig(ConfigCallback callback) {
    if (sConfig) {
        if (callback) {
            callback(sConfig);
        }
        return;
    }
    LoadState& state = Loading();
    // Queued before the running test, so the starter and the latecomers are answered alike: three
    // calls during one load give one load and three answers.
    state.waiting.push_back(std::move(callback));
    if (state.running) {
        return;
    }
    state.running = true;
    if (content::FileUtils::ContentServerUrl().empty()) {
        LoadLocalNow();
        AnswerWaiting();
        return;
    }
    Coroutiner::StartCoroutine(LoadConfig());
}

bool CrossPromoConfig::CreateFromJSON(std::string_view text) {
    // Everything is built in a fresh object that reaches sConfig only at the end, so a failure at
    // any step leaves the loaded configuration as it was. A document without Elements is accepted
    // as an empty list, which counts as loaded and stops the search through the sources.
    auto config = std::make_shared<CrossPromoConfig>();
    try {
        Json doc = Json::parse(text);
        if (!doc.is_object()) {
            throw std::runtime_error("not an object");
        }
        if (auto it = doc.find("Elements"); it != doc.end() && !it->is_null()) {
            for (const Json& e : it->get_ref<const Json::array_t&>()) {
                if (!e.is_object()) {
                    throw std::runtime_error("element is not an object");
                }
                CrossPromoElement elem;
                Read(e, "ElemName", elem.ElemName);
                Read(e, "StorePathAndroid", elem.StorePathAndroid);
                Read(e, "StorePathIOS", elem.StorePathIOS);
                Read(e, "PackageIDAndroid", elem.PackageIDAndroid);
                Read(e, "PackageIDIOS", elem.PackageIDIOS);
                Read(e, "CreativeBundle", elem.CreativeBundle);
                // Unlike a malformed element, a Reward that is missing or not an object is
                // tolerated, and the count stays 0.
                if (auto r = e.find("Reward"); r != e.end() && r->is_object()) {
                    Read(*r, "rewtype", elem.Reward.rewtype);
                    Read(*r, "count", elem.Reward.count);
                }
                config->Elements.push_back(std::move(elem));
            }
        }
    } catch (const std::exception&) {
        engine::Log::Error(kWrongJson);
        return false;
    }
    for (const CrossPromoElement& e : config->Elements) {
        // Empty names and addresses pass here and lead nowhere: a game without a bundle keeps the feature
        // off, one without a store address opens nothing.
        if (!e.CreativeBundle.empty() && !IsSafeBundleName(e.CreativeBundle)) {
            return Refuse("bundle name \"" + Shown(e.CreativeBundle) + "\" is not a plain name");
        }
        // An empty id is allowed (such a game is listed but its state is not kept); anything else is checked.
        if (!e.PackageIDAndroid.empty() && !IsSafePackageId(e.PackageIDAndroid)) {
            return Refuse("package id \"" + Shown(e.PackageIDAndroid) +
                          "\" has characters a package id has not");
        }
        if (!e.StorePathAndroid.empty() && !IsAllowedStoreUrl(e.StorePathAndroid)) {
            return Refuse("store address \"" + Shown(e.StorePathAndroid) +
                          "\" is neither https nor the platform's store scheme");
        }
        if (e.Reward.count < 0) {
            return Refuse("negative reward for \"" + Shown(e.ElemName) + "\"");
        }
    }
    sConfig = std::move(config);
    return true;
}

std::shared_ptr<const CrossPromoConfig> CrossPromoConfig::Loaded() {
    return sConfig;
}

void CrossPromoConfig::ResetForTests() {
    sConfig.reset();
    Loading() = {};
}

ICrossPromoPackages& CrossPromoConfig::Packages() {
    struct FromConfig final : ICrossPromoPackages {
        void GetPackageIds(Callback callback) override {
            GetConfig([callback = std::move(callback)](std::shared_ptr<const CrossPromoConfig> config) {
                if (!config) {
                    // An empty optional says that no configuration could be had, as distinct from
                    // an empty list, which means one was loaded but names no Android package.
                    callback(std::nullopt);
                    return;
                }
                std::vector<std::string> ids;
                for (const CrossPromoElement& element : config->Elements) {
                    if (!element.PackageIDAndroid.empty()) {
                        ids.push_back(element.PackageIDAndroid);
                    }
                }
                callback(std::move(ids));
            });
        }
    };
    static FromConfig fromConfig;
    return fromConfig;
}

} // namespace quillmoor::modules::crosspromo
