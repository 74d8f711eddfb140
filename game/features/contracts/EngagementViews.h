#pragma once
// The view templates of the achievements and the cross-promotion that screens below them place: the level
// library's bottom tabs show and hide the achievements screen's object as their third tab (each enable
// opens it, each disable closes it) and put the menu badge on that tab's button; the level library carries
// the cross-promotion button. Each template's component looks after itself once made; the hosts only make
// the object (as a child of theirs) and show or hide it.

namespace quillmoor::modules {

inline constexpr const char* kAchievesScreenViewPath = "prefabs/Features/AchievesScreen";
inline constexpr const char* kAchieveMenuIconViewPath = "prefabs/Features/AchieveMenuIcon";
inline constexpr const char* kCrossPromoLibraryButtonViewPath = "prefabs/Features/CrossPromoPauseScreenBtn";
inline constexpr const char* kCrossPromoSettingsBannerViewPath = "prefabs/Features/CrossPromoSettingsBanner";
inline constexpr const char* kCrossPromoSlideInBannerViewPath =
    "prefabs/Features/CrossPromoPauseScreenBanner";

} // namespace quillmoor::modules
