/*
 * Turns one frame of input into a camera position and passes it on to the arena. UpdateObj gathers
 * the input, and Step chooses between recentring, dragging and scrolling before it applies any
 * pending offset. Positions go through MoveTo, which writes the object and the arena together,
 * because one step can clamp several times and each clamp starts from the arena's visible
 * rectangle.
 */
#include "game/rules/board/dungeon_camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/class_registry.h"
#include "engine/storage/input_state.h"
#include "engine/storage/root.h"
#include "game/rules/board/board_edges.h"
#include "game/rules/board/dungeon.h"

namespace {

constexpr int kKeySpace = 0x20, kKeyLeft = 0x25, kKeyUp = 0x26, kKeyRight = 0x27, kKeyDown = 0x28;
constexpr int kKeyMiddleButton = 0x04;
constexpr float kCentreLift = 70.0f;
constexpr float kMinSpeed = 20.0f, kMaxSpeed = 100.0f;
constexpr float kSpeedX = 24.0f, kSpeedY = 32.0f;

Vyr::RefObj* MakeCamera() { return new DskDungeonCamera(); }

DskDungeonCamera::Rect ToRect(const DskDungeon::WorldRect& r) { return {r.left, r.top, r.right, r.bottom}; }

// The velocity's step toward the direction `d` (or toward rest without one), limited to `limit`.
float Accelerate(float v, int d, float dt, float limit) {
  // A push against the current motion stops it at once: v = -0.1 with d = 1 and dt = 0.02 gives
  // -0.08, which the clamp raises to 0.
  if (d > 0) return std::clamp(v + dt, 0.0f, limit);
  if (d < 0) return std::clamp(v - dt, -limit, 0.0f);
  return v > 0 ? std::max(v - dt, 0.0f) : std::min(v + dt, 0.0f);
}

}  // namespace

VYR_IMPLEMENT_CLASS(DskDungeonCamera, "DskDungeonCamera", nullptr, &MakeCamera, nullptr, nullptr,
                    VYR_BASE(DskDungeonCamera, EmwDungObj))

DskDungeonCamera::DskDungeonCamera() { flags = kFlags; }

DskCameraInput DskDungeonCamera::ReadInput(DskDungeon* arena) {
  DskCameraInput in;
  Vyr::Root* root = Vyr::Root::Get();
  if (root) {
    const Vyr::InputState& keys = root->GetInputState();
    in.captured = keys.blocked != 0;
    in.windowActive = root->IsActive();
    in.spacePressed = keys.IsKeyPressed(kKeySpace);
    in.middlePressed = keys.IsKeyPressed(kKeyMiddleButton);
    in.middleHeld = keys.IsKeyDown(kKeyMiddleButton);
    in.left = keys.IsKeyDown(kKeyLeft) || keys.IsKeyDown('A');
    in.right = keys.IsKeyDown(kKeyRight) || keys.IsKeyDown('D');
    in.up = keys.IsKeyDown(kKeyUp) || keys.IsKeyDown('W');
    in.down = keys.IsKeyDown(kKeyDown) || keys.IsKeyDown('S');
    in.mouseX = static_cast<float>(keys.cursorX);
    in.mouseY = static_cast<float>(keys.cursorY);
  }
  if (arena) {
    in.width = arena->viewRight - arena->viewLeft;
    in.height = arena->viewBottom - arena->viewTop;
  }
  // Without settings the defaults of DskCameraInput stay. A negative edge becomes 0, for which no
  // edge test in Scroll can pass.
  if (const std::optional<DskBoardCameraSettings> settings = GetDskBoardEdges().CameraSettings()) {
    in.scrollSpeed = static_cast<float>(settings->sensitivity);
    in.edgeMargin = static_cast<float>(std::max(settings->screenEdge, 0));
  }
  return in;
}

bool DskDungeonCamera::UpdateObj(float dt, EmwDungeonBase* scene) {
  auto* arena = Vyr::Cast<DskDungeon>(scene);
  if (!arena) return true;
  Step(dt, arena, ReadInput(arena));
  return true;
}

Vyr::Point2D<float> DskDungeonCamera::ClampToBounds(float cx, float cy, const Rect& view, float s) const {
  // The view must be the one seen from the current x and y, since only the difference moves it.
  // Camera y is vertically scaled while the view is in floor units: with s = 0.5 a camera step of
  // 10 moves the view by 20, so vertical corrections are multiplied by s.
  const float dx = cx - x, dy = (cy - y) / s;
  Rect r{view.left + dx, view.top + dy, view.right + dx, view.bottom + dy};
  if (r.left >= bounds.left && r.top >= bounds.top && r.right <= bounds.right && r.bottom <= bounds.bottom)
    return {cx, cy};
  if (r.left < bounds.left) {
    const float shift = bounds.left - r.left;
    cx += shift;
    // The rectangle shifts with the candidate, so the right and bottom tests below measure the
    // corrected edges.
    r.left += shift;
    r.right += shift;
  }
  if (r.top < bounds.top) {
    const float shift = bounds.top - r.top;
    cy += shift * s;
    r.top += shift;
    r.bottom += shift;
  }
  if (r.right > bounds.right) cx -= r.right - bounds.right;
  if (r.bottom > bounds.bottom) cy -= (r.bottom - bounds.bottom) * s;
  return {std::floor(cx), std::floor(cy)};
}

