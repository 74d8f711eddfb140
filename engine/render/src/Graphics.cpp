/*
 * Draws the game's picture each frame and keeps what that needs: the active backend, caches of
 * textures, sprites and atlases, text resources, and the registered cameras, renderers and
 * overlays. Install drops what was made on the previous backend, switches to the new one and hooks
 * RenderFrame into the runtime once. RenderFrame clears the screen, draws the cameras in sorted
 * order through DrawCamera, then runs the overlays. Drawing goes through one lazily made
 * SpriteBatcher, so DrawCamera needs Batcher() to have run first. The public loaders log or hand
 * back the errors that the Impl loaders write.
 */
#include "engine/render/Graphics.h"

// Index: [Device] [Resource pictures] [Text] [Registration] [Frame]

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/io/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/GlyphAtlasTextures.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/NullBackend.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteBatcher.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"
#include "engine/text/Font.h"
#include "engine/text/GlyphAtlas.h"

namespace engine {

namespace {

constexpr std::string_view kFontFolder = "fonts";
// Splits a sprite path at its first occurrence: "ui/icons#ok" means region "ok" of the atlas
// "ui/icons". A path without it names a whole picture.
constexpr char kAtlasSeparator = '#';
constexpr Color kScreenClear{0, 0, 0, 1};

// Binary mode keeps the bytes as they are on disk. An empty optional means the file could not be
// opened, which callers turn into a null JSON document and so into their "expected an object"
// error.
std::optional<std::string> ReadWholeFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Writes into out as it goes, so a bad element leaves the earlier ones already stored: [1, "a"]
// sets out[0] to 1 and then returns false. The array must hold exactly count numbers; a longer one
// is refused too.
bool ReadFloats(const nlohmann::json& value, float* out, size_t count) {
    if (!value.is_array() || value.size() != count) {
        return false;
    }
    for (size_t i = 0; i < count; ++i) {
        if (!value[i].is_number()) {
            return false;
        }
        out[i] = value[i].get<float>();
    }
    return true;
}

// Pivot, borders and pixels per unit of a sprite description (a .sprite.json, or an atlas region with the
// atlas's pixels per unit as the default).
bool ReadSpriteShape(const nlohmann::json& doc, Vec2& pivot, Vec4& border, float& pixelsPerUnit,
                     std::string& error) {
    // A file that could not be read or parsed also ends here, because neither a null nor a
    // discarded JSON value is an object.
    if (!doc.is_object()) {
        error = "expected an object";
        return false;
    }
    // A missing key leaves the caller's value alone, which is how defaults work here. contains
    // must come first, since operator[] on a const JSON object requires the key to exist.
    if (doc.contains("pivot") && !ReadFloats(doc["pivot"], &pivot.x, 2)) {
        error = "pivot must be [x, y]";
        return false;
    }
    if (doc.contains("border") && !ReadFloats(doc["border"], &border.x, 4)) {
        error = "border must be [left, bottom, right, top]";
        return false;
    }
    if (doc.contains("pixelsPerUnit")) {
        if (!doc["pixelsPerUnit"].is_number() || doc["pixelsPerUnit"].get<float>() <= 0) {
            error = "pixelsPerUnit must be a positive number";
            return false;
        }
        pixelsPerUnit = doc["pixelsPerUnit"].get<float>();
    }
    return true;
}

// RemoveOverlay sets the flag and RenderFrame tests it on its own copy of the list, so an overlay
// taken out in mid-frame is skipped although the copy still holds it.
struct Overlay {
    Graphics::OverlayId id;
    int order;
    std::function<void(SpriteBatcher&, IntSize)> draw;
    bool removed = false; // removed while a frame draws the overlays
};

// Cameras with targets first, then by depth; equal ones stay in enable order. An insertion sort: there are
// few cameras, and std::stable_sort would allocate a buffer every frame.
void SortForDrawing(std::vector<Camera*>& cameras) {
    auto before = [](const Camera* a, const Camera* b) {
        const bool aTarget = a->TargetTexture() != nullptr, bTarget = b->TargetTexture() != nullptr;
        if (aTarget != bTarget) {
            return aTarget;
        }
        return a->Depth() < b->Depth();
    };
    for (size_t i = 1; i < cameras.size(); ++i) {
        Camera* moving = cameras[i];
        size_t j = i;
        // Moves past a neighbour only when strictly before it; that is what keeps equal cameras in
        // enable order.
        for (; j > 0 && before(moving, cameras[j - 1]); --j) {
            cameras[j] = cameras[j - 1];
        }
        cameras[j] = moving;
    }
}

// The parsed regions stay here as JSON, and LoadSprite turns one into a Sprite when it is first
// asked for. The texture is the same object that the textures cache holds under the atlas path,
// until one of the two entries is released.
struct AtlasEntry {
    std::shared_ptr<Texture> texture;
    nlohmann::json regions;
    float pixelsPerUnit = Sprite::kDefaultPixelsPerUnit;
};

} // namespace

// The fields fall into two groups. Those cleared by DropDeviceState depend on the current backend
// and are made again on demand; the font, the glyph atlas, the registrations and the overlays
// survive a change of device.
struct Graphics::Impl {
    // The stand-in device until one is installed; outlives everything made on it (declared first).
    NullBackend nullBackend;
    // Not owned. It starts at the null backend, so the accessors and loaders have a backend to
    // work with before Install.
    RenderBackend* backend = &nullBackend;
    GraphicsContext* context = nullptr;
    bool installed = false;
    IntSize screen{GraphicsOptions::kDefaultWidth, GraphicsOptions::kDefaultHeight};
    Runtime* runtime = nullptr;
    Runtime::HookId renderHook = 0;

