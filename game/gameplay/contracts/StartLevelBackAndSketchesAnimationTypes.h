#pragma once
// How a level's picture and the sketches of its items appear when the level starts
// (GlobalGameData::StartLevelBackAndSketchesAnimationType). The numbers are the configuration's.
namespace quillmoor::gameplay {
enum class StartLevelBackAndSketchesAnimationTypes : int {
    Default = 0,                                 // the curtain dissolves away
    Back_And_Sketches_ShowWithAnim_SameTime = 1, // the sketches dissolve in while the curtain goes
    BackShowWithAnim_SketchesShowImmediate = 2,  // the sketches at once, then the curtain goes
    Back_And_Sketches_BothShowImmediate = 3      // both at once, no dissolve
};
} // namespace quillmoor::gameplay
