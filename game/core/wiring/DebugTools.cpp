/*
 * Turns text and button presses from debug controls into changes of global game state, engine time
 * and scene objects. Typed values pass through ReadInt or ReadFloat first, so refused text returns
 * false before anything is written. Level changes go into GlobalGameData, and the library screen
 * and the log then use the value read back from there. Nothing is remembered here between calls.
 */
#include "core/wiring/DebugTools.h"

#if QM_DEBUG_TOOLS
#include <cmath>
#include <vector>

#include "ads/AdsManager.h"
#include "content/LevelStatusManager.h"
#include "core/state/GlobalGameData.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "gameplay/BoosterHintBtn.h"
#include "gameplay/GamePlayController.h"
#include "ui/OptionsScreen.h"
#include "ui/SettingsPanel.h"
#include "ui/UIManager.h"
#include "ui/toolkit/SmallWidgets.h"

namespace {

// The text is trimmed first, so " 12 " can be read as 12, and a blank field is refused without
// reaching the parser.
bool ReadInt(std::string_view text, int& out) {
    const std::string trimmed = engine::Trim(text);
    return !trimmed.empty() && engine::ParseInt(trimmed, out);
}

bool ReadFloat(std::string_view text, float& out) {
    const std::string trimmed = engine::Trim(text);
    return !trimmed.empty() && engine::ParseFloat(trimmed, out);
}

// The search includes inactive objects, because a part hidden by an earlier call could not
// otherwise be found and shown again. The count is of components found, whether or not their state
// changed.
template <class T> int ShowAll(bool shown) {
    int n = 0;
    for (T* c : engine::World::Current().FindObjectsOfType<T>(true)) {
        c->GetGameObject()->SetActive(shown);
        ++n;
    }
    return n;
}

} // namespace

bool DebugTools::SetLevel(std::string_view text) {
    int level = 0;
    if (!ReadInt(text, level)) {
        return false;
    }
    GlobalGameData::DebugSetNewLevel(level);
    quillmoor::ui::UIManager::UpdateChooseLevelScreen(GlobalGameData::AchievedLevel());
    for (auto* options : engine::World::Current().FindObjectsOfType<quillmoor::ui::OptionsScreen>()) {
        options->HideScreen();
    }
    engine::Log::Info(engine::Format("[DebugTools::SetLevel] {0}", GlobalGameData::AchievedLevel()));
    return true;
}

bool DebugTools::Restart(std::string_view text) {
    int level = 0;
    if (!ReadInt(text, level)) {
        return false;
    }
    // Zero and negative numbers become level 1 here, while SetLevel passes the number on as typed.
    GlobalGameData::DebugSetNewLevel(level < 2 ? 1 : level);
    engine::Log::Info(engine::Format("[DebugTools::Restart] level {0}", GlobalGameData::AchievedLevel()));
    // Without a running controller the level is still stored and the call still returns true.
    if (auto* controller = quillmoor::gameplay::GamePlayController::Instance()) {
        controller->DebugRestart();
    }
    return true;
}

void DebugTools::AddHints() {
    GlobalGameData::IncreaseBoosterHint(kHintsPerPress);
}

void DebugTools::UnlockNonRegularLevels() {
    quillmoor::content::LevelStatusManager::UnlockNonRegularLevels();
}

int DebugTools::StepTimeScale() {
    // Rounding makes a scale of 2.4 count as 2, so the next step is 3. A scale of 0.4 rounds to 0,
    // which is returned while the engine keeps 0.4.
    int scale = static_cast<int>(std::lround(engine::Time::TimeScale()));
    if (scale >= 1 && scale <= 4) {
        scale = scale == 4 ? 1 : scale + 1;
        engine::Time::SetTimeScale(static_cast<float>(scale));
    }
    return scale;
}

std::string DebugTools::TimeScaleLabel() {
    return engine::Format("TimeScale\n{0}", static_cast<int>(std::lround(engine::Time::TimeScale())));
}

bool DebugTools::SetItemDragDuration(std::string_view text) {
    float value = 0;
    if (!ReadFloat(text, value)) {
        return false;
    }
    GlobalGameData::ItemDragDuration = value;
    return true;
}

bool DebugTools::SetItemsListDragDuration(std::string_view text) {
    float value = 0;
    if (!ReadFloat(text, value)) {
        return false;
    }
    GlobalGameData::ItemsListDragDuration = value;
    return true;
}

int DebugTools::SetPartShown(Part part, bool shown) {
    switch (part) {
    case Part::UI:
        return ShowAll<quillmoor::gameplay::BoosterHintBtn>(shown) +
               ShowAll<quillmoor::ui::SettingsPanel>(shown);
    case Part::Description: {
        int n = 0;
        for (engine::GameObject* go : {engine::World::Current().Find("DescrText")}) {
            if (go) {
                go->SetActive(shown);
                ++n;
            }
        }
        return n;
    }
    case Part::Level:
        return ShowAll<quillmoor::ui::LevelText>(shown);
    }
    return 0;
}

void DebugTools::ShowAdDebugger() {
    quillmoor::ads::AdsManager::ShowDebug();
}
#endif
