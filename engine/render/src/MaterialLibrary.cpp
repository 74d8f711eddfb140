/*
 * Loads shaders and materials from JSON files under a resource root and hands them out by name.
 * LoadAll puts the noise texture in place, then compiles the shader descriptors, then reads the
 * materials, which look up their shader by name and their textures through a cache. A failure goes
 * through Fail, which logs and records it, and loading moves on to the next file. Entries are
 * shared: Get returns the common material, while Instantiate returns a copy that can be changed on
 * its own.
 */
#include "engine/render/MaterialLibrary.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/render/Material.h"
#include "engine/render/NoiseTexture.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace engine {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr std::string_view kShaderFolder = "shaders";
constexpr std::string_view kMaterialFolder = "Materials";

// A relative path of plain components: data never reaches outside the resource root.
bool IsSafeRelativePath(std::string_view path) {
    // Backslashes and colons are refused because on Windows they can act as separators and drive
    // or stream marks, which the split on '/' would miss.
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find(':') != std::string_view::npos) {
        return false;
    }
    for (const std::string& part : Split(path, '/')) {
        // Parts are judged by themselves, without resolving the path: "a/../b" is refused although
        // it would end up inside the root.
        if (part.empty() || part == "." || part == "..") {
            return false;
        }
    }
    return true;
}

// Reads in binary mode so line endings arrive unchanged. If the file cannot be opened, out is left
// as it was.
bool ReadText(const fs::path& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    out = text.str();
    return true;
}

// Writes as many floats as the array holds, so defaults the caller put in the remaining ones
// survive; out needs room for maxCount. On failure it may be partly written: [1, "x"] sets out[0]
// and then returns false.
bool ReadNumbers(const json& value, float* out, size_t minCount, size_t maxCount) {
    if (!value.is_array() || value.size() < minCount || value.size() > maxCount) {
        return false;
    }
    for (size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_number()) {
            return false;
        }
        out[i] = value[i].get<float>();
    }
    return true;
}

bool ReadColor(const json& value, Color& out) {
    if (value.is_string()) {
        return Color::FromHex(value.get<std::string>().c_str(), out);
    }
    // Alpha defaults to 1, so [1, 0, 0] reads as opaque red.
    float v[4] = {1, 1, 1, 1};
    if (!ReadNumbers(value, v, 3, 4)) {
        return false;
    }
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

// A missing key is allowed and gives an empty list. error is written only on failure, so several
// calls can share one string, and a single bad entry discards the whole list.
std::vector<std::string> ReadNameList(const json& doc, const char* key, std::string& error) {
    std::vector<std::string> names;
    if (!doc.contains(key)) {
        return names;
    }
    const json& list = doc[key];
    if (!list.is_array()) {
        error = Format("\"{0}\" must be an array of names", key);
        return names;
    }
    for (const json& entry : list) {
        if (!entry.is_string()) {
            error = Format("\"{0}\" must be an array of names", key);
            return {};
        }
        names.push_back(entry.get<std::string>());
    }
    return names;
}

std::vector<fs::path> JsonFilesUnder(const fs::path& folder, bool recursive) {
    std::vector<fs::path> files;
    std::error_code ec;
    // A folder that does not exist counts as empty; the caller decides whether that is an error.
    if (!fs::is_directory(folder, ec)) {
        return files;
    }
    auto add = [&](const fs::directory_entry& entry) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") {
            files.push_back(entry.path());
        }
    };
    if (recursive) {
        for (const auto& entry : fs::recursive_directory_iterator(folder, ec)) {
            add(entry);
        }
    } else {
        for (const auto& entry : fs::directory_iterator(folder, ec)) {
            add(entry);
        }
    }
    // Directory iteration has no specified order. Sorting makes the load order, and with it the
    // order of errors, repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

MaterialLibrary::MaterialLibrary(RenderBackend& backend, std::string resourceRoot)
    : m_backend(backend), m_root(std::move(resourceRoot)) {}

MaterialLibrary::~MaterialLibrary() {
    // Materials hold shaders and textures: release them before the shaders and textures themselves.
    m_materials.clear();
    m_shaders.clear();
    m_textures.clear();
}

void MaterialLibrary::Fail(std::string message) {
    // Logged first, because the move on the next line may leave message empty.
    Log::Error("[MaterialLibrary::LoadAll] " + message);
    m_errors.push_back(std::move(message));
}

