/*
 * Answers level lookups from per-type caches that each hold one block of 50 records. A lookup by
 * number goes through Lookup, which wraps the number, reloads the block when its bounds exclude
 * that number, and scans for the record; a request for a whole block goes through ChunkByStart on
 * the same caches. LoadSettings reads a block, parses it and sets its bounds. The public classes
 * are thin entries that pass their type, and GetLevelStandard and GetLevelSettings choose among
 * them and log a miss.
 */
#include "content/LevelSettings.h"

#include <array>
#include <nlohmann/json.hpp>

#include "content/CatalogueJson.h"
#include "content/LevelsTypesSet.h"
#include "core/state/GlobalGameData.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/io/Resources.h"

namespace quillmoor::content {

namespace {

using Json = nlohmann::ordered_json;
using MutableRecords = std::vector<std::shared_ptr<LevelDiff>>;

// The class-wide state of one level-type class.
struct TypeCache {
    LevelTypes type;
    const char* folder;      // below the diffs root; "" for Regular
    const char* ownTypeName; // Rare and Vip records always report their own type; null: as the document says
    // Null before the first load and after a failed one. Shared with callers, so a block handed
    // out outlives its replacement here.
    std::shared_ptr<LevelSettingsChunk> settings;
    long long curMinLevel = 0; // bounds of the block last loaded (wide: numbers are not trusted)
    long long curMaxLevel = 0;
};

std::array<TypeCache, 5>& Caches() {
    static std::array<TypeCache, 5> caches{{
        {LevelTypes::Regular, "", nullptr, nullptr, 0, 0},
        {LevelTypes::Rare, "rare", "rare", nullptr, 0, 0},
        {LevelTypes::Vip, "vip", "vip", nullptr, 0, 0},
        {LevelTypes::Fantasy, "fantasy", nullptr, nullptr, 0, 0},
        {LevelTypes::Mistery, "mistery", nullptr, nullptr, 0, 0},
    }};
    return caches;
}

// Null for a type outside the five above. Lookup and ChunkByStart use the result unchecked, so
// they must be given one of the five.
TypeCache* CacheOf(LevelTypes type) {
    for (TypeCache& c : Caches()) {
        if (c.type == type) {
            return &c;
        }
    }
    return nullptr;
}

// Zero-based: levels 1 and 50 give 0, level 51 gives 1. The subtraction keeps a block's last level
// in its own block.
long long BlockIndex(long long n) {
    return (n - 1) / LevelSettings::kLevelsPerChunk; // truncating toward zero, as the block names are made
}

// For k = 1 the range is 51 to 100, so Rare gives
// platforms/android/diffs/rare/LevelSettings_51_100. Regular's empty folder adds no extra slash.
std::string BlockPath(const TypeCache& c, long long k) {
    const long long first = LevelSettings::kLevelsPerChunk * k + 1;
    const long long last = LevelSettings::kLevelsPerChunk * k + LevelSettings::kLevelsPerChunk;
    std::string folder = *c.folder ? std::string("/") + c.folder : std::string();
    return engine::Format("{0}{1}/LevelSettings_{2}_{3}", LevelSettings::kDiffsRoot, folder, first, last);
}

// False means unusable text; records read before a bad entry may then remain in out, so callers
// drop it.
bool ParseRecords(const std::string& jsonString, MutableRecords& out) {
    Json doc = Json::parse(jsonString, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        return false;
    }
    auto list = doc.find("LevelsDiff");
    // An object without the list is valid and gives a block with no records.
    if (list == doc.end()) {
        return true;
    }
    if (!list->is_array()) {
        return false;
    }
    for (const Json& j : *list) {
        if (!j.is_object()) {
            return false;
        }
        auto d = std::make_shared<LevelDiff>();
        catalogue_json::Read(j, "lvl", d->lvl);
        catalogue_json::Read(j, "scene", d->scene);
        catalogue_json::Read(j, "scene_B", d->scene_B);
        catalogue_json::Read(j, "scene_C", d->scene_C);
        catalogue_json::Read(j, "scene_D", d->scene_D);
        catalogue_json::Read(j, "tutorlevel", d->tutorlevel);
        catalogue_json::Read(j, "tutorlevel_B", d->tutorlevel_B);
        catalogue_json::Read(j, "tutorlevel_C", d->tutorlevel_C);
        catalogue_json::Read(j, "tutorlevel_D", d->tutorlevel_D);
        catalogue_json::Read(j, "sprites", d->sprites);
        catalogue_json::Read(j, "sprites_B", d->sprites_B);
        catalogue_json::Read(j, "sprites_C", d->sprites_C);
        catalogue_json::Read(j, "sprites_D", d->sprites_D);
        catalogue_json::Read(j, "typename", d->typeName);
        catalogue_json::Read(j, "lvlorig", d->lvlorig);
        out.push_back(std::move(d));
    }
    return true;
}

void LoadSettings(TypeCache& c, long long levelNum) {
    const long long k = BlockIndex(levelNum);
    const std::string path = BlockPath(c, k);
    if (c.type == LevelTypes::Regular) {
        engine::Log::Info("[LevelSettings::loadSettings] path:" + path);
    }
    // Dropped before reading, so a missing or malformed resource leaves no block instead of the
    // previous block's records under the new bounds.
    c.settings.reset();
    if (engine::Resources::Exists(path)) {
        if (std::optional<std::string> text = engine::Resources::LoadText(path)) {
            MutableRecords records;
            if (ParseRecords(catalogue_json::WithoutLineFeeds(*text), records)) {
                auto chunk = std::make_shared<LevelSettingsChunk>();
                for (auto& d : records) {
                    // Replaces whatever type name the document gave, before the record is shared
                    // with callers.
                    if (c.ownTypeName) {
                        d->typeName = c.ownTypeName;
                    }
                    chunk->LevelsDiff.push_back(std::move(d));
                }
                c.settings = std::move(chunk);
            } else {
                engine::Log::Error("[LevelsData::CreateFromJSON] Wrong json format!!!");
            }
        }
    }
    // Set even when the load failed. For level 120, k is 2 and the bounds are 101 to 150.
    c.curMinLevel = LevelSettings::kLevelsPerChunk * k + 1;
    c.curMaxLevel = LevelSettings::kLevelsPerChunk * k + LevelSettings::kLevelsPerChunk;
}

// Asked afresh on each lookup, so a changed MaxLoopLevel moves the wrap point at once. For the
// other types the call may load the types set.
int MaxLevelOf(LevelTypes type) {
    if (type == LevelTypes::Regular) {
        return GlobalGameData::MaxLoopLevel();
    }
    const LevelsTypesSet::LevelTypeSet* sets = LevelsTypesSet::GetLevelSets(type);
    return sets ? sets->maxlevels : 0;
}

LevelDiffPtr Lookup(LevelTypes type, int num) {
    TypeCache& c = *CacheOf(type);
    const int max = MaxLevelOf(type);
    bool wrapped = false;
    // A last level of 0 or below (a broken configuration) wraps nothing rather than dividing by zero.
    if (max > 0 && num > max) {
        // With max 120, level 250 becomes 250 - 2 * 120 = 10. Level 240 leaves 0, which stands for
        // the last level, 120.
        num = num - (num / max) * max;
        if (num == 0) {
            num = max;
        }
        wrapped = true;
    }
    // Bounds start at 0..0, so the first lookup of a level from 1 up loads here.
    if (num > c.curMaxLevel || num < c.curMinLevel) {
        LoadSettings(c, num);
    }
    // Bounds are kept after a failed load, so a later lookup in the same block passes the check
    // above and is tried again here.
    if (!c.settings) {
        LoadSettings(c, num);
    }
    if (!c.settings) {
        return nullptr;
    }
    for (const LevelDiffPtr& d : c.settings->LevelsDiff) {
        // Matched by number, not by position, so records may be missing or out of order; the first
        // of duplicates wins.
        if (d->lvl != num) {
            continue;
        }
        if (!wrapped) {
            return d;
        }
        // The copy carries the wrapped number: with max 120, a request for 250 returns a record
        // with lvl 10.
        auto copy = std::make_shared<LevelDiff>();
        copy->lvl = d->lvl;
        copy->scene = d->scene;
        return copy;
    }
    return nullptr;
}

std::shared_ptr<const ILevelSettings> ChunkByStart(LevelTypes type, int startLvl) {
    TypeCache& c = *CacheOf(type);
    // Only a block's first level starts a block: any other start would load the block around it and never
    // match its first record again.
    if (startLvl < 1 || (startLvl - 1) % LevelSettings::kLevelsPerChunk != 0) {
        return nullptr;
    }
    // The cached block is recognised by its first record, so the document must list the block's
    // first level first to be served from memory. An empty block is read again on each call.
    if (!c.settings || c.settings->LevelsDiff.empty() || c.settings->LevelsDiff.front()->lvl != startLvl) {
        LoadSettings(c, startLvl);
    }
    return c.settings;
}

} // namespace

LevelDiffPtr LevelSettings::GetLevelStandard(LevelTypes levelType, int num) {
    LevelDiffPtr found;
    switch (levelType) {
    case LevelTypes::Regular:
        found = GetLevel_(num);
        break;
    case LevelTypes::Rare:
        found = LevelSettingsRare::GetLevel(num);
        break;
    case LevelTypes::Vip:
        found = LevelSettingsVip::GetLevel(num);
        break;
    case LevelTypes::Fantasy:
        found = LevelSettingsFantasy::GetLevel(num);
        break;
    case LevelTypes::Mistery:
        found = LevelSettingsMistery::GetLevel(num);
        break;
    default:
        break;
    }
    if (!found) {
        engine::Log::Error("[LevelSettings::GetLevel] lvl not found for " + ToString(levelType));
    }
    return found;
}

std::shared_ptr<const ILevelSettings> LevelSettings::GetLevelSettings(LevelTypes levelType, int startLvl,
                                                                      int endLvl) {
    std::shared_ptr<const ILevelSettings> found;
    switch (levelType) {
    case LevelTypes::Regular:
        found = ChunkByStart(LevelTypes::Regular, startLvl);
        break;
    case LevelTypes::Rare:
        found = LevelSettingsRare::GetLevelSettings(startLvl, endLvl);
        break;
    case LevelTypes::Vip:
        found = LevelSettingsVip::GetLevelSettings(startLvl, endLvl);
        break;
    case LevelTypes::Fantasy:
        found = LevelSettingsFantasy::GetLevelSettings(startLvl, endLvl);
        break;
    case LevelTypes::Mistery:
        found = LevelSettingsMistery::GetLevelSettings(startLvl, endLvl);
        break;
    default:
        break;
    }
    if (!found) {
        engine::Log::Error("[LevelSettings::GetLevelSettings] lvl settings not found for " +
                           ToString(levelType));
    }
    return found;
}

LevelDiffPtr LevelSettings::GetLevel_(int num) {
    return Lookup(LevelTypes::Regular, num);
}

// Works on the text alone: no cache is touched, no type name is forced, and the WithoutLineFeeds
// step of LoadSettings is not applied.
std::shared_ptr<LevelSettingsChunk> LevelSettings::CreateFromJSON(const std::string& jsonString) {
    MutableRecords records;
    if (!ParseRecords(jsonString, records)) {
        engine::Log::Error("[LevelsData::CreateFromJSON] Wrong json format!!!");
        return nullptr;
    }
    auto chunk = std::make_shared<LevelSettingsChunk>();
    chunk->LevelsDiff.assign(records.begin(), records.end());
    return chunk;
}

// Builds the name only: nothing is loaded and the number is not wrapped. A type without a cache
// gives an empty string.
std::string LevelSettings::ChunkPath(LevelTypes levelType, int levelNum) {
    const TypeCache* c = CacheOf(levelType);
    return c ? BlockPath(*c, BlockIndex(levelNum)) : std::string();
}

// The next lookup reads from resources again. The set that supplies maxlevels is held by
// LevelsTypesSet and has its own reset.
void LevelSettings::ResetForTests() {
    for (TypeCache& c : Caches()) {
        c.settings.reset();
        c.curMinLevel = 0;
        c.curMaxLevel = 0;
    }
}

// This class and the three below differ only in the type they pass. Each type has its own cache,
// so alternating between types does not evict a block.
LevelDiffPtr LevelSettingsRare::GetLevel(int num) {
    return Lookup(LevelTypes::Rare, num);
}
int LevelSettingsRare::MaxLevel() {
    return MaxLevelOf(LevelTypes::Rare);
}
std::shared_ptr<const ILevelSettings> LevelSettingsRare::GetLevelSettings(int startLvl, int) {
    return ChunkByStart(LevelTypes::Rare, startLvl);
}

LevelDiffPtr LevelSettingsVip::GetLevel(int num) {
    return Lookup(LevelTypes::Vip, num);
}
int LevelSettingsVip::MaxLevel() {
    return MaxLevelOf(LevelTypes::Vip);
}
std::shared_ptr<const ILevelSettings> LevelSettingsVip::GetLevelSettings(int startLvl, int) {
    return ChunkByStart(LevelTypes::Vip, startLvl);
}

LevelDiffPtr LevelSettingsFantasy::GetLevel(int num) {
    return Lookup(LevelTypes::Fantasy, num);
}
int LevelSettingsFantasy::MaxLevel() {
    return MaxLevelOf(LevelTypes::Fantasy);
}
std::shared_ptr<const ILevelSettings> LevelSettingsFantasy::GetLevelSettings(int startLvl, int) {
    return ChunkByStart(LevelTypes::Fantasy, startLvl);
}

LevelDiffPtr LevelSettingsMistery::GetLevel(int num) {
    return Lookup(LevelTypes::Mistery, num);
}
int LevelSettingsMistery::MaxLevel() {
    return MaxLevelOf(LevelTypes::Mistery);
}
// Shares the block with GetLevel: asking for the block at 51 replaces 1 to 50, and a following
// GetLevel(3) reads that one again.
std::shared_ptr<const ILevelSettings> LevelSettingsMistery::GetLevelSettings(int startLvl, int) {
    return ChunkByStart(LevelTypes::Mistery, startLvl);
}

} // namespace quillmoor::content
