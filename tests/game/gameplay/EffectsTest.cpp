// The four sprite material effects over the shipped materials: what each writes into its own material copy,
// when completions run relative to the effect's removal, and that an animation stopped half way keeps the
// value it last wrote.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "GameplayFixture.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "gameplay/SpriteRendererCircleMaskFx.h"
#include "gameplay/SpriteRendererDissolveAndLinearDodgeFx.h"
#include "gameplay/SpriteRendererDissolveFx.h"
#include "gameplay/SpriteRendererDissolveFxModified.h"

using namespace quillmoor::gameplay;

namespace {

// Supplies sprites with a known atlas position and reads back the material their renderer
// currently holds. Once an effect is removed, that is the default material and no longer the
// effect's copy.
class Effects : public gameplaytest::GameplayTest {
protected:
    // A sprite packed in an atlas: 16 x 16 pixels at (16, 8) of a 64 x 32 texture.
    engine::SpriteRenderer* MakeSprite(const char* name = "Sprite") {
        // No pixel data is passed; the tests rely on the texture's size and never on its contents.
        auto texture = engine::Texture::FromPixels(m_backend, 64, 32, engine::PixelFormat::RGBA8, nullptr);
        auto sprite = std::make_shared<engine::Sprite>(texture, engine::Rect{16, 8, 16, 16});
        engine::GameObject* go = engine::GameObject::Create(name);
        auto* renderer = go->AddComponent<engine::SpriteRenderer>();
        renderer->SetSprite(sprite);
        return renderer;
    }
    static float Float(const engine::SpriteRenderer* r, const char* property) {
        return r->SharedMaterial()->GetFloat(property);
    }
    // Compares by name, which is how the tests tell whether an effect is still on the renderer.
    static bool IsDefault(const engine::SpriteRenderer* r) {
        return r->SharedMaterial()->Name() == engine::MaterialLibrary::kDefaultSprite;
    }
};

TEST_F(Effects, EveryEffectOwnsACopyOfItsMaterialWithTheSpritesAtlasRectangle) {
    engine::SpriteRenderer* a = MakeSprite("A");
    engine::SpriteRenderer* b = MakeSprite("B");
    auto* circleA = a->GetGameObject()->AddComponent<SpriteRendererCircleMaskFx>();
    auto* circleB = b->GetGameObject()->AddComponent<SpriteRendererCircleMaskFx>();
    circleA->Init();
    circleB->Init();
    ASSERT_NE(circleA->EffectMaterial(), nullptr);
    EXPECT_NE(circleA->EffectMaterial(), circleB->EffectMaterial());
    EXPECT_EQ(a->SharedMaterial()->Name(), engine::MaterialLibrary::kCircleMask);
    const engine::Vec4 rect = a->SharedMaterial()->GetVector("_UsedSpriteRect");
    // The rectangle is in fractions of the texture: x 16/64 = 0.25, y 8/32 = 0.25, width 16/64 =
    // 0.25, height 16/32 = 0.5.
    EXPECT_FLOAT_EQ(rect.x, 0.25f);
    EXPECT_FLOAT_EQ(rect.y, 0.25f);
    EXPECT_FLOAT_EQ(rect.z, 0.25f);
    EXPECT_FLOAT_EQ(rect.w, 0.5f);
    // The two effects are set to opposite states. With a shared material the second write would
    // overwrite the first, and A could not read 0 while B reads 1.4.
    circleA->SetHided();
    circleB->SetShowed();
    EXPECT_FLOAT_EQ(Float(a, "_RadiusX"), 0.0f);
    EXPECT_FLOAT_EQ(Float(b, "_RadiusY"), 1.4f);

    // The self-starting dissolve sets itself up fully dissolved as soon as it is made.
    engine::SpriteRenderer* c = MakeSprite("C");
    // Unlike the circle mask, this effect needs no Init call: material and level are in place once
    // AddComponent returns.
    c->GetGameObject()->AddComponent<SpriteRendererDissolveFx>();
    EXPECT_EQ(c->SharedMaterial()->Name(), engine::MaterialLibrary::kDissolveAtlasSupport);
    EXPECT_FLOAT_EQ(Float(c, "_Level"), 1.0f);
}

TEST_F(Effects, CircleRevealCompletesAfterTheDefaultMaterialIsBackAndDissolveCompletesBeforeRemoval) {
    engine::SpriteRenderer* circleSprite = MakeSprite("Circle");
    auto* circle = circleSprite->GetGameObject()->AddComponent<SpriteRendererCircleMaskFx>();
    circle->Init();
    // Switched off on purpose, so that the check after the call proves the reveal turns the object
    // back on.
    circleSprite->GetGameObject()->SetActive(false);
    bool circleDone = false;
    circle->ShowAnimAndDestroyMat(0.6f, [&] {
        circleDone = true;
        EXPECT_TRUE(IsDefault(circleSprite)) << "the default material is back before the completion";
        // The effect is already marked removed here, yet the component can still be asked, because
        // it stays until the end of the frame.
        EXPECT_TRUE(circle->IsRemoved());
    });
    EXPECT_TRUE(circleSprite->GetGameObject()->ActiveSelf()) << "the reveal shows its object";

    engine::SpriteRenderer* dissolveSprite = MakeSprite("Dissolve");
    auto* dissolve = dissolveSprite->GetGameObject()->AddComponent<SpriteRendererDissolveAndLinearDodgeFx>();
    // Sets a level range of 0 to 1. The effect starts dissolved at 1 and the show animation brings
    // it down to 0, the value checked in the completion.
    dissolve->Reinit("DissolveAndLinearDodgeMat", false, engine::Color::White(), 0, 0, 1,
                     engine::Color::White(), 0, 1);
    bool dissolveDone = false;
    dissolve->ShowAnimAndDestroyMaterial(
        [&] {
            dissolveDone = true;
            EXPECT_FALSE(IsDefault(dissolveSprite)) << "the completion runs while the effect is still on";
            EXPECT_FALSE(dissolve->IsRemoved());
            EXPECT_FLOAT_EQ(Float(dissolveSprite, "_Level"), 0.0f);
        },
        0.5f);

    // Sixty frames are one second, enough for both the 0.6 s reveal and the 0.5 s dissolve, which
    // run side by side.
    StepUntil([&] { return circleDone && dissolveDone; }, 60);
    ASSERT_TRUE(circleDone && dissolveDone);
    EXPECT_TRUE(IsDefault(dissolveSprite));
    Step(); // removed components go at the end of the frame
    EXPECT_EQ(circleSprite->GetGameObject()->GetComponent<SpriteRendererCircleMaskFx>(), nullptr);
    EXPECT_EQ(dissolveSprite->GetGameObject()->GetComponent<SpriteRendererDissolveAndLinearDodgeFx>(),
              nullptr);
}

TEST_F(Effects, ReinitKeepsTheFirstMaterialAndAppliesTheLatestValues) {
    engine::SpriteRenderer* r = MakeSprite();
    auto* fx = r->GetGameObject()->AddComponent<SpriteRendererDissolveAndLinearDodgeFx>();
    fx->Reinit("DissolveAndLinearDodgeMat", false, engine::Color::White(), 0, 0, 1, engine::Color::White(), 0,
               1);
    // Kept to compare the pointer after the second Reinit, which names another material: the name
    // is ignored from then on, while the other arguments still apply.
    engine::Material* first = fx->EffectMaterial();
    fx->Reinit("DissolveEffectAtlasSupportMat", true, {0.5f, 0.5f, 0.5f, 1}, 0.2f, 0.1f, 0.9f, {1, 0, 0, 1},
               0.3f, 0.7f);
    EXPECT_EQ(fx->EffectMaterial(), first);
    EXPECT_EQ(fx->MaterialName(), "DissolveAndLinearDodgeMat");
    EXPECT_EQ(r->SharedMaterial()->Name(), engine::MaterialLibrary::kDissolveAndLinearDodge);
    const engine::Material& m = *r->SharedMaterial();
    EXPECT_EQ(m.GetInt("_ReverseDissolve"), 1);
    EXPECT_FLOAT_EQ(m.GetFloat("_Level"), 0.9f) << "fully dissolved at the new maximum";
    EXPECT_FLOAT_EQ(m.GetFloat("_Edges"), 0.2f);
    EXPECT_FLOAT_EQ(m.GetFloat("_LinearDodge"), 0.3f);
    EXPECT_FLOAT_EQ(m.GetFloat("_AlphaValue"), 0.7f);
    // Every value of the second call differs from the first, so a setting left over from the first
    // Reinit would show up in these checks.
    EXPECT_FLOAT_EQ(m.GetColor("_MainColor").r, 0.5f);
    EXPECT_FLOAT_EQ(m.GetColor("_LinearDodgeColor").g, 0.0f);
}

TEST_F(Effects, CurtainHideAnimEndsHiddenAndSetShowedCoversAtOnce) {
    engine::SpriteRenderer* r = MakeSprite("Curtain");
    auto* curtain = r->GetGameObject()->AddComponent<SpriteRendererDissolveFxModified>();
    // The material is already in place after AddComponent, with no set-up call.
    EXPECT_EQ(r->SharedMaterial()->Name(), engine::MaterialLibrary::kDissolveScreenFade);
    bool done = false;
    curtain->HideAnim(0.5f, [&] {
        done = true;
        EXPECT_FALSE(r->GetGameObject()->ActiveSelf()) << "hidden before the completion runs";
    });
    StepUntil([&] { return done; }, 60);
    ASSERT_TRUE(done);
    EXPECT_FALSE(r->GetGameObject()->ActiveSelf());
    // For the curtain the maximum level means gone and the minimum means fully covering. HideAnim
    // ends at the maximum, and SetShowed below jumps to the minimum.
    EXPECT_FLOAT_EQ(curtain->Level(), curtain->dissolveValMax);

    curtain->SetShowed();
    // The hide animation left the object inactive, so SetShowed has to activate it as well as
    // write the level.
    EXPECT_TRUE(r->GetGameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(curtain->Level(), curtain->dissolveValMin);
    curtain->SetEdge0Color({0.1f, 0.2f, 0.3f, 1});
    curtain->SetEdge1Color({0.4f, 0.5f, 0.6f, 1});
    // The setters count edges from 0 and the shader properties from 1: Edge0 lands in _EdgeColour1
    // and Edge1 in _EdgeColour2.
    EXPECT_FLOAT_EQ(r->SharedMaterial()->GetColor("_EdgeColour1").g, 0.2f);
    EXPECT_FLOAT_EQ(r->SharedMaterial()->GetColor("_EdgeColour2").b, 0.6f);
}

// Half way through a one-second dissolve (level about 0.5), the animation is stopped one way or another:
// the level stays where it was last written and the stopped animation's completion never runs.
TEST_F(Effects, AnAnimationStoppedHalfWayKeepsItsLastValue) {
    struct Case {
        const char* name;
        std::function<void(SpriteRendererDissolveAndLinearDodgeFx&)> stop;
        bool levelStays; // a new animation moves on from the kept value; SetShowed writes its own
    };
    // Each entry interrupts the running animation differently. The new animation starts from
    // fx.Level(), so it takes over at the kept value without a jump.
    const Case cases[] = {
        {"a new animation", [](auto& fx) { fx.ShowAnimDissolve(fx.Level(), 10.0f, nullptr); }, false},
        {"the object disabled", [](auto& fx) { fx.GetGameObject()->SetActive(false); }, true},
        {"SetReversed", [](auto& fx) { fx.SetReversed(true); }, true},
        {"SetShowed", [](auto& fx) { fx.SetShowed(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case gets a fresh sprite, because the stops leave the object inactive, reversed or
        // still animating.
        engine::SpriteRenderer* r = MakeSprite();
        auto* fx = r->GetGameObject()->AddComponent<SpriteRendererDissolveAndLinearDodgeFx>();
        fx->Reinit("DissolveAndLinearDodgeMat", false, engine::Color::White(), 0, 0, 1,
                   engine::Color::White(), 0, 1);
        bool completed = false;
        fx->ShowAnim(1.0f, [&] { completed = true; });
        Step(31); // the first frame shows the start, then 30 frames of 1/60 s
        const float halfWay = fx->Level();
        EXPECT_NEAR(halfWay, 0.5f, 0.02f);
        c.stop(*fx);
        // Holds right after the stop for all cases but SetShowed, which writes its own level. The
        // new animation passes here because no frame has moved it yet.
        if (c.levelStays || std::string(c.name) == "a new animation") {
            EXPECT_NEAR(fx->Level(), halfWay, 1e-3f);
        }
        // Ninety frames are 1.5 s, well past the 0.5 s the stopped animation had left, so a
        // completion that was still pending would have fired by now.
        Step(90);
        EXPECT_FALSE(completed);
        // The new animation is left out this time: it has been running towards its own end during
        // those frames.
        if (c.levelStays) {
            EXPECT_NEAR(fx->Level(), halfWay, 1e-3f);
        }
        // Destroyed at once so that this sprite, possibly still in its ten-second animation, is
        // gone before the next case steps frames.
        engine::Object::DestroyImmediate(r->GetGameObject());
    }
}

TEST_F(Effects, SelfStartingDissolveShowsThenRemovesItself) {
    engine::SpriteRenderer* r = MakeSprite();
    auto* fx = r->GetGameObject()->AddComponent<SpriteRendererDissolveFx>();
    bool done = false;
    fx->ShowFX([&] {
        done = true;
        // The completion runs while the effect is still attached, as with the linear dodge
        // dissolve and unlike the circle reveal.
        EXPECT_FALSE(fx->IsRemoved());
    });
    const int frames = StepUntil([&] { return done; }, 120);
    // Sixty frames of 1/60 s plus the first one, which shows the start, make 61; one frame either
    // way is allowed.
    EXPECT_NEAR(frames, 61, 1) << "one second";
    // Read without another step, so the default material must return in the same frame as the
    // completion.
    EXPECT_TRUE(IsDefault(r));
}

} // namespace
