#pragma once
// The daily challenges on the level library's screen, when the feature is on:
//
// - DailyChallenges_InChooseLevelPanel: today's challenge card: today's date and one button that plays
//   today's picture, or, once today is completed, opens the daily-challenges tab. The card refills every
//   time it is enabled (each show of the level library) and not while it stays on screen. The level library
//   hosts it by placing the view template kViewPath in its layout; nothing else is asked of the host.
// - ToggleDC: on the daily-challenges tab of the bottom bar; removes the tab while the feature is off.
// - DailyChallenges_SizeChanger, DailyChallenges_BottomOffsetChanger: make room in the menu for the card and
//   the tab while the feature is on; they read the switch once, when they wake.
#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class Text;
} // namespace engine

namespace quillmoor::modules::dc {

class DailyChallenges_InChooseLevelPanel : public engine::Component {
public:
    static constexpr const char* kViewPath = "prefabs/Features/DailyChallengesInChooseLevelPanel";
    static constexpr const char* kDateKey = "key_dailychallenge_date";
    static constexpr const char* kPlayKey = "key_dailychallenge_play";
    static constexpr const char* kCompletedKey = "key_dailychallenge_completed";

    // [Template fields]
    engine::Handle<engine::Text> m_DateText;
    engine::Handle<engine::Button> m_BtnActive;
    engine::Handle<engine::Button> m_BtnNotActive;
    engine::Handle<engine::Text> m_BtnActiveText;
    engine::Handle<engine::Text> m_BtnNotActiveText;
    engine::Handle<engine::Button> m_BackBtn;

    // Fills the card for today.
    void Init();
    // Every button's: today's picture, or the daily-challenges tab once today is completed.
    void OnClick();

    bool CurDayIsCompleted() const { return mCurDayIsCompleted; }

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    bool mCurDayIsCompleted = false;
    int mYear = 0;
    int mMonth = 0;
    int mDay = 0;
};

class ToggleDC : public engine::Component {
protected:
    void Awake() override;
};

class DailyChallenges_SizeChanger : public engine::Component {
public:
    engine::Vec2 m_AnchorPosFeatureOff;
    engine::Vec2 m_AnchorPosFeatureOn;
    float m_HeightFeatureOff = 0; // 0 or less: the height stays
    float m_HeightFeatureOn = 0;
    bool m_DisableIfMechanicIsOff = false;
    bool m_OffsetMinBottom = false;

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
};

class DailyChallenges_BottomOffsetChanger : public engine::Component {
public:
    float m_OffsetFeatureOnAddon = 0;

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
};

} // namespace quillmoor::modules::dc
