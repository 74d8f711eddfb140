/*
 * Slides a warning banner into view and out again on behalf of the connectivity checker. Awake
 * records the shown and hidden positions, parks the banner and attaches the view to the live
 * checker, and Update repeats the attach for a checker that appears later. Show plays one sequence
 * at a time, replacing one that still runs, and OnDestroy stops the sequence and detaches.
 */
#include "ui/NoInternetPanelView.h"

#include "core/net/InternetChecker.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace quillmoor::ui {

namespace {
engine::Tween Slide(engine::RectTransform& rect, engine::Vec2 to) {
    // The tween outlives this call, so both lambdas hold a handle and do nothing once the banner
    // is gone.
    engine::Handle<engine::RectTransform> handle(&rect);
    auto get = [handle] {
        engine::RectTransform* r = handle.Get();
        return r ? r->AnchoredPosition() : engine::Vec2{};
    };
    auto set = [handle](engine::Vec2 p) {
        if (engine::RectTransform* r = handle.Get()) {
            r->SetAnchoredPosition(p);
        }
    };
    return engine::Tweens::To(get, set, to, IInternetWarningPanel::kSlideSeconds)
        .SetEase(engine::Ease::Linear)
        .SetLink(&rect);
}
} // namespace

// Stays true through the slide out, since the banner is deactivated only when the sequence
// completes.
bool NoInternetPanelView::IsShowing() const {
    return checkConnectionPanel && checkConnectionPanel->GetGameObject()->ActiveSelf();
}

void NoInternetPanelView::Show(const std::string& text) {
    if (!checkConnectionPanel) {
        return;
    }
    // Two sequences must not move the banner at once. The position is not reset here, so a
    // repeated Show goes on from where the banner stands.
    Kill();
    // Activated first: whatever wakes with the banner on its first show must not overwrite the text.
    checkConnectionPanel->GetGameObject()->SetActive(true);
    if (checkConnectionPanelText) {
        checkConnectionPanelText->SetText(text);
    }
    engine::Handle<engine::RectTransform> banner(checkConnectionPanel);
    m_seq = engine::Tweens::NewSequence();
    m_seq.SetUpdate(engine::TweenTime::Unscaled).SetLink(checkConnectionPanel);
    m_seq.Append(Slide(*checkConnectionPanel, m_defpos))
        .AppendInterval(kStaySeconds)
        .Append(Slide(*checkConnectionPanel, m_hidePos))
        .OnComplete([banner] {
            // The callback holds its own handle to the banner and does not touch this view.
            if (engine::RectTransform* rect = banner.Get()) {
                rect->GetGameObject()->SetActive(false);
            }
        });
}

InternetChecker* NoInternetPanelView::AttachedChecker() const {
    return m_checker.Get();
}

void NoInternetPanelView::VisitFields(engine::FieldVisitor& v) {
    v.Field("checkConnectionPanel", checkConnectionPanel);
    v.Field("checkConnectionPanelText", checkConnectionPanelText);
}

void NoInternetPanelView::Awake() {
    if (!checkConnectionPanel) {
        engine::Log::Warning("[NoInternetPanelView::Awake] no banner; the warning will not show");
        return;
    }
    m_defpos = checkConnectionPanel->AnchoredPosition();
    // The shown position must be read before the banner moves. With y = -40 and a height of 100,
    // the hidden y is -40 + 2 * 100 = 160.
    m_hidePos = {m_defpos.x, m_defpos.y + 2 * checkConnectionPanel->Size().y};
    checkConnectionPanel->SetAnchoredPosition(m_hidePos);
    checkConnectionPanel->GetGameObject()->SetActive(false);
    Attach();
}

void NoInternetPanelView::Update() {
    Attach();
}

void NoInternetPanelView::Attach() {
    InternetChecker* checker = InternetChecker::Instance();
    // Update comes here again and again, so the panel is set only when the live checker differs
    // from the remembered one.
    if (checker && checker != m_checker.Get()) {
        checker->SetWarningPanel(this);
        m_checker = checker;
    }
}

void NoInternetPanelView::OnDestroy() {
    Kill();
    if (InternetChecker* checker = m_checker.Get()) {
        // The checker holds a pointer to this view, which must not stay behind after destruction.
        checker->SetWarningPanel(nullptr);
    }
}

void NoInternetPanelView::Kill() {
    m_seq.Kill();
    m_seq = {};
}

} // namespace quillmoor::ui
