/*
 * Draws the simulated network's full-screen ad and banner from templates and reports what happens
 * through the actions handed in. The presenter registers itself with the mediation SDK, makes each
 * object on request, keeps a handle to it and passes the actions on to the view. The view counts
 * down in Update and fires countdownEnded and closed at most once each, while clicked may fire on
 * every click. The countdown stands still until Init has run.
 */
#include "ads/SimulatedAdView.h"

#include <cmath>

#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace quillmoor::ads {

namespace {
engine::GameObject* Place(engine::GameObject* parent, const char* path) {
    engine::GameObject* go = engine::Templates::Instantiate(path, parent);
    if (!go) {
        engine::Log::Error(std::string("[SimulatedAdsPresenter] the template ") + path +
                           " could not be made");
        return nullptr;
    }
    go->GetTransform().SetLocalScale({1, 1, 1}); // the template's anchors place it
    return go;
}
} // namespace

// [Full-screen view]

void SimulatedAdView::VisitFields(engine::FieldVisitor& v) {
    v.Field("closeBtn", closeBtn);
    v.Field("clickArea", clickArea);
    v.Field("countdownText", countdownText);
    v.Field("networkText", networkText);
    v.Field("rewardedCaption", rewardedCaption);
    v.Field("countdownBadge", countdownBadge);
}

void SimulatedAdView::Init(platform::MediationAdFormat format, const std::string& networkName,
                           double countdownSeconds, platform::FullScreenAdActions actions) {
    m_format = format;
    m_actions = std::move(actions);
    // A zero or negative length starts at 0, so the first Update after Init ends the countdown.
    m_remaining = countdownSeconds > 0 ? countdownSeconds : 0;
    m_countdownEnded = false;
    m_inited = true;
    const bool rewarded = format == platform::MediationAdFormat::Rewarded;
    if (networkText) {
        networkText->SetText(networkName);
    }
    if (rewardedCaption) {
        rewardedCaption->SetActive(rewarded);
    }
    if (closeBtn) {
        closeBtn->GetGameObject()->SetActive(rewarded);
        closeBtn->onClick.AddListener(this, [this] {
            // Taking the action out before calling it makes a second press do nothing. It also
            // keeps the running function in a local while that function destroys the object whose
            // view held it.
            if (auto closed = std::exchange(m_actions.closed, nullptr)) {
                closed();
            }
        });
    }
    if (clickArea) {
        clickArea->onClick.AddListener(this, [this] {
            if (m_actions.clicked) {
                m_actions.clicked();
            }
        });
    }
    ShowCountdown();
}

void SimulatedAdView::ShowCountdown() {
    if (countdownText) {
        // Rounding up keeps a begun second on screen: 4.2 left reads 5, 0.3 reads 1, and 0 appears
        // only when nothing is left.
        countdownText->SetText(engine::ToText(static_cast<int>(std::ceil(m_remaining))));
    }
    if (countdownBadge) {
        countdownBadge->SetActive(!m_countdownEnded);
    }
}

void SimulatedAdView::Update() {
    // Nothing counts before Init or after the end, so the block that ends the countdown is entered
    // once.
    if (!m_inited || m_countdownEnded) {
        return;
    }
    m_remaining -= engine::Time::UnscaledDeltaTime();
    if (m_remaining <= 0) {
        m_remaining = 0;
        m_countdownEnded = true;
        if (closeBtn) {
            closeBtn->GetGameObject()->SetActive(true);
        }
        if (auto ended = std::exchange(m_actions.countdownEnded, nullptr)) {
            ended();
        }
    }
    ShowCountdown();
}

// [Presenter]

void SimulatedAdsPresenter::Awake() {
    platform::AdMediationSdk::SetPresenter(this);
}

void SimulatedAdsPresenter::OnDestroy() {
    // The SDK was given a raw pointer to this component, so it must be cleared before the
    // component goes.
    platform::AdMediationSdk::SetPresenter(nullptr);
}

void SimulatedAdsPresenter::ShowFullScreen(platform::MediationAdFormat format, const std::string& networkName,
                                           double countdownSeconds, platform::FullScreenAdActions actions) {
    CloseFullScreen();
    engine::GameObject* go = Place(GetGameObject(), kAdPath);
    SimulatedAdView* view = go ? go->GetComponent<SimulatedAdView>() : nullptr;
    if (!view) {
        // Nothing can be drawn: the player could never close it, so the ad closes itself.
        if (go) {
            engine::Object::Destroy(go);
        }
        // Both actions run, in the order of an ad watched to its end: first the countdown, then
        // the closing.
        if (actions.countdownEnded) {
            actions.countdownEnded();
        }
        if (actions.closed) {
            actions.closed();
        }
        return;
    }
    if (auto* rect = go->GetComponent<engine::RectTransform>()) {
        rect->Stretch();
    }
    // The view goes when the player closes it.
    engine::Handle<engine::GameObject> handle(go);
    // The caller's action is moved out first because the wrapper that captures it is stored in the
    // same field.
    auto closed = std::move(actions.closed);
    actions.closed = [handle, closed = std::move(closed)] {
        // A handle is captured instead of the pointer: if the object has already gone, the destroy
        // is skipped and the caller still hears that the ad closed.
        if (engine::GameObject* g = handle.Get()) {
            engine::Object::Destroy(g);
        }
        if (closed) {
            closed();
        }
    };
    view->Init(format, networkName, countdownSeconds, std::move(actions));
    m_fullScreen = view;
}

void SimulatedAdsPresenter::CloseFullScreen() {
    // The handle gives null once the view has gone, for example after the player closed it, and
    // then only the reset is left to do.
    if (SimulatedAdView* view = m_fullScreen.Get()) {
        engine::Object::Destroy(view->GetGameObject());
    }
    m_fullScreen.Reset();
}

void SimulatedAdsPresenter::ShowBanner(const std::string& networkName) {
    HideBanner();
    engine::GameObject* go = Place(GetGameObject(), kBannerPath);
    if (!go) {
        // HideBanner has already emptied m_banner, so Banner() gives null after a failed load.
        return;
    }
    if (auto* text = go->GetComponentInChildren<engine::Text>()) {
        text->SetText(networkName);
    }
    m_banner = go;
}

void SimulatedAdsPresenter::HideBanner() {
    if (engine::GameObject* banner = m_banner.Get()) {
        engine::Object::Destroy(banner);
    }
    m_banner.Reset();
}

} // namespace quillmoor::ads
