/*
 * Declares a card that holds one game and raises an event with itself, and two screens that turn
 * presses into a stored result. Both screens hold the caller's callback and an optional result
 * until ScreenHided hands the result over, with OnDestroy as the second way to an answer. Handles
 * can be empty, so their users test Get() first.
 */
#pragma once
// The cross-promotion popups: the list of promoted games as cards (CrossPromoScreen, one card a
// CrossPromoScreen_Elem) and the install confirmation (CrossPromoConfirmScreen), which asks the platform
// whether the game is installed before the reward is granted. Each is a single-instance popup made under
// the UI manager's popups container and destroyed when it is hidden; a second request while one is open is
// answered Close at once.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "features/crosspromo/CrossPromoGameData.h"
#include "ui/toolkit/BaseScreen.h"

namespace engine {
// Forward declarations are enough for the handles and pointers here; code that calls into these
// types includes their own headers.
class Button;
class GameObject;
class Image;
class RectTransform;
class Sprite;
class Text;
} // namespace engine

namespace quillmoor::modules::crosspromo {

// Who asked for the list. It decides the placement in the analytics events, and NextLevel also
// makes the first report an autoshow instead of a show.
enum class CrossPromoPopupWhoRequested : int { InSettingsBtn = 0, StartScreenBtn = 1, NextLevel = 2 };

// One card of the list. It makes no decision about a click; the list subscribes to its event and
// acts on Data().
class CrossPromoScreen_Elem : public engine::Component {
public:
    engine::Handle<engine::Image> m_PreviewImg;
    engine::Handle<engine::Text> m_CounterText;
    engine::Handle<engine::Text> m_NameText;
    engine::Handle<engine::Button> m_GetRewardBtn;
    engine::Handle<engine::Button> m_DownloadBtn;
    engine::Handle<engine::Button> m_PlayBtn;
    engine::Handle<engine::Button> m_CardBtn; // the card itself
    engine::Handle<engine::Image> m_StoreIcon;
    engine::Handle<engine::Image> m_CounterIcon;
    std::shared_ptr<engine::Sprite> m_GoogleSpr;
    std::shared_ptr<engine::Sprite> m_HintSpr;

    // The argument is the card that was clicked, which gives the listener its data.
    engine::Event<CrossPromoScreen_Elem*> OnClickEvent;

    void Init(const CrossPromoGameData& data);
    // The reference is to the card's own copy and lasts only as long as the card; copy it before
    // anything that can refill the list.
    const CrossPromoGameData& Data() const { return mCurData; }

protected:
    void VisitFields(engine::FieldVisitor& v) override;
    void Awake() override;

private:
    void OnClick();
    CrossPromoGameData mCurData;
};

class CrossPromoScreen : public ui::BaseScreen {
public:
    static constexpr const char* PREFAB_PATH = "prefabs/CrossPromoScreen";
    static constexpr const char* kCardViewPath = "prefabs/CrossPromoScreenElem";
    // Only GetReward comes with a filled game; Close is delivered with default data.
    enum class ShowResults : int { Close = 0, GetReward = 1 };
    using Callback = std::function<void(ShowResults, CrossPromoGameData)>;

    engine::Handle<engine::Button> CloseBtn;
    engine::Handle<engine::RectTransform> m_ListContent;
    engine::Handle<engine::GameObject> m_DescrText;

    static void Show(CrossPromoPopupWhoRequested whoRequested, Callback hideComplete);
    // Null when no list is open, and from the moment a hidden list frees its slot.
    static CrossPromoScreen* Current();

    // Refilling replaces the handles and hiding clears them, so do not keep a reference to an
    // element across either.
    const std::vector<engine::Handle<CrossPromoScreen_Elem>>& Elems() const { return mElems; }
    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void setScreenType() override;
    void ScreenHided() override;
    void OnDestroy() override;

private:
    void Open(CrossPromoPopupWhoRequested whoRequested, Callback hideComplete);
    void Fill();
    void OnElementChanged(CrossPromoScreen_Elem& elem, size_t index);
    void OnElemClick(CrossPromoScreen_Elem* elem);
    void OnCloseClick();
    void Hide(ShowResults result, CrossPromoGameData game);

    // Moved out when the answer is given, so that it cannot be called a second time.
    Callback mOnHideComplete;
    std::vector<engine::Handle<CrossPromoScreen_Elem>> mElems;
    std::vector<CrossPromoGameData> mGameDataList;
    CrossPromoPopupWhoRequested mWhoRequested = CrossPromoPopupWhoRequested::NextLevel;
    // Names already reported as shown since the list was opened; Open clears it, Fill does not.
    std::vector<std::string> mShowedGamesNames;
    // Set before the answer goes out, so ScreenHided and OnDestroy cannot both give one.
    bool mAnswered = false;
    // Empty until Hide runs; an empty value counts as Close.
    std::optional<std::pair<ShowResults, CrossPromoGameData>> mResult;
};

class CrossPromoConfirmScreen : public ui::BaseScreen {
public:
    static constexpr const char* PREFAB_PATH = "prefabs/CrossPromoConfirmationScreen";
    // Success and Fail are the outcome of the installation check behind the reward button; Close
    // means that no check was asked for.
    enum class ShowRes : int { Close = 0, Success = 1, Fail = 2 };
    using Callback = std::function<void(ShowRes)>;

    engine::Handle<engine::Button> CloseBtn;
    engine::Handle<engine::Button> m_NeedDownloadBtn;
    engine::Handle<engine::Button> m_GetRewardBtn;
    engine::Handle<engine::Text> m_CounterText;
    engine::Handle<engine::Image> m_CounterIcon;
    // Put on m_CounterIcon each time the confirmation is opened.
    std::shared_ptr<engine::Sprite> m_HintSpr;

    static void Show(CrossPromoGameData data, Callback hideComplete);
    static CrossPromoConfirmScreen* Current();
    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void setScreenType() override;
    void ScreenHided() override;
    void OnDestroy() override;

private:
    void OnGetRewardClick();
    void OnCloseClick();
    void Answer(ShowRes res);
    void EnableButtons(bool on);

    Callback mOnHideComplete;
    CrossPromoGameData mData;
    // Empty until a button answers, and read as Close in that case.
    std::optional<ShowRes> mResult;
};

} // namespace quillmoor::modules::crosspromo
