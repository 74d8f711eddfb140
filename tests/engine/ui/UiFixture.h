#pragma once
// A runtime whose Graphics draws into a NullBackend at a chosen screen size, with the shipped shaders,
// materials and fonts, engine::Input installed and the UI components registered; helpers build canvas
// trees in code and drive the pointer through the real input path.
#include <string>

#include "EngineTest.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/render/Graphics.h"
#include "engine/render/NullBackend.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponents.h"

namespace uitest {

using namespace engine;

class UiTest : public testsupport::EngineTest {
protected:
    static constexpr IntSize kScreen{540, 960};

    explicit UiTest(IntSize screen = kScreen) : m_backend(screen) {
        CopyResources({"shaders", "Materials", "fonts"});
        RegisterRenderComponents();
        RegisterUiComponents();
        Graphics::Current().Install(m_backend, nullptr, screen);
        InstallInput(Rt());
        Input::SetScreen({static_cast<float>(screen.width), static_cast<float>(screen.height)}, 160);
    }
    ~UiTest() override {
        m_runtime.reset(); // the backend must outlive the runtime's Graphics
        Input::Reset();
    }

    void SetScreen(IntSize size) {
        m_backend.SetScreenSize(size);
        Graphics::Current().SetScreenSize(size);
        Input::SetScreen({static_cast<float>(size.width), static_cast<float>(size.height)},
                         Input::ScreenDpi());
    }

    // A root overlay canvas with a scaler for the reference resolution (none when reference is zero).
    Canvas* MakeCanvas(const std::string& name = "Canvas", Vec2 reference = {}, float match = 0,
                       int sortingOrder = 0) {
        GameObject* go = GameObject::Create(name);
        go->AddComponent<RectTransform>();
        if (reference.x > 0) {
            auto* scaler = go->AddComponent<CanvasScaler>();
            scaler->SetReferenceResolution(reference);
            scaler->SetMatchWidthOrHeight(match);
        }
        Canvas* canvas = go->AddComponent<Canvas>();
        canvas->SetSortingOrder(sortingOrder);
        canvas->RefreshRoot();
        return canvas;
    }

    // A child with a rectangle: centre anchors at `anchor`, the given size and anchored position.
    static RectTransform* MakeRect(GameObject* parent, const std::string& name, Vec2 size, Vec2 position = {},
                                   Vec2 anchor = {0.5f, 0.5f}) {
        GameObject* go = GameObject::Create(name, parent);
        auto* rect = go->AddComponent<RectTransform>();
        rect->SetAnchors(anchor, anchor);
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(position);
        return rect;
    }
    static RectTransform* MakeRect(Canvas* parent, const std::string& name, Vec2 size, Vec2 position = {},
                                   Vec2 anchor = {0.5f, 0.5f}) {
        return MakeRect(parent->GetGameObject(), name, size, position, anchor);
    }

    static Image* AddImage(RectTransform* rect, Color color = Color::White()) {
        Image* image = rect->GetGameObject()->AddComponent<Image>();
        image->SetColor(color);
        return image;
    }

    // [Pointer] Screen pixels, origin at the lower-left corner; each call is one frame.
    void Down(Vec2 p) {
        Input::InjectPointer(Input::PointerAction::Down, p);
        Step();
    }
    void Move(Vec2 p) {
        Input::InjectPointer(Input::PointerAction::Move, p);
        Step();
    }
    void Up(Vec2 p) {
        Input::InjectPointer(Input::PointerAction::Up, p);
        Step();
    }
    void Tap(Vec2 p) {
        Down(p);
        Up(p);
    }
    // A press at `from`, `steps` moves in a straight line to `to` (one a frame), then the release there.
    void Drag(Vec2 from, Vec2 to, int steps) {
        Down(from);
        for (int i = 1; i <= steps; ++i) {
            Move(Vec2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
        }
        Up(to);
    }

    NullBackend m_backend;
};

} // namespace uitest