// Can be called again: errors start afresh, but the maps are kept, and an entry is replaced only
// when its file loads. A material that fails the second time therefore stays available in its
// earlier form.
bool MaterialLibrary::LoadAll() {
    m_errors.clear();
    // Comes before the materials so that one naming this texture finds it in the cache instead of
    // looking for an image file. A texture already registered under the name is left alone.
    if (!m_textures.count(kNoiseTexture)) {
        // Made once per process: the same bytes every time, and slow to make in unoptimised builds, where
        // every runtime of a test suite would otherwise make it again.
        static const Bitmap s_noise = NoiseTexture::Generate(kNoiseSize, kNoiseSeed);
        auto texture = Texture::FromBitmap(m_backend, s_noise, {TextureFilter::Linear, TextureWrap::Repeat});
        if (texture) {
            texture->SetDebugName(std::string(kNoiseTexture));
            m_textures.emplace(std::string(kNoiseTexture), std::move(texture));
        }
    }
    const fs::path root(m_root);
    const auto shaderFiles = JsonFilesUnder(root / kShaderFolder, false);
    // Having no shaders is an error, while having no materials is accepted.
    if (shaderFiles.empty()) {
        Fail(Format("no shader descriptors in {0}", (root / kShaderFolder).string()));
    }
    for (const fs::path& file : shaderFiles) {
        // The result can be ignored, since a failure is already in m_errors, which decides what
        // LoadAll returns.
        LoadShader(file.string());
    }
    const fs::path materialRoot = root / kMaterialFolder;
    for (const fs::path& file : JsonFilesUnder(materialRoot, true)) {
        // The key is the path from the resource root with forward slashes and no extension:
        // Materials/ui/button.json becomes "Materials/ui/button".
        std::string path = (fs::path(kMaterialFolder) / fs::relative(file, materialRoot)).generic_string();
        // Cannot underflow, as JsonFilesUnder returns only files whose extension is exactly
        // ".json".
        path.resize(path.size() - std::string_view(".json").size());
        LoadMaterial(file.string(), path);
    }
    return m_errors.empty();
}

bool MaterialLibrary::LoadShader(const std::string& file) {
    // The name that materials refer to is the descriptor's file name without its extension.
    const std::string name = fs::path(file).stem().string();
    std::string text;
    if (!ReadText(file, text)) {
        Fail(Format("shader {0}: cannot read {1}", name, file));
        return false;
    }
    // With exceptions turned off, a syntax error gives a discarded value, which is checked next.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Fail(Format("shader {0}: {1} is not a JSON object", name, file));
        return false;
    }
    ShaderSource source;
    source.name = name;
    const fs::path folder = fs::path(file).parent_path();
    for (auto [key, target] : {std::pair<const char*, std::string*>{"vertex", &source.vertexSource},
                               std::pair<const char*, std::string*>{"fragment", &source.fragmentSource}}) {
        // The order of the tests matters: [] on a missing key would add a null entry, and get
        // throws when the value is not a string.
        if (!doc.contains(key) || !doc[key].is_string() || !IsSafeRelativePath(doc[key].get<std::string>())) {
            Fail(Format("shader {0}: \"{1}\" must name a file under {2}", name, key, folder.string()));
            return false;
        }
        // Stage files are looked up relative to the descriptor's own folder.
        const fs::path stage = folder / doc[key].get<std::string>();
        if (!ReadText(stage, *target)) {
            Fail(Format("shader {0}: cannot read {1}", name, stage.string()));
            return false;
        }
    }
    std::string listError;
    ShaderBindings bindings;
    bindings.vertexProperties = ReadNameList(doc, "vertexProperties", listError);
    bindings.tintProperties = ReadNameList(doc, "tintProperties", listError);
    if (!listError.empty()) {
        Fail(Format("shader {0}: {1}", name, listError));
        return false;
    }
    std::string error;
    auto shader = Shader::Compile(m_backend, source, std::move(bindings), &error);
    if (!shader) {
        // Both keys were checked to be strings in the loop above, so reading them here cannot
        // throw.
        Fail(Format("shader {0} ({1}, {2}) failed: {3}", name, doc["vertex"].get<std::string>(),
                    doc["fragment"].get<std::string>(), error));
        return false;
    }
    // Stored only after a successful compile. Materials built earlier keep the shader they already
    // hold.
    m_shaders[name] = std::move(shader);
    return true;
}

