#pragma once
// The documentation picture: a few levels side by side, each shown as the sketch the player starts
// from, half of its items found, and finished.
#include <string>
#include <vector>

namespace levelgen {

class LevelArt;

class DocSheet {
public:
    static constexpr int kCellWidth = 400;
    static constexpr int kGapPx = 18;

    // Throws std::runtime_error when the PNG cannot be written.
    static void Write(const std::string& pngPath, const std::vector<const LevelArt*>& levels,
                      const std::vector<std::string>& captions);
    // One picture at full size: the sketch with the first `colouredItems` items found, or finished.
    static void WritePicture(const std::string& pngPath, const LevelArt& level, bool finished,
                             int colouredItems);
};

} // namespace levelgen
