/*
 * Registers the most recently awakened canvas as the shared instance and answers size queries
 * through the scaler and rectangle handles that Awake fills; without a scaler the reference width
 * and height are 0.
 */
#include "ui/MainCanvas.h"

#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace quillmoor::ui {

namespace {
engine::Handle<MainCanvas> s_instance;
}

MainCanvas* MainCanvas::Instance() {
    return s_instance.Get();
}

void MainCanvas::Awake() {
    s_instance = this;
    rectTr = GetComponent<engine::RectTransform>();
    curScaler = GetComponent<engine::CanvasScaler>();
}

void MainCanvas::OnDestroy() {
    // A canvas that woke later may already hold the slot, and its registration must survive the
    // end of this one.
    if (s_instance.Get() == this) {
        s_instance.Reset();
    }
}

float MainCanvas::Width() const {
    engine::CanvasScaler* s = curScaler.Get();
    return s ? s->ReferenceResolution().x : 0;
}

float MainCanvas::Height() const {
    engine::CanvasScaler* s = curScaler.Get();
    return s ? s->ReferenceResolution().y : 0;
}

engine::Vec2 MainCanvas::GetCurRectSize() const {
    engine::RectTransform* r = rectTr.Get();
    return r ? r->Size() : engine::Vec2{};
}

float MainCanvas::RectWidth() const {
    return GetCurRectSize().x;
}

float MainCanvas::RectHeight() const {
    return GetCurRectSize().y;
}

} // namespace quillmoor::ui
