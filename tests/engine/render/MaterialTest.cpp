/*
 * Loads shaders and materials through MaterialLibrary on a NullBackend, which compiles nothing
 * real but records shaders, textures and uploads for the tests to inspect. One group of tests
 * reads the shipped resources, another writes small broken or nested ones into a scratch folder
 * and checks the reported errors. The rest cover material copies, typed properties, batch
 * identity, the row order of texture uploads and the generated noise. Each test builds its own
 * backend and library, with the backend declared first so that it outlives what refers to it.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "TestFiles.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/NoiseTexture.h"
#include "engine/render/NullBackend.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A resource folder of its own, for broken shaders and materials.
class ScratchResources {
public:
    // Starts with a valid shader named Plain, so that a case's own file is the one thing that can
    // make loading fail. The Materials folder is created here because some cases write only a
    // shader.
    ScratchResources() {
        fs::create_directories(fs::path(m_dir.Path()) / "Materials");
        Write("shaders/Plain.vert", "#version 300 es\nvoid main() {}\n");
        Write("shaders/Plain.frag", "#version 300 es\nvoid main() {}\n");
        Write("shaders/Plain.json", R"({ "vertex": "Plain.vert", "fragment": "Plain.frag" })");
    }
    void Write(const std::string& path, const std::string& text) { m_dir.Write(path, text); }
    std::string Root() const { return m_dir.Path(); }

private:
    testsupport::TempDir m_dir;
};

// Both parts must occur in the same message; finding them in two separate errors does not count.
bool AnyErrorContains(const MaterialLibrary& library, const std::string& a, const std::string& b) {
    for (const std::string& e : library.Errors()) {
        if (e.find(a) != std::string::npos && e.find(b) != std::string::npos) {
            return true;
        }
    }
    return false;
}

} // namespace

TEST(MaterialLibrary, ShippedMaterialsAllLoadWithTheirShaders) {
    NullBackend backend;
    MaterialLibrary library(backend, QM_TEST_RESOURCE_DIR);
    // The check for an empty list keeps the failure message from indexing it when loading fails
    // without an error.
    ASSERT_TRUE(library.LoadAll()) << (library.Errors().empty() ? "" : library.Errors()[0]);
    for (std::string_view path :
         {MaterialLibrary::kDefaultSprite, MaterialLibrary::kUIDefault, MaterialLibrary::kTextDefault,
          MaterialLibrary::kCircleMask, MaterialLibrary::kDissolveAndLinearDodge,
          MaterialLibrary::kDissolveAtlasSupport, MaterialLibrary::kDissolveScreenFade}) {
        SCOPED_TRACE(std::string(path));
        auto material = library.Get(path);
        ASSERT_NE(material, nullptr);
        EXPECT_EQ(material->Name(), path);
        ASSERT_NE(material->GetShader(), nullptr);
    }
    auto circle = library.Get(MaterialLibrary::kCircleMask);
    EXPECT_FLOAT_EQ(circle->GetFloat("_RadiusX"), 1.4f);
    EXPECT_EQ(circle->GetColor("_Color"), Color::White());
    auto dissolve = library.Get(MaterialLibrary::kDissolveAndLinearDodge);
    for (const char* property : {"_Level", "_ReverseDissolve", "_Edges", "_MainColor", "_LinearDodgeColor",
                                 "_LinearDodge", "_AlphaValue", "_NoiseTex"}) {
        EXPECT_TRUE(dissolve->HasProperty(property)) << property;
    }
    // Compares pointers, so the material must hold the library's own noise texture and not a
    // second one with equal texels.
    EXPECT_EQ(dissolve->GetTexture("_NoiseTex"), library.FindTexture(MaterialLibrary::kNoiseTexture));
    auto fade = library.Get(MaterialLibrary::kDissolveScreenFade);
    EXPECT_TRUE(fade->HasProperty("_EdgeColour1"));
    EXPECT_TRUE(fade->HasProperty("_EdgeColour2"));
    EXPECT_EQ(library.Get("Materials/NoSuchMaterial"), nullptr);
}

TEST(MaterialLibrary, EveryShaderIsCompiledAtStartUp) {
    NullBackend backend;
    MaterialLibrary library(backend, QM_TEST_RESOURCE_DIR);
    ASSERT_TRUE(library.LoadAll());
    // Compiled before anything is drawn: one program per descriptor, even for unused ones.
    EXPECT_EQ(backend.LiveShaders(), 4u);
    for (const char* name : {"Sprite", "Text", "CircleMask", "Dissolve"}) {
        EXPECT_NE(library.FindShader(name), nullptr) << name;
    }
}

TEST(MaterialLibrary, CompileErrorNamesTheShaderItsFilesAndTheLog) {
    NullBackend backend;
    // Has to come before LoadAll, since that call compiles the shaders and collects their errors.
    backend.FailShader("CircleMask", "0:12(3): error: `radius' undeclared");
    MaterialLibrary library(backend, QM_TEST_RESOURCE_DIR);
    EXPECT_FALSE(library.LoadAll());
    EXPECT_TRUE(AnyErrorContains(library, "CircleMask.frag", "`radius' undeclared"));
    // The material on the broken shader is reported too; everything else still loads.
    EXPECT_TRUE(AnyErrorContains(library, "Materials/UICircleMask", "CircleMask"));
    // A material whose shader failed is looked up as null, just like an unknown path, while
    // materials on other shaders stay available.
    EXPECT_EQ(library.Get(MaterialLibrary::kCircleMask), nullptr);
    EXPECT_NE(library.Get(MaterialLibrary::kDefaultSprite), nullptr);
}

TEST(MaterialLibrary, MalformedFilesAreReportedWithTheirPaths) {
    struct Case {
        const char* name;
        const char* file;
        const char* text;
        const char* expected;
    };
    // The last member of each case is a fragment the error must contain: the file's path, the
    // field, the shader or the reason. Apart from the two shader descriptors, the cases are
    // materials, and those past the parsing and shader checks name Plain so that just one field is
    // wrong.
    const Case cases[] = {
        {"NotJson", "Materials/Broken.json", "{ nope", "Materials/Broken"},
        {"UnknownShader", "Materials/Orphan.json", R"({ "shader": "Nope" })", "shader Nope"},
        {"UnknownBlend", "Materials/Blend.json", R"({ "shader": "Plain", "blend": "Screen" })", "blend"},
        {"WrongType", "Materials/Typed.json", R"({ "shader": "Plain", "floats": { "_X": "one" } })",
         "floats._X"},
        {"BadColour", "Materials/Colour.json", R"({ "shader": "Plain", "colors": { "_C": "#12" } })",
         "colors._C"},
        {"TextureEscapesRoot", "Materials/Escape.json",
         R"({ "shader": "Plain", "textures": { "_T": "../../etc/passwd" } })", "leaves the resource folder"},
        {"MissingTexture", "Materials/NoTex.json",
         R"({ "shader": "Plain", "textures": { "_T": "Textures/None" } })", "_T"},
        {"StageEscapesRoot", "shaders/Sneaky.json", R"({ "vertex": "../x.vert", "fragment": "Plain.frag" })",
         "shader Sneaky"},
        {"TooManyVertexProperties", "shaders/Wide.json",
         R"({ "vertex": "Plain.vert", "fragment": "Plain.frag", "vertexProperties": ["a","b","c","d","e"] })",
         "vertex properties"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder and library for each case keep one case's errors from satisfying the next.
        ScratchResources scratch;
        scratch.Write(c.file, c.text);
        NullBackend backend;
        MaterialLibrary library(backend, scratch.Root());
        EXPECT_FALSE(library.LoadAll());
        // Stops here on an empty list, because the next line's failure message reads its first
        // entry.
        ASSERT_FALSE(library.Errors().empty());
        EXPECT_TRUE(AnyErrorContains(library, c.expected, "")) << library.Errors()[0];
    }
}

TEST(MaterialLibrary, MaterialsInSubfoldersKeepTheirPath) {
    ScratchResources scratch;
    scratch.Write("Materials/Effects/Glow.json", R"({ "shader": "Plain", "blend": "Additive" })");
    NullBackend backend;
    MaterialLibrary library(backend, scratch.Root());
    ASSERT_TRUE(library.LoadAll());
    auto glow = library.Get("Materials/Effects/Glow");
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->Blend(), BlendMode::Additive);
}

TEST(Material, CloneIsIndependentOfTheSharedMaterial) {
    NullBackend backend;
    MaterialLibrary library(backend, QM_TEST_RESOURCE_DIR);
    ASSERT_TRUE(library.LoadAll());
    auto shared = library.Get(MaterialLibrary::kDissolveAndLinearDodge);
    // Get hands out the one shared material, while Instantiate gives a separate copy whose values
    // can change without touching the others.
    auto mine = library.Instantiate(MaterialLibrary::kDissolveAndLinearDodge);
    mine->SetFloat("_Level", 0.75f);
    mine->SetColor("_MainColor", {1, 0, 0, 1});
    // Passing null for the pixels creates a texture without picture data, which is enough here as
    // only its identity is compared.
    auto texture = Texture::FromPixels(backend, 2, 2, PixelFormat::R8, nullptr);
    mine->SetTexture("_NoiseTex", texture);
    EXPECT_FLOAT_EQ(shared->GetFloat("_Level"), 0);
    EXPECT_EQ(shared->GetColor("_MainColor"), Color::White());
    EXPECT_NE(shared->GetTexture("_NoiseTex"), texture);
    EXPECT_FLOAT_EQ(mine->GetFloat("_Level"), 0.75f);
    EXPECT_EQ(mine->GetTexture("_NoiseTex"), texture);
    // The library must still return the same shared object, so instantiating does not replace its
    // entry.
    EXPECT_EQ(library.Get(MaterialLibrary::kDissolveAndLinearDodge), shared);
}

TEST(Material, NumbersKeepTheTypeTheirPropertyWasDeclaredWith) {
    NullBackend backend;
    MaterialLibrary library(backend, QM_TEST_RESOURCE_DIR);
    ASSERT_TRUE(library.LoadAll());
    auto m = library.Instantiate(MaterialLibrary::kDissolveAndLinearDodge);
    // The declared type wins over the setter's: 1.0 is stored as the int 1, and further down the
    // int 1 given to _Level becomes 1.0.
    m->SetFloat("_ReverseDissolve", 1.0f); // declared int
    EXPECT_EQ(m->PropertyType("_ReverseDissolve"), MaterialPropertyType::Int);
    EXPECT_EQ(m->GetInt("_ReverseDissolve"), 1);
    m->SetInt("_Level", 1); // declared float
    EXPECT_EQ(m->PropertyType("_Level"), MaterialPropertyType::Float);
    EXPECT_FLOAT_EQ(m->GetFloat("_Level"), 1.0f);
    m->SetVector("_Custom", {1, 2, 3, 4});
    EXPECT_EQ(m->GetVector("_Custom"), (Vec4{1, 2, 3, 4}));
    // For a name the material lacks, the getter returns the fallback passed in, here -1 and then
    // black.
    EXPECT_FLOAT_EQ(m->GetFloat("_Missing", -1), -1);
    EXPECT_EQ(m->GetColor("_Missing", Color::Black()), Color::Black());
}

TEST(Material, OnlyUniformPropertiesChangeTheBatchIdentity) {
    NullBackend backend;
    MaterialLibrary library(backend, QM_TEST_RESOURCE_DIR);
    ASSERT_TRUE(library.LoadAll());
    auto a = library.Instantiate(MaterialLibrary::kDissolveScreenFade);
    auto b = library.Instantiate(MaterialLibrary::kDissolveScreenFade);
    // Values that travel with the vertices or the tint may differ between two materials in one
    // batch, so these three changes must leave both the comparison and the hash alone.
    b->SetFloat("_Level", 0.4f);                      // vertex property
    b->SetColor("_MainColor", {0.2f, 0.3f, 0.4f, 1}); // tint property
    b->SetVector("_UsedSpriteRect", {0.5f, 0, 0.5f, 1});
    EXPECT_TRUE(a->SameUniforms(*b));
    EXPECT_EQ(a->UniformHash(), b->UniformHash());
    b->SetColor("_EdgeColour1", {1, 0, 0, 1}); // uniform
    EXPECT_FALSE(a->SameUniforms(*b));
    // Four floats match the limit on vertex properties, as a descriptor listing five is rejected.
    // Slot 0 holds the _Level set above, and slot 3 still has the material's own value of 1.
    float params[4];
    b->VertexParams(params);
    EXPECT_FLOAT_EQ(params[0], 0.4f);
    EXPECT_FLOAT_EQ(params[3], 1.0f); // _AlphaValue
    EXPECT_EQ(b->Tint(), (Color{0.2f, 0.3f, 0.4f, 1}));
}

TEST(Texture, UploadsAreFlippedIntoTextureSpaceAndUpdatesLandInTheirRegion) {
    NullBackend backend;
    // Top row red, bottom row blue (top-down as files store them).
    const uint8_t pixels[2 * 2 * 4] = {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255};
    auto texture = Texture::FromPixels(backend, 2, 2, PixelFormat::RGBA8, pixels);
    const auto* record = backend.FindTexture(texture->Handle());
    ASSERT_NE(record, nullptr);
    // Four bytes make a texel, so byte 2 is the blue channel of the first texel in row 0. Byte 8
    // is the red channel of the first texel in row 1, as a row takes 2 * 4 = 8 bytes.
    EXPECT_EQ(record->pixels[2], 255) << "texture row 0 is the picture's bottom row";
    EXPECT_EQ(record->pixels[8], 255) << "texture row 1 is the picture's top row";

    auto atlas = Texture::FromPixels(backend, 8, 8, PixelFormat::R8, nullptr);
    const uint8_t glyph[2 * 3] = {1, 2, 3, 4, 5, 6}; // 2 wide, 3 tall, top-down
    // The rectangle is x 4, y 1, 2 wide and 3 high in texture space, so it covers rows 1 to 3. The
    // value 1 lands at index 3 * 8 + 4 = 28 and the value 6 at 1 * 8 + 5 = 13.
    EXPECT_TRUE(atlas->Update({4, 1, 2, 3}, glyph));
    const auto* atlasRecord = backend.FindTexture(atlas->Handle());
    EXPECT_EQ(atlasRecord->pixels[3 * 8 + 4], 1); // glyph's top row at texture row y = 1 + 3 - 1
    EXPECT_EQ(atlasRecord->pixels[1 * 8 + 5], 6); // its bottom row at y = 1
    // Starting at x 7 with width 2 reaches 9 in a texture 8 wide. The call returns false and the
    // update count stays at 1, so nothing was written.
    EXPECT_FALSE(atlas->Update({7, 0, 2, 1}, glyph)) << "outside the texture";
    EXPECT_EQ(atlasRecord->updates, 1);
    // Dropping the last reference must free the backend texture. The record pointers above are not
    // used after this.
    texture.reset();
    atlas.reset();
    EXPECT_EQ(backend.LiveTextures(), 0u);
}

TEST(NoiseTexture, ValuesSpreadEvenlyAndRepeatForASeed) {
    Bitmap a = NoiseTexture::Generate(64, 7);
    Bitmap b = NoiseTexture::Generate(64, 7);
    Bitmap c = NoiseTexture::Generate(64, 8);
    EXPECT_EQ(a.Pixels(), b.Pixels());
    EXPECT_NE(a.Pixels(), c.Pixels());
    int histogram[4] = {0, 0, 0, 0};
    for (uint8_t v : a.Pixels()) {
        // Dividing by 64 maps 0..255 to the four slots 0..3, for example 200 to slot 3. An even
        // spread of 4096 texels puts 1024 in each, and the check allows 64 either way.
        ++histogram[v / 64];
    }
    for (int quarter : histogram) {
        EXPECT_NEAR(quarter, 64 * 64 / 4, 64) << "each quarter of the range holds a quarter of the texels";
    }
    // Tileable: opposite edges differ no more than neighbouring columns do.
    int seam = 0;
    int inside = 0;
    for (int y = 0; y < 64; ++y) {
        // Columns 63 and 0 touch when the texture repeats, so they are measured like the inner
        // pair 31 and 32. The bytes are promoted to int before subtracting, so a negative
        // difference is valid input for abs.
        seam += std::abs(a.PixelAt(63, y)[0] - a.PixelAt(0, y)[0]);
        inside += std::abs(a.PixelAt(31, y)[0] - a.PixelAt(32, y)[0]);
    }
    // Summing over 64 rows evens out single texels, and the factor leaves room for chance: an
    // inner sum of 500 allows a seam of up to 1499.
    EXPECT_LT(seam, inside * 3);
}
