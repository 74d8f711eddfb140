/*
 * Keeps a name-to-builder table of demos, builds one on request and runs it in the application.
 * The two built-in demos are entered when the table is first used, and Register adds more. RunDemo
 * looks the name up, builds the demo and then hands control to the application.
 */
#include "engine/app/Demos.h"

#include <map>

#include "demo/RenderDemo.h"
#include "engine/app/Application.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/ui/UiDemo.h"

namespace engine {

namespace {

struct DemoEntry {
    std::string description;
    Demos::Builder build;
};

// Built on the first call, so use from another file's static initialiser works, and left undeleted
// so that it outlives static destructors. The transparent comparator lets find take a string_view.
std::map<std::string, DemoEntry, std::less<>>& Registry() {
    static auto* registry = [] {
        auto* r = new std::map<std::string, DemoEntry, std::less<>>();
        r->emplace(std::string(RenderDemo::kName), DemoEntry{RenderDemo::kDescription, &RenderDemo::Build});
        r->emplace(std::string(UiDemo::kName), DemoEntry{UiDemo::kDescription, &UiDemo::Build});
        return r;
    }();
    return *registry;
}

} // namespace

// A name already present gets the new description and builder.
void Demos::Register(std::string name, std::string description, Builder build) {
    Registry()[std::move(name)] = DemoEntry{std::move(description), std::move(build)};
}

bool Demos::Exists(std::string_view name) {
    return Registry().find(name) != Registry().end();
}

bool Demos::Build(std::string_view name) {
    auto it = Registry().find(name);
    return it != Registry().end() && it->second.build();
}

std::vector<std::string> Demos::Names() {
    std::vector<std::string> names;
    for (const auto& [name, entry] : Registry()) {
        names.push_back(name);
    }
    return names;
}

// Returns 2 for an unknown name, 1 for a failed build, otherwise the application's own result.
int RunDemo(Application& app, std::string_view name) {
    auto it = Registry().find(name);
    if (it == Registry().end()) {
        std::string known;
        for (const auto& [n, entry] : Registry()) {
            known += Format("\n  {0}: {1}", n, entry.description);
        }
        Log::Error(Format("[RunDemo] no demo named '{0}'; the demos are:{1}", name, known));
        return 2;
    }
    Log::Info(Format("[RunDemo] {0}: {1}", it->first, it->second.description));
    if (!it->second.build()) {
        Log::Error(Format("[RunDemo] the demo '{0}' could not be built", name));
        return 1;
    }
    return app.Run();
}

} // namespace engine
