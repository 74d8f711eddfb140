#include "content/PackagedLevelSettingsSource.h"

#include <nlohmann/json.hpp>

#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/io/Resources.h"

namespace {
using Json = nlohmann::ordered_json;

class Block final : public ILevelSettings {
public:
    explicit Block(std::vector<LevelDiffPtr> diffs) : m_diffs(std::move(diffs)) {}
    const std::vector<LevelDiffPtr>& LevelDiffs() const override { return m_diffs; }

private:
    std::vector<LevelDiffPtr> m_diffs;
};

template <class T> void Read(const Json& j, const char* key, T& out) {
    auto it = j.find(key);
    if (it == j.end()) {
        return;
    }
    if constexpr (std::is_same_v<T, std::string>) {
        if (it->is_string()) {
            out = it->get<std::string>();
        }
    } else if (it->is_number_integer()) {
        int64_t v = it->get<int64_t>();
        if (v >= INT32_MIN && v <= INT32_MAX) {
            out = static_cast<int>(v);
        }
    }
}

LevelDiffPtr ParseRecord(const Json& j) {
    if (!j.is_object()) {
        return nullptr;
    }
    auto d = std::make_shared<LevelDiff>();
    Read(j, "lvl", d->lvl);
    Read(j, "scene", d->scene);
    Read(j, "scene_B", d->scene_B);
    Read(j, "scene_C", d->scene_C);
    Read(j, "scene_D", d->scene_D);
    Read(j, "tutorlevel", d->tutorlevel);
    Read(j, "tutorlevel_B", d->tutorlevel_B);
    Read(j, "tutorlevel_C", d->tutorlevel_C);
    Read(j, "tutorlevel_D", d->tutorlevel_D);
    Read(j, "sprites", d->sprites);
    Read(j, "sprites_B", d->sprites_B);
    Read(j, "sprites_C", d->sprites_C);
    Read(j, "sprites_D", d->sprites_D);
    Read(j, "typename", d->typeName);
    Read(j, "lvlorig", d->lvlorig);
    return d;
}
} // namespace

std::string PackagedLevelSettingsSource::ChunkPath(const std::string& diffsFolder, int startLvl) {
    std::string folder = diffsFolder.empty() ? "" : diffsFolder + "/";
    return engine::Format("{0}{1}LevelSettings_{2}_{3}", kDiffsRoot, folder, startLvl,
                          startLvl + kLevelsPerChunk - 1);
}

const std::map<int, PackagedLevelSettingsSource::TypeEntry>& PackagedLevelSettingsSource::Types() {
    if (m_types) {
        return *m_types;
    }
    m_types.emplace();
    auto doc = engine::Resources::LoadJson(kLevelsTypesPath);
    if (!doc || !doc->is_object() || !doc->contains("LevelsTypes") || !(*doc)["LevelsTypes"].is_array()) {
        engine::Log::Error("[LevelsTypesSet::CreateFromJSON] Wrong json format!!!");
        return *m_types;
    }
    for (const Json& e : (*doc)["LevelsTypes"]) {
        if (!e.is_object()) {
            continue;
        }
        TypeEntry entry;
        Read(e, "id", entry.info.id);
        Read(e, "maxlevels", entry.info.maxlevels);
        Read(e, "saves_active", entry.info.saves_active);
        Read(e, "active", entry.info.active);
        Read(e, "diffs_folder", entry.diffsFolder);
        (*m_types)[entry.info.id] = entry;
    }
    return *m_types;
}

std::shared_ptr<const ILevelSettings> PackagedLevelSettingsSource::LoadChunk(LevelTypes levelType,
                                                                             int startLvl) {
    auto type = Types().find(static_cast<int>(levelType));
    if (type == Types().end() || startLvl < 1 || (startLvl - 1) % kLevelsPerChunk != 0) {
        return nullptr;
    }
    auto cached = m_chunks.find(levelType);
    if (cached != m_chunks.end() && cached->second.start == startLvl) {
        return cached->second.settings;
    }
    std::string path = ChunkPath(type->second.diffsFolder, startLvl);
    if (!engine::Resources::Exists(path)) {
        return nullptr; // past the last chunk of the type
    }
    auto doc = engine::Resources::LoadJson(path);
    if (!doc || !doc->is_object() || !doc->contains("LevelsDiff") || !(*doc)["LevelsDiff"].is_array()) {
        engine::Log::Error("[LevelsData::CreateFromJSON] Wrong json format!!!");
        return nullptr;
    }
    std::vector<LevelDiffPtr> diffs;
    for (const Json& record : (*doc)["LevelsDiff"]) {
        if (LevelDiffPtr d = ParseRecord(record)) {
            diffs.push_back(std::move(d));
        }
    }
    auto settings = std::make_shared<Block>(std::move(diffs));
    m_chunks[levelType] = Chunk{startLvl, settings};
    return settings;
}

std::shared_ptr<const ILevelSettings> PackagedLevelSettingsSource::GetLevelSettings(LevelTypes levelType,
                                                                                    int startLvl, int) {
    auto settings = LoadChunk(levelType, startLvl);
    if (!settings) {
        engine::Log::Error("[LevelSettings::GetLevelSettings] lvl settings not found for " +
                           ToString(levelType));
    }
    return settings;
}

LevelDiffPtr PackagedLevelSettingsSource::GetLevelStandard(LevelTypes levelType, int num) {
    auto type = Types().find(static_cast<int>(levelType));
    int count = type == Types().end() ? 0 : type->second.info.maxlevels;
    int wanted = num;
    if (count > 0 && num > count) {
        int wrapped = num % count;
        wanted = wrapped == 0 ? count : wrapped;
    }
    LevelDiffPtr found;
    if (wanted >= 1) {
        int start = (wanted - 1) / kLevelsPerChunk * kLevelsPerChunk + 1;
        if (auto chunk = LoadChunk(levelType, start)) {
            for (const LevelDiffPtr& d : chunk->LevelDiffs()) {
                if (d->lvl == wanted) {
                    found = d;
                    break;
                }
            }
        }
    }
    if (found && wanted != num) {
        auto copy = std::make_shared<LevelDiff>(); // a wrapped level keeps only the number and the scene
        copy->lvl = found->lvl;
        copy->scene = found->scene;
        found = std::move(copy);
    }
    if (!found) {
        engine::Log::Error("[LevelSettings::GetLevel] lvl not found for " + ToString(levelType));
    }
    return found;
}

std::optional<LevelTypeSetInfo> PackagedLevelSettingsSource::GetLevelSets(LevelTypes levelType) {
    auto type = Types().find(static_cast<int>(levelType));
    if (type == Types().end()) {
        return std::nullopt;
    }
    return type->second.info;
}