    std::unique_ptr<MaterialLibrary> materials;
    std::unique_ptr<SpriteBatcher> batcher;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures;
    std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites;
    std::map<std::string, AtlasEntry, std::less<>> atlases;
    std::shared_ptr<Sprite> white;
    std::shared_ptr<Material> defaultMaterial;
    // Set by the first lookup, found or not, so that a missing default material is reported once
    // per device and not once per renderer.
    bool defaultMaterialLooked = false;

    std::shared_ptr<Font> font;
    bool fontTried = false;
    std::unique_ptr<GlyphAtlas> glyphAtlas;
    std::unique_ptr<GlyphAtlasTextures> glyphTextures;

    // Raw pointers that this class does not own. A camera or renderer has to be taken out of its
    // list before it dies.
    std::vector<Camera*> cameras;      // in enable order
    std::vector<Camera*> frameCameras; // scratch of RenderFrame: in drawing order
    std::vector<Renderer*> renderers;
    // Grows with every registration and is the last tie-break of the drawing order. A renderer
    // that is removed and added again gets a new number and so moves behind its equals.
    uint64_t nextRegistration = 1;
    // Shared so that an overlay removed while it (or an earlier one) draws outlives the call it is in.
    std::vector<std::shared_ptr<Overlay>> overlays;        // sorted by order, then id
    std::vector<std::shared_ptr<Overlay>> drawingOverlays; // scratch of RenderFrame
    OverlayId nextOverlay = 1;

    FrameStats last;
    // Scratch of a camera pass.
    struct Keyed {
        Renderer* r;
        float z;
    };
    std::vector<Renderer*> drawList;
    std::vector<Keyed> keyed;

    // Everything that belongs to a device, newest first.
    void DropDeviceState() {
        // The order matters: sprites go before the textures they share, and the batcher and
        // materials go last, after what was drawn with them. The font and the glyph atlas are left
        // out on purpose, because only their GPU mirror in glyphTextures is tied to a device.
        drawList.clear();
        keyed.clear();
        glyphTextures.reset();
        white.reset();
        defaultMaterial.reset();
        defaultMaterialLooked = false;
        sprites.clear();
        atlases.clear();
        textures.clear();
        batcher.reset();
        materials.reset();
    }

