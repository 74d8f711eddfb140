// The application links the scene manager and the content module, and waits on operations of both: their
// types must be distinct (one name for two classes makes the linker keep one IsDone for both).
#include <gtest/gtest.h>

#include "EngineTest.h"
#include "engine/content/AsyncOperation.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

using namespace engine;

namespace {
class Waiter : public Component {};

Routine AwaitLoad(std::shared_ptr<SceneLoadOperation> load, bool* done) {
    co_await load;
    *done = true;
}
} // namespace

class SceneLoadOperationTest : public testsupport::EngineTest {};

TEST_F(SceneLoadOperationTest, RoutineWaitsForAnAsynchronousSceneLoad) {
    WriteResource("scenes/next.json", R"({"name":"next","children":[{"name":"Loaded"}]})");
    GameObject* keeper = GameObject::Create("keeper");
    keeper->DontDestroyOnLoad();
    auto* waiter = keeper->AddComponent<Waiter>();
    std::shared_ptr<SceneLoadOperation> load = SceneManager::LoadSceneAsync("next");
    bool done = false;
    waiter->StartCoroutine(AwaitLoad(load, &done));
    EXPECT_FALSE(load->IsDone());
    EXPECT_FALSE(done);
    Step(2);
    EXPECT_TRUE(load->IsDone());
    EXPECT_TRUE(load->Succeeded());
    EXPECT_TRUE(done);
    EXPECT_NE(World::Current().Find("Loaded"), nullptr);
}
