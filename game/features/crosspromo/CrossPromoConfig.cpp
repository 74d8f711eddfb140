#include "features/crosspromo/CrossPromoConfig.h"

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/io/Resources.h"

namespace quillmoor::modules::crosspromo {

std::shared_ptr<const CrossPromoConfig> CrossPromoConfig::sConfig;

namespace {
using Json = nlohmann::json;

// Absent keys keep their defaults; a value of another type throws, which fails the whole document.
template <class T> void Read(const Json& obj, const char* key, T& out) {
    auto it = obj.find(key);
    if (it != obj.end() && !it->is_null()) {
        out = it->get<T>();
    }
}
} // namespace

void CrossPromoConfig::GetConfig(ConfigCallback callback) {
    if (!sConfig) {
        std::string text = engine::Resources::LoadText(CONFIG_PATH).value_or("");
        if (!text.empty()) {
            CreateFromJSON(text);
        } else {
            engine::Log::Warning("[CrossPromoConfig::GetConfig] no configuration found");
        }
    }
    if (callback) {
        callback(sConfig);
    }
}

void CrossPromoConfig::CreateFromJSON(std::string_view text) {
    try {
        Json doc = Json::parse(text);
        if (!doc.is_object()) {
            throw std::runtime_error("not an object");
        }
        auto config = std::make_shared<CrossPromoConfig>();
        if (auto it = doc.find("Elements"); it != doc.end() && !it->is_null()) {
            for (const Json& e : it->get_ref<const Json::array_t&>()) {
                if (!e.is_object()) {
                    throw std::runtime_error("element is not an object");
                }
                CrossPromoElement elem;
                Read(e, "ElemName", elem.ElemName);
                Read(e, "StorePathAndroid", elem.StorePathAndroid);
                Read(e, "StorePathIOS", elem.StorePathIOS);
                Read(e, "PackageIDAndroid", elem.PackageIDAndroid);
                Read(e, "PackageIDIOS", elem.PackageIDIOS);
                Read(e, "CreativeBundle", elem.CreativeBundle);
                if (auto r = e.find("Reward"); r != e.end() && r->is_object()) {
                    Read(*r, "rewtype", elem.Reward.rewtype);
                    Read(*r, "count", elem.Reward.count);
                }
                config->Elements.push_back(std::move(elem));
            }
        }
        sConfig = std::move(config);
    } catch (const std::exception&) {
        engine::Log::Error("[CrossPromoConfig::CreateFromJSON] Wrong json format!!!");
    }
}

void CrossPromoConfig::ResetForTests() {
    sConfig.reset();
}

ICrossPromoPackages& CrossPromoConfig::Packages() {
    struct FromConfig final : ICrossPromoPackages {
        void GetPackageIds(Callback callback) override {
            GetConfig([callback = std::move(callback)](std::shared_ptr<const CrossPromoConfig> config) {
                if (!config) {
                    callback(std::nullopt);
                    return;
                }
                std::vector<std::string> ids;
                for (const CrossPromoElement& element : config->Elements) {
                    ids.push_back(element.PackageIDAndroid);
                }
                callback(std::move(ids));
            });
        }
    };
    static FromConfig fromConfig;
    return fromConfig;
}

} // namespace quillmoor::modules::crosspromo