    // These three write their reason through error without testing it, so it must not be null. The
    // public wrappers pass the address of a local string.
    std::shared_ptr<Texture> LoadTexture(std::string_view path, std::string* error);
    std::shared_ptr<Sprite> LoadSprite(std::string_view path, std::string* error);
    AtlasEntry* LoadAtlas(std::string_view path, std::string* error);
    // wholeTarget: the view fills the target (camera pictures) instead of the camera's viewport rect.
    void DrawCamera(Camera& camera, RenderTargetHandle target, IntSize size, bool wholeTarget = false);
};

Graphics::Graphics() : m_impl(std::make_unique<Impl>()) {}

Graphics::~Graphics() {
    // The hook captures this, so it has to go before the object does. Without an Install there is
    // neither a runtime nor a hook to remove.
    if (m_impl->runtime && m_impl->renderHook) {
        m_impl->runtime->RemoveHook(m_impl->renderHook);
    }
    // Cameras and renderers may outlive this object; clearing their back pointer keeps them from
    // holding on to a destroyed Graphics.
    for (Renderer* r : m_impl->renderers) {
        r->m_registeredWith = nullptr;
    }
    for (Camera* c : m_impl->cameras) {
        c->m_registeredWith = nullptr;
    }
    // Runs before the members are destroyed, so device resources are released in the chosen order
    // while the null backend still exists.
    m_impl->DropDeviceState();
}

Graphics& Graphics::Current() {
    return Runtime::Current().Service<Graphics>();
}

// Gives null, where Current would need a running runtime, so it suits code that may run before or
// after the runtime's life.
Graphics* Graphics::Find() {
    return Runtime::HasCurrent() ? Runtime::Current().FindService<Graphics>() : nullptr;
}

// [Device]

void Graphics::Install(RenderBackend& backend, GraphicsContext* context, IntSize screenSize) {
    Impl& m = *m_impl;
    // Comes before the backend pointer changes: nothing made on the old device may stay in the
    // caches, or later loads would return it for the new one.
    m.DropDeviceState();
    m.backend = &backend;
    m.context = context;
    m.installed = true;
    m.screen = screenSize;
    Materials(); // loads and reports every material now, before the first frame
    // A second Install keeps the first hook. Another one would render every frame twice; the
    // existing hook already picks up the new backend, since RenderFrame reads it from m_impl.
    if (!m.renderHook) {
        m.runtime = &Runtime::Current();
        m.renderHook = m.runtime->AddHook(
            FramePhase::Render, [this] { RenderFrame(); }, kRenderHookOrder);
    }
    Log::Info(Format("[Graphics::Install] {0} backend, screen {1}x{2}", backend.Name(), screenSize.width,
                     screenSize.height));
}

bool Graphics::HasDevice() const {
    return m_impl->installed;
}

RenderBackend& Graphics::Backend() {
    return *m_impl->backend;
}

GraphicsContext* Graphics::Context() {
    return m_impl->context;
}

// Creates and loads the library on first use after each device change. The reference dies with the
// next Install, so it should be fetched anew and not kept.
MaterialLibrary& Graphics::Materials() {
    Impl& m = *m_impl;
    if (!m.materials) {
        m.materials = std::make_unique<MaterialLibrary>(*m.backend, Resources::Root());
        m.materials->LoadAll();
    }
    return *m.materials;
}

SpriteBatcher& Graphics::Batcher() {
    Impl& m = *m_impl;
    if (!m.batcher) {
        m.batcher = std::make_unique<SpriteBatcher>(*m.backend);
    }
    return *m.batcher;
}

const std::shared_ptr<Material>& Graphics::DefaultSpriteMaterial() {
    Impl& m = *m_impl;
    if (!m.defaultMaterialLooked) {
        // Set before the search, so that a failed lookup is not repeated until DropDeviceState
        // clears it.
        m.defaultMaterialLooked = true;
        MaterialLibrary& library = Materials();
        // Asks for the material only if the library lists it, which leaves the error message below
        // as the one report of a missing default.
        for (const std::string& path : library.MaterialPaths()) {
            if (path == MaterialLibrary::kDefaultSprite) {
                m.defaultMaterial = library.Get(path);
            }
        }
        if (!m.defaultMaterial) {
            Log::Error(
                Format("[Graphics::DefaultSpriteMaterial] {0} is missing under {1}: renderers without a "
                       "material are not drawn",
                       MaterialLibrary::kDefaultSprite, Resources::Root()));
        }
    }
    return m.defaultMaterial;
}

IntSize Graphics::ScreenSize() const {
    return m_impl->screen;
}

void Graphics::SetScreenSize(IntSize size) {
    Impl& m = *m_impl;
    // An empty size, such as 0x600, is ignored and the last usable one stays, so the screen
    // viewport keeps a positive size after this call.
    if (size.width <= 0 || size.height <= 0) {
        return;
    }
    m.screen = size;
    // Only a headless window or the null backend has to be told the size. With a visible window
    // the new value is simply recorded for the next frame.
    if (m.context && m.context->GetWindow().IsHeadless()) {
        m.context->GetWindow().Resize(size.width, size.height);
    } else if (auto* null = dynamic_cast<NullBackend*>(m.backend)) {
        null->SetScreenSize(size);
    }
}

RenderTargetHandle Graphics::ScreenTarget() const {
    // The default handle stands for the screen; RenderFrame clears through it.
    return {};
}

// [Releasing unreferenced resources]

Graphics::ReleasedAssets Graphics::ReleaseUnusedAssets() {
    Impl& m = *m_impl;
    ReleasedAssets released;
    // A cached sprite holds its texture, and an atlas's texture may be cached as a picture too, so each
    // release can free the next: sweep until a pass finds nothing.
    while (true) {
        // A use count of 1 means that the cache is the sole owner. Sprites come first because each
        // holds a reference to its texture.
        const size_t sprites =
            std::erase_if(m.sprites, [](const auto& entry) { return entry.second.use_count() == 1; });
        const size_t atlases = std::erase_if(m.atlases, [&m](const auto& entry) {
            // The same texture may sit in both caches, and that second reference must not keep the
            // atlas alive. An unused atlas then counts 2, which equals 1 + 1, and is erased; the
            // count falls to 1 and the texture goes in the step below. One sprite still in use
            // makes it 3, so both stay.
            const auto cached = m.textures.find(entry.first);
            const long alsoCached =
                cached != m.textures.end() && cached->second == entry.second.texture ? 1 : 0;
            return entry.second.texture.use_count() == 1 + alsoCached;
        });
        const size_t textures =
            std::erase_if(m.textures, [](const auto& entry) { return entry.second.use_count() == 1; });
        released.sprites += sprites;
        released.atlases += atlases;
        released.textures += textures;
        // The loop ends on the first pass that erases nothing, so the last pass is always an empty
        // one.
        if (sprites + atlases + textures == 0) {
            break;
        }
    }
    if (released.sprites + released.atlases + released.textures > 0) {
        Log::Info(Format("[Graphics::ReleaseUnusedAssets] released {0} sprites, {1} atlases, {2} textures",
                         released.sprites, released.atlases, released.textures));
    }
    return released;
}

// [Resource pictures]

std::shared_ptr<Texture> Graphics::Impl::LoadTexture(std::string_view path, std::string* error) {
    // The cache is keyed by the path without its extension. Failures are not stored, so a missing
    // picture is looked up on disk again at the next request.
    if (auto it = textures.find(path); it != textures.end()) {
        return it->second;
    }
    std::optional<std::string> file = Resources::ResolveFile(path, {".png"});
    if (!file) {
        *error = Format("no picture {0}.png under {1}", path, Resources::Root());
        return nullptr;
    }
    std::string reason;
    std::shared_ptr<Texture> texture = Texture::Load(*backend, *file, {}, &reason);
    if (!texture) {
        *error = reason;
        return nullptr;
    }
    texture->SetDebugName(std::string(path));
    textures.emplace(std::string(path), texture);
    return texture;
}

// The returned pointer aims into the map. Adding other atlases does not move it, but
// ReleaseUnusedAssets and DropDeviceState can destroy the entry, so use it at once and do not
// store it.
AtlasEntry* Graphics::Impl::LoadAtlas(std::string_view path, std::string* error) {
    if (auto it = atlases.find(path); it != atlases.end()) {
        return &it->second;
    }
    std::string atlasPath(path);
    std::optional<std::string> file = Resources::ResolveFile(atlasPath + ".atlas", {".json"});
    if (!file) {
        *error = Format("no atlas description {0}.atlas.json", atlasPath);
        return nullptr;
    }
    std::optional<std::string> text = ReadWholeFile(*file);
    // The false argument makes a syntax error yield a discarded value instead of an exception, and
    // the object test below catches that.
    nlohmann::json doc = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!doc.is_object() || !doc.contains("regions") || !doc["regions"].is_object()) {
        *error = Format("{0}.atlas.json: expected an object with \"regions\"", atlasPath);
        return nullptr;
    }
    AtlasEntry entry;
    if (doc.contains("pixelsPerUnit")) {
        if (!doc["pixelsPerUnit"].is_number() || doc["pixelsPerUnit"].get<float>() <= 0) {
            *error = Format("{0}.atlas.json: pixelsPerUnit must be a positive number", atlasPath);
            return nullptr;
        }
        entry.pixelsPerUnit = doc["pixelsPerUnit"].get<float>();
    }
    // "ui/icons" takes its picture from ui/icons.png and its regions from ui/icons.atlas.json. The
    // picture goes through the shared cache, so loading it separately as a texture does not upload
    // it twice.
    entry.texture = LoadTexture(atlasPath, error);
    if (!entry.texture) {
        return nullptr;
    }
    entry.regions = std::move(doc["regions"]);
    return &atlases.emplace(atlasPath, std::move(entry)).first->second;
}

