/*
 * Holds the callback of one show and turns a press on either button into its answer. Init
 * activates the object, OnEnable connects the buttons, and Answer switches the object off again.
 */
#include "ads/FakeAdView.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"

namespace quillmoor::ads {

void FakeAdView::Init(std::function<void(AdShowResTypes)> callback) {
    onShowCompleteResult = std::move(callback);
    GetGameObject()->SetActive(true);
}

void FakeAdView::VisitFields(engine::FieldVisitor& v) {
    v.Field("cancelBtn", cancelBtn);
    v.Field("completeBtn", completeBtn);
}

void FakeAdView::OnEnable() {
    // OnEnable can run at each activation; without this flag the listeners would be added again.
    if (m_connected) {
        return;
    }
    m_connected = true;
    if (cancelBtn) {
        cancelBtn->onClick.AddListener(this, [this] { Answer(AdShowResTypes::Canceled); });
    }
    if (completeBtn) {
        completeBtn->onClick.AddListener(this, [this] { Answer(AdShowResTypes::Watched); });
    }
}

void FakeAdView::Answer(AdShowResTypes result) {
    // Taken out before the call, so a second press finds no callback.
    std::function<void(AdShowResTypes)> callback = std::exchange(onShowCompleteResult, nullptr);
    GetGameObject()->SetActive(false);
    if (callback) {
        callback(result);
    }
}

} // namespace quillmoor::ads
