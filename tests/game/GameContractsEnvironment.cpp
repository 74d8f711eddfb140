// Every game test runs with the contracts between the areas installed, as the game runs.
#include <gtest/gtest.h>

#include "core/wiring/GameComponents.h"

namespace {

class GameContractsEnvironment : public ::testing::Environment {
public:
    void SetUp() override { InstallGameContracts(); }
};

[[maybe_unused]] ::testing::Environment* const kGameContracts =
    ::testing::AddGlobalTestEnvironment(new GameContractsEnvironment);

} // namespace