// Results are cached under the full path, region included, so repeated requests share one Sprite.
// As with textures, a failure is not cached.
std::shared_ptr<Sprite> Graphics::Impl::LoadSprite(std::string_view path, std::string* error) {
    if (auto it = sprites.find(path); it != sprites.end()) {
        return it->second;
    }
    std::shared_ptr<Sprite> sprite;
    if (size_t hash = path.find(kAtlasSeparator); hash != std::string_view::npos) {
        std::string_view atlasPath = path.substr(0, hash);
        std::string region(path.substr(hash + 1));
        AtlasEntry* atlas = LoadAtlas(atlasPath, error);
        if (!atlas) {
            return nullptr;
        }
        auto it = atlas->regions.find(region);
        if (it == atlas->regions.end()) {
            *error = Format("atlas {0} has no region '{1}'", atlasPath, region);
            return nullptr;
        }
        const nlohmann::json& r = *it;
        // A missing or non-numeric entry becomes -1, which the range test below refuses for x and
        // y as well as for w and h. A fractional number is cut to an integer.
        auto intAt = [&r](const char* key) {
            return r.contains(key) && r[key].is_number() ? r[key].get<int>() : -1;
        };
        const int x = intAt("x"), y = intAt("y"), w = intAt("w"), h = intAt("h");
        const Texture& texture = *atlas->texture;
        // The far edges may touch the border: in a picture 64 wide, x 48 with w 16 passes, since
        // the sum is 64, and w 17 fails.
        if (x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > texture.Width() || y + h > texture.Height()) {
            *error = Format("atlas {0}: region '{1}' must have x, y, w, h inside the {2}x{3} picture",
                            atlasPath, region, texture.Width(), texture.Height());
            return nullptr;
        }
        Vec2 pivot{0.5f, 0.5f};
        Vec4 border;
        // The atlas value is only the default; a pixelsPerUnit in the region itself replaces it.
        float ppu = atlas->pixelsPerUnit;
        std::string reason;
        if (!ReadSpriteShape(r, pivot, border, ppu, reason)) {
            *error = Format("atlas {0}: region '{1}': {2}", atlasPath, region, reason);
            return nullptr;
        }
        // Regions are written with y from the top row; texture space counts from the bottom row.
        const Rect rect{static_cast<float>(x), static_cast<float>(texture.Height() - y - h),
                        static_cast<float>(w), static_cast<float>(h)};
        sprite = std::make_shared<Sprite>(atlas->texture, rect, pivot, ppu, border);
    } else {
        std::shared_ptr<Texture> texture = LoadTexture(path, error);
        if (!texture) {
            return nullptr;
        }
        Vec2 pivot{0.5f, 0.5f};
        Vec4 border;
        float ppu = Sprite::kDefaultPixelsPerUnit;
        // The description is optional: without it the whole picture becomes a sprite with a
        // centred pivot. One that exists but cannot be read or parsed fails the load instead of
        // falling back to these defaults.
        if (std::optional<std::string> file =
                Resources::ResolveFile(std::string(path) + ".sprite", {".json"})) {
            std::optional<std::string> text = ReadWholeFile(*file);
            nlohmann::json doc = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
            std::string reason;
            if (!ReadSpriteShape(doc, pivot, border, ppu, reason)) {
                *error = Format("{0}.sprite.json: {1}", path, reason);
                return nullptr;
            }
        }
        sprite = std::make_shared<Sprite>(texture, Rect{0, 0, texture->Size().x, texture->Size().y}, pivot,
                                          ppu, border);
    }
    sprites.emplace(std::string(path), sprite);
    return sprite;
}

