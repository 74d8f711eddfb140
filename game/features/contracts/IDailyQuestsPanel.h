#pragma once
// The daily-quests panel as its two hosts reach it: the level library (a panel that fills itself whenever it
// is enabled) and the first level-complete screen (a panel that first shows the quests as the player last saw
// them, then animates the counters that changed). A host places the panel's view template in its layout,
// finds the panel with GetComponentInChildren<IDailyQuestsPanel>(true), starts today's secret level from
// OnStartLevelClickEvent, and, on the level-complete screen, calls InitPreShow when the screen shows and
// ShowAnim from its StartDQPanelChangeAnimation (IDQPanelChangeValuesAnimateStarter).
#include <functional>

#include "engine/base/Event.h"

namespace quillmoor::modules::dq {

class IDailyQuestsPanel {
public:
    // The view templates of the two hosts.
    static constexpr const char* kChooseLevelViewPath = "prefabs/Features/DailyQuestsPanelChooseLevel";
    static constexpr const char* kFinishScreenViewPath = "prefabs/Features/DailyQuestsPanelFinishScreen";

    virtual ~IDailyQuestsPanel() = default;
    // Raised by the play buttons of the open secret level.
    virtual engine::Event<>& OnStartLevelClickEvent() = 0;
    // Level-complete copy: shows the quests as last shown (or as they stood when the main scene started).
    virtual void InitPreShow() = 0;
    // Level-complete copy: animates from the last shown values to the current ones, then `complete`.
    virtual void ShowAnim(std::function<void()> complete) = 0;
};

} // namespace quillmoor::modules::dq
