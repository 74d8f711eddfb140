#pragma once
// Registers the UI components with the ComponentRegistry under their type names: "RectTransform",
// "Canvas", "CanvasScaler", "CanvasGroup", "Image", "Text", "Button", "Toggle", "ToggleGroup", "Slider",
// "Scrollbar", "ScrollRect", "InputField", "HorizontalLayoutGroup", "VerticalLayoutGroup",
// "GridLayoutGroup", "ContentSizeFitter", "LayoutElement", "RectMask2D", "PointerReceiver2D". Safe to call
// more than once.
namespace engine {

void RegisterUiComponents();

} // namespace engine
