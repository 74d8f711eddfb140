#pragma once
// The need-to-download popup's answer.
namespace quillmoor::ui {
enum class NeedLoadLevelScreenOkClickType : int { Close = 0, Ok = 1 };
} // namespace quillmoor::ui