std::shared_ptr<Texture> Graphics::LoadTexture(std::string_view path) {
    std::string error;
    std::shared_ptr<Texture> texture = m_impl->LoadTexture(path, &error);
    if (!texture) {
        Log::Error("[Graphics::LoadTexture] " + error);
    }
    return texture;
}

std::shared_ptr<Sprite> Graphics::LoadSprite(std::string_view path) {
    std::string error;
    std::shared_ptr<Sprite> sprite = m_impl->LoadSprite(path, &error);
    if (!sprite) {
        Log::Error("[Graphics::LoadSprite] " + error);
    }
    return sprite;
}

// Unlike LoadSprite it logs nothing itself and accepts a null error. The string is written on
// failure only, so a success leaves its old content.
std::shared_ptr<Sprite> Graphics::TryLoadSprite(std::string_view path, std::string* error) {
    std::string reason;
    std::shared_ptr<Sprite> sprite = m_impl->LoadSprite(path, &reason);
    if (!sprite && error) {
        *error = std::move(reason);
    }
    return sprite;
}

// One white pixel, made on demand for the current device. It lives outside the sprites map, so
// ReleaseUnusedAssets does not touch it.
std::shared_ptr<Sprite> Graphics::WhiteSprite() {
    Impl& m = *m_impl;
    if (!m.white) {
        const uint8_t white[4] = {255, 255, 255, 255};
        std::shared_ptr<Texture> texture = Texture::FromPixels(*m.backend, 1, 1, PixelFormat::RGBA8, white);
        texture->SetDebugName("white");
        m.white = std::make_shared<Sprite>(texture, Rect{0, 0, 1, 1});
    }
    return m.white;
}

