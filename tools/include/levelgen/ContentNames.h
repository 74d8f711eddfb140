#pragma once
// How the game names a level's content: scene names, the preview number, the type suffix and the
// relative paths below a bundle root (the same below the server's bundle root and the packaged one).
#include <optional>
#include <string>
#include <string_view>

namespace levelgen {

enum class LevelType { Regular = 0, Rare = 1, Vip = 2, Fantasy = 3, Mistery = 4 };

class ContentNames {
public:
    static constexpr std::string_view kScenePrefix = "name_level_";
    static constexpr LevelType kAllTypes[] = {LevelType::Regular, LevelType::Rare, LevelType::Vip,
                                              LevelType::Fantasy, LevelType::Mistery};

    static std::string TypeName(LevelType type);   // "Regular", "Rare", ...
    static std::string TypeFolder(LevelType type); // "regular", "rare", ...
    static std::string TypeSuffix(LevelType type); // "" for Regular, else "_" + folder
    static std::optional<LevelType> ParseType(std::string_view name);

    // Scene names are "name_level_" + a number that is unique over all types, since the server keeps
    // every type's scenes in one folder; the number is also the preview number.
    static std::string SceneName(int sceneNumber);
    static std::string ScenePath(const std::string& sceneName); // "scenes/" + name (names are lower case)
    static std::string PreviewName(int sceneNumber, LevelType type, bool active);
    static std::string PreviewPath(int sceneNumber, LevelType type, bool active);
    // The level-settings chunk that holds level n, as a resource path without extension.
    static std::string SettingsChunkPath(LevelType type, int levelNumber);
    static constexpr std::string_view kLevelsTypesPath = "platforms/android/levelstypes/levels_types";
    static constexpr int kChunkSize = 50;
};

} // namespace levelgen
