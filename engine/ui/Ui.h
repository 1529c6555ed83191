#pragma once
// The engine's user-interface widgets, registered with the kind registry under the names scene
// data uses: "Canvas", "Image", "Joystick", "Text", "RectTransform", "Button",
// "HorizontalLayoutGroup", "VerticalLayoutGroup", "GridLayoutGroup". Call once at start-up,
// before loading a scene (calling again changes nothing).
namespace engine {

void RegisterUiKinds();

}  // namespace engine
