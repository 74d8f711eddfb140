#pragma once
// The picture of a daily-challenge day or of a day's daily-quest secret level, as the level-data providers
// hand it to the play flows. An empty SceneName means the date has no picture.
#include <string>

namespace quillmoor::modules::dc {

struct DailyLevelData {
    std::string SceneName;
    int SortLayers = 0;    // the picture's count of sort layers (sent with the analytics)
    std::string ScenePath; // the scene bundle below the server's bundle root
    int Index = -1;        // the picture's position in the base list; -1 for a picture of a month set

    bool Empty() const { return SceneName.empty(); }
};

using DcLevelData = DailyLevelData;

} // namespace quillmoor::modules::dc
