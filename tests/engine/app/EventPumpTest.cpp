// SDL events pushed into the real queue reach engine input and the runtime through the event pump at the
// start of a frame: pointer positions in bottom-left pixels, the back key, focus, pause and quit.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <vector>

#include "EngineTest.h"
#include "engine/app/EventPump.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/render/Graphics.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/NullBackend.h"
#include "engine/render/Window.h"
#include "engine/ui/InputField.h"

using namespace engine;

namespace {

// Width and height differ, so swapped axes would show. SDL counts y from the top and the engine
// from the bottom, which makes the engine's y equal to 100 minus SDL's y in these tests.
constexpr IntSize kScreen{200, 100};

// Writes focus and pause callbacks into one list, so a test can check their order across both
// kinds and spot a repeated call.
struct AppEvents final : Component {
    std::vector<std::string> seen;
    void OnApplicationFocus(bool focus) override { seen.push_back(focus ? "focus" : "blur"); }
    void OnApplicationPause(bool paused) override { seen.push_back(paused ? "pause" : "resume"); }
};

// Tests push events into SDL's queue and then call Step, which lets the pump deliver them at the
// start of that frame. Several events pushed before one Step all belong to the same frame.
class EventPumpTest : public testsupport::EngineTest {
protected:
    EventPumpTest() {
        Graphics::Current().Install(m_backend, nullptr, kScreen);
        InstallInput(Rt());
        m_pump = std::make_unique<EventPump>(Rt(), nullptr);
        // SDL's queue is shared by the whole process. Emptying it last drops events left by
        // earlier tests or raised during setup, which would otherwise turn up in the first Step.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    // The pump was built on the runtime, so it goes first. The runtime belongs to the base class
    // and would by default outlive m_backend, which Graphics was given; resetting it here ends it
    // while the backend still exists.
    ~EventPumpTest() override {
        m_pump.reset();
        m_runtime.reset();
    }

    // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a negative
    // value on error, so just 1 will do. A failed ASSERT leaves this helper but not the calling
    // test.
    static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    static void Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union: motion and button events keep their coordinates in different
        // members, and the type decides which one is read.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.which = which;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
            e.button.which = which;
        }
        Push(e);
    }
    // Finger coordinates are fractions of the screen from 0 to 1, measured from the top left,
    // unlike the pixels of mouse events.
    static void Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        Push(e);
    }
    static void Key(Uint32 type, SDL_Keycode key) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        Push(e);
    }
    // For events that carry nothing but a type; windowEvent has a meaning just for
    // SDL_WINDOWEVENT.
    static void Simple(Uint32 type, Uint8 windowEvent = 0) {
        SDL_Event e{};
        e.type = type;
        e.window.event = windowEvent;
        Push(e);
    }

    NullBackend m_backend{kScreen};
    std::unique_ptr<EventPump> m_pump;
};

} // namespace

TEST_F(EventPumpTest, MouseLeftButtonIsThePointerInBottomLeftPixels) {
    Mouse(SDL_MOUSEMOTION, 5, 5); // no button held: not a touch
    Step();
    EXPECT_EQ(Input::TouchCount(), 0);

    Mouse(SDL_MOUSEBUTTONDOWN, 20, 30);
    Step();
    EXPECT_TRUE(Input::PointerPressedThisFrame());
    // SDL's y of 30 from the top is 100 - 30 = 70 from the bottom.
    EXPECT_EQ(Input::PointerPosition(), (Vec2{20, 70}));

    Mouse(SDL_MOUSEMOTION, 60, 10);
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::PointerPosition(), (Vec2{60, 90}));

    Mouse(SDL_MOUSEBUTTONUP, 61, 11);
    Step();
    EXPECT_TRUE(Input::PointerReleasedThisFrame());
    // The release brings its own position, 100 - 11 = 89, and does not reuse that of the last
    // motion.
    EXPECT_EQ(Input::PointerPosition(), (Vec2{61, 89}));
}

