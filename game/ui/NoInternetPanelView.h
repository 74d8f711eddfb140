#pragma once
// The no-internet warning: a small banner with an icon and a text that slides in from above the top edge,
// stays a few seconds and slides out again. The connectivity checker decides when it shows; this view
// attaches itself to the live checker (and detaches when it goes), so a scene only has to carry both.
//
// The banner's anchored position in the template is where it shows; it hides twice its height higher and is
// inactive while hidden. The slides run on unscaled time, so a paused game still sees the warning go.
#include <string>

#include "core/net/IInternetWarningPanel.h"
#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"

namespace engine {
class RectTransform;
class Text;
} // namespace engine

class InternetChecker;

namespace quillmoor::ui {

class NoInternetPanelView : public engine::Component, public IInternetWarningPanel {
public:
    // [Template fields]
    engine::RectTransform* checkConnectionPanel = nullptr; // the banner that slides
    engine::Text* checkConnectionPanelText = nullptr;      // its text

    bool IsShowing() const override;
    void Show(const std::string& text) override;

    engine::Vec2 ShownPosition() const { return m_defpos; }
    engine::Vec2 HiddenPosition() const { return m_hidePos; }
    // The checker this view is the warning panel of, or null.
    InternetChecker* AttachedChecker() const;

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Attach();
    void Kill();

    engine::Vec2 m_defpos;
    engine::Vec2 m_hidePos;
    engine::Sequence m_seq;
    engine::Handle<InternetChecker> m_checker;
};

} // namespace quillmoor::ui
