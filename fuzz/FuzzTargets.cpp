/*
 * Drives untrusted bytes through the bundle reader and the template loader, and counts what was
 * accepted and refused in an Outcome. RegisterComponents must run first, so that templates can
 * name the two test components defined here: one exposes many kinds of field, the other follows an
 * object reference in Update. RunBundle and RunTemplate then load, instantiate, step the current
 * runtime and destroy what they made, so that no instance of theirs is carried into the next
 * input.
 */
#include "FuzzTargets.h"

#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/Bundle.h"
#include "engine/content/BundleAsset.h"
#include "engine/content/ContentComponents.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/render/RenderFields.h"
#include "engine/render/Sprite.h"

namespace fuzztargets {

namespace {

// Fixed step in seconds, so that the same input plays the same way on each run.
constexpr double kFrame = 1.0 / 60.0;

enum class Mood { Calm, Busy, Gone };

// Every field kind a template can fill.
class FuzzFields final : public engine::Component {
public:
    // The quoted names are the keys an input has to use to reach a field, so renaming one makes
    // existing corpus files miss it.
    void VisitFields(engine::FieldVisitor& v) override {
        v.Field("b", m_bool);
        v.Field("i", m_int);
        v.Field("f", m_float);
        v.Field("d", m_double);
        v.Field("s", m_string);
        v.Field("v2", m_vec2);
        v.Field("v3", m_vec3);
        v.Field("v4", m_vec4);
        v.Field("c", m_color);
        v.Field("r", m_rect);
        v.Field("ints", m_ints);
        v.Field("names", m_names);
        v.Field("object", m_object);
        v.Field("objects", m_objects);
        v.Field("peer", m_peer);
        v.Field("peers", m_peers);
        v.Field("sprite", m_sprite);
        v.Field("sprites", m_sprites);
        v.EnumField("mood", m_mood, {{"Calm", Mood::Calm}, {"Busy", Mood::Busy}, {"Gone", Mood::Gone}});
    }

private:
    bool m_bool = false;
    int m_int = 0;
    float m_float = 0;
    double m_double = 0;
    std::string m_string;
    engine::Vec2 m_vec2;
    engine::Vec3 m_vec3;
    engine::Vec4 m_vec4;
    engine::Color m_color;
    engine::Rect m_rect;
    std::vector<int> m_ints;
    std::vector<std::string> m_names;
    engine::GameObject* m_object = nullptr;
    std::vector<engine::GameObject*> m_objects;
    // A reference to a component of this same type, so objects in a template can point at each
    // other or at themselves.
    FuzzFields* m_peer = nullptr;
    std::vector<FuzzFields*> m_peers;
    std::shared_ptr<engine::Sprite> m_sprite;
    std::vector<std::shared_ptr<engine::Sprite>> m_sprites;
    Mood m_mood = Mood::Calm;
};

// Touches its references every frame, so that a reference that outlived its target shows under ASan.
class FuzzToucher final : public engine::Component {
public:
    void VisitFields(engine::FieldVisitor& v) override {
        v.Field("target", m_target);
        v.Field("count", m_count);
    }

protected:
    void Update() override {
        if (m_target) {
            // Reading the name is the point; the sum only gives the read a use.
            m_count += static_cast<int>(m_target->Name().size());
        }
    }

private:
    engine::GameObject* m_target = nullptr;
    int m_count = 0;
};

struct FixedSprites final : engine::SpriteResolver {
    // The transparent std::less<> lets Resolve look up a string_view without building a
    // std::string. An unknown name resolves to null.
    std::map<std::string, std::shared_ptr<engine::Sprite>, std::less<>> sprites{
        {"fuzz#a", std::make_shared<engine::Sprite>()}, {"fuzz#b", std::make_shared<engine::Sprite>()}};
    std::shared_ptr<engine::Sprite> Resolve(std::string_view name) override {
        auto it = sprites.find(name);
        return it == sprites.end() ? nullptr : it->second;
    }
};

// Counts each refusal but keeps only the first message that is not empty.
void Note(Outcome& out, const std::string& error) {
    ++out.failed;
    if (out.firstError.empty()) {
        out.firstError = error;
    }
}

} // namespace

void RegisterComponents() {
    engine::RegisterContentComponents();
    // The two test components are registered as a pair, so checking one name is enough to make a
    // repeated call harmless.
    if (!engine::ComponentRegistry::IsRegistered("FuzzFields")) {
        engine::ComponentRegistry::Register<FuzzFields>("FuzzFields");
        engine::ComponentRegistry::Register<FuzzToucher>("FuzzToucher");
    }
}

Outcome RunBundle(std::span<const uint8_t> bytes) {
    Outcome out;
    std::string error;
    std::shared_ptr<engine::Bundle> bundle =
        engine::Bundle::OpenMemory(std::vector<uint8_t>(bytes.begin(), bytes.end()), "fuzz", &error);
    if (!bundle) {
        Note(out, error);
        return out;
    }
    out.opened = true;
    // Instances are gathered and stepped together after the last asset has loaded, so objects from
    // different templates share that frame.
    std::vector<engine::GameObject*> made;
    for (const engine::BundleAssetInfo& info : bundle->Assets()) {
        std::shared_ptr<engine::BundleAsset> asset = bundle->LoadAssetSync(info.name, &error);
        if (!asset) {
            Note(out, error);
            // A refused asset does not end the run; the remaining ones are still tried.
            continue;
        }
        ++out.loaded;
        if (asset->Kind() == engine::BundleAssetKind::Template) {
            if (engine::GameObject* go = asset->Instantiate()) {
                made.push_back(go);
            } else {
                Note(out, engine::Templates::LastError());
            }
        }
    }
    engine::Runtime::Current().Step(kFrame);
    for (engine::GameObject* go : made) {
        // Instances go before the bundle is unloaded, since the unload releases the loaded objects
        // they may use.
        engine::Object::DestroyImmediate(go);
    }
    bundle->Unload(engine::UnloadMode::ReleaseLoadedObjects);
    return out;
}

Outcome RunTemplate(std::span<const uint8_t> bytes) {
    Outcome out;
    // The last argument turns exceptions off: malformed text yields a discarded value, which is
    // tested next.
    engine::Json doc = engine::Json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (doc.is_discarded()) {
        Note(out, "not JSON");
        return out;
    }
    out.opened = true;
    engine::TemplateContext context;
    engine::SpriteResolver::Install(context, std::make_shared<FixedSprites>());
    engine::InstantiateOptions options;
    options.context = &context;
    engine::GameObject* go = engine::Templates::InstantiateJson(doc, "fuzz", nullptr, options);
    if (!go) {
        Note(out, engine::Templates::LastError());
        return out;
    }
    ++out.loaded;
    engine::Runtime::Current().StepFrames(2, kFrame);
    engine::Object::DestroyImmediate(go);
    // One more frame without the object lets anything that still refers to it run.
    engine::Runtime::Current().Step(kFrame);
    return out;
}

} // namespace fuzztargets
