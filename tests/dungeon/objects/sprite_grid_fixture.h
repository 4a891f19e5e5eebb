#pragma once
// The sprite-sheet board of sprite_board_fixture.h with the calls the view-object tests share:
// one pass of an object drawn alone, and the pointer resting on the view's centre.
#include "tests/dungeon/objects/sprite_board_fixture.h"

namespace DungeonTest {

class SpriteGridTest : public SpriteBoardTest {
 protected:
  // The sprite quads one pass of an object draws in a fresh frame.
  template <class T>
  std::vector<DrawnSprite> DrawnBy(T* object, void (T::*pass)(float, EmwDungeonBase*)) {
    return DrawPass([&] { (object->*pass)(0.0f, scene.Get()); });
  }
  // Points at the view centre and lets the scene pick the object under the pointer.
  void HoverCentre() {
    root->GetInputState().cursorX = 500;
    root->GetInputState().cursorY = 250;
    root->OnAppEvent(Vyr::Root::APP_CURSOR_OVER_WINDOW, 1, 0);
    scene->UpdateHoveredObject();
  }
};

}  // namespace DungeonTest
