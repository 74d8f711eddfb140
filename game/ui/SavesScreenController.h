#pragma once
// Runs the found-save popup: it shows the level and date of a cloud save further on than this device, and
// answers Close or Load. Load first asks for confirmation in a second popup over it; closing that one goes
// back to the found-save popup. At most one found-save popup is open at a time.
//
// The answer comes exactly once per Show: from the close button (or the back key), from a confirmed load, at
// once when a popup is already open or cannot be made, and as Close when the popup is destroyed before it
// answered. Each step sends its popup_show event.
#include <functional>

#include "engine/base/DateTime.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "ui/contracts/ISavesPopups.h"

namespace engine {
class Transform;
}

class SavesScreenView;
class SavesRestoreConfirmPopupView;

class SavesScreenController : public engine::Component {
public:
    ~SavesScreenController() override;

    using SavesScreenCloseBtn = ::SavesScreenCloseBtn;
    using Callback = std::function<void(SavesScreenCloseBtn)>;

    // The open popup's controller, null when none is open.
    static SavesScreenController* sCurController;

    // With a popup already open: `callback` gets Close at once and the result is null. Otherwise the popup is
    // made from its template under `parent` (filling it) and shown; null when it cannot be made (Close at
    // once, logged). `savedLevel` is the cloud save's achieved level; the popup shows the levels completed.
    static SavesScreenController* Show(bool isAutoShow, int savedLevel, engine::DateTime saveDate,
                                       engine::Transform* parent, Callback callback);

    SavesScreenView* View() const { return mView; }
    // The confirmation popup while it is open, else null.
    SavesRestoreConfirmPopupView* ConfirmView() const { return m_confirmView.Get(); }

protected:
    void OnDestroy() override;

private:
    static SavesScreenController* LoadAndShow(bool isAutoShow, int savedLevel, engine::DateTime saveDate,
                                              engine::Transform* parent, Callback callback);
    void InitAndShow(bool isAutoShow, int savedLevel, engine::DateTime saveDate, Callback callback,
                     SavesScreenView* view);
    void OnCloseClick();
    void OnLoadClick();
    void LoadAndShowConfirmView();
    void SetButtonsInteractable(bool interactable);
    void Answer(SavesScreenCloseBtn answer);

    SavesScreenView* mView = nullptr;
    Callback mCompleteCallback;
    bool m_isAutoShow = false;
    engine::Transform* m_parent = nullptr;
    engine::Handle<SavesRestoreConfirmPopupView> m_confirmView;
};