// [Text]

const Font& Graphics::DefaultFont() {
    Impl& m = *m_impl;
    if (!m.fontTried) {
        // Set first, so the font folder is searched once. After a failure the empty Font below
        // takes its place, which keeps the returned reference valid and the error to a single log
        // line.
        m.fontTried = true;
        m.font = Font::LoadDefault(Resources::Root() + "/" + std::string(kFontFolder));
        if (!m.font) {
            Log::Error("[Graphics::DefaultFont] no default font under " + Resources::Root() + "/" +
                       std::string(kFontFolder));
            m.font = std::make_shared<Font>();
        }
    }
    return *m.font;
}

// Independent of the device: it outlives Install, while GlyphTextures is rebuilt on the new
// backend and filled from it again.
GlyphAtlas& Graphics::SharedGlyphAtlas() {
    Impl& m = *m_impl;
    if (!m.glyphAtlas) {
        m.glyphAtlas = std::make_unique<GlyphAtlas>();
    }
    return *m.glyphAtlas;
}

GlyphAtlasTextures& Graphics::GlyphTextures() {
    Impl& m = *m_impl;
    if (!m.glyphTextures) {
        // A fresh mirror uploads every page whole, so pages synced for an earlier device come back too.
        m.glyphTextures = std::make_unique<GlyphAtlasTextures>(*m.backend);
    }
    return *m.glyphTextures;
}

// [Registration]

