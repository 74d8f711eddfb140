/*
 * Registers the sound, music, internet-check and LocaHelper components by name, and in a separate
 * step turns the app options into process-wide settings for the locale, the cloud folder, the
 * connectivity check and the saves provider.
 */
#include "core/CoreMediaAndCloud.h"

#include "core/ConnectivityProbe.h"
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
    // Without a content URL neither address is set here, so the checker keeps what it already has.
    if (!options.contentUrl.empty()) {
        // A configured content server is the host the game must reach: probe it rather than public ones.
        InternetChecker::SetRequestAddress(options.contentUrl);
        // The request address takes the whole URL, the ping server only the part that HostOf
        // extracts.
        InternetChecker::SetPingServer(connectivity::HostOf(options.contentUrl));
    }
    // A factory is handed over, not a provider: each call of it makes a new one, owned by the
    // caller.
    Saves::SetProviderFactory([] { return std::make_unique<SavesProviderAndroid>(); });
}
