// Keyframe clips sampled by the Animator each frame with game time, built from templates as the level
// scenes carry them.
#include <gtest/gtest.h>

#include <map>

#include <nlohmann/json.hpp>

#include "ContentFixture.h"
#include "engine/content/AnimationClip.h"
#include "engine/content/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/render/RenderFields.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;
using testsupport::kFrame;

namespace {

// Stands in for the loaded atlases: sprites are looked up by full name, and an unknown name gives
// null. The transparent std::less<> lets find take the string_view without making a std::string.
struct MapResolver final : SpriteResolver {
    std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites;
    std::shared_ptr<Sprite> Resolve(std::string_view name) override {
        auto it = sprites.find(name);
        return it == sprites.end() ? nullptr : it->second;
    }
};

class AnimatorTest : public contenttest::ContentTest {
protected:
    // A root with the animator and a child "Box/Dot" with a sprite renderer.
    GameObject* Build(const std::string& clips, bool playOnEnable, const TemplateContext* context = nullptr) {
        Json doc = Json::parse(R"({"name": "Root", "components": [{"type": "Animator", "playOnEnable": )" +
                               std::string(playOnEnable ? "true" : "false") + R"(, "clips": )" + clips +
                               R"(}], "children": [{"name": "Box", "children": [
                {"name": "Dot", "components": [{"type": "SpriteRenderer"}]}]}]})");
        // Without a context there is no sprite resolver to ask, which is enough for clips that
        // name no sprites.
        InstantiateOptions options;
        options.context = context;
        // The name given here begins every template error, and the test of malformed clips checks
        // for it. The result is null when the template is refused.
        return Templates::InstantiateJson(doc, "test/animated", nullptr, options);
    }

    // One track "Box/Dot" of the property over keys at 0, 1 and 2 s.
    static std::string Clip(const std::string& property, const std::string& keys, bool loop = false,
                            double duration = 2) {
        // The braces and brackets are balanced across the pieces: one clip in an array, holding
        // one track. std::to_string writes 2 as "2.000000", which is still a valid JSON number.
        return R"([{"name": "c", "duration": )" + std::to_string(duration) + R"(, "loop": )" +
               (loop ? "true" : "false") + R"(, "tracks": [{"path": "Box/Dot", "property": ")" + property +
               R"(", "keys": )" + keys + "}]}]";
    }
};

TEST(AnimationTrackTest, ValuesInterpolateOnLinearSegmentsAndHoldOnStepSegmentsAndOutside) {
    AnimationTrack track;
    // A key's interpolation governs the segment that starts at it. The first key therefore runs
    // linearly to the second, and the second holds its value until the third. At t = 1.0 the track
    // is (1.0 - 0.5) / (1.5 - 0.5) = half of the way, which gives 5 and 15.
    track.keys = {{0.5f, KeyInterpolation::Linear, {0, 10, 0, 0}, nullptr},
                  {1.5f, KeyInterpolation::Step, {10, 20, 0, 0}, nullptr},
                  {2.5f, KeyInterpolation::Linear, {30, 0, 0, 0}, nullptr}};
    struct Case {
        float t;
        float x;
        float y;
    };
    const Case cases[] = {
        {0.0f, 0, 10},   // before the first key: the first value
        {0.5f, 0, 10},   // on a key
        {1.0f, 5, 15},   // halfway along a linear segment
        {1.5f, 10, 20},  // the step key
        {2.49f, 10, 20}, // a step segment holds until the next key
        {2.5f, 30, 0},   // the next key
        {9.0f, 30, 0},   // after the last key: the last value
    };
    for (const Case& c : cases) {
        auto v = track.ValueAt(c.t);
        EXPECT_FLOAT_EQ(v[0], c.x) << c.t;
        EXPECT_FLOAT_EQ(v[1], c.y) << c.t;
    }
    // KeyAt gives the last key at or before the time, or the first key when the time is earlier
    // than all of them. The addresses are compared because it returns a reference into keys: 2.0
    // lies between 1.5 and 2.5 and gives the second key.
    EXPECT_EQ(&track.KeyAt(0.0f), &track.keys[0]);
    EXPECT_EQ(&track.KeyAt(2.0f), &track.keys[1]);
    EXPECT_EQ(&track.KeyAt(3.0f), &track.keys[2]);
}

