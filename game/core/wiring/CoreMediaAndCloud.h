#pragma once
// Start-up wiring of the localization, sound, music, connectivity and cloud-save parts of the app core.
namespace engine {
struct AppOptions;
}

// Registers SoundsController, FxSoundsController, MusicController, InternetChecker and LocaHelper with the
// component registry, so that scenes and templates can name them. Safe to call more than once.
void RegisterCoreMediaComponents();

// Applies the command line once the application has its data folder: --locale overrides the locale
// environment, the cloud saved-games folder is --cloud-dir (by default one under the data folder), the
// connectivity check's HEAD request goes to --content-url when one is given, and the saves store gets its
// cloud provider (SavesProviderAndroid), which Saves::Init starts.
void ConfigureCoreMediaAndCloud(const engine::AppOptions& options);
