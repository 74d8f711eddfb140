#pragma once
// The cloud-save popups as the saves manager (app core) shows them: the found-save popup with its
// confirmation, on the consent canvas. The screens sit above the app core, so the core reaches them through
// this interface and the start-up wiring installs the screens' implementation.
#include <functional>

#include "engine/base/DateTime.h"

// The found-save popup's answer.
enum class SavesScreenCloseBtn { Close = 0, Load = 1 };

class ISavesPopups {
public:
    virtual ~ISavesPopups() = default;
    // Brings the consent canvas to the front camera and shows the found-save popup on it. `answer` comes
    // exactly once: Load after a confirmed load, Close otherwise (also at once when no popup can be shown).
    virtual void ShowFoundSave(bool isAutoShow, int savedLevel, engine::DateTime saveDate,
                               std::function<void(SavesScreenCloseBtn)> answer) = 0;
    // Hides and destroys a found-save popup that is still open: its offer is not awaited any more.
    virtual void CloseFoundSave() = 0;

    // Not owned; null uninstalls. Main thread only.
    static void Install(ISavesPopups* popups) { s_installed = popups; }
    static ISavesPopups* Current() { return s_installed; }

private:
    static inline ISavesPopups* s_installed = nullptr;
};
