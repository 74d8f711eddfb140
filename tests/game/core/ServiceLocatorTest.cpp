/*
 * Checks that ServiceLocator keeps one service per exact type, the first one registered, and hands
 * it back as a plain pointer. The registry is static and shared by all tests, so the fixture
 * empties it around each one; the services themselves are mostly locals of the test body.
 */
#include <gtest/gtest.h>

#include "EngineTest.h"
#include "core/util/ServiceLocator.h"
#include "engine/core/GameObject.h"

namespace {
class IFirstService {
public:
    virtual ~IFirstService() = default;
    virtual int Id() const = 0;
};
class ISecondService {
public:
    virtual ~ISecondService() = default;
};
// Implements two interfaces, so a test can register it under one and ask for the other.
class PlainService : public IFirstService, public ISecondService {
public:
    explicit PlainService(int id) : m_id(id) {}
    int Id() const override { return m_id; }

private:
    int m_id;
};
class ComponentService : public engine::Component, public IFirstService {
public:
    int Id() const override { return 7; }
};

class ServiceLocatorTest : public testsupport::EngineTest {
protected:
    // Cleared before and after, so that neither an earlier test's entry wins the first
    // registration nor a pointer to a local is left for a later one.
    ServiceLocatorTest() { ServiceLocator::ClearForTests(); }
    ~ServiceLocatorTest() override { ServiceLocator::ClearForTests(); }
};
} // namespace

TEST_F(ServiceLocatorTest, FirstRegistrationWins) {
    PlainService first(1), second(2);
    ServiceLocator::RegisterService<IFirstService>(&first);
    ServiceLocator::RegisterService<IFirstService>(&second);
    ASSERT_NE(ServiceLocator::GetService<IFirstService>(), nullptr);
    EXPECT_EQ(ServiceLocator::GetService<IFirstService>()->Id(), 1);
}

TEST_F(ServiceLocatorTest, MissingTypeYieldsNull) {
    EXPECT_EQ(ServiceLocator::GetService<IFirstService>(), nullptr);
}

TEST_F(ServiceLocatorTest, KeysAreExactTypes) {
    PlainService service(1);
    ServiceLocator::RegisterService<IFirstService>(&service);
    EXPECT_EQ(ServiceLocator::GetService<PlainService>(), nullptr);   // its concrete class
    EXPECT_EQ(ServiceLocator::GetService<ISecondService>(), nullptr); // another interface it implements
    EXPECT_EQ(ServiceLocator::GetService<IFirstService>(), &service);
}

TEST_F(ServiceLocatorTest, NullRegistrationDoesNotBlockALaterOne) {
    PlainService service(3);
    // A null entry doesn't count as the first registration, so the type stays open for a real
    // service.
    ServiceLocator::RegisterService<IFirstService>(nullptr);
    ServiceLocator::RegisterService<IFirstService>(&service);
    EXPECT_EQ(ServiceLocator::GetService<IFirstService>(), &service);
}

TEST_F(ServiceLocatorTest, DestroyedComponentYieldsNullAndCanBeReplaced) {
    auto* go = engine::GameObject::Create("Services");
    auto* first = go->AddComponent<ComponentService>();
    ServiceLocator::RegisterService<IFirstService>(first);
    EXPECT_EQ(ServiceLocator::GetService<IFirstService>(), first);

    // Destroyed at once with its component, so the lookup below meets a dead object still on
    // record. The entry then reads as empty and can be taken again.
    engine::Object::DestroyImmediate(go);
    EXPECT_EQ(ServiceLocator::GetService<IFirstService>(), nullptr); // never a dangling pointer

    PlainService replacement(9);
    ServiceLocator::RegisterService<IFirstService>(&replacement);
    EXPECT_EQ(ServiceLocator::GetService<IFirstService>(), &replacement);
}
