/*
 * Carries one exit question from its show to its answer. Both show methods store the callback,
 * take a reference to the presenter itself, connect the view's events and then choose the mode.
 * The buttons, a watched skip, Exit and the loss of the view all end in CloseView, which takes the
 * callback out so that it cannot be called twice. Closing also drops the view, so a presenter
 * serves one question, and a later show answers true at once.
 */
#include "ads/ExitLevelScreenPresenter.h"

#include <utility>

namespace quillmoor::ads {

ExitLevelScreenPresenter::ExitLevelScreenPresenter(IExitLevelScreenView* view,
                                                   engine::Handle<engine::Object> viewLifetime)
    : m_view(view), m_viewLifetime(std::move(viewLifetime)),
      m_model(std::make_unique<ExitLevelScreenModel>()) {}

ExitLevelScreenPresenter::~ExitLevelScreenPresenter() {
    Unwire();
}

// The interface pointer cannot tell that the engine has destroyed the view, so the handle to the
// same object is checked before the pointer is given out.
IExitLevelScreenView* ExitLevelScreenPresenter::LiveView() const {
    return m_view && m_viewLifetime.Get() ? m_view : nullptr;
}

void ExitLevelScreenPresenter::Show(std::function<void(bool)> complete) {
    m_completeCallback = std::move(complete);
    IExitLevelScreenView* view = LiveView();
    if (!view || !m_model) {
        CloseView(true); // nothing to ask with: the request to leave stands
        return;
    }
    // The presenter must be owned by a shared_ptr, or shared_from_this throws. The reference is
    // taken before the events are connected, because the handler for a destroyed view answers only
    // while it is set.
    m_self = shared_from_this();
    Wire();
    switch (m_model->GetStateToShow()) {
    case ExitLevelScreenStates::SkipState:
        view->ShowSkipMode();
        break;
    case ExitLevelScreenStates::SkipTimerState:
        view->ShowSkipTimerMode(ExitLevelScreenModel::NextAdShowDT());
        break;
    case ExitLevelScreenStates::ExitOnlyWithPreviewState:
        view->ShowExitWithPreviewMode();
        break;
    case ExitLevelScreenStates::ExitOnlyWithoutPreviewState:
        view->ShowExitWithoutPreviewMode();
        break;
    }
    m_model->OnShowStart();
}

void ExitLevelScreenPresenter::ShowNative(std::function<void(bool)> complete) {
    m_completeCallback = std::move(complete);
    IExitLevelScreenView* view = LiveView();
    if (!view || !m_model) {
        CloseView(true);
        return;
    }
    m_self = shared_from_this();
    Wire();
    // Set before the show is reported, so the event says skip_ads_disabled even on a level that
    // could be skipped.
    m_model->SetNativeMode(true);
    view->ShowExitWithoutPreviewMode();
    m_model->OnShowStart();
}

void ExitLevelScreenPresenter::Exit() {
    CloseView(true);
}

void ExitLevelScreenPresenter::Wire() {
    IExitLevelScreenView* view = LiveView();
    // A non-zero id means the events are connected already; adding them again would handle each
    // click twice.
    if (!view || m_exitId) {
        return;
    }
    m_exitId = view->OnExitClickedEvent().Add([this] { OnExitClicked(); });
    m_closeId = view->OnCloseClickedEvent().Add([this] { OnCloseClicked(); });
    m_skipId = view->OnSkipClickedEvent().Add([this] { OnSkipClicked(); });
    // A screen destroyed without its hide (a scene change) still answers, so the level is not left paused.
    view->AdPreloader()->OnDestroyedEvent().Add([weak = weak_from_this()](IAdPreloader*) {
        // Unwire does not remove this handler, hence the weak pointer. After a normal close m_self
        // is empty, so the destruction that follows the hide gives no second answer.
        if (auto self = weak.lock(); self && self->m_self) {
            // The ids and the view are cleared first, so that CloseView does not reach into a view
            // that is being destroyed.
            self->m_exitId = self->m_closeId = self->m_skipId = 0;
            self->m_view = nullptr;
            self->CloseView(false);
        }
    });
}

void ExitLevelScreenPresenter::Unwire() {
    if (IExitLevelScreenView* view = LiveView()) {
        view->OnExitClickedEvent().Remove(m_exitId);
        view->OnCloseClickedEvent().Remove(m_closeId);
        view->OnSkipClickedEvent().Remove(m_skipId);
    }
    m_exitId = m_closeId = m_skipId = 0;
}

void ExitLevelScreenPresenter::OnExitClicked() {
    if (m_model) {
        m_model->OnExitStart();
    }
    CloseView(true);
}

void ExitLevelScreenPresenter::OnCloseClicked() {
    if (m_model) {
        m_model->OnCloseStart();
    }
    CloseView(false);
}

void ExitLevelScreenPresenter::OnSkipClicked() {
    IExitLevelScreenView* view = LiveView();
    if (!view || !m_model || m_skipRunning) {
        return;
    }
    // Further clicks are ignored until the attempt ends. If the ad is not watched the screen stays
    // open and the player can choose again.
    m_skipRunning = true;
    m_model->ShowAd(view->AdPreloader(), [weak = weak_from_this()](bool watched) {
        auto self = weak.lock();
        if (!self) {
            return;
        }
        self->m_skipRunning = false;
        if (watched && self->m_model) {
            self->m_model->OnSkipStart();
            self->CloseView(true);
        }
    });
}

void ExitLevelScreenPresenter::CloseView(bool result) {
    // The callback is taken out first, so a nested or repeated close finds none to call.
    std::function<void(bool)> complete = std::exchange(m_completeCallback, nullptr);
    IExitLevelScreenView* view = LiveView();
    Unwire();
    // Moving the self-reference into finish keeps the presenter alive until the hide has ended.
    // Simply clearing it here could delete the presenter in the middle of this method.
    std::shared_ptr<ExitLevelScreenPresenter> keep = std::move(m_self);
    auto finish = [keep, complete = std::move(complete), result] {
        if (keep) {
            keep->m_model.reset();
        }
        if (complete) {
            complete(result);
        }
    };
    if (!view) {
        finish();
        return;
    }
    m_view = nullptr; // closing: no second close
    view->HideAndDestroy(std::move(finish));
}

} // namespace quillmoor::ads
