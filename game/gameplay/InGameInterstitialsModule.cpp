/*
 * Builds a module through the installed factory and falls back to the do-nothing one, so Create
 * never returns null.
 */
#include "gameplay/InGameInterstitialsModule.h"

namespace quillmoor::gameplay {

namespace {
InGameInterstitialsModule::Factory& InstalledFactory() {
    // Built on first use, so a factory can be installed even during static initialisation.
    static InGameInterstitialsModule::Factory factory;
    return factory;
}
} // namespace

std::unique_ptr<InGameInterstitialsModule> InGameInterstitialsModule::Create(engine::Component* host,
                                                                             ICorrectMoveDispatcher* moves) {
    if (const Factory& factory = InstalledFactory()) {
        if (auto module = factory(host, moves)) {
            return module;
        }
    }
    return std::make_unique<NoInGameInterstitials>();
}

void InGameInterstitialsModule::InstallFactory(Factory factory) {
    InstalledFactory() = std::move(factory);
}

} // namespace quillmoor::gameplay