// Builds the material aside and stores it only if everything was read. Bad property values are
// reported one by one and the loop goes on, so a single load shows all of them; a wrong overall
// structure ends it at once.
bool MaterialLibrary::LoadMaterial(const std::string& file, const std::string& path) {
    std::string text;
    if (!ReadText(file, text)) {
        Fail(Format("material {0}: cannot read {1}", path, file));
        return false;
    }
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Fail(Format("material {0}: {1} is not a JSON object", path, file));
        return false;
    }
    if (!doc.contains("shader") || !doc["shader"].is_string()) {
        Fail(Format("material {0}: \"shader\" must name a shader", path));
        return false;
    }
    const std::string shaderName = doc["shader"].get<std::string>();
    auto shader = m_shaders.find(shaderName);
    // Also reached when the shader file exists but failed to compile, since LoadShader stores
    // nothing then.
    if (shader == m_shaders.end()) {
        Fail(Format("material {0}: shader {1} is missing or did not compile", path, shaderName));
        return false;
    }
    // Used when the file has no "blend" entry.
    BlendMode blend = BlendMode::Alpha;
    if (doc.contains("blend") &&
        (!doc["blend"].is_string() || !ParseBlendMode(doc["blend"].get<std::string>(), blend))) {
        Fail(Format("material {0}: unknown blend mode {1}", path, doc["blend"].dump()));
        return false;
    }
    auto material = std::make_shared<Material>(path, shader->second, blend);
    // Returns a pointer into doc, or null for an absent section, which is simply skipped.
    auto section = [&](const char* key) -> const json* {
        if (!doc.contains(key)) {
            return nullptr;
        }
        return &doc[key];
    };
    bool ok = true;
    auto bad = [&](const char* key, const std::string& property, const char* expected) {
        Fail(Format("material {0}: {1}.{2} must be {3}", path, key, property, expected));
        ok = false;
    };
    for (const char* key : {"floats", "ints", "vectors", "colors", "textures"}) {
        const json* entries = section(key);
        if (!entries) {
            continue;
        }
        if (!entries->is_object()) {
            Fail(Format("material {0}: \"{1}\" must be an object", path, key));
            return false;
        }
        for (const auto& [property, value] : entries->items()) {
            // Copied into a string so that the comparisons below are by text and not by pointer.
            const std::string kind = key;
            if (kind == "floats") {
                if (!value.is_number()) {
                    bad(key, property, "a number");
                    continue;
                }
                material->SetFloat(property, value.get<float>());
            } else if (kind == "ints") {
                // Strict about notation: 3 is accepted, but 3.0 is parsed as a floating-point
                // number and refused.
                if (!value.is_number_integer()) {
                    bad(key, property, "an integer");
                    continue;
                }
                material->SetInt(property, value.get<int>());
            } else if (kind == "vectors") {
                // Components left out stay 0, so [2, 3] gives (2, 3, 0, 0).
                float v[4] = {0, 0, 0, 0};
                if (!ReadNumbers(value, v, 2, 4)) {
                    bad(key, property, "an array of 2 to 4 numbers");
                    continue;
                }
                material->SetVector(property, {v[0], v[1], v[2], v[3]});
            } else if (kind == "colors") {
                Color c;
                if (!ReadColor(value, c)) {
                    bad(key, property, "[r, g, b(, a)] or \"#RRGGBB(AA)\"");
                    continue;
                }
                material->SetColor(property, c);
            } else {
                if (!value.is_string()) {
                    bad(key, property, "a texture path");
                    continue;
                }
                std::string error;
                auto texture = ResolveTexture(value.get<std::string>(), &error);
                if (!texture) {
                    Fail(Format("material {0}: texture {1}: {2}", path, property, error));
                    ok = false;
                    continue;
                }
                material->SetTexture(property, std::move(texture));
            }
        }
    }
    if (!ok) {
        return false;
    }
    m_materials[path] = std::move(material);
    return true;
}

// Looks in the cache before checking the path, so a registered name need not be a file path. error
// must not be null, as it is written directly when a path is refused.
std::shared_ptr<Texture> MaterialLibrary::ResolveTexture(const std::string& path, std::string* error) {
    if (auto it = m_textures.find(path); it != m_textures.end()) {
        return it->second;
    }
    if (!IsSafeRelativePath(path)) {
        *error = "path " + path + " leaves the resource folder";
        return nullptr;
    }
    // Paths are written without an extension: "ui/icon" loads ui/icon.png under the root.
    auto texture = Texture::Load(m_backend, (fs::path(m_root) / (path + ".png")).string(), {}, error);
    // Failures are not cached, so the next material naming the same path tries the file again.
    if (texture) {
        m_textures.emplace(path, texture);
    }
    return texture;
}

// The returned object is the one in the library, so changing it affects everyone who holds it. An
// unknown path is logged and gives null, whereas FindShader and FindTexture return null silently.
std::shared_ptr<Material> MaterialLibrary::Get(std::string_view path) const {
    auto it = m_materials.find(path);
    if (it == m_materials.end()) {
        Log::Error(Format("[MaterialLibrary::Get] no material {0}", path));
        return nullptr;
    }
    return it->second;
}

std::shared_ptr<Material> MaterialLibrary::Instantiate(std::string_view path) const {
    auto shared = Get(path);
    return shared ? shared->Clone() : nullptr;
}

std::shared_ptr<const Shader> MaterialLibrary::FindShader(std::string_view name) const {
    auto it = m_shaders.find(name);
    return it == m_shaders.end() ? nullptr : it->second;
}

std::vector<std::string> MaterialLibrary::MaterialPaths() const {
    std::vector<std::string> paths;
    for (const auto& [path, material] : m_materials) {
        paths.push_back(path);
    }
    return paths;
}

// Replaces an entry of the same name. To be used by materials it must be registered before they
// load, because those already loaded keep the texture they resolved.
void MaterialLibrary::RegisterTexture(std::string path, std::shared_ptr<Texture> texture) {
    m_textures[std::move(path)] = std::move(texture);
}

std::shared_ptr<Texture> MaterialLibrary::FindTexture(std::string_view path) const {
    auto it = m_textures.find(path);
    return it == m_textures.end() ? nullptr : it->second;
}

} // namespace engine