TEST_F(AnimatorTest, PlayingClipMovesTheObjectWithGameTimeAndStopsHoldingTheEnd) {
    GameObject* root =
        Build(Clip("position", R"([{"t": 0, "value": [0, 0, 0]}, {"t": 1, "value": [60, 30, 0]},
                                                 {"t": 2, "value": [60, 90, 5]}])"),
              false);
    ASSERT_NE(root, nullptr) << Templates::LastError();
    auto* animator = root->GetComponent<Animator>();
    Transform& dot = root->Find("Box/Dot")->GetTransform();
    // A value found in no key, so any write by the animator would show.
    dot.SetLocalPosition({7, 7, 7});
    Step(3);
    EXPECT_EQ(dot.LocalPosition(), (Vec3{7, 7, 7})); // nothing plays until asked

    animator->Play("c");
    EXPECT_TRUE(animator->IsPlaying());
    EXPECT_EQ(dot.LocalPosition(), (Vec3{0, 0, 0})); // applied at once
    Step(30);                                        // 0.5 s
    // Halfway from (0, 0, 0) to (60, 30, 0), the first segment of 1 s.
    EXPECT_NEAR(dot.LocalPosition().x, 30, 1e-3);
    EXPECT_NEAR(dot.LocalPosition().y, 15, 1e-3);

    Time::SetTimeScale(0); // game time: a paused game pauses the clip
    Step(30);
    EXPECT_NEAR(dot.LocalPosition().x, 30, 1e-3);
    // Put back before the next steps; with a scale of 0 the clip would never reach its end.
    Time::SetTimeScale(1);

    // 0.5 s already played plus 120 frames, or 2 s, is beyond the duration of 2 s. The paused
    // frames don't count.
    Step(120); // past the end
    EXPECT_FALSE(animator->IsPlaying());
    // Compared exactly: the end is the last key's own value and not one interpolated near it.
    EXPECT_EQ(dot.LocalPosition(), (Vec3{60, 90, 5}));
    dot.SetLocalPosition({1, 1, 1});
    Step(5);
    EXPECT_EQ(dot.LocalPosition(), (Vec3{1, 1, 1})); // a stopped clip leaves the object alone
}

TEST_F(AnimatorTest, LoopingClipWrapsModuloItsDuration) {
    GameObject* root =
        Build(Clip("rotation", R"([{"t": 0, "value": 0}, {"t": 1, "value": 90}])", true, 1), false);
    // The clip is built to start only on request, so the frames below count from this call.
    ASSERT_NE(root, nullptr) << Templates::LastError();
    root->GetComponent<Animator>()->Play("c");
    Step(75); // 1.25 s: a quarter into the second loop
    // 1.25 s modulo 1 s is 0.25 s, and a quarter of 90 degrees is 22.5.
    EXPECT_NEAR(root->Find("Box/Dot")->GetTransform().LocalRotationZ(), 22.5f, 1e-2);
    EXPECT_TRUE(root->GetComponent<Animator>()->IsPlaying());
}

