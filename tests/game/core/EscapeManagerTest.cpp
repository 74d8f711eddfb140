/*
 * Drives the Escape key through injected input and checks which receiver answers it. Receivers
 * join a static list when enabled and leave it when disabled; during a step the EscapeManager
 * component notices the press and passes it to the receiver registered last. The suspension flag
 * is static too, so the fixture clears it before and after a test. A manager component must exist
 * for a press to be delivered, which is why the fixture creates one first.
 */
#include <gtest/gtest.h>

#include "EngineTest.h"
#include "core/input/EscapeManager.h"
#include "core/input/EscapeReactBtn.h"
#include "core/input/EscapeReactObjAbstract.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace {
// A receiver that counts its requests. It ties registration to enabling and disabling, so the
// tests change the list through SetActive.
class Popup : public EscapeReactObjAbstract {
public:
    int escapes = 0;

protected:
    void OnEnable() override { RegisterForEscape(); }
    void OnDisable() override { UnRegisterForEscape(); }
    void EscapeRequest() override { ++escapes; }
};

class EscapeManagerTest : public testsupport::EngineTest {
protected:
    EscapeManagerTest() {
        engine::InstallInput(Rt());
        EscapeManager::SetDontReact(false);
        engine::GameObject::Create("EscapeManager")->AddComponent<EscapeManager>();
    }
    ~EscapeManagerTest() override { EscapeManager::SetDontReact(false); }

    // Press and release get a step apiece, so that two calls in a row are two presses. Without the
    // release the second call would find the key still held.
    void PressBack() {
        engine::Input::InjectKey(engine::KeyCode::Escape, true);
        Step();
        engine::Input::InjectKey(engine::KeyCode::Escape, false);
        Step();
    }
    Popup* MakePopup(const std::string& name, bool dontRegister = false) {
        auto* go = engine::GameObject::Create(name);
        // The object stays inactive while the component is added, which delays OnEnable, and with
        // it the registration, until mDontRegisterForEscape has been set.
        go->SetActive(false);
        auto* p = go->AddComponent<Popup>();
        p->mDontRegisterForEscape = dontRegister;
        go->SetActive(true);
        return p;
    }
};
} // namespace

TEST_F(EscapeManagerTest, OnlyTheMostRecentlyRegisteredReceiverGetsThePress) {
    Popup* library = MakePopup("Library");
    Popup* popup = MakePopup("Popup");
    PressBack();
    EXPECT_EQ(popup->escapes, 1);
    EXPECT_EQ(library->escapes, 0);

    popup->GetGameObject()->SetActive(false); // the popup closed and left the list
    PressBack();
    EXPECT_EQ(popup->escapes, 1);
    EXPECT_EQ(library->escapes, 1);
}

TEST_F(EscapeManagerTest, HeldKeyCountsAsOnePress) {
    Popup* popup = MakePopup("Popup");
    engine::Input::InjectKey(engine::KeyCode::Escape, true);
    Step(10);
    EXPECT_EQ(popup->escapes, 1);
}

TEST_F(EscapeManagerTest, PressesWhileSuspendedAreDroppedNotReplayed) {
    Popup* popup = MakePopup("Popup");
    EscapeManager::SetDontReact(true);
    PressBack();
    PressBack();
    EXPECT_EQ(popup->escapes, 0);

    EscapeManager::SetDontReact(false);
    // Key-free steps after the suspension is lifted would reveal a queued press; the count must
    // stay at 0 until a new one.
    Step(3);
    EXPECT_EQ(popup->escapes, 0);
    PressBack();
    EXPECT_EQ(popup->escapes, 1);
}

TEST_F(EscapeManagerTest, DoubleRegistrationKeepsOneEntryAndItsPlace) {
    Popup* first = MakePopup("First");
    Popup* second = MakePopup("Second");
    // The list is first, second. Registering first again must neither add a third entry nor move
    // it above second.
    EscapeManager::Register(first);
    EXPECT_EQ(EscapeManager::RegisteredCount(), 2u);
    EXPECT_EQ(EscapeManager::Top(), second);

    EscapeManager::Unregister(first);
    EXPECT_FALSE(EscapeManager::IsRegistered(first));
    EscapeManager::Unregister(first); // absent: nothing happens
    EXPECT_EQ(EscapeManager::RegisteredCount(), 1u);
}

TEST_F(EscapeManagerTest, ObjectMarkedDontRegisterNeverReceivesTheKey) {
    Popup* below = MakePopup("Below");
    Popup* marked = MakePopup("Marked", true);
    PressBack();
    EXPECT_EQ(marked->escapes, 0);
    EXPECT_EQ(below->escapes, 1);
}

TEST_F(EscapeManagerTest, DestroyedReceiverLeavesTheList) {
    Popup* below = MakePopup("Below");
    Popup* top = MakePopup("Top");
    engine::Object::Destroy(top->GetGameObject());
    // Destroy is deferred, so a step has to pass before the receiver is gone from the list.
    Step();
    PressBack();
    EXPECT_EQ(below->escapes, 1);
    EXPECT_EQ(EscapeManager::RegisteredCount(), 1u);
}

TEST_F(EscapeManagerTest, EscapeButtonClicksWhileEnabledAndNotOnADisabledObject) {
    auto* go = engine::GameObject::Create("CloseBtn");
    // The button is in place before the object is activated, so EscapeReactBtn finds it whenever
    // it looks after being enabled.
    go->SetActive(false);
    go->AddComponent<engine::RectTransform>();
    auto* button = go->AddComponent<engine::Button>();
    button->SetInteractable(false); // the back key presses it all the same
    int clicks = 0;
    button->onClick.AddListener([&clicks] { ++clicks; });
    go->AddComponent<EscapeReactBtn>();
    go->SetActive(true);

    PressBack();
    EXPECT_EQ(clicks, 1);

    go->SetActive(false);
    EXPECT_EQ(EscapeManager::RegisteredCount(), 0u);
    PressBack();
    EXPECT_EQ(clicks, 1);
}

TEST_F(EscapeManagerTest, SecondManagerDoesNotDoubleAPress) {
    // Two managers now see the same key in the same frame, yet the receiver must be asked once.
    engine::GameObject::Create("EscapeManager2")->AddComponent<EscapeManager>();
    Popup* popup = MakePopup("Popup");
    PressBack();
    EXPECT_EQ(popup->escapes, 1);
}
