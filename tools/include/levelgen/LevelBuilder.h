#pragma once
// Turns one level's artwork into its content files: the scene bundle and the two preview bundles, each
// a zip in the bundle format of docs/content-format.md, named as the game looks them up.
#include <cstdint>
#include <string>
#include <vector>

#include "levelgen/LevelInputs.h"

namespace levelgen {

class LevelArt;

struct ContentFile {
    std::string path; // relative to a bundle root, e.g. "scenes/name_level_7"
    std::vector<uint8_t> bytes;
};

struct BuiltLevel {
    LevelSpec levelInput;
    std::string sceneName;
    ContentFile scene;
    ContentFile previewActive;
    ContentFile previewHidden;
    double seconds = 0;
};

class LevelBuilder {
public:
    static constexpr int kPixelsPerUnit = 1; // scene units are picture pixels
    static constexpr int kPreviewWidth = 480;
    static constexpr int kAtlasWidth = 1024;
    static constexpr int kWideAtlasWidth = 2048;
    static constexpr int kAtlasPadPx = 2;
    static constexpr const char* kBundleIndex = "bundle.json";
    static constexpr const char* kItemsAtlas = "items";
    static constexpr const char* kBackgroundAtlas = "background";
    static constexpr const char* kBackgroundSketchAtlas = "background_sketch";
    static constexpr const char* kSparkleRegion = "fx_sparkle";
    static constexpr int kSketchOrderBase = 10;
    static constexpr int kItemOrderBase = 100;
    static constexpr int kSparkleOrderBase = 300;

    explicit LevelBuilder(int width, int height) : m_width(width), m_height(height) {}

    // Throws std::runtime_error on failure.
    BuiltLevel Build(const LevelSpec& levelInput) const;
    BuiltLevel Build(const LevelSpec& levelInput, const LevelArt& art) const;

private:
    int m_width;
    int m_height;
};

} // namespace levelgen
