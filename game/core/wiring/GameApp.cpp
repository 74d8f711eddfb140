#include "core/wiring/GameApp.h"

#include <cstdio>
#include <vector>

#include "ads/AdsTestDriver.h"
#include "content/FileUtils.h"
#include "content/PackagedLevelSettingsSource.h"
#include "content/contracts/LevelSettingsSource.h"
#include "core/state/GameInfo.h"
#include "core/util/VXTools.h"
#include "core/wiring/CoreMediaAndCloud.h"
#include "core/wiring/DebugPanel.h"
#include "core/wiring/GameComponents.h"
#include "core/wiring/GameplayTestDriver.h"
#include "core/wiring/SettingsTestDriver.h"
#include "core/wiring/TestGateDriver.h"
#include "engine/app/Application.h"
#include "engine/app/Demos.h"
#include "engine/base/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Resources.h"
#include "features/achievements/AchievesTestDriver.h"
#include "features/crosspromo/CrossPromoTestDriver.h"
#include "features/dq/DailyTestDriver.h"
#include "ui/ChooseLevelScreenV2.h"

int RunGame(int argc, char** argv) {
    return RunGameWith(argc, argv, nullptr);
}

int RunGameWith(int argc, char** argv, const std::function<void(engine::Application&)>& setUp) {
    engine::AppOptions options;
    options.appName = kAppName;
    int usageError = -1;
    std::vector<char*> args = TestGateDriver::TakeOptions(argc, argv, &usageError);
    if (usageError >= 0) {
        return usageError;
    }
    args = DailyTestDriver::TakeOptions(args, &usageError);
    if (usageError >= 0) {
        return usageError;
    }
    args = AdsTestDriver::TakeOptions(args, &usageError);
    args = AchievesTestDriver::TakeOptions(args, &usageError);
    args = SettingsTestDriver::TakeOptions(args, &usageError);
    if (usageError >= 0) {
        return usageError;
    }
    args = CrossPromoTestDriver::TakeOptions(args, &usageError);
    if (usageError >= 0) {
        return usageError;
    }
    if (int code = engine::ParseCommandLine(static_cast<int>(args.size()), args.data(), options); code >= 0) {
        return code;
    }
    // The content server: the tree the build writes, as a file:// URL, unless --content-url names one.
    if (options.contentUrl.empty()) {
        options.contentUrl = quillmoor::content::FileUtils::FileUrl(QM_DEFAULT_CONTENT_DIR);
    }
    if (!quillmoor::content::FileUtils::SetContentServerUrl(options.contentUrl)) {
        std::fprintf(stderr, "--content-url: expected an http://, https:// or file:/// address\n");
        return 2;
    }
    if (options.resourcesDir.empty()) {
        engine::Resources::SetRoot(QM_DEFAULT_RESOURCE_DIR);
    }
    // The locale of the command line takes the place of the environment's before anything reads it.
    vxtools::VXTools::SetDeviceLocale(options.locale);
    engine::Application app(options);
    if (!app.Init()) {
        return 1;
    }
    if (!options.demo.empty()) {
        RegisterGameplayDemos();                   // test tools on the play screen, beside the engine's own
        return engine::RunDemo(app, options.demo); // an engine test scene instead of the game
    }
    const std::string packages =
        engine::FileSystem::Combine(engine::FileSystem::PersistentDataPath(), kInstalledPackagesFile);
    vxtools::VXTools::LoadInstalledPackages(packages);
    ConfigureCoreMediaAndCloud(options);
    // The shipped level catalogue documents, in place of the built-in fixture the unit tests use.
    static PackagedLevelSettingsSource levelCatalogue;
    LevelSettingsSource::SetCurrent(&levelCatalogue);
    RegisterGameComponents();
    // The back key in the library's Regular section ends the game.
    quillmoor::ui::ChooseLevelScreenV2::s_quitApplication = [] {
        engine::Application::RequestQuitFromAnyThread();
    };
    SettingsTestDriver::StartIfRequested();
#if QM_DEBUG_TOOLS
    DebugPanel::Install();
#endif
    if (!engine::SceneManager::LoadScene(kFirstScene)) {
        engine::Log::Error("[GameApp] the first scene could not be loaded");
        return 1;
    }
    if (setUp) {
        setUp(app);
    }
    return app.Run();
}
