/*
 * Makes the media components available by name and passes the command-line options on to
 * localization, the cloud folder, the connectivity check and the saves store. The settings go into
 * static setters, so they hold for the whole process and no object is kept here.
 */
#include "core/wiring/CoreMediaAndCloud.h"

#include "core/loca/LocaHelper.h"
#include "core/loca/LocalizationManager.h"
#include "core/net/ConnectivityProbe.h"
#include "core/net/InternetChecker.h"
#include "core/saves/Saves.h"
#include "core/saves/SavesProviderAndroid.h"
#include "core/sound/FxSoundsController.h"
#include "core/sound/MusicController.h"
#include "core/sound/SoundsController.h"
#include "engine/app/AppOptions.h"
#include "engine/core/Template.h"
#include "engine/io/FileSystem.h"
#include "platform/GamesPlatform.h"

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
    // The data path is read here, so it has to be settled before this call.
    platform::GamesPlatform::SetCloudFolder(platform::GamesPlatform::DefaultCloudFolder(
        options.cloudDir, engine::FileSystem::PersistentDataPath()));
    // Without a content URL the checker keeps the addresses it already has.
    if (!options.contentUrl.empty()) {
        // A configured content server is the host the game must reach: probe it rather than public ones.
        InternetChecker::SetRequestAddress(options.contentUrl);
        InternetChecker::SetPingServer(connectivity::HostOf(options.contentUrl));
    }
    // Only the factory is stored; a provider is built when the saves store calls it, and the
    // caller owns the result.
    Saves::SetProviderFactory([] { return std::make_unique<SavesProviderAndroid>(); });
}