TEST_F(AnimatorTest, PlayOnEnableRestartsTheFirstClipOnEveryEnableAndNothingPlaysWhileDisabled) {
    GameObject* root =
        Build(Clip("scale", R"([{"t": 0, "value": [1, 1, 1]}, {"t": 2, "value": [3, 3, 1]}])"), true);
    ASSERT_NE(root, nullptr) << Templates::LastError();
    auto* animator = root->GetComponent<Animator>();
    Transform& dot = root->Find("Box/Dot")->GetTransform();
    EXPECT_TRUE(animator->IsPlaying()); // enabled as it was made
    Step(60);
    // The scale goes from 1 to 3 in 2 s, so after 1 s it is 2.
    EXPECT_NEAR(dot.LocalScale().x, 2, 1e-3);

    animator->SetEnabled(false);
    Step(30);
    EXPECT_NEAR(dot.LocalScale().x, 2, 1e-3);

    animator->SetEnabled(true); // starts over
    // Checked before any frame is stepped: enabling applies the first key during the call, as Play
    // does.
    EXPECT_NEAR(dot.LocalScale().x, 1, 1e-3);
    Step(30);
    // 0.5 s into the new run is a quarter of the way from 1 to 3. Had the clip resumed from 1 s,
    // this would be 2.5.
    EXPECT_NEAR(dot.LocalScale().x, 1.5f, 1e-3);

    root->SetActive(false); // an inactive object does not play either
    Step(30);
    EXPECT_NEAR(dot.LocalScale().x, 1.5f, 1e-3);
}

TEST_F(AnimatorTest, ColorAlphaActiveAndSpriteTracksDriveTheRendererAndTheObject) {
    auto green = std::make_shared<Sprite>();
    auto red = std::make_shared<Sprite>();
    auto resolver = std::make_shared<MapResolver>();
    resolver->sprites = {{"fx#green", green}, {"fx#red", red}};
    TemplateContext context;
    // Must come before Build, because sprite names are looked up while the template is read.
    SpriteResolver::Install(context, resolver);
    const std::string clips = R"([{"name": "c", "duration": 2, "tracks": [
        {"path": "Box/Dot", "property": "color", "keys": [{"t": 0, "value": [1, 0, 0, 1]}, {"t": 2, "value": [0, 0, 1, 0]}]},
        {"path": "Box/Dot", "property": "sprite", "keys": [{"t": 0, "value": "fx#green"}, {"t": 1, "value": "fx#red"}]},
        {"path": "Box", "property": "active", "keys": [{"t": 0, "value": true}, {"t": 1.5, "value": false}]}]},
      {"name": "fade", "duration": 1, "tracks": [
        {"path": "Box/Dot", "property": "alpha", "keys": [{"t": 0, "value": 1}, {"t": 1, "value": 0}]}]}])";
    GameObject* root = Build(clips, false, &context);
    ASSERT_NE(root, nullptr) << Templates::LastError();
    resolver->sprites.clear(); // resolved when the template was read: the clip keeps its sprites
    auto* animator = root->GetComponent<Animator>();
    auto* dot = root->Find("Box/Dot")->GetComponent<SpriteRenderer>();

    animator->Play("c");
    EXPECT_EQ(dot->GetSprite(), green);
    Step(30); // 0.5 s
    // 0.5 s of 2 s is a quarter of the way: red falls from 1 to 0.75, blue rises from 0 to 0.25
    // and alpha falls to 0.75.
    EXPECT_NEAR(dot->GetColor().r, 0.75f, 1e-3);
    EXPECT_NEAR(dot->GetColor().b, 0.25f, 1e-3);
    EXPECT_NEAR(dot->GetColor().a, 0.75f, 1e-3);
    // 66 frames in all, 0.1 s beyond the sprite key at 1 s, so rounding in the summed frame times
    // can't decide which sprite is shown.
    Step(36); // 1.1 s: the sprite has switched (step)
    EXPECT_EQ(dot->GetSprite(), red);
    EXPECT_TRUE(root->Find("Box")->ActiveSelf());
    Step(30); // 1.6 s
    // The animator sits on the root, which stays active, so switching Box off does not stop the
    // clip itself.
    EXPECT_FALSE(root->Find("Box")->ActiveSelf());

    dot->SetColor({0.2f, 0.4f, 0.6f, 1});
    // Replaces the first clip, which still had 0.4 s to run. Its color track would write a green
    // of 0, so the green of 0.4 checked below also shows that it no longer plays.
    animator->Play("fade");
    Step(15); // a quarter: only the alpha moves
    // Alpha goes from 1 to 0 in 1 s, and 15 frames are 0.25 s. The renderer is written although
    // its parent Box is inactive.
    EXPECT_NEAR(dot->GetColor().a, 0.75f, 1e-3);
    EXPECT_FLOAT_EQ(dot->GetColor().g, 0.4f);
}

