// Resource pictures and atlases loaded by Graphics, and render components built from templates: sprite
// and material fields through resources and a bundle's sprite resolver, and the errors that name the field.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>

#include "RenderSceneFixture.h"
#include "engine/core/Template.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/RenderFields.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {

// Gives each test a 4 x 2 picture and a 16 x 8 atlas with three regions. The base constructor has
// already installed Graphics, so the files only need to exist before a test first loads them. The
// region named outside is wrong on purpose: x 12 plus width 8 is 20, past the picture's 16
// columns.
class RenderTemplate : public rendertest::RenderSceneTest {
protected:
    RenderTemplate() {
        WritePicture("sprites/dot.png", 4, 2, Color::White());
        WritePicture("atlases/items.png", 16, 8, Color{0, 1, 0, 1});
        WriteResource("atlases/items.atlas.json", R"({
            "pixelsPerUnit": 4,
            "regions": {
                "leaf": { "x": 2, "y": 1, "w": 6, "h": 3, "pivot": [0.5, 0] },
                "stone": { "x": 8, "y": 0, "w": 8, "h": 8, "pixelsPerUnit": 8, "border": [1, 2, 3, 4] },
                "outside": { "x": 12, "y": 0, "w": 8, "h": 8 }
            } })");
    }

    // Wraps the component JSON in a child named Item below Root, so that errors carry the path
    // Root/Item and tests find the component through Find. Returns the root, or null when the load
    // fails, with the reason left in Templates::LastError.
    GameObject* Build(const std::string& components, const TemplateContext* context = nullptr) {
        Json doc = Json::parse(R"({ "name": "Root", "children": [ { "name": "Item", "components": [)" +
                               components + "] } ] }");
        InstantiateOptions options;
        options.context = context;
        return Templates::InstantiateJson(doc, "prefabs/Test", nullptr, options);
    }
};

// Stands in for a bundle's sprites and records each name it is asked for, found or not. A null
// answer means the name is unknown here, and the loader then turns to the resources.
struct MapResolver final : SpriteResolver {
    // The transparent comparison lets find take the string_view directly, without building a
    // string for each lookup.
    std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites;
    std::vector<std::string> asked;
    std::shared_ptr<Sprite> Resolve(std::string_view name) override {
        asked.emplace_back(name);
        auto it = sprites.find(name);
        return it == sprites.end() ? nullptr : it->second;
    }
};

} // namespace

TEST_F(RenderTemplate, ResourcePicturesAreSpritesWithTheirDescriptionAndAreCached) {
    WriteResource("sprites/dot.sprite.json",
                  R"({"pivot": [0, 1], "pixelsPerUnit": 2, "border": [1, 0, 1, 0]})");
    // Counted beforehand because Graphics may already hold textures of its own; only the
    // difference matters.
    const size_t texturesBefore = m_backend.LiveTextures();
    std::shared_ptr<Sprite> dot = Gfx().LoadSprite("sprites/dot");
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(dot->PixelRect(), (Rect{0, 0, 4, 2}));
    EXPECT_EQ(dot->Pivot(), (Vec2{0, 1}));
    // The description sets 2 pixels per unit, so 4 x 2 pixels measure 2 x 1 in the world.
    EXPECT_EQ(dot->WorldSize(), (Vec2{2, 1}));
    EXPECT_EQ(dot->Border(), (Vec4{1, 0, 1, 0}));
    EXPECT_EQ(Gfx().LoadSprite("sprites/dot"), dot);
    // The sprite and a direct texture load of the same path share one texture, which is why the
    // count below rises by just one after three loads.
    EXPECT_EQ(Gfx().LoadTexture("sprites/dot"), dot->GetTexture());
    EXPECT_EQ(m_backend.LiveTextures(), texturesBefore + 1);
}

TEST_F(RenderTemplate, AtlasRegionsShareOneTextureWithRectsInTextureSpace) {
    std::shared_ptr<Sprite> leaf = Gfx().LoadSprite("atlases/items#leaf");
    std::shared_ptr<Sprite> stone = Gfx().LoadSprite("atlases/items#stone");
    ASSERT_NE(leaf, nullptr);
    ASSERT_NE(stone, nullptr);
    EXPECT_EQ(leaf->GetTexture(), stone->GetTexture());
    // Written from the top row (y 1, 3 rows high) in a picture 8 rows high: rows 4..6 counted from the
    // bottom.
    EXPECT_EQ(leaf->PixelRect(), (Rect{2, 4, 6, 3}));
    // Only the rectangle is converted to texture space; the pivot and the border come out as
    // written.
    EXPECT_EQ(leaf->Pivot(), (Vec2{0.5f, 0}));
    EXPECT_EQ(leaf->PixelsPerUnit(), 4);  // the atlas's
    EXPECT_EQ(stone->PixelsPerUnit(), 8); // the region's own
    EXPECT_EQ(stone->Border(), (Vec4{1, 2, 3, 4}));
}

