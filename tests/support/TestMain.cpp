/*
 * Starts GoogleTest with the engine's minimum log type set to Warning.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    engine::Log::SetMinimumType(engine::LogType::Warning); // keep test output readable
    return RUN_ALL_TESTS();
}