TEST_F(AnimatorTest, TrackWithoutItsObjectOrRendererIsSkippedWithAWarning) {
    testsupport::LogCapture log;
    // The first track names an object that doesn't exist and the second needs a renderer that Box
    // lacks. The third is valid and comes last, so it is applied only if the bad ones are passed
    // over and don't end the clip.
    GameObject* root = Build(R"([{"name": "c", "duration": 1, "tracks": [
        {"path": "Nowhere", "property": "position", "keys": [{"t": 0, "value": [1, 2, 3]}]},
        {"path": "Box", "property": "alpha", "keys": [{"t": 0, "value": 0.5}]},
        {"path": "Box/Dot", "property": "position", "keys": [{"t": 0, "value": [4, 5, 6]}]}]}])",
                             false);
    ASSERT_NE(root, nullptr) << Templates::LastError();
    root->GetComponent<Animator>()->Play("c");
    // The template itself is accepted; the missing targets are looked up against the built objects
    // and reported by the time Play returns.
    EXPECT_TRUE(log.Contains("clip 'c': no object 'Nowhere' for its position track"));
    EXPECT_TRUE(log.Contains("clip 'c': 'Box' has no SpriteRenderer for its alpha track"));
    EXPECT_EQ(root->Find("Box/Dot")->GetTransform().LocalPosition(), (Vec3{4, 5, 6}));
    // An unknown clip name is a warning too, not an exception.
    root->GetComponent<Animator>()->Play("missing");
    EXPECT_TRUE(log.Contains("no clip named 'missing'"));
}

TEST_F(AnimatorTest, MalformedClipsAreTemplateErrorsNamingTheField) {
    struct Case {
        const char* clips;
        const char* error;
    };
    // Each row has one mistake, and the wanted text gives the place by index. In the row with the
    // times 1 and 0.5, the second key is blamed because it is the one that breaks the order. The
    // last row fails because Build passes no context with sprites.
    const Case cases[] = {
        {R"({"name": "c"})", "Animator.clips: expected an array of clips"},
        {R"([{"name": "c"}])", "Animator.clips[0]: duration must be a number of seconds from 0"},
        {R"([{"name": "c", "duration": 1, "tracks": [{"path": "Box", "property": "size", "keys": []}]}])",
         "Animator.clips[0]: tracks[0]: property must be position, scale"},
        {R"([{"name": "c", "duration": 1, "tracks": [{"path": "Box", "property": "position",
             "keys": [{"t": 1, "value": [0, 0, 0]}, {"t": 0.5, "value": [0, 0, 0]}]}]}])",
         "Animator.clips[0]: tracks[0]: keys[1]: keys must be in ascending t"},
        {R"([{"name": "c", "duration": 1, "tracks": [{"path": "Box", "property": "position",
             "keys": [{"t": 0, "value": 3}]}]}])",
         "tracks[0]: keys[0]: value must be [x, y, z]"},
        {R"([{"name": "c", "duration": 1, "tracks": [{"path": "Box", "property": "alpha",
             "keys": [{"t": 0, "value": 1, "interp": "cubic"}]}]}])",
         "keys[0]: interp must be \"linear\" or \"step\""},
        {R"([{"name": "c", "duration": 1, "tracks": [{"path": "Box/Dot", "property": "sprite",
             "keys": [{"t": 0, "value": "nowhere#nothing"}]}]}])",
         "tracks[0]: keys[0]: sprite 'nowhere#nothing' not found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clips);
        // One bad key refuses the whole template; no object without its animation is returned.
        EXPECT_EQ(Build(c.clips, false), nullptr);
        EXPECT_NE(Templates::LastError().find(c.error), std::string::npos) << Templates::LastError();
        // rfind from position 0 can match only at the start, so this checks that the error begins
        // with the source name, the object and the field.
        EXPECT_EQ(Templates::LastError().rfind("test/animated: Root: Animator.clips", 0), 0u)
            << Templates::LastError();
    }
}

} // namespace