void DskDungeonCamera::Scroll(float dt, DskDungeon* arena, const DskCameraInput& in) {
  if (in.widgetUnderMouse) return;
  int edgeX = 0, edgeY = 0;
  if (in.windowActive) {
    if (in.mouseX >= 0 && in.mouseX < in.edgeMargin) edgeX = -1;
    else if (in.mouseX > in.width - in.edgeMargin && in.mouseX <= in.width) edgeX = 1;
    if (in.mouseY >= 0 && in.mouseY < in.edgeMargin) edgeY = -1;
    else if (in.mouseY > in.height - in.edgeMargin && in.mouseY <= in.height) edgeY = 1;
  }
  const int keyX = in.right ? 1 : (in.left ? -1 : 0);
  const int keyY = in.down ? 1 : (in.up ? -1 : 0);
  const float s = std::clamp(in.scrollSpeed, kMinSpeed, kMaxSpeed);
  // Velocity accumulates dt up to this limit, so velocity / limit is the share of full speed. With
  // s = 50 the limit is 0.2 and the full horizontal rate is 50 * 24 = 1200 per unit of dt.
  const float limit = 10.0f / s;
  // Opposite edge and key pushes cancel out; two equal ones push no harder than one, as Accelerate
  // uses only the sign.
  velocity.x = Accelerate(velocity.x, edgeX + keyX, dt, limit);
  velocity.y = Accelerate(velocity.y, edgeY + keyY, dt, limit);
  const float cx = x + velocity.x / limit * s * kSpeedX * dt;
  const float cy = y + velocity.y / limit * s * kSpeedY * dt;
  const Vyr::Point2D<float> moved = ClampToBounds(cx, cy, ToRect(arena->GetVisibleWorldRect()), arena->verticalScale);
  MoveTo(arena, moved);
}

void DskDungeonCamera::Recentre(DskDungeon* arena) {
  if (!arena) return;
  MoveTo(arena, {arena->GetSpace().GetCentreX(), arena->GetSpace().GetCentreY() + kCentreLift});
  velocity = {0, 0};
  dragging = false;
}

void DskDungeonCamera::MoveTo(DskDungeon* arena, Vyr::Point2D<float> position) {
  // The object keeps the fraction while the arena gets whole units, so slow scrolling still adds
  // up: x = 0.8 gives cameraX 0, x = 1.2 gives 1.
  x = position.x;
  y = position.y;
  // The visible rectangle follows at once, so a later clamp of the same frame measures from here.
  arena->cameraX = static_cast<int32_t>(x);
  arena->cameraY = static_cast<int32_t>(y);
}

void DskDungeonCamera::Step(float dt, DskDungeon* arena, const DskCameraInput& in) {
  if (!arena) return;
  if (in.captured) {
    // A drag cut off here resumes only with a new press, not with the button still held.
    dragging = false;
    return;
  }
  {
    if (in.spacePressed) {
      Recentre(arena);
      return;
    }
    if (in.middlePressed) {
      dragging = true;
      dragAnchor = {in.mouseX, in.mouseY};
    } else if (in.middleHeld && dragging) {
      const float dx = in.mouseX - dragAnchor.x;
      // ClampToBounds divides by the same scale, so 10 pixels of mouse travel move the view by 10
      // floor units on either axis.
      const float dy = (in.mouseY - dragAnchor.y) * arena->verticalScale;
      const Vyr::Point2D<float> moved =
          ClampToBounds(x - dx, y - dy, ToRect(arena->GetVisibleWorldRect()), arena->verticalScale);
      MoveTo(arena, moved);
      // Moving the anchor every frame drops travel blocked by the bounds, so the view reacts as
      // soon as the mouse turns back.
      dragAnchor = {in.mouseX, in.mouseY};
    } else {
      dragging = false;
    }
    Scroll(dt, arena, in);
  }
  // This also runs with a zero offset, which brings the camera back inside if the bounds have
  // changed.
  MoveTo(arena, ClampToBounds(x + pendingOffset.x, y + pendingOffset.y, ToRect(arena->GetVisibleWorldRect()),
                              arena->verticalScale));
  pendingOffset = {0, 0};
}
