#pragma once
// Every shader and material of the application, loaded once at start-up so that a broken shader is
// reported before the first frame instead of at first use. Materials are asked for by resource path
// without extension ("Materials/DefSpriteMaterial" is <root>/Materials/DefSpriteMaterial.json).
//
// Shader descriptors: <root>/shaders/<Name>.json
//   { "vertex": "Sprite.vert", "fragment": "Sprite.frag",
//     "vertexProperties": ["_Level"], "tintProperties": ["_Color"] }
// Materials: <root>/Materials/<Name>.json
//   { "shader": "Sprite", "blend": "Alpha", "floats": {"_X": 1}, "ints": {}, "vectors": {"_V": [0,0,1,1]},
//     "colors": {"_C": [1,1,1,1] or "#RRGGBBAA"}, "textures": {"_NoiseTex": "Textures/DissolveNoise"} }
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Material;
class RenderBackend;
class Shader;
class Texture;

class MaterialLibrary {
public:
    static constexpr std::string_view kDefaultSprite = "Materials/DefSpriteMaterial";
    static constexpr std::string_view kUIDefault = "Materials/UIDefault";
    static constexpr std::string_view kTextDefault = "Materials/TextDefault";
    static constexpr std::string_view kCircleMask = "Materials/UICircleMask";
    static constexpr std::string_view kDissolveAndLinearDodge = "Materials/DissolveAndLinearDodgeMat";
    static constexpr std::string_view kDissolveAtlasSupport = "Materials/DissolveEffectAtlasSupportMat";
    static constexpr std::string_view kDissolveScreenFade = "Materials/DissolveEffectForGameScreenFadeFX";
    // Generated at start-up: a tileable noise whose values are spread evenly over 0..1, so that a dissolve
    // uncovers the same share of the sprite for every step of its level.
    static constexpr std::string_view kNoiseTexture = "Textures/DissolveNoise";
    static constexpr int kNoiseSize = 256;
    static constexpr unsigned kNoiseSeed = 20240611u;

    MaterialLibrary(RenderBackend& backend, std::string resourceRoot);
    ~MaterialLibrary();
    MaterialLibrary(const MaterialLibrary&) = delete;
    MaterialLibrary& operator=(const MaterialLibrary&) = delete;

    // Compiles every shader and loads every material. False when anything failed; each failure is
    // logged and kept in Errors() with the file it came from. What loaded stays usable.
    bool LoadAll();
    const std::vector<std::string>& Errors() const { return m_errors; }

    // The shared material (null and a logged error for an unknown path).
    std::shared_ptr<Material> Get(std::string_view path) const;
    // A fresh copy for one renderer.
    std::shared_ptr<Material> Instantiate(std::string_view path) const;
    std::shared_ptr<const Shader> FindShader(std::string_view name) const;
    std::vector<std::string> MaterialPaths() const;

    // Textures that materials name in their "textures" section, looked up before <root>/<path>.png.
    void RegisterTexture(std::string path, std::shared_ptr<Texture> texture);
    std::shared_ptr<Texture> FindTexture(std::string_view path) const;

private:
    bool LoadShader(const std::string& file);
    bool LoadMaterial(const std::string& file, const std::string& path);
    std::shared_ptr<Texture> ResolveTexture(const std::string& path, std::string* error);
    void Fail(std::string message);

    RenderBackend& m_backend;
    std::string m_root;
    std::map<std::string, std::shared_ptr<Shader>, std::less<>> m_shaders;
    std::map<std::string, std::shared_ptr<Material>, std::less<>> m_materials;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> m_textures;
    std::vector<std::string> m_errors;
};

} // namespace engine
