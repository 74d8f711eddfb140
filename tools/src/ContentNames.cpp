/*
 * Builds the names and relative paths under which scenes, previews and level settings are stored.
 * TypeName is the root: folder names, suffixes and parsing derive from its strings, so changing
 * one changes the paths too.
 */
#include "levelgen/ContentNames.h"

namespace levelgen {

std::string ContentNames::TypeName(LevelType type) {
    switch (type) {
    case LevelType::Regular:
        return "Regular";
    case LevelType::Rare:
        return "Rare";
    case LevelType::Vip:
        return "Vip";
    case LevelType::Fantasy:
        return "Fantasy";
    case LevelType::Mistery:
        return "Mistery";
    }
    // Reached only by a value outside the listed enumerators.
    return "Regular";
}

std::string ContentNames::TypeFolder(LevelType type) {
    std::string name = TypeName(type);
    for (char& ch : name) {
        // Converts ASCII capitals by hand, so the result does not depend on the locale.
        ch = static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch);
    }
    return name;
}

std::string ContentNames::TypeSuffix(LevelType type) {
    if (type == LevelType::Regular) {
        return "";
    }
    std::string suffix = "_"; // appended: g++ 12 at -O3 misreads "_" + string as an overlapping copy
    suffix += TypeFolder(type);
    return suffix;
}

// The match is exact and case-sensitive: "Rare" is found, "rare" gives nullopt.
std::optional<LevelType> ContentNames::ParseType(std::string_view name) {
    for (LevelType t : kAllTypes) {
        if (TypeName(t) == name) {
            return t;
        }
    }
    return std::nullopt;
}

std::string ContentNames::SceneName(int sceneNumber) {
    return std::string(kScenePrefix) + std::to_string(sceneNumber);
}

std::string ContentNames::ScenePath(const std::string& sceneName) {
    return "scenes/" + sceneName;
}

// Scene 12 gives "12_rare_active" for an active Rare preview and "12_hidden" for a hidden Regular
// one.
std::string ContentNames::PreviewName(int sceneNumber, LevelType type, bool active) {
    return std::to_string(sceneNumber) + TypeSuffix(type) + (active ? "_active" : "_hidden");
}

std::string ContentNames::PreviewPath(int sceneNumber, LevelType type, bool active) {
    return "images/previews/" + PreviewName(sceneNumber, type, active);
}

std::string ContentNames::SettingsChunkPath(LevelType type, int levelNumber) {
    // Levels count from 1, so subtracting 1 keeps the last level of a chunk in it. With a chunk
    // size of 100, level 200 gives k = 1 and the range 101_200.
    int k = (levelNumber - 1) / kChunkSize;
    std::string folder = "platforms/android/diffs/";
    if (type != LevelType::Regular) {
        folder += TypeFolder(type) + "/";
    }
    return folder + "LevelSettings_" + std::to_string(kChunkSize * k + 1) + "_" +
           std::to_string(kChunkSize * k + kChunkSize);
}

} // namespace levelgen