void Graphics::AddCamera(Camera* camera) {
    auto& list = m_impl->cameras;
    // Adding the same camera twice has no effect, so it is not drawn twice and keeps its place in
    // the enable order.
    if (std::find(list.begin(), list.end(), camera) == list.end()) {
        list.push_back(camera);
    }
}

void Graphics::RemoveCamera(Camera* camera) {
    std::erase(m_impl->cameras, camera);
}

void Graphics::AddRenderer(Renderer* renderer) {
    auto& list = m_impl->renderers;
    // A repeated call also leaves the registration index as it was, and with it the renderer's
    // place among equals.
    if (std::find(list.begin(), list.end(), renderer) == list.end()) {
        list.push_back(renderer);
        renderer->m_registrationIndex = m_impl->nextRegistration++;
    }
}

void Graphics::RemoveRenderer(Renderer* renderer) {
    std::erase(m_impl->renderers, renderer);
    std::erase(m_impl->drawList, renderer);
}

std::vector<Camera*> Graphics::Cameras() const {
    // Sorts a copy, because the stored list has to stay in enable order for the tie-break to work.
    std::vector<Camera*> list = m_impl->cameras;
    SortForDrawing(list);
    return list;
}

const std::vector<Camera*>& Graphics::RegisteredCameras() const {
    return m_impl->cameras;
}

size_t Graphics::RendererCount() const {
    return m_impl->renderers.size();
}

Graphics::OverlayId Graphics::AddOverlay(int order,
                                         std::function<void(SpriteBatcher&, IntSize screen)> draw) {
    auto& list = m_impl->overlays;
    OverlayId id = m_impl->nextOverlay++;
    auto at =
        std::upper_bound(list.begin(), list.end(), order,
                         [](int o, const std::shared_ptr<Overlay>& overlay) { return o < overlay->order; });
    list.insert(at, std::make_shared<Overlay>(Overlay{id, order, std::move(draw)}));
    return id;
}

void Graphics::RemoveOverlay(OverlayId id) {
    std::erase_if(m_impl->overlays, [id](const std::shared_ptr<Overlay>& o) {
        if (o->id != id) {
            return false;
        }
        // Tells a frame in progress to skip it. The frame's own shared pointer keeps the callback
        // alive if it is the one running now.
        o->removed = true;
        return true;
    });
}

// [Frame]

void Graphics::Impl::DrawCamera(Camera& camera, RenderTargetHandle target, IntSize size, bool wholeTarget) {
    // The batcher is dereferenced without a test; RenderCamera, CaptureCamera and RenderFrame call
    // Batcher() beforehand for that reason.
    SpriteBatcher& b = *batcher;
    CameraView view = camera.View();
    if (wholeTarget) {
        view.viewportRect = {0, 0, 1, 1};
    }
    // The view's box in world units, from centre and half size: position (3, 2) with half extents
    // (8, 4.5) gives x -5, y -2.5, width 16, height 9.
    const Rect visible = [&] {
        const Vec2 half = view::HalfExtents(view, size);
        return Rect{view.position.x - half.x, view.position.y - half.y, half.x * 2, half.y * 2};
    }();
    b.BeginCamera(view, target);
    drawList.clear();
    for (Renderer* r : renderers) {
        if (!r->IsVisible() || !camera.SeesLayer(r->GetGameObject()->Layer())) {
            continue;
        }
        if (!r->Bounds().Overlaps(visible)) {
            // Counts per camera, so a renderer outside two views adds two. Hidden renderers and
            // those on layers the camera does not see are left out of the count.
            ++last.culled;
            continue;
        }
        drawList.push_back(r);
    }
    keyed.clear();
    for (Renderer* r : drawList) {
        // Reads z once per renderer, so the comparisons in the sort need no transform lookups.
        keyed.push_back({r, r->GetTransform().Position().z});
    }
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (a.r->m_sortingLayer != b.r->m_sortingLayer) {
            return a.r->m_sortingLayer < b.r->m_sortingLayer;
        }
        if (a.r->m_sortingOrder != b.r->m_sortingOrder) {
            return a.r->m_sortingOrder < b.r->m_sortingOrder;
        }
        if (a.z != b.z) {
            // Larger z is drawn first and so ends up behind: z 5 lies under z 1 within the same
            // layer and order.
            return a.z > b.z;
        }
        // std::sort is not stable; the unique registration index settles full ties, so equal
        // renderers do not swap places from frame to frame.
        return a.r->m_registrationIndex < b.r->m_registrationIndex;
    });
    // The rank goes into the key so the batcher keeps this order; neighbours of one batch state still
    // share a draw call.
    uint32_t rank = 0;
    for (const Keyed& k : keyed) {
        k.r->Draw(b, SpriteBatcher::SortKey(k.r->m_sortingLayer, k.r->m_sortingOrder, rank++));
    }
    b.EndPass();
    ++last.cameras;
}

