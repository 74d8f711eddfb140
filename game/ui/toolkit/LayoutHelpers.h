#pragma once
// Components that fit UI elements to the screen's shape and to their neighbours. Phones and tablets differ
// mostly in their aspect ratio, so ManualBottomOffset and ManualScaler take an authored adjustment from the
// nearest of twelve known ratios (screen height / width). ResizeBetweenElems stretches a panel between a top
// and a bottom element, SizeFitter sizes a container to its children, SceneShifter centres a scene object
// between the top and bottom panels. They act when created or enabled.
//
// Index: [Ratios] [ManualBottomOffset] [ManualScaler] [ResizeBetweenElems] [SizeFitter] [SceneShifter]
//        [Small components]
#include <array>
#include <string_view>

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class CanvasGroup;
class FieldVisitor;
class RectTransform;
} // namespace engine

namespace quillmoor::ui {

// [Ratios] The twelve known shapes, in the order the nearest one is searched.
struct AspectRatios {
    static constexpr int kCount = 12;
    struct Row {
        float key;              // height / width
        std::string_view field; // the template field holding its adjustment
    };
    static constexpr std::array<Row, kCount> kRows = {{{1.333f, "Ratio_4_x_3"},
                                                       {1.5f, "Ratio_3_x_2"},
                                                       {1.666f, "Ratio_5_x_3"},
                                                       {1.777f, "Ratio_16_x_9"},
                                                       {1.95f, "Ratio_19_5_x_10"},
                                                       {2.0f, "Ratio_18_x_9"},
                                                       {2.055f, "Ratio_18_5_x_9"},
                                                       {2.077f, "Ratio_18_7_x_9"},
                                                       {2.111f, "Ratio_19_x_9"},
                                                       {2.144f, "Ratio_19_3_x_9"},
                                                       {2.166f, "Ratio_19_5_x_9"},
                                                       {2.444f, "Ratio_22_x_9"}}};
    // The row whose key is nearest to `ratio`; on a tie the earlier row.
    static int NearestRow(float ratio);
    // The current screen's height / width in pixels.
    static float ScreenRatio();
};

// The twelve adjustments of one component, one per known ratio, as template fields named after the ratios.
template <class Setts> struct RatioTable {
    std::array<Setts, AspectRatios::kCount> rows{};
    const Setts& Nearest(float ratio) const {
        return rows[static_cast<size_t>(AspectRatios::NearestRow(ratio))];
    }
    // Fields in their declaration order (which differs from the search order at two places).
    template <class Visitor> void Visit(Visitor& v) {
        static constexpr std::array<int, AspectRatios::kCount> kDeclared = {0, 1, 2, 3, 6,  4,
                                                                            5, 7, 8, 9, 10, 11};
        for (int row : kDeclared) {
            v.Field(AspectRatios::kRows[static_cast<size_t>(row)].field.data(),
                    rows[static_cast<size_t>(row)]);
        }
    }
};

// [ManualBottomOffset] Its rectangle's lower-left offset becomes (0, PositionAddon) of the nearest ratio.
class ManualBottomOffset : public engine::Component {
public:
    struct RatioSetts {
        float PositionAddon = 0;
        void VisitFields(engine::FieldVisitor& v);
    };
    RatioTable<RatioSetts> ratios;

    // Applies the adjustment of `ratio` (Awake applies the screen's).
    void Apply(float ratio);
    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;

private:
    bool mInited = false;
};

// [ManualScaler] A stretched rectangle (both offsets zero) gets its upper offset from PositionAddon.y,
// another rectangle moves by PositionAddon; then the scale is multiplied by ScaleMultiplierKoeff.
class ManualScaler : public engine::Component {
public:
    struct RatioSetts {
        engine::Vec2 PositionAddon;
        float ScaleMultiplierKoeff = 1;
        void VisitFields(engine::FieldVisitor& v);
    };
    RatioTable<RatioSetts> ratios;

    void Apply(float ratio);
    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;

private:
    bool mInited = false;
};

// [ResizeBetweenElems] Spans from the top edge of bottomRT to the bottom edge of topRT, on its first frame
// and whenever it is enabled.
class ResizeBetweenElems : public engine::Component {
public:
    engine::Handle<engine::RectTransform> topRT;
    engine::Handle<engine::RectTransform> bottomRT;

    void Resize();
    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;

private:
    engine::Vec2 mDefSize;
};

// [SizeFitter] At the end of each frame in which it is enabled, takes the size of the box around its direct
// children with a rectangle (children whose layout element ignores layout are skipped), starting from its
// own local position.
class SizeFitter : public engine::Component {
public:
    void Fit();

protected:
    void OnEnable() override;

private:
    static engine::Routine FitAtEndOfFrame(engine::Handle<SizeFitter> self);
};

// [SceneShifter] Places a scene object halfway between the panels.
class SceneShifter : public engine::Component {
public:
    engine::Handle<engine::RectTransform> bottomPanelRT;
    engine::Handle<engine::RectTransform> topPanelRT;

    // `sceneSizes` is not used; the object goes to (0, ((Hb + Yb) - (Ht - Yt)) / 2, 0) in world space.
    void UpdateScenePos(engine::Vec2 sceneSizes, engine::Transform& sceneTr) const;
    void VisitFields(engine::FieldVisitor& v) override;
};

// [Small components]
// Keeps the canvas group of its object at hand (multi-touch is off in the whole game).
class MultiTouchCheckerCanvasGroup : public engine::Component {
public:
    engine::CanvasGroup* Group() const { return mCg; }

protected:
    void Awake() override;

private:
    engine::CanvasGroup* mCg = nullptr;
};

} // namespace quillmoor::ui
