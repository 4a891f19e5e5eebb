#pragma once
// The board object the battle's view follows. The player drags it with the middle mouse button,
// pushes it with the mouse at the window edges or with the arrow and W/A/S/D keys, and re-centres it
// with the space bar; every move keeps the visible world inside the bounds.
#include <cstdint>

#include "dungeon/scene/dung_obj.h"

class DskDungeon;

// One frame of the input the camera reads.
struct DskCameraInput {
  bool captured = false;          // the interface takes the input
  bool widgetUnderMouse = false;  // a widget lies under the cursor: no scrolling
  bool windowActive = true;
  bool spacePressed = false;
  bool middlePressed = false, middleHeld = false;
  bool left = false, right = false, up = false, down = false;
  float mouseX = 0, mouseY = 0;
  float width = 0, height = 0;  // window size in pixels
  float scrollSpeed = 50;       // the game's camera speed setting
  float edgeMargin = 15;        // pixels; 0 turns edge scrolling off
};

class DskDungeonCamera : public EmwDungObj {
  VYR_DECLARE_CLASS(DskDungeonCamera)
 public:
  struct Rect {
    float left, top, right, bottom;
  };
  static constexpr uint32_t kFlags = 0x2840;

  DskDungeonCamera();

  // Reads the root's input and the game's settings, then steps; only in a battle arena.
  bool UpdateObj(float dt, EmwDungeonBase* scene) override;
  // The frame's step with that input.
  void Step(float dt, DskDungeon* arena, const DskCameraInput& input);
  // The candidate when the view around it stays inside the bounds, else shifted back inside and
  // rounded down; a view larger than the bounds ends on the right and bottom bounds.
  Vyr::Point2D<float> ClampToBounds(float candidateX, float candidateY, const Rect& view, float verticalScale) const;
  static DskCameraInput ReadInput(DskDungeon* arena);
  // Back over the arena's centre, lifted a little, with no scrolling or dragging left.
  void Recentre(DskDungeon* arena);

  Rect bounds{-500, -500, 500, 500};
  Vyr::Point2D<float> velocity{0, 0};
  Vyr::Point2D<float> dragAnchor{0, 0};
  bool dragging = false;
  Vyr::Point2D<float> pendingOffset{0, 0};

 private:
  void MoveTo(DskDungeon* arena, Vyr::Point2D<float> position);
  void Scroll(float dt, DskDungeon* arena, const DskCameraInput& input);
};