void Graphics::RenderCamera(Camera& camera, RenderTargetHandle target, IntSize size) {
    // Called for its side effect: it makes the batcher that DrawCamera uses.
    Batcher();
    if (size.width <= 0 || size.height <= 0) {
        return;
    }
    m_impl->DrawCamera(camera, target, size);
}

Bitmap Graphics::CaptureCamera(Camera& camera, IntSize size) {
    // A temporary target that lives until the picture has been read back. If it cannot be made,
    // the caller gets an empty Bitmap.
    std::unique_ptr<RenderTarget> target = RenderTarget::Create(Backend(), size.width, size.height);
    if (!target) {
        return {};
    }
    Batcher();
    m_impl->DrawCamera(camera, target->Handle(), size, true);
    return Screenshot::Capture(Backend(), target->Handle());
}

void Graphics::RenderFrame() {
    Impl& m = *m_impl;
    SpriteBatcher& b = Batcher();
    b.BeginFrame();
    // DrawCamera adds to these counters, so they have to start from zero before the first camera.
    m.last = {};

    PassDesc clear;
    clear.target = ScreenTarget();
    clear.viewport = {0, 0, m.screen.width, m.screen.height};
    clear.clearColor = kScreenClear;
    // A pass of its own with no items, so the whole screen is cleared even if no camera draws or
    // their viewports cover just a part of it.
    b.BeginPass(clear, Mat4::Identity());
    b.EndPass();

    m.frameCameras.assign(m.cameras.begin(), m.cameras.end());
    // Cameras with targets come first, so their pictures are finished when the screen cameras
    // draw.
    SortForDrawing(m.frameCameras);
    for (Camera* camera : m.frameCameras) {
        if (!camera->IsActiveAndEnabled()) {
            continue;
        }
        const RenderTargetHandle target = camera->Target();
        // A target has its own size, which need not match the screen; the view's extents are
        // computed from it.
        const IntSize size = target.IsScreen() ? m.screen : m.backend->TargetSize(target);
        if (size.width > 0 && size.height > 0) {
            m.DrawCamera(*camera, target, size);
        }
    }

    // As long as nobody has asked for the glyph atlas, no texture mirror is created. Otherwise its
    // pages are brought up to date before the overlays draw.
    if (m.glyphAtlas) {
        GlyphTextures().Sync(*m.glyphAtlas);
    }
    // The list as the frame began: an overlay may add or remove overlays while it draws; one removed by then
    // is not drawn, one added waits for the next frame.
    m.drawingOverlays.assign(m.overlays.begin(), m.overlays.end());
    for (const std::shared_ptr<Overlay>& overlay : m.drawingOverlays) {
        if (!overlay->removed) {
            overlay->draw(b, m.screen);
            // Ends the pass after each callback, so the draws of one overlay are closed off before
            // the next one starts.
            b.EndPass();
        }
    }
    // Lets go of the shared pointers, so overlays removed during the frame are destroyed here and
    // not kept until the next one.
    m.drawingOverlays.clear();

    // Read after the overlays, so the totals include them as well as the cameras.
    const BatchStats& stats = b.FrameStats();
    m.last.drawCalls = stats.drawCalls;
    m.last.sprites = stats.items;
}

const Graphics::FrameStats& Graphics::LastFrame() const {
    return m_impl->last;
}

} // namespace engine