TEST_F(RenderTemplate, MissingPicturesAndBadDescriptionsYieldNullAndSayWhy) {
    WriteResource("sprites/badpivot.sprite.json", R"({"pivot": "middle"})");
    // The picture itself is valid, so the null sprite can only come from the bad pivot in its
    // description.
    WritePicture("sprites/badpivot.png", 2, 2, Color::White());
    struct Case {
        const char* path;
        const char* reason;
    };
    const Case cases[] = {
        {"sprites/none", "no picture sprites/none.png"},
        {"sprites/badpivot", "pivot must be [x, y]"},
        {"atlases/items#none", "has no region 'none'"},
        {"atlases/items#outside", "inside the 16x8 picture"},
        {"atlases/missing#leaf", "no atlas description atlases/missing.atlas.json"},
        {"../escape", "no picture"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so a reason logged by an earlier one cannot pass for this
        // one's.
        testsupport::LogCapture log;
        EXPECT_EQ(Gfx().LoadSprite(c.path), nullptr) << c.path;
        EXPECT_TRUE(log.Contains(c.reason)) << c.path;
    }
}

TEST_F(RenderTemplate, SpriteRendererFieldsLoadFromResources) {
    GameObject* root = Build(R"({ "type": "SpriteRenderer", "sprite": "sprites/dot", "color": [1, 0, 0, 0.5],
        "sortingLayer": 2, "sortingOrder": -7, "flipY": true, "material": "Materials/DissolveAndLinearDodgeMat" })");
    ASSERT_NE(root, nullptr) << Templates::LastError();
    auto* r = root->Find("Item")->GetComponent<SpriteRenderer>();
    ASSERT_NE(r, nullptr);
    // Loading the path again returns the cached sprite, so comparing pointers shows that the field
    // went through the same loader.
    EXPECT_EQ(r->GetSprite(), Gfx().LoadSprite("sprites/dot"));
    EXPECT_EQ(r->GetColor(), (Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(r->SortingLayer(), 2);
    EXPECT_EQ(r->SortingOrder(), -7);
    EXPECT_TRUE(r->FlipY());
    EXPECT_FALSE(r->FlipX());
    EXPECT_EQ(r->SharedMaterial(), Gfx().Materials().Get(MaterialLibrary::kDissolveAndLinearDodge));
    // Assigning a material from a template must keep the shared one; a private copy here would
    // split the renderer from others using it.
    EXPECT_FALSE(r->HasInstanceMaterial());
    EXPECT_EQ(Gfx().RendererCount(), 1u);
}

TEST_F(RenderTemplate, AtlasReferencesAskTheBundleResolverFirst) {
    auto resolver = std::make_shared<MapResolver>();
    // An empty sprite is enough, as it is only recognised by its address.
    auto bundleLeaf = std::make_shared<Sprite>();
    resolver->sprites["items#leaf"] = bundleLeaf;
    // This sprite differs from the resource's, so wrongly asking the resolver would show in the
    // result as well as in the list of names.
    resolver->sprites["sprites/dot"] = std::make_shared<Sprite>(); // never asked: not an atlas reference
    TemplateContext context;
    SpriteResolver::Install(context, resolver);

    struct Case {
        const char* reference;
        std::shared_ptr<Sprite> expected;
    };
    const Case cases[] = {
        {"items#leaf", bundleLeaf},                                       // the bundle's own atlas
        {"atlases/items#stone", Gfx().LoadSprite("atlases/items#stone")}, // unknown there: resources
        {"sprites/dot", Gfx().LoadSprite("sprites/dot")},                 // plain resource path
    };
    for (const Case& c : cases) {
        GameObject* root =
            Build(std::string(R"({ "type": "SpriteRenderer", "sprite": ")") + c.reference + "\" }", &context);
        ASSERT_NE(root, nullptr) << c.reference << ": " << Templates::LastError();
        EXPECT_EQ(root->Find("Item")->GetComponent<SpriteRenderer>()->GetSprite(), c.expected) << c.reference;
    }
    // Checks the exact names and their order. The stone reference was asked for and missed before
    // the resources supplied it, and the path without a # does not appear.
    EXPECT_EQ(resolver->asked, (std::vector<std::string>{"items#leaf", "atlases/items#stone"}));
}

TEST_F(RenderTemplate, BadSpriteAndMaterialFieldsFailTheLoadNamingTheField) {
    struct Case {
        const char* component;
        const char* message;
    };
    // The first case spells out the whole prefix of template, object path, component and field;
    // the others match only the part from the component on. The items#leaf case has no resolver,
    // so the reference that worked with a bundle now fails.
    const Case cases[] = {
        {R"({ "type": "SpriteRenderer", "sprite": "sprites/nope" })",
         "prefabs/Test: Root/Item: SpriteRenderer.sprite: sprite 'sprites/nope' not found"},
        {R"({ "type": "SpriteRenderer", "sprite": "items#leaf" })",
         "SpriteRenderer.sprite: sprite 'items#leaf'"},
        {R"({ "type": "SpriteRenderer", "sprite": 3 })", "SpriteRenderer.sprite: expected a string"},
        {R"({ "type": "SpriteRenderer", "material": "Materials/Nope" })",
         "SpriteRenderer.material: unknown material 'Materials/Nope'"},
        {R"({ "type": "Camera", "cullingMask": "all" })", "Camera.cullingMask: expected an integer bit mask"},
        {R"({ "type": "Camera", "orthographicSize": 0 })", "Camera.orthographicSize: must be positive"},
        {R"({ "type": "Camera", "targetSize": [0, 10] })", "Camera.targetSize: a render texture needs"},
        {R"({ "type": "Camera", "clearFlags": "Skybox" })", "Camera.clearFlags: unknown value 'Skybox'"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Build(c.component), nullptr) << c.component;
        EXPECT_NE(Templates::LastError().find(c.message), std::string::npos) << c.component << "\n"
                                                                             << Templates::LastError();
    }
    // None of the eight failed loads may leave a renderer or camera registered, even though the
    // objects were being built when the field was rejected.
    EXPECT_EQ(Gfx().RendererCount(), 0u);
    EXPECT_EQ(Gfx().Cameras().size(), 0u);
}

TEST_F(RenderTemplate, CameraFieldsLoadAndATargetSizeMakesARenderTexture) {
    GameObject* root = Build(R"({ "type": "Camera", "orthographicSize": 3, "backgroundColor": "#ff8000",
        "viewportRect": [0.5, 0, 0.5, 1], "depth": 2, "cullingMask": 5, "clearFlags": "Nothing", "main": true,
        "targetSize": [64, 32] })");
    ASSERT_NE(root, nullptr) << Templates::LastError();
    auto* camera = root->Find("Item")->GetComponent<Camera>();
    EXPECT_EQ(camera->OrthographicSize(), 3);
    // The hex pairs ff, 80 and 00 are 255, 128 and 0, each divided by 255. No alpha is given, so
    // it becomes 1.
    EXPECT_EQ(camera->BackgroundColor(), (Color{1, 128 / 255.0f, 0, 1}));
    EXPECT_EQ(camera->ViewportRect(), (Rect{0.5f, 0, 0.5f, 1}));
    EXPECT_EQ(camera->Depth(), 2);
    // The mask 5 is binary 101, so bits 0 and 2 are set: layer 2 is seen and layer 1 is not.
    EXPECT_EQ(camera->CullingMask(), 5u);
    EXPECT_TRUE(camera->SeesLayer(2));
    EXPECT_FALSE(camera->SeesLayer(1));
    EXPECT_EQ(camera->ClearFlags(), CameraClear::Nothing);
    EXPECT_TRUE(camera->IsMain());
    ASSERT_NE(camera->TargetTexture(), nullptr);
    EXPECT_EQ(camera->TargetSize(), (IntSize{64, 32}));
    EXPECT_EQ(Camera::Main(), camera);

    // As a signed number -1 has every bit set, which lets a template ask for all layers without
    // writing out the large unsigned value.
    GameObject* all = Build(R"({ "type": "Camera", "cullingMask": -1 })");
    ASSERT_NE(all, nullptr) << Templates::LastError();
    EXPECT_EQ(all->Find("Item")->GetComponent<Camera>()->CullingMask(), Camera::kAllLayers);
}
