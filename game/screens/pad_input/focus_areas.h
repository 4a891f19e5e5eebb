#pragma once
// The widgets a gamepad state moves between, with one current point: a push of the stick or the
// directional pad finds the nearest widget centre inside a cone around the pushed direction. A
// layered area moves between rows and keeps sideways moves inside the current row; a battle-cards
// area searches smaller boxes around the middle of each card. Areas are plain members of the states.
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/ref_obj.h"

namespace Vyr {
class GUIScrollbar;
class GUIWidget;
class Object;
class VyrController;
}  // namespace Vyr

struct GamepadFocusPoint {
  Vyr::WeakRef widget;
  float left = 0, top = 0, right = 0, bottom = 0;
  // Added to the rectangle's centre wherever the point's position is used.
  float offsetX = 0, offsetY = 0;
  uint8_t layer = 0;
  bool priority = false;

  float X() const { return (right - left) * 0.5f + left + offsetX; }
  float Y() const { return (bottom - top) * 0.5f + top + offsetY; }
  bool IsAlive() const { return widget.IsAlive(); }
  // Both points stand for one object (two dead or empty references count as one).
  bool SameWidget(const GamepadFocusPoint& other) const { return widget.Get() == other.widget.Get(); }
};

class GamepadAreaOfInterestComponent {
 public:
  static constexpr float kDefaultConeAngle = 1.5707964f;

  // A point for the widget's rectangle at its absolute position.
  virtual void AddWidget(Vyr::GUIWidget* widget);
  // The point a push along the unit direction (screen coordinates, y down) moves to; `current` is
  // left alone. Points of dead widgets are never returned.
  virtual std::optional<GamepadFocusPoint> FindNext(float dirX, float dirY);

  void ClearPoints() { points.clear(); }
  std::optional<GamepadFocusPoint> GetCurrent() const { return current; }
  void SetCurrent(std::optional<GamepadFocusPoint> point) { current = std::move(point); }
  void FocusFirst();
  std::optional<GamepadFocusPoint> FindPoint(const Vyr::Object* widget) const;
  // Puts the input state's pointer on the current point; nothing without one.
  void MovePointerToCurrent() const;
  void SetPointerOffset(float x, float y);
  // Redraws the points and the search cone at the pointer on the debug layer, while it lives.
  void DrawDebug(float dirX, float dirY) const;
  // One move per push of the stick: false (nothing to do) while the current point's card set holds a
  // highlighted or picked card (its own pad input walks the cards), while a push is held, or at rest
  // with a current point. The caller then rebuilds its points and calls StepTo.
  bool WantsStickStep(float dirX, float dirY, bool& stickHeld) const;
  // The focus moves along the direction; with none, to the point nearest to the pointer.
  void StepTo(float dirX, float dirY);

  std::vector<GamepadFocusPoint> points;
  std::optional<GamepadFocusPoint> current;
  Vyr::WeakRef debugLayer;
  float coneAngle = kDefaultConeAngle;

 protected:
  // The search over the points of one layer (all of them for a negative layer), the cone applied
  // only when asked. Answers best, else (no live current) the nearest; `current` when it lives and
  // `keepCurrent` is set.
  std::optional<GamepadFocusPoint> Search(int layer, bool useCone, float dirX, float dirY, bool keepCurrent) const;
};

class GamepadAreaOfInterestLayeredComponent : public GamepadAreaOfInterestComponent {
 public:
  std::optional<GamepadFocusPoint> FindNext(float dirX, float dirY) override;
  std::optional<GamepadFocusPoint> FindInLayer(uint8_t layer, bool useCone, float dirX, float dirY) const;

  uint8_t layerCount = 0;
  bool layersOff = false;
};

class GamepadAreaOfInterestBattleCardsComponent : public GamepadAreaOfInterestLayeredComponent {
 public:
  static constexpr float kMaxHalfWidth = 250, kMaxHalfHeight = 100, kShare = 0.3f;

  // A box around the card's centre, at most 500 × 200.
  void AddWidget(Vyr::GUIWidget* widget) override;
};

// The controller's left stick as a unit screen direction; (0, 0) below half a deflection.
std::pair<float, float> GetStickDirection(const Vyr::VyrController& controller);

// One frame of the stick's walk over `points` with a repeat: a push moves at once and, held, again every
// `delay` seconds; a centred stick moves (to a first point) only while there is no current point. Drops a
// dead current point and shows the visualisation layer. The direction to move by, none when the focus stays.
std::optional<std::pair<float, float>> RepeatingStickStep(GamepadAreaOfInterestComponent& points, bool& held,
                                                          float& repeatTimer, float delay, float dt,
                                                          const Vyr::VyrController& controller);

// Keeps a focused row in view: when the point's centre comes within `reach` of its heights of the
// visible area's top or bottom, the bar moves one row's height that way, held to its range. The
// point's rectangle was taken without the scroll.
void ScrollTowardsPoint(const GamepadFocusPoint& at, Vyr::GUIScrollbar& bar, Vyr::GUIWidget& visible, float reach);

// The bar position the points' pointer offset follows after a scroll: where the list draws its
// content this frame (the glide's position in smooth mode), or where the bar settles.
enum class GamepadScrollFollow { SHOWN, SETTLED };

// Keeps the current point of `points` in view with ScrollTowardsPoint, then moves the points' pointer
// offset with the content. The content offset (minus the followed bar position); nothing, and nothing
// done, without a current point, a bar or a visible area.
std::optional<float> ScrollToFocus(GamepadAreaOfInterestComponent& points, Vyr::GUIScrollbar* bar,
                                   Vyr::GUIWidget* visible, float reach, GamepadScrollFollow follow);
