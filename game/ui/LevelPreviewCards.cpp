/*
 * Draws the level library's cards and two-card rows, loads their pictures and turns taps into
 * click events. A row hands each card a level and status; the card clears what a recycled card may
 * still carry, draws the status and requests pictures from DLCLoader, whose callbacks deliver the
 * sprites. A card keeps its real status, which clicks obey, apart from the drawn one, which lags a
 * step while a one-time animation is due; save keys record the animations already played. Clicks
 * rise from card to row, which adds its index and passes them on.
 */
#include "ui/LevelPreviewCards.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "content/DLCLoader.h"
#include "core/saves/Saves.h"
#include "core/sound/SoundsController.h"
#include "core/state/GlobalGameData.h"
#include "core/util/VXTools.h"
#include "engine/base/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/toolkit/CirclePreloader.h"
#include "ui/toolkit/SequenceTween.h"
#include "ui/toolkit/SliderWidgets.h"

namespace quillmoor::ui {

using content::DLCLoader;
using content::TextureLoadRequest;
using content::TextureLoadRequestPtr;

namespace {

// This helper and the two below do nothing on an empty handle, so the drawing code can list its
// steps without checking each template field.
void SetActive(const engine::Handle<engine::GameObject>& go, bool active) {
    if (engine::GameObject* g = go.Get()) {
        g->SetActive(active);
    }
}

// Takes a component's handle but switches the whole object the component sits on.
template <class T> void SetActive(const engine::Handle<T>& c, bool active) {
    if (T* t = c.Get()) {
        t->GetGameObject()->SetActive(active);
    }
}

void SetAlpha(const engine::Handle<engine::Image>& image, float alpha) {
    if (engine::Image* i = image.Get()) {
        i->SetAlpha(alpha);
    }
}

std::string Lower(std::string s) {
    for (char& c : s) {
        // std::tolower is undefined for negative values, which a plain char may hold; hence the
        // cast through unsigned char.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return s;
}

// The text becomes part of a save key. If a type's name changed, completion animations already
// played would count as unplayed.
std::string TypeKeyName(LevelTypes type) {
    return ToString(type);
}

} // namespace

// [Record]

ChooseLevelScreen_LevelsPreviewData::ChooseLevelScreen_LevelsPreviewData(PreviewStatus status,
                                                                         LevelTypes type, int levelNum,
                                                                         std::string_view sceneText,
                                                                         bool playOptions)
    : LevelNum(levelNum), LevelType(type), Status(status), CompletedLevelPlayOptionsActive(playOptions) {
    // Keeps the part between the first and second underscore: "name_12_rare" and "name_12" both
    // give "12". Text with no underscore is kept whole, which is how the bare number passed by
    // InitRegular gets through.
    const size_t first = sceneText.find('_');
    if (first == std::string_view::npos) {
        SceneNum = std::string(sceneText);
        return;
    }
    const size_t second = sceneText.find('_', first + 1);
    SceneNum = std::string(sceneText.substr(
        first + 1, second == std::string_view::npos ? std::string_view::npos : second - first - 1));
}

// [Helpers]

namespace previews {

// Takes the digits after the last underscore without leading zeros: "name_level_007" gives "7".
// The loop stops at one character, so "000" gives "0" and not an empty text. A name without an
// underscore, or with a tail such as "12b", gives an empty text, which ends as a card without a
// picture.
std::string RegularPreviewNumber(std::string_view sceneName) {
    const size_t last = sceneName.rfind('_');
    std::string_view tail = last == std::string_view::npos ? std::string_view{} : sceneName.substr(last + 1);
    if (tail.empty() || !std::all_of(tail.begin(), tail.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return {};
    }
    while (tail.size() > 1 && tail.front() == '0') {
        tail.remove_prefix(1);
    }
    return std::string(tail);
}

// Letters and digits only: a slash or a dot would change which file the path names. An empty
// number fails as well.
bool IsSafePreviewNumber(std::string_view number) {
    return !number.empty() && std::all_of(number.begin(), number.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0;
    });
}

// Number "12" gives "images/previews/12_active" or "images/previews/12_hidden". The empty path for
// a rejected number makes Request return null, and the callers then skip the load.
std::string RegularPath(std::string_view number, bool active) {
    if (!IsSafePreviewNumber(number)) {
        return {};
    }
    return "images/previews/" + std::string(number) + (active ? "_active" : "_hidden");
}

// The lower-cased type name goes between number and state, so equal numbers of two types have
// separate pictures: "12" with a type named "Rare" gives "images/previews/12_rare_hidden".
std::string AdditionalPath(std::string_view sceneNum, LevelTypes type, bool active) {
    if (!IsSafePreviewNumber(sceneNum)) {
        return {};
    }
    return "images/previews/" + std::string(sceneNum) + "_" + Lower(ToString(type)) +
           (active ? "_active" : "_hidden");
}

int ProgressPercent(float p) {
    // So 0.125 (12.5) shows 12, while 0.375 (37.5) shows 38.
    return static_cast<int>(std::nearbyint(p * 100.0f)); // the default rounding mode: halves to even
}

std::string SceneNumberText(std::string_view sceneName) {
    const std::string_view prefix = kSceneNamePrefix;
    // Cut only when it leads the name; a name without the prefix comes back whole, and one shorter
    // than the prefix simply fails the comparison.
    if (sceneName.substr(0, prefix.size()) == prefix) {
        sceneName.remove_prefix(prefix.size());
    }
    return std::string(sceneName);
}

} // namespace previews

void BorderColors::VisitFields(engine::FieldVisitor& v) {
    v.Field("LockedColor", LockedColor);
    v.Field("PlayColor", PlayColor);
}

// [Card]

void ChooseLevelScreenLevelPreview::VisitFields(engine::FieldVisitor& v) {
    v.Field("btn", btn);
    v.Field("btnView", btnView);
    v.Field("btnPlay", btnPlay);
    v.Field("btnCancel", btnCancel);
    v.Field("optionsPanel", optionsPanel);
    v.Field("previewImg", previewImg);
    v.Field("lastPreviewImg", lastPreviewImg);
    v.Field("levelNumText", levelNumText);
    v.Field("LevelNumPanel", LevelNumPanel);
    v.Field("lockIcon", lockIcon);
    v.Field("bordersFrameImg", bordersFrameImg);
    v.Field("progressIcon", progressIcon);
    v.Field("AdsIcon", AdsIcon);
    v.Field("CrownIcon", CrownIcon);
    v.Field("RarePanel", RarePanel);
    v.Field("VipPanel", VipPanel);
    v.Field("FinishCheck", FinishCheck);
    v.Field("m_AdPreloader", m_AdPreloader);
    v.Field("borderColors", borderColors);
    v.Field("m_LockedLevelNumColor", m_LockedLevelNumColor);
    v.Field("m_UnlockLevelSeq", m_UnlockLevelSeq);
    v.Field("m_CompleteLevelSeq", m_CompleteLevelSeq);
    v.Field("m_shineAnimator", m_shineAnimator);
}

void ChooseLevelScreenLevelPreview::Awake() {
    // Kept for CheckClick, which tests the pointer against the card's rectangle.
    m_rect = GetGameObject()->GetComponent<engine::RectTransform>();
    // The card's own button and the three of the options panel are wired here for the card's life;
    // refilling the card leaves them alone.
    if (engine::Button* b = btn.Get()) {
        b->onClick.AddListener(this, [this] { OnClick(); });
    }
    if (engine::Button* b = btnView.Get()) {
        b->onClick.AddListener(this, [this] { OnViewClick(); });
    }
    if (engine::Button* b = btnPlay.Get()) {
        b->onClick.AddListener(this, [this] { OnPlayClick(); });
    }
    if (engine::Button* b = btnCancel.Get()) {
        b->onClick.AddListener(this, [this] { OnCancelClick(); });
    }
    if (CirclePreloader* p = m_AdPreloader.Get()) {
        p->HideImmediate();
    }
}

void ChooseLevelScreenLevelPreview::OnDestroy() {
    // Comes first, so a load that ends later no longer reaches this card.
    DropRequests();
    if (engine::Image* img = previewImg.Get()) {
        // Gives up this image's share of the sprite before the listeners of m_onDestroyed are
        // told.
        img->SetSprite(std::shared_ptr<engine::Sprite>{});
    }
    m_destroyed = true;
    m_onDestroyed.Raise(this);
}

// Marks each request inactive before letting go of it. The loader may still hold the request and
// finish it, and the callback built in Request checks the mark; without it a recycled card could
// receive the picture of its previous level.
void ChooseLevelScreenLevelPreview::DropRequests() {
    for (TextureLoadRequestPtr* req : {&m_loadReq, &m_loadReqLastPreview}) {
        if (*req) {
            (*req)->IsActive = false;
            req->reset();
        }
    }
}

// Brings a card back to a neutral state before it is drawn, since a recycled one still has the
// pictures, marks and animation flags of its last level. The old requests are dropped before
// anything else changes. The lock icon is not touched: the drawing code sets it for each status.
void ChooseLevelScreenLevelPreview::Reset(PreviewStatus status, LevelTypes type, int level, bool flag) {
    DropRequests();
    GetGameObject()->SetActive(true);
    // Done before the fields below are written, so that they, and not the values the sequence puts
    // back, have the last word.
    if (modules::tweens::SequenceTween* seq = m_UnlockLevelSeq.Get()) {
        seq->ResetValues();
    }
    m_currentLevel = level;
    m_currentStatus = status;
    m_drawnStatus = status;
    m_levelType = type;
    m_completedLevelPlayOptionsActive = flag;
    m_needStartActiveAnim = false;
    m_needStartCompletedAnim = false;
    if (engine::Text* t = levelNumText.Get()) {
        t->GetGameObject()->SetActive(true);
        t->SetText("");
    }
    if (engine::Image* img = previewImg.Get()) {
        img->GetGameObject()->SetActive(true);
        // Without this the old level's picture would stay visible until the new one has loaded.
        img->SetSprite(std::shared_ptr<engine::Sprite>{});
        img->SetFillAmount(1);
    }
    SetActive(lastPreviewImg, false);
    SetActive(bordersFrameImg, true);
    SetActive(optionsPanel, false);
    if (SliderFillImageControl2* p = progressIcon.Get()) {
        p->SetValue(0);
        p->GetGameObject()->SetActive(false);
    }
    m_shownPercent = 0;
    for (auto* go : {&RarePanel, &VipPanel, &AdsIcon, &CrownIcon, &FinishCheck, &LevelNumPanel}) {
        SetActive(*go, false);
    }
    // The whole panel goes back to full alpha, whatever its last use left; switching it on is up
    // to the drawing code.
    if (engine::GameObject* panel = LevelNumPanel.Get()) {
        if (auto* cg = panel->GetComponent<engine::CanvasGroup>()) {
            cg->SetAlpha(1);
        }
    }
}

// Builds the request for one of the card's two pictures, the main one or, with `overlay`, the one
// in lastPreviewImg, and stores it in the matching member so that DropRequests can find it. The
// caller then hands it to DLCLoader. m_currentLevel must already hold the new level, as it is
// copied into the request.
TextureLoadRequestPtr ChooseLevelScreenLevelPreview::Request(const std::string& path, bool overlay) {
    if (path.empty()) {
        return nullptr; // an unusable preview number: no picture
    }
    auto req = std::make_shared<TextureLoadRequest>();
    req->IsActive = true;
    req->Level = m_currentLevel;
    req->Path = path;
    engine::Handle<ChooseLevelScreenLevelPreview> self(this);
    // The callback is stored inside the request, so a shared pointer captured here would make the
    // request own itself and never be freed.
    std::weak_ptr<TextureLoadRequest> weak = req;
    req->CompleteCallback = [self, overlay, weak](std::shared_ptr<engine::Sprite> sprite) {
        ChooseLevelScreenLevelPreview* card = self.Get();
        // The lock also keeps the request alive while the card resets its own pointer to it
        // further down this call.
        auto live = weak.lock();
        // A sprite is dropped if the card has been destroyed or has since been given other
        // content.
        if (!card || !live || !live->IsActive) {
            return;
        }
        if (overlay) {
            card->OnSpriteLoadedForLastPreview(sprite);
        } else {
            card->OnSpriteLoaded(sprite);
        }
    };
    // Both picture requests report to the same bar, so while two loads run it shows whichever
    // reported last.
    req->OnProgressUpdatedEvent.Add([self](float p) {
        if (ChooseLevelScreenLevelPreview* card = self.Get()) {
            card->OnLoadProgressUpdated(p);
        }
    });
    if (SliderFillImageControl2* p = progressIcon.Get()) {
        p->GetGameObject()->SetActive(true);
    }
    (overlay ? m_loadReqLastPreview : m_loadReq) = req;
    return req;
}

// Draws a card of the Regular section. Reset runs with level 0 because the level is only known
// once `diff` has been checked; an empty `diff` hides the card, as for the free place in a last
// row with an odd number of levels.
void ChooseLevelScreenLevelPreview::InitRegular(const LevelDiffPtr& diff, PreviewStatus status,
                                                bool completedLevelPlayOptionsActive) {
    Reset(status, LevelTypes::Regular, 0, completedLevelPlayOptionsActive);
    if (!diff) {
        GetGameObject()->SetActive(false);
        return;
    }
    int level = diff->lvl;
    const std::string n = previews::RegularPreviewNumber(diff->GetSceneName());
    // The Regular list can carry levels of other types. They are drawn like those of their own
    // section, under lvlorig instead of their position in this list, and clicks then report that
    // type and number. Reset has already run, so DrawAdditional is called directly.
    if (diff->GetLvlType() != LevelTypes::Regular) {
        level = diff->lvlorig;
        DrawAdditional(ChooseLevelScreen_LevelsPreviewData(status, diff->GetLvlType(), level, n,
                                                           completedLevelPlayOptionsActive));
        return;
    }
    m_currentLevel = level;
    if (engine::Text* t = levelNumText.Get()) {
        t->SetText(level == 0 ? std::string() : engine::ToText(level));
    }
    PreviewStatus drawn = status;
    // A level that is open but whose unlock animation has not been played is drawn locked, so that
    // the animation has a state to start from. Level 5, Active with no mark saved, is drawn
    // Locked; level 1 is left out and appears open straight away.
    if (level > 1 && status == PreviewStatus::Active &&
        Saves::GetInt(engine::Format(kActiveAnimKey, level), 0) == 0) {
        m_needStartActiveAnim = true;
        drawn = PreviewStatus::Locked;
    }
    // The same one step back for a finished level, here from level 1 on: it is drawn Active until
    // its completion animation has run.
    if (level >= 1 && status == PreviewStatus::Completed &&
        Saves::GetInt(engine::Format(kCompleteAnimKey, level), 0) == 0) {
        m_needStartCompletedAnim = true;
        drawn = PreviewStatus::Active;
    }
    m_drawnStatus = drawn;
    // Holds the drawn status only for the length of the switch; the real one is put back after it.
    m_currentStatus = drawn;
    switch (drawn) {
    case PreviewStatus::Locked:
        SetActive(lockIcon, true);
        if (engine::Image* b = bordersFrameImg.Get()) {
            b->SetColor(borderColors.LockedColor);
        }
        SetActive(LevelNumPanel, true);
        if (engine::Text* t = levelNumText.Get()) {
            t->GetGameObject()->SetActive(true);
            t->SetColor(m_LockedLevelNumColor);
        }
        SetAlpha(previewImg, kLockedPictureAlpha);
        if (auto req = Request(previews::RegularPath(n, false), false)) {
            DLCLoader::LoadPreviewHiddenImage(level, LevelTypes::Regular, req);
        }
        break;
    case PreviewStatus::Active:
        SetActive(lockIcon, false);
        if (engine::Image* b = bordersFrameImg.Get()) {
            b->SetColor(borderColors.PlayColor);
        }
        SetActive(LevelNumPanel, true);
        if (engine::Text* t = levelNumText.Get()) {
            t->SetColor(engine::Color::White());
        }
        SetAlpha(previewImg, 1);
        // An open level has two pictures: the "_hidden" one on the overlay, which the player sees,
        // and the "_active" one loaded ahead into previewImg. The latter stays empty and inactive
        // until StartCompletedAnim switches it on.
        SetActive(lastPreviewImg, true);
        if (auto req = Request(previews::RegularPath(n, false), true)) {
            DLCLoader::LoadPreviewHiddenImage(level, LevelTypes::Regular, req);
        }
        if (engine::Image* img = previewImg.Get()) {
            img->SetFillAmount(0);
            img->GetGameObject()->SetActive(false);
        }
        if (auto req = Request(previews::RegularPath(n, true), false)) {
            DLCLoader::LoadPreviewActiveImage(level, LevelTypes::Regular, req);
        }
        break;
    case PreviewStatus::Completed:
        SetActive(FinishCheck, true);
        SetActive(CrownIcon, false);
        SetActive(lockIcon, false);
        if (engine::Image* b = bordersFrameImg.Get()) {
            b->SetColor(borderColors.PlayColor);
        }
        // The number panel stays off, as Reset left it; a finished level shows the check instead.
        if (engine::Text* t = levelNumText.Get()) {
            t->GetGameObject()->SetActive(false);
        }
        SetAlpha(previewImg, 1);
        if (auto req = Request(previews::RegularPath(n, true), false)) {
            DLCLoader::LoadPreviewActiveImage(level, LevelTypes::Regular, req);
        }
        break;
    }
    // Clicks go by the real status, so a level 5 that still looks locked can already be played
    // before its animation has run.
    if (m_needStartActiveAnim) {
        m_currentStatus = PreviewStatus::Active;
    } else if (m_needStartCompletedAnim) {
        m_currentStatus = PreviewStatus::Completed;
    }
}

void ChooseLevelScreenLevelPreview::InitAdditional(const ChooseLevelScreen_LevelsPreviewData& data) {
    Reset(data.Status, data.LevelType, data.LevelNum, data.CompletedLevelPlayOptionsActive);
    DrawAdditional(data);
}

// The key holds both type and number, so equal numbers of two types have separate marks. It reads
// the card's members, which must be set before the call.
bool ChooseLevelScreenLevelPreview::IsCompleteAnimShown() const {
    return Saves::GetInt(engine::Format(kAdditionalCompleteAnimKey, TypeKeyName(m_levelType), m_currentLevel),
                         0) != 0;
}

void ChooseLevelScreenLevelPreview::DrawAdditional(const ChooseLevelScreen_LevelsPreviewData& data) {
    // Set again although Reset has set them: a call from InitRegular arrives with type Regular and
    // level 0, and IsCompleteAnimShown below needs the real values.
    m_levelType = data.LevelType;
    m_currentLevel = data.LevelNum;
    m_currentStatus = data.Status;
    m_completedLevelPlayOptionsActive = data.CompletedLevelPlayOptionsActive;
    // Levels of these types have no unlock animation on filling; only completion is played once.
    m_needStartActiveAnim = false;
    if (engine::Text* t = levelNumText.Get()) {
        t->SetText(engine::ToText(data.LevelNum));
        t->GetGameObject()->SetActive(false);
    }
    SetActive(lockIcon, false);
    PreviewStatus drawn = data.Status;
    // A finished level with no mark saved is drawn Active first, and the completion animation then
    // starts from there.
    if (data.Status == PreviewStatus::Completed && !IsCompleteAnimShown()) {
        m_needStartCompletedAnim = true;
        drawn = PreviewStatus::Active;
    }
    m_drawnStatus = drawn;
    if (engine::Image* b = bordersFrameImg.Get()) {
        b->SetColor(borderColors.PlayColor);
    }
    SetActive(VipPanel, data.LevelType == LevelTypes::Vip);
    SetActive(RarePanel, data.LevelType == LevelTypes::Rare);
    SetAlpha(previewImg, 1);
    if (SliderFillImageControl2* p = progressIcon.Get()) {
        p->GetGameObject()->SetActive(true);
    }
    const int level = data.LevelNum;
    switch (drawn) {
    case PreviewStatus::Locked:
        // The locked mark tells how the level opens: the ad icon for Rare, the crown for Vip.
        SetActive(AdsIcon, data.LevelType == LevelTypes::Rare);
        SetActive(CrownIcon, data.LevelType == LevelTypes::Vip);
        if (auto req = Request(previews::AdditionalPath(data.SceneNum, data.LevelType, false), false)) {
            DLCLoader::LoadPreviewHiddenImage(level, data.LevelType, req);
        }
        break;
    case PreviewStatus::Active:
        SetActive(AdsIcon, false);
        SetActive(CrownIcon, data.LevelType == LevelTypes::Vip);
        // Two pictures as for an open Regular level: the overlay is seen, the main one waits at
        // fill 0.
        SetActive(lastPreviewImg, true);
        if (auto req = Request(previews::AdditionalPath(data.SceneNum, data.LevelType, false), true)) {
            DLCLoader::LoadPreviewHiddenImage(level, data.LevelType, req);
        }
        if (engine::Image* img = previewImg.Get()) {
            img->SetFillAmount(0);
            img->GetGameObject()->SetActive(false);
        }
        if (auto req = Request(previews::AdditionalPath(data.SceneNum, data.LevelType, true), false)) {
            DLCLoader::LoadPreviewActiveImage(level, data.LevelType, req);
        }
        break;
    case PreviewStatus::Completed:
        SetActive(AdsIcon, false);
        SetActive(CrownIcon, false);
        SetActive(FinishCheck, true);
        if (auto req = Request(previews::AdditionalPath(data.SceneNum, data.LevelType, true), false)) {
            DLCLoader::LoadPreviewActiveImage(level, data.LevelType, req);
        }
        break;
    }
    // The card was drawn as Active, which put the crown on a Vip level; a finished level shows
    // none, so it comes off again here along with the return to the real status.
    if (m_needStartCompletedAnim) {
        m_currentStatus = PreviewStatus::Completed;
        SetActive(CrownIcon, false);
    }
}

// Changes the marks of a card that is already filled, without requesting pictures: level, type and
// the sprites it has stay. The type is taken from the card and only the status from `data`. Drawn
// and real status become equal, so no unlock animation is left waiting.
void ChooseLevelScreenLevelPreview::InitStatusAdditional(const ChooseLevelScreen_LevelsPreviewData& data) {
    DropRequests();
    m_needStartActiveAnim = false;
    m_currentStatus = data.Status;
    m_drawnStatus = data.Status;
    SetActive(bordersFrameImg, true);
    SetActive(previewImg, true);
    for (auto* go : {&optionsPanel, &RarePanel, &AdsIcon, &lockIcon}) {
        SetActive(*go, false);
    }
    if (engine::Text* t = levelNumText.Get()) {
        t->GetGameObject()->SetActive(false);
    }
    if (engine::Image* b = bordersFrameImg.Get()) {
        b->SetColor(borderColors.PlayColor);
    }
    SetActive(VipPanel, m_levelType == LevelTypes::Vip);
    SetActive(RarePanel, m_levelType == LevelTypes::Rare);
    SetActive(AdsIcon, data.Status == PreviewStatus::Locked && m_levelType == LevelTypes::Rare);
    SetActive(CrownIcon, m_levelType == LevelTypes::Vip);
    SetAlpha(previewImg, 1);
}

void ChooseLevelScreenLevelPreview::OnSpriteLoaded(const std::shared_ptr<engine::Sprite>& sprite) {
    // The bar is shared, so the first of two pictures to arrive hides it for both.
    SetActive(progressIcon, false);
    if (engine::Image* img = previewImg.Get()) {
        img->SetSprite(sprite);
    }
    SetActive(bordersFrameImg, true);
    m_loadReq.reset();
}

void ChooseLevelScreenLevelPreview::OnSpriteLoadedForLastPreview(
    const std::shared_ptr<engine::Sprite>& sprite) {
    SetActive(progressIcon, false);
    if (engine::Image* img = lastPreviewImg.Get()) {
        img->SetSprite(sprite);
    }
    SetActive(bordersFrameImg, true);
    m_loadReqLastPreview.reset();
}

void ChooseLevelScreenLevelPreview::OnLoadProgressUpdated(float p) {
    // 0.5 becomes 50; the bar works in whole percent.
    m_shownPercent = previews::ProgressPercent(p);
    if (SliderFillImageControl2* bar = progressIcon.Get()) {
        bar->SetValue(m_shownPercent);
    }
}

std::shared_ptr<engine::Sprite> ChooseLevelScreenLevelPreview::UsedSprite() const {
    engine::Image* img = previewImg.Get();
    return img ? img->GetSprite() : nullptr;
}

// An open level shows its overlay picture, so that is the one returned; for a locked or finished
// level the overlay is off and the main picture is used. The result is null while the picture has
// not loaded.
std::shared_ptr<engine::Sprite> ChooseLevelScreenLevelPreview::SpriteForExitLevelPopup() const {
    engine::Image* overlay = lastPreviewImg.Get();
    if (overlay && overlay->GetGameObject()->ActiveSelf()) {
        return overlay->GetSprite();
    }
    return UsedSprite();
}

// [Clicks]

void ChooseLevelScreenLevelPreview::OnClick() {
    if (m_completedLevelPlayOptionsActive) {
        // Raised before this card's panel opens, so what the listeners do to the cards on this
        // event is over by then.
        OnPointerDownEvent.Raise();
        // A finished level is not reported yet: the card swaps its picture and marks for the
        // options panel, and OnViewClick or OnPlayClick reports the choice.
        if (m_currentStatus == PreviewStatus::Completed) {
            for (auto* go : {&CrownIcon, &FinishCheck, &RarePanel, &VipPanel}) {
                SetActive(*go, false);
            }
            SetActive(lastPreviewImg, false);
            SetActive(previewImg, false);
            SetActive(optionsPanel, true);
            return;
        }
    }
    switch (m_currentStatus) {
    case PreviewStatus::Completed:
        // Without the options panel a finished Regular level opens for viewing, while one of any
        // other type is played again.
        OnClickEvent.Raise(this, m_currentLevel, m_levelType,
                           m_levelType == LevelTypes::Regular ? ClickAction::View : ClickAction::Play);
        break;
    case PreviewStatus::Locked:
        // A locked Regular level with ad unlocking off ends here with a sound. Any other locked
        // level is reported as Play like an open one, and the listener decides how it is unlocked.
        if (m_levelType == LevelTypes::Regular && !GlobalGameData::UnlockRegularLevelsByAds_Active()) {
            SoundsController::PlaySound(SoundTypes::LockLevelClick);
            return;
        }
        OnClickEvent.Raise(this, m_currentLevel, m_levelType, ClickAction::Play);
        break;
    case PreviewStatus::Active:
        OnClickEvent.Raise(this, m_currentLevel, m_levelType, ClickAction::Play);
        break;
    }
}

// Undoes what OnClick hid for the panel. Only finished levels open the panel, so the check is
// shown without asking the status, and a Vip card gets its panel back but not its crown.
void ChooseLevelScreenLevelPreview::RestoreAfterOptions() {
    SetActive(optionsPanel, false);
    SetActive(FinishCheck, true);
    SetActive(previewImg, true);
    SetActive(lastPreviewImg, false);
    if (m_levelType == LevelTypes::Vip) {
        SetActive(CrownIcon, false);
        SetActive(VipPanel, true);
    } else if (m_levelType == LevelTypes::Rare) {
        SetActive(RarePanel, true);
    }
}

void ChooseLevelScreenLevelPreview::OnViewClick() {
    // The card is back to its normal look before the event goes out, as a listener may use the
    // card or leave the screen.
    RestoreAfterOptions();
    OnClickEvent.Raise(this, m_currentLevel, m_levelType, ClickAction::View);
}

void ChooseLevelScreenLevelPreview::OnPlayClick() {
    RestoreAfterOptions();
    OnClickEvent.Raise(this, m_currentLevel, m_levelType, ClickAction::Play);
}

void ChooseLevelScreenLevelPreview::OnCancelClick() {
    RestoreAfterOptions();
}

void ChooseLevelScreenLevelPreview::CheckClick() {
    // A press on the card itself is left to its own buttons; only a press elsewhere closes the
    // panel.
    if (vxtools::VXTools::CheckRectContainsPoint(engine::Input::PointerPosition(), m_rect.Get())) {
        return;
    }
    SetActive(previewImg, true);
    engine::GameObject* panel = optionsPanel.Get();
    if (panel && panel->ActiveSelf()) {
        panel->SetActive(false);
        // The panel opens only on finished levels, so the check is the mark to bring back.
        SetActive(FinishCheck, true);
    } else if (m_levelType == LevelTypes::Vip) {
        // With no panel open, a Vip card has its marks set again from the real status: the check
        // when finished, the crown otherwise.
        SetActive(VipPanel, true);
        SetActive(CrownIcon, m_currentStatus != PreviewStatus::Completed);
        SetActive(FinishCheck, m_currentStatus == PreviewStatus::Completed);
    }
}

// [One-time animations]

void ChooseLevelScreenLevelPreview::SetActivedAnim() {
    // Saves the mark but leaves the flag up: StartActiveAnim can still play the animation now,
    // while the next filling of a card with this level finds the mark and draws it open at once.
    if (m_needStartActiveAnim) {
        Saves::SetInt(engine::Format(kActiveAnimKey, m_currentLevel), 1);
        Saves::Save();
    }
}

void ChooseLevelScreenLevelPreview::SetCompletedAnimDone() {
    if (!m_needStartCompletedAnim) {
        return;
    }
    // The two key forms must match those read in InitRegular and IsCompleteAnimShown, or the
    // animation would come back on each filling.
    if (m_levelType == LevelTypes::Regular) {
        Saves::SetInt(engine::Format(kCompleteAnimKey, m_currentLevel), 1);
    } else {
        Saves::SetInt(engine::Format(kAdditionalCompleteAnimKey, TypeKeyName(m_levelType), m_currentLevel),
                      1);
    }
    Saves::Save();
}

void ChooseLevelScreenLevelPreview::StartActiveAnim(std::function<void()> complete) {
    modules::tweens::SequenceTween* seq = m_UnlockLevelSeq.Get();
    // With no animation due, no sequence set or an inactive card, the caller is answered at once.
    // StartBoth counts on an answer from each card.
    if (!m_needStartActiveAnim || !seq || !GetGameObject()->ActiveInHierarchy()) {
        if (complete) {
            complete();
        }
        return;
    }
    SoundsController::PlaySound(SoundTypes::UnlockLevel);
    engine::Handle<ChooseLevelScreenLevelPreview> self(this);
    seq->PlaySequence([self, complete = std::move(complete)] {
        // The card may be destroyed while the sequence plays; the caller is answered even then.
        if (ChooseLevelScreenLevelPreview* card = self.Get()) {
            SetActive(card->lockIcon, false);
            if (engine::Image* b = card->bordersFrameImg.Get()) {
                b->SetColor(card->borderColors.PlayColor);
            }
            if (engine::Text* t = card->levelNumText.Get()) {
                t->SetColor(engine::Color::White());
            }
            // The unlocked card keeps its "_hidden" picture and only loses the dimming of the
            // locked look.
            SetAlpha(card->previewImg, 1);
            card->m_drawnStatus = PreviewStatus::Active;
        }
        if (complete) {
            complete();
        }
    });
}

void ChooseLevelScreenLevelPreview::StartCompletedAnim(std::function<void()> complete) {
    modules::tweens::SequenceTween* seq = m_CompleteLevelSeq.Get();
    if (!m_needStartCompletedAnim || !seq || !GetGameObject()->ActiveInHierarchy()) {
        if (complete) {
            complete();
        }
        return;
    }
    // The card was drawn as Active with this picture switched off, so it has to be on before the
    // sequence can show it.
    SetActive(previewImg, true);
    engine::Handle<ChooseLevelScreenLevelPreview> self(this);
    seq->PlaySequence([self, complete = std::move(complete)] {
        if (ChooseLevelScreenLevelPreview* card = self.Get()) {
            // The finished look: the overlay gives way to the main picture and the check replaces
            // the number.
            SetActive(card->lastPreviewImg, false);
            SetActive(card->FinishCheck, true);
            SetActive(card->LevelNumPanel, false);
            card->m_drawnStatus = PreviewStatus::Completed;
        }
        if (complete) {
            complete();
        }
    });
}

// Plays the unlock on demand, whatever the saved mark says. The mark is written first, so the
// animation is not due again on the next filling. StartActiveAnim refuses to run without the flag,
// so it is raised for this call alone; lowering it does not stop the sequence, as the flag is read
// only at the start.
void ChooseLevelScreenLevelPreview::StartUnlockPopupAnimation() {
    Saves::SetInt(engine::Format(kActiveAnimKey, m_currentLevel), 1);
    Saves::Save();
    m_currentStatus = PreviewStatus::Active;
    m_needStartActiveAnim = true;
    StartActiveAnim(nullptr);
    m_needStartActiveAnim = false;
}

void ChooseLevelScreenLevelPreview::ShineActivate() {
    if (modules::tweens::SequenceTween* seq = m_shineAnimator.Get()) {
        seq->PlaySequence();
    }
}

// [IAdPreloader]

void ChooseLevelScreenLevelPreview::Lock() {
    if (engine::Button* b = btn.Get()) {
        // Blocks the card's main button alone; those of the options panel keep working. Unlock is
        // the counterpart.
        b->SetInteractable(false);
    }
}

void ChooseLevelScreenLevelPreview::Unlock() {
    if (engine::Button* b = btn.Get()) {
        b->SetInteractable(true);
    }
}

void ChooseLevelScreenLevelPreview::ShowPreloader() {
    if (CirclePreloader* p = m_AdPreloader.Get()) {
        p->ShowAnimate(0);
    }
}

void ChooseLevelScreenLevelPreview::HidePreloader() {
    if (CirclePreloader* p = m_AdPreloader.Get()) {
        p->HideImmediate();
    }
}

// [Row]

void ChooseLevelScreen_LevelPreviewsBlock::VisitFields(engine::FieldVisitor& v) {
    v.Field("emptyTextGO", emptyTextGO);
    v.Field("previewLeft", previewLeft);
    v.Field("previewRight", previewRight);
}

// Turns the row into one that shows only its text. The cards' subscriptions are left alone, since
// hidden cards get no taps.
void ChooseLevelScreen_LevelPreviewsBlock::InitEmpty(int index) {
    m_currentIndex = index;
    SetActive(emptyTextGO, true);
    SetActive(previewLeft, false);
    SetActive(previewRight, false);
}

void ChooseLevelScreen_LevelPreviewsBlock::InitRegular(int index, const LevelDiffPtr& left,
                                                       PreviewStatus leftStatus, bool leftFlag,
                                                       const LevelDiffPtr& right, PreviewStatus rightStatus,
                                                       bool rightFlag) {
    m_currentIndex = index;
    SetActive(emptyTextGO, false);
    // Both cards are switched on before filling, because a recycled row may come from InitEmpty or
    // from a last row whose right card was off. Five levels make three rows, the third with level
    // 5 on the left and an empty `right`.
    SetActive(previewLeft, true);
    SetActive(previewRight, true);
    if (ChooseLevelScreenLevelPreview* l = previewLeft.Get()) {
        l->InitRegular(left, leftStatus, leftFlag);
    }
    if (ChooseLevelScreenLevelPreview* r = previewRight.Get()) {
        r->InitRegular(right, rightStatus, rightFlag);
        if (!right) {
            r->GetGameObject()->SetActive(false);
        }
    }
    Subscribe();
}

void ChooseLevelScreen_LevelPreviewsBlock::InitAdditional(int index,
                                                          const ChooseLevelScreen_LevelsPreviewData& left,
                                                          const ChooseLevelScreen_LevelsPreviewData* right) {
    m_currentIndex = index;
    SetActive(emptyTextGO, false);
    SetActive(previewLeft, true);
    SetActive(previewRight, true);
    if (ChooseLevelScreenLevelPreview* l = previewLeft.Get()) {
        l->InitAdditional(left);
    }
    if (ChooseLevelScreenLevelPreview* r = previewRight.Get()) {
        if (right) {
            r->InitAdditional(*right);
        } else {
            // With no right level the card is only hidden and keeps its old content, so code that
            // walks the cards has to check that they are active.
            r->GetGameObject()->SetActive(false);
        }
    }
    Subscribe();
}

// Refreshes the marks of the cards on show; hidden ones are skipped, as they hold no current
// level. The row's index and subscriptions stay as they are.
void ChooseLevelScreen_LevelPreviewsBlock::InitStatusAdditional(
    const ChooseLevelScreen_LevelsPreviewData& left, const ChooseLevelScreen_LevelsPreviewData* right) {
    ChooseLevelScreenLevelPreview* l = previewLeft.Get();
    if (l && l->GetGameObject()->ActiveSelf()) {
        l->InitStatusAdditional(left);
    }
    ChooseLevelScreenLevelPreview* r = previewRight.Get();
    if (r && right && r->GetGameObject()->ActiveSelf()) {
        r->InitStatusAdditional(*right);
    }
}

void ChooseLevelScreen_LevelPreviewsBlock::Subscribe() {
    // One subscription per card for the row's life: a refill of a recycled row subscribes nothing again.
    if (m_subscribedLeft == previewLeft.Get() && m_subscribedRight == previewRight.Get()) {
        return;
    }
    for (ChooseLevelScreenLevelPreview* card : {previewLeft.Get(), previewRight.Get()}) {
        if (!card) {
            continue;
        }
        // If only one of the two cards was replaced, the other is still subscribed; removing first
        // keeps it from reporting each click twice.
        card->OnClickEvent.Remove(this, &ChooseLevelScreen_LevelPreviewsBlock::OnCardClicked);
        card->OnClickEvent.Add(this, &ChooseLevelScreen_LevelPreviewsBlock::OnCardClicked);
        card->OnPointerDownEvent.Remove(this, &ChooseLevelScreen_LevelPreviewsBlock::OnCardPointerDown);
        card->OnPointerDownEvent.Add(this, &ChooseLevelScreen_LevelPreviewsBlock::OnCardPointerDown);
    }
    m_subscribedLeft = previewLeft.Get();
    m_subscribedRight = previewRight.Get();
}

void ChooseLevelScreen_LevelPreviewsBlock::OnCardClicked(ChooseLevelScreenLevelPreview* card, int level,
                                                         LevelTypes type, ClickAction action) {
    // The index is read at the moment of the click, so a recycled row reports its present place in
    // the list, not the one it had when it subscribed.
    OnPreviewClickedEvent.Raise(card, m_currentIndex, level, type, action);
}

void ChooseLevelScreen_LevelPreviewsBlock::OnCardPointerDown() {
    OnPreviewPointerDownEvent.Raise();
}

void ChooseLevelScreen_LevelPreviewsBlock::SetActivedAnim() {
    // Hands the call to both cards; one with no unlock animation due writes nothing.
    for (ChooseLevelScreenLevelPreview* card : {previewLeft.Get(), previewRight.Get()}) {
        if (card) {
            card->SetActivedAnim();
        }
    }
}

void ChooseLevelScreen_LevelPreviewsBlock::SetCompletedAnim() {
    for (ChooseLevelScreenLevelPreview* card : {previewLeft.Get(), previewRight.Get()}) {
        if (card) {
            card->SetCompletedAnimDone();
        }
    }
}

void ChooseLevelScreen_LevelPreviewsBlock::StartBoth(bool active, std::function<void()> complete) {
    // Counts the cards still to answer. It is shared because each card gets its own copy of
    // `done`. If the left card plays and the right has nothing due, the count goes from 2 to 1 at
    // once and to 0 when the left one ends. With nothing to play on either side, `complete` runs
    // before this method returns.
    auto left = std::make_shared<int>(2);
    auto done = [left, complete = std::move(complete)] {
        if (--*left == 0 && complete) {
            complete();
        }
    };
    for (ChooseLevelScreenLevelPreview* card : {previewLeft.Get(), previewRight.Get()}) {
        if (!card) {
            // A missing card counts as finished; otherwise the count would stop at 1 and the
            // caller would never hear back.
            done();
        } else if (active) {
            card->StartActiveAnim(done);
        } else {
            card->StartCompletedAnim(done);
        }
    }
}

void ChooseLevelScreen_LevelPreviewsBlock::StartActiveAnim(std::function<void()> complete) {
    StartBoth(true, std::move(complete));
}

void ChooseLevelScreen_LevelPreviewsBlock::StartCompleteAnim(std::function<void()> complete) {
    StartBoth(false, std::move(complete));
}

void ChooseLevelScreen_LevelPreviewsBlock::CheckClick() {
    for (ChooseLevelScreenLevelPreview* card : {previewLeft.Get(), previewRight.Get()}) {
        // A hidden card may still hold the state of an earlier level, so it is passed over.
        if (card && card->GetGameObject()->ActiveInHierarchy()) {
            card->CheckClick();
        }
    }
}

// The shine is for an open Regular level on display; ShineActivate itself checks none of this and
// plays whenever it is called.
void ChooseLevelScreen_LevelPreviewsBlock::TryActivateRegularShine(ChooseLevelScreenLevelPreview* card) {
    if (card && card->GetGameObject()->ActiveInHierarchy() && card->GetLevelType() == LevelTypes::Regular &&
        card->GetStatus() == PreviewStatus::Active) {
        card->ShineActivate();
    }
}

void ChooseLevelScreen_LevelPreviewsBlock::CheckRegularShine() {
    TryActivateRegularShine(previewLeft.Get());
    TryActivateRegularShine(previewRight.Get());
}

} // namespace quillmoor::ui
