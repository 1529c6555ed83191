#pragma once
// The engine's interface kit: widgets registered with the kind registry under the names scene
// data uses: "Canvas", "Image", "Joystick", "Text", "RectTransform", "Button",
// "HorizontalLayoutGroup", "VerticalLayoutGroup", "GridLayoutGroup", "ScrollView", "UiScreen".
// Call once at start-up, before loading a scene (calling again changes nothing).
//
// Where to read on:
//   Canvas.h         the root of a widget tree: scaling, layout and drawing each frame
//   RectTransform.h  rectangles (anchors, pivot, position, size); LayoutGroup.h rows and grids
//   Image.h, Text.h  what is drawn; Button.h, ScrollView.h what is pressed and dragged
//   UiInput.h        how presses, drags and keys reach widgets; Joystick.h the stick
//   UiQuery.h        rectangles, click points and the selected element, for the app and tests
//   UiScreen.h       screens that select their first button as they open, for keys and gamepad
namespace engine {

void RegisterUiKinds();

}  // namespace engine