TEST_F(EventPumpTest, FirstFingerIsThePointerAndTouchMadeMouseEventsAreIgnored) {
    Finger(SDL_FINGERDOWN, 7, 0.25f, 0.25f);
    Mouse(SDL_MOUSEBUTTONDOWN, 50, 25, SDL_TOUCH_MOUSEID); // SDL's copy of the touch
    Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f);                 // a second finger
    Step();
    EXPECT_TRUE(Input::PointerPressedThisFrame());
    // Finger 7 at 0.25, 0.25 is x = 0.25 * 200 = 50 and y = 100 - 25 = 75. The second finger would
    // have given 180, 10, so the pointer did not jump to it.
    EXPECT_EQ(Input::PointerPosition(), (Vec2{50, 75}));

    Finger(SDL_FINGERMOTION, 8, 0.8f, 0.8f);
    // Lifting the second finger must neither release the pointer nor move it.
    Finger(SDL_FINGERUP, 8, 0.8f, 0.8f);
    Step();
    EXPECT_TRUE(Input::PointerDown());
    EXPECT_EQ(Input::PointerPosition(), (Vec2{50, 75}));

    Finger(SDL_FINGERUP, 7, 0.5f, 0.5f);
    Step();
    EXPECT_TRUE(Input::PointerReleasedThisFrame());
    // The pointer's own finger lifts at the middle of the screen, and that last position counts.
    EXPECT_EQ(Input::PointerPosition(), (Vec2{100, 50}));
}

TEST_F(EventPumpTest, EscapeAndAndroidBackAreTheBackKey) {
    for (SDL_Keycode key : {SDLK_ESCAPE, SDLK_AC_BACK}) {
        Key(SDL_KEYDOWN, key);
        Step();
        EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape)) << key;
        // Press and release go into separate frames because GetKeyDown and GetKeyUp are checked
        // for the frame in which the change happened.
        Key(SDL_KEYUP, key);
        Step();
        EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape)) << key;
    }
    Key(SDL_KEYDOWN, SDLK_a); // not a key of the engine
    Step();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
}

TEST_F(EventPumpTest, FocusBackgroundAndQuitReachTheRuntime) {
    auto* probe = GameObject::Create("Probe")->AddComponent<AppEvents>();
    Simple(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST);
    Simple(SDL_APP_WILLENTERBACKGROUND);
    Simple(SDL_APP_WILLENTERBACKGROUND); // reported once
    Simple(SDL_APP_DIDENTERFOREGROUND);
    Simple(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED);
    Step();
    // Five events give four entries in the order they were pushed: the second background event
    // adds no second "pause".
    EXPECT_EQ(probe->seen, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
    EXPECT_FALSE(Rt().QuitRequested());
    Simple(SDL_QUIT);
    Step();
    EXPECT_TRUE(Rt().QuitRequested());
}

TEST(EventPumpWindow, ResizeReachesGraphicsAndInput) {
    GraphicsOptions options;
    options.headless = true;
    options.width = kScreen.width;
    options.height = kScreen.height;
    std::string error;
    std::unique_ptr<GraphicsContext> context = GraphicsContext::Create(options, &error);
    // A machine without GL skips the test and does not fail it.
    if (!context) {
        GTEST_SKIP() << "no GL context: " << error;
    }
    {
        // Runtime and pump live in this scope so that they are gone before the context, whose
        // window and backend they use.
        Runtime runtime;
        Graphics::Current().Install(context->Backend(), context.get(), kScreen);
        InstallInput(runtime);
        EventPump pump(runtime, &context->GetWindow());
        EXPECT_EQ(Input::ScreenSize(), (Vec2{200, 100}));
        EXPECT_EQ(Input::ScreenDpi(), EventPump::kFallbackDpi);

        context->GetWindow().Resize(120, 240);
        // The event's size fields stay zero, so the new 120 by 240 has to be read from the window
        // and not from the event.
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
        SDL_PushEvent(&e);
        runtime.Step(1.0 / 60);
        EXPECT_EQ(Graphics::Current().ScreenSize(), (IntSize{120, 240}));
        EXPECT_EQ(Input::ScreenSize(), (Vec2{120, 240}));
        EXPECT_EQ(context->Backend().TargetSize({}), (IntSize{120, 240}));
    }
}

TEST_F(EventPumpTest, TypedTextReachesTheFocusedInputField) {
    auto* field = GameObject::Create("field")->AddComponent<InputField>();
    // Sent before any field has the focus. The last check expects just the later text, which shows
    // that this one was dropped and not kept until a field was activated.
    Push([] {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        std::snprintf(e.text.text, sizeof e.text.text, "%s", "lost");
        return e;
    }());
    Step();
    EXPECT_EQ(field->GetText(), ""); // nothing has the focus yet
    field->ActivateInputField();
    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    // The bytes c3 a9 are one character in UTF-8, so this also checks that text beyond ASCII
    // arrives unbroken. snprintf keeps the copy within SDL's fixed-size array.
    std::snprintf(typed.text.text, sizeof typed.text.text, "%s", "h\xc3\xa9");
    Push(typed);
    Step();
    EXPECT_EQ(field->GetText(), "h\xc3\xa9");
}
