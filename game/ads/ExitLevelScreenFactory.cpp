#include "ads/ExitLevelScreenFactory.h"

#include <utility>

#include "ui/UIManager.h"

namespace quillmoor::ads {

namespace {
class Contract final : public IExitLevelScreen {
public:
    void Show(std::shared_ptr<engine::Sprite> levelPreview, std::function<void(bool)> complete) override {
        ExitLevelScreenFactory().CreateInstance(std::move(levelPreview))->Show(std::move(complete));
    }
    void ShowNative(std::shared_ptr<engine::Sprite> levelPreview,
                    std::function<void(bool)> complete) override {
        ExitLevelScreenFactory().CreateInstance(std::move(levelPreview))->ShowNative(std::move(complete));
    }
};
} // namespace

std::shared_ptr<ExitLevelScreenPresenter>
ExitLevelScreenFactory::CreateInstance(std::shared_ptr<engine::Sprite> levelPreviewSprite) {
    ExitLevelScreenView* view = ui::UIManager::LoadViewPopup<ExitLevelScreenView>();
    if (!view) {
        return std::make_shared<ExitLevelScreenPresenter>(nullptr, engine::Handle<engine::Object>());
    }
    view->Init(std::move(levelPreviewSprite));
    return std::make_shared<ExitLevelScreenPresenter>(view, engine::Handle<engine::Object>(view));
}

IExitLevelScreen& ExitLevelScreenFactory::Contract() {
    static class Contract contract;
    return contract;
}

} // namespace quillmoor::ads
