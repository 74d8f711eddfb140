#pragma once
// The test provider's full-screen view: a complete button that ends the ad as watched and a cancel button
// that cancels it. Each answers the stored callback once and deactivates the view; a used view is not
// destroyed, and every show makes a new one.
#include <functional>

#include "ads/contracts/AdShowResTypes.h"
#include "engine/core/Component.h"

namespace engine {
class Button;
}

namespace quillmoor::ads {

class FakeAdView : public engine::Component {
public:
    static constexpr const char* kViewTypeName = "FakeAdView";

    // [Template fields]
    engine::Button* cancelBtn = nullptr;
    engine::Button* completeBtn = nullptr;

    // Stores the callback and activates the view.
    void Init(std::function<void(AdShowResTypes)> callback);
    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;

private:
    void Answer(AdShowResTypes result);

    std::function<void(AdShowResTypes)> onShowCompleteResult;
    bool m_connected = false;
};

} // namespace quillmoor::ads
