/*
 * Shows one percent value as a row of fill segments copied from a hidden template object. Init
 * destroys the old copies and makes one segment more than there are breaks; SetValue then asks
 * SegmentTargets for one fill per segment and animates each control to its own. Until Init has
 * made segments, SetValue and ResetAll loop over nothing and change nothing.
 */
#include "gameplay/GamePlayProgressPanel.h"

#include "core/state/GlobalGameData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "ui/toolkit/SliderWidgets.h"

namespace quillmoor::gameplay {

void GamePlayProgressPanel::VisitFields(engine::FieldVisitor& v) {
    v.Field("m_ProgressTemplate", m_ProgressTemplate);
}

// Each segment covers an equal share of 100. For 50 percent over 3 segments a share is 33.33: the
// first is passed and gets 100, the second gets (50 - 33.33) / 33.33 * 100 = 50, and the third
// computes to -50 and gets 0.
std::vector<float> GamePlayProgressPanel::SegmentTargets(float percent, int segments) {
    std::vector<float> targets(segments > 0 ? segments : 0, 0.0f);
    if (segments <= 0 || percent <= 0) {
        return targets;
    }
    const float a = 100.0f / static_cast<float>(segments);
    for (int i = 0; i < segments; ++i) {
        const float end = a * static_cast<float>(i + 1);
        if (percent >= end - kBoundaryTolerance) {
            targets[i] = 100;
            continue;
        }
        const float part = (percent - a * static_cast<float>(i)) / a * 100.0f;
        // Segments beyond the percent come out negative here, and a tiny rounding remainder just
        // past a boundary is dropped with them.
        targets[i] = part > kBoundaryTolerance ? part : 0;
    }
    return targets;
}

void GamePlayProgressPanel::Init(int itemsCntOnStart, bool multimode) {
    if (m_ProgressTemplate) {
        m_ProgressTemplate->SetActive(false);
    }
    for (auto& segment : mProgresses) {
        if (ui::SliderFillImageControl2* s = segment.Get()) {
            engine::Object::Destroy(s->GetGameObject());
        }
    }
    mProgresses.clear();
    mItemsCntOnStart = itemsCntOnStart;
    const int breaks = multimode && GlobalGameData::InGameInterstitial_Enabled()
                           ? GlobalGameData::GetInGameInterstitialAdsCount(itemsCntOnStart)
                           : 0;
    if (!m_ProgressTemplate) {
        return;
    }
    engine::GameObject* parent = m_ProgressTemplate->GetTransform().Parent()
                                     ? m_ProgressTemplate->GetTransform().Parent()->GetGameObject()
                                     : nullptr;
    for (int i = 0; i < breaks + 1; ++i) {
        engine::GameObject* copy = engine::Templates::Instantiate(*m_ProgressTemplate, parent);
        if (!copy) {
            // A failed copy is skipped, so there may be fewer segments than breaks + 1;
            // SegmentsCount reports the real number and the shares follow it.
            continue;
        }
        copy->SetActive(true);
        copy->GetTransform().SetLocalPosition({0, 0, 0});
        copy->GetTransform().SetLocalScale({1, 1, 1});
        mProgresses.emplace_back(copy->GetComponent<ui::SliderFillImageControl2>());
    }
    ResetAll();
}

void GamePlayProgressPanel::SetValue(float percent) {
    if (percent <= 0) {
        ResetAll();
        return;
    }
    // Sizing the targets by SegmentsCount keeps targets[i] in range for each segment in the loop.
    const std::vector<float> targets = SegmentTargets(percent, SegmentsCount());
    for (size_t i = 0; i < mProgresses.size(); ++i) {
        if (ui::SliderFillImageControl2* s = mProgresses[i].Get()) {
            s->SetValueAnim(targets[i]);
        }
    }
}

void GamePlayProgressPanel::ResetAll() {
    for (auto& segment : mProgresses) {
        if (ui::SliderFillImageControl2* s = segment.Get()) {
            s->SetValue(0.0f);
        }
    }
}

ui::SliderFillImageControl2* GamePlayProgressPanel::Segment(int i) const {
    return i >= 0 && i < SegmentsCount() ? mProgresses[i].Get() : nullptr;
}

} // namespace quillmoor::gameplay
