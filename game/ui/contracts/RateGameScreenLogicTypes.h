#pragma once
// Which rate screen the game shows (GlobalGameData::RateUsPopupLogicType). The numbers are the
// configuration's.
namespace quillmoor::ui {
enum class RateGameScreenLogicTypes : int { Default = 0, Ver2 = 1 };
} // namespace quillmoor::ui
