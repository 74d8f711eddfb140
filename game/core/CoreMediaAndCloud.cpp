#include "core/CoreMediaAndCloud.h"

#include "core/FxSoundsController.h"
#include "core/InternetChecker.h"
#include "core/LocaHelper.h"
#include "core/LocalizationManager.h"
#include "core/MusicController.h"
#include "core/Saves.h"
#include "core/SavesProviderAndroid.h"
#include "core/SoundsController.h"
#include "engine/app/AppOptions.h"
#include "engine/core/Template.h"
#include "engine/io/FileSystem.h"
#include "platform/GamesPlatform.h"

namespace {
// "http://127.0.0.1:8765/x" -> "127.0.0.1"; the text itself when it has no scheme.
std::string HostOf(const std::string& url) {
    size_t start = url.find("://");
    start = start == std::string::npos ? 0 : start + 3;
    size_t end = url.find_first_of(":/?#", start);
    std::string host = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (host.size() > 2 && host.front() == '[') { // an IPv6 literal
        host = url.substr(start + 1, url.find(']', start) - start - 1);
    }
    return host;
}
} // namespace

void RegisterCoreMediaComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<SoundsController>("SoundsController");
    ComponentRegistry::Register<FxSoundsController>("FxSoundsController");
    ComponentRegistry::Register<MusicController>("MusicController");
    ComponentRegistry::Register<InternetChecker>("InternetChecker");
    ComponentRegistry::Register<LocaHelper>("LocaHelper");
}

void ConfigureCoreMediaAndCloud(const engine::AppOptions& options) {
    LocalizationManager::SetLocaleOverride(options.locale);
    platform::GamesPlatform::SetCloudFolder(platform::GamesPlatform::DefaultCloudFolder(
        options.cloudDir, engine::FileSystem::PersistentDataPath()));
    if (!options.contentUrl.empty()) {
        // A configured content server is the host the game must reach: probe it rather than public ones.
        InternetChecker::SetRequestAddress(options.contentUrl);
        InternetChecker::SetPingServer(HostOf(options.contentUrl));
    }
    Saves::SetProviderFactory([] { return std::make_unique<SavesProviderAndroid>(); });
}
