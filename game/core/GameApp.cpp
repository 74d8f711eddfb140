/*
 * Takes the process from command line to exit code: parse the options, settle the resource root,
 * start the engine, then either run a demo or load the first scene and enter the main loop.
 */
#include "core/GameApp.h"

#include "core/GameInfo.h"
#include "engine/app/Application.h"
#include "engine/app/Demos.h"
#include "engine/base/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Resources.h"

int RunGame(int argc, char** argv) {
    engine::AppOptions options;
    options.appName = kAppName;
    // A negative result means carry on; zero or more is the exit code, so 0 ends the process
    // successfully before the engine starts.
    if (int code = engine::ParseCommandLine(argc, argv, options); code >= 0) {
        return code;
    }
    if (options.resourcesDir.empty()) {
        engine::Resources::SetRoot(QM_DEFAULT_RESOURCE_DIR);
    }
    engine::Application app(options);
    if (!app.Init()) {
        return 1;
    }
    // A demo takes the place of the game, so the first scene is not loaded here.
    if (!options.demo.empty()) {
        return engine::RunDemo(app, options.demo);
    }
    if (!engine::SceneManager::LoadScene(kFirstScene)) {
        engine::Log::Error("[GameApp] the first scene could not be loaded");
        return 1;
    }
    return app.Run();
}
