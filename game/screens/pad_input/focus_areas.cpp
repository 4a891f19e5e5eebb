/*
 * Picks the widget a gamepad push moves to and keeps pointer and scroll bar in step with it.
 * Points hold rectangles measured when a widget was added, so they go stale if it moves, while
 * `current` is a copy that survives ClearPoints. WantsStickStep or RepeatingStickStep decides
 * whether the stick counts this frame, then StepTo runs the virtual FindNext, which measures
 * distances from the input state's cursor. StepTo does not move that cursor: MovePointerToCurrent
 * has to follow, or the next search still starts from the old place.
 */
#include "game/screens/pad_input/focus_areas.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/gui/gui_scrollbar.h"
#include "engine/gui/gui_widget.h"
#include "engine/storage/controller.h"
#include "engine/storage/input_state.h"
#include "engine/storage/root.h"
#include "game/screens/battle_gui/cards/card_set_widget.h"
#include "launcher/app/visualisation_layer.h"

namespace {

constexpr uint32_t kCurrentColour = 0xFF00FF00u, kOtherColour = 0xFFFF0000u, kConeColour = 0x18FFFF00u;
constexpr float kConeRadius = 1000;

GamepadFocusPoint PointFor(Vyr::GUIWidget* widget, float left, float top, float right, float bottom) {
  GamepadFocusPoint point;
  point.widget = widget;
  point.left = left, point.top = top, point.right = right, point.bottom = bottom;
  return point;
}

// The cone angle is the full opening, so the default of a right angle accepts 45 degrees to either
// side. For a push to the right, a point 10 across and 9 down (42 degrees) is inside, one 9 across
// and 10 down (48 degrees) is not.
bool InCone(float vx, float vy, float dirX, float dirY, float coneAngle) {
  // The difference of two atan2 results can pass half a turn: 170 minus -170 degrees gives 340,
  // which the loops bring back to -20. Without them, neighbours across the left-pointing axis
  // would be rejected.
  float angle = std::atan2(vy, vx) - std::atan2(dirY, dirX);
  while (angle > std::numbers::pi_v<float>) angle -= 2 * std::numbers::pi_v<float>;
  while (angle < -std::numbers::pi_v<float>) angle += 2 * std::numbers::pi_v<float>;
  return std::fabs(angle) <= coneAngle * 0.5f;
}

}  // namespace

void GamepadAreaOfInterestComponent::AddWidget(Vyr::GUIWidget* widget) {
  if (!widget) return;
  const Vyr::Point3D<float> at = widget->GetAbsolutePosition();
  const Vyr::Point2D<float> size = widget->GetSize();
  points.push_back(PointFor(widget, at.x, at.y, at.x + size.x, at.y + size.y));
}

// One pass keeps two candidates: `best` honours cone and priority, `nearest` ignores both and
// serves as the fallback when there is no live current point. Distances stay squared because they
// are only compared.
std::optional<GamepadFocusPoint> GamepadAreaOfInterestComponent::Search(int layer, bool useCone, float dirX,
                                                                        float dirY, bool keepCurrent) const {
  const Vyr::InputState& input = Vyr::Root::Get()->GetInputState();
  const float px = static_cast<float>(input.cursorX), py = static_cast<float>(input.cursorY);
  const bool currentIsPriority = current && current->priority;
  const GamepadFocusPoint* nearest = nullptr;
  const GamepadFocusPoint* best = nullptr;
  float nearestD2 = std::numeric_limits<float>::max(), bestD2 = std::numeric_limits<float>::max();
  bool bestIsPriority = false;
  for (const GamepadFocusPoint& p : points) {
    if (layer >= 0 && p.layer != layer) continue;
    if (current && p.SameWidget(*current)) continue;
    // A destroyed widget is no place for the pointer.
    if (!p.IsAlive()) continue;
    const float vx = p.X() - px, vy = p.Y() - py;
    const float d2 = vx * vx + vy * vy;
    if (d2 < nearestD2) nearest = &p, nearestD2 = d2;
    // Priority counts only when the current point has it too. Then the first priority point in the
    // cone replaces a closer plain one, and from there on plain points are skipped and priority
    // points compete by distance.
    if (bestIsPriority && !p.priority) continue;
    if (!(d2 < bestD2 || (!bestIsPriority && p.priority && currentIsPriority))) continue;
    // Tested before `best` changes, so a near point outside the cone cannot shut out a farther one
    // inside it.
    if (useCone && !InCone(vx, vy, dirX, dirY, coneAngle)) continue;
    best = &p, bestD2 = d2;
    bestIsPriority = currentIsPriority && p.priority;
  }
  if (best) return *best;
  // With a live current point a failed search must not jump to `nearest`, which may lie against
  // the push. The empty answer for `keepCurrent` false lets the layered search go on to the next
  // row.
  if (current && current->IsAlive()) return keepCurrent ? current : std::nullopt;
  if (nearest) return *nearest;
  return std::nullopt;
}

std::optional<GamepadFocusPoint> GamepadAreaOfInterestComponent::FindNext(float dirX, float dirY) {
  return Search(-1, true, dirX, dirY, true);
}

void GamepadAreaOfInterestComponent::FocusFirst() {
  if (!points.empty()) current = points.front();
}

std::optional<GamepadFocusPoint> GamepadAreaOfInterestComponent::FindPoint(const Vyr::Object* widget) const {
  for (const GamepadFocusPoint& p : points)
    if (p.widget.Get() == widget) return p;
  return std::nullopt;
}

void GamepadAreaOfInterestComponent::MovePointerToCurrent() const {
  if (!current) return;
  Vyr::InputState& input = Vyr::Root::Get()->GetInputState();
  const GamepadFocusPoint& p = *current;
  // Centre and offset are truncated separately, so the result can differ from X() by a pixel:
  // centre 15.5 and offset -2.7 give 15 - 2 = 13, not 12.
  input.cursorX = static_cast<int32_t>(std::trunc((p.right - p.left) * 0.5f + p.left)) +
                  static_cast<int32_t>(std::trunc(p.offsetX));
  input.cursorY = static_cast<int32_t>(std::trunc((p.bottom - p.top) * 0.5f + p.top)) +
                  static_cast<int32_t>(std::trunc(p.offsetY));
}

void GamepadAreaOfInterestComponent::SetPointerOffset(float x, float y) {
  for (GamepadFocusPoint& p : points) p.offsetX = x, p.offsetY = y;
  // `current` is a copy, not a reference into `points`, so it needs the offset as well.
  if (current) current->offsetX = x, current->offsetY = y;
}

void GamepadAreaOfInterestComponent::DrawDebug(float dirX, float dirY) const {
  auto* layer = debugLayer.GetAs<OrvVisualisationLayer>();
  if (!layer) return;
  OrvDebugShapeSet& shapes = layer->Shapes();
  shapes.clear();
  for (const GamepadFocusPoint& p : points) {
    const bool isCurrent = current && p.SameWidget(*current);
    shapes.insert(OrvDebugShape::Rect(p.left, p.top, p.right, p.bottom, isCurrent ? kCurrentColour : kOtherColour, 0));
  }
  const Vyr::InputState& input = Vyr::Root::Get()->GetInputState();
  shapes.insert(OrvDebugShape::Wedge(static_cast<float>(input.cursorX), static_cast<float>(input.cursorY), dirX, dirY,
                                     coneAngle, kConeRadius, kConeColour, 0));
}

// ---- layered

std::optional<GamepadFocusPoint> GamepadAreaOfInterestLayeredComponent::FindInLayer(uint8_t layer, bool useCone,
                                                                                     float dirX, float dirY) const {
  return Search(layer, useCone, dirX, dirY, false);
}

std::optional<GamepadFocusPoint> GamepadAreaOfInterestLayeredComponent::FindNext(float dirX, float dirY) {
  // A diagonal with equal parts counts as vertical.
  const bool sideways = std::fabs(dirX) > std::fabs(dirY);
  const bool down = !sideways && dirY > 0, up = !sideways && dirY < 0;
  // Past this check the current point is alive, so FindInLayer answers empty when a row has no
  // match, and the loops below can rely on that.
  if (layersOff || !current || !current->IsAlive()) return GamepadAreaOfInterestComponent::FindNext(dirX, dirY);
  int layer = current->layer;
  std::optional<GamepadFocusPoint> found = FindInLayer(static_cast<uint8_t>(layer), true, dirX, dirY);
  if (found) return found;
  // Other rows are searched without the cone, so the point nearest to the pointer wins however far
  // sideways it lies. Empty rows are passed over: with three layers, a push down from layer 0
  // tries 1, then 2.
  if (up)
    while (!found && layer > 0) found = FindInLayer(static_cast<uint8_t>(--layer), false, dirX, dirY);
  if (down)
    while (!found && layer + 1 < layerCount) found = FindInLayer(static_cast<uint8_t>(++layer), false, dirX, dirY);
  return found ? found : current;
}

// ---- battle cards

void GamepadAreaOfInterestBattleCardsComponent::AddWidget(Vyr::GUIWidget* widget) {
  if (!widget) return;
  const Vyr::Point3D<float> at = widget->GetAbsolutePosition();
  const Vyr::Point2D<float> size = widget->GetSize();
  const float cx = at.x + size.x * 0.5f, cy = at.y + size.y * 0.5f;
  // A 300 × 400 card gets half extents of 90 and min(100, 120) = 100, so a box of 180 × 200.
  const float halfWidth = std::min(kMaxHalfWidth, kShare * size.x), halfHeight = std::min(kMaxHalfHeight, kShare * size.y);
  points.push_back(PointFor(widget, cx - halfWidth, cy - halfHeight, cx + halfWidth, cy + halfHeight));
}

std::pair<float, float> GetStickDirection(const Vyr::VyrController& controller) {
  // The stick's y grows upwards and the screen's downwards, hence the sign. The limit 0.25 below
  // is half a deflection squared.
  const float x = controller.leftStickX, y = -controller.leftStickY;
  const float length2 = x * x + y * y;
  if (length2 < 0.25f) return {0, 0};
  const float length = std::sqrt(length2);
  return {x / length, y / length};
}

std::optional<std::pair<float, float>> RepeatingStickStep(GamepadAreaOfInterestComponent& points, bool& held,
                                                          float& repeatTimer, float delay, float dt,
                                                          const Vyr::VyrController& controller) {
  // The timer running out clears `held`, which is what makes a held stick repeat. With a delay of
  // 0.25 and frames of 0.125, the push moves at once and again two frames later.
  repeatTimer = std::max(0.0f, repeatTimer - dt);
  if (repeatTimer <= 0) held = false;
  if (OrvVisualisationLayer* layer = OrvVisualisationLayer::Instance()) points.debugLayer = layer;
  if (points.current && !points.current->IsAlive()) points.current.reset();
  const std::pair<float, float> direction = GetStickDirection(controller);
  if (direction.first != 0 || direction.second != 0) {
    if (held) return std::nullopt;
    held = true;
    repeatTimer = delay;
    return direction;
  }
  held = false;
  // At rest the direction is (0, 0), which still asks the caller for a step, unlike an empty
  // answer. Releasing the stick also clears `held`, so a new push need not wait for the timer.
  if (!points.current) return direction;
  return std::nullopt;
}

bool GamepadAreaOfInterestComponent::WantsStickStep(float dirX, float dirY, bool& stickHeld) const {
  if (auto* set = current ? current->widget.GetAs<CardSetWidget>() : nullptr;
      set && (set->GetHighlightedCard() || set->GetDraggedCard())) {
    // Clearing the flag lets a stick that is still pushed step at once when the card set lets go
    // of its card.
    stickHeld = false;
    return false;
  }
  if (dirX == 0 && dirY == 0) {
    stickHeld = false;
    return !current;
  }
  if (stickHeld) return false;
  stickHeld = true;
  return true;
}

void GamepadAreaOfInterestComponent::StepTo(float dirX, float dirY) {
  SetCurrent(FindNext(dirX, dirY));
  DrawDebug(dirX, dirY);
}

// Works on the negative content offset. With a 50 high row centred at 325, position 100, reach 1
// and a view from 200 to 500, the centre shows at 225; 225 - 50 lies above 200, so the offset goes
// from -100 to -50 and the bar to 50. The top edge is tested first and wins if both are near.
void ScrollTowardsPoint(const GamepadFocusPoint& at, Vyr::GUIScrollbar& bar, Vyr::GUIWidget& visible, float reach) {
  const float h = at.bottom - at.top;
  const float position = static_cast<float>(bar.GetStoredPos());
  const float maximum = static_cast<float>(bar.GetRange());
  const float centre = at.top + h * 0.5f - position;
  const float visibleTop = visible.GetAbsolutePosition().y, visibleBottom = visibleTop + visible.GetSize().y;
  float offset = -position;
  if (visibleTop > centre - reach * h)
    offset = std::min(-position + h, 0.0f);
  else if (centre + reach * h > visibleBottom)
    offset = std::max(-position - h, -maximum);
  // Setting the position arms the bar's glide in smooth mode, as the list's own scrolling does.
  bar.SetScrollPos(static_cast<uint32_t>(std::min(std::trunc(-offset), maximum)));
}

std::optional<float> ScrollToFocus(GamepadAreaOfInterestComponent& points, Vyr::GUIScrollbar* bar,
                                   Vyr::GUIWidget* visible, float reach, GamepadScrollFollow follow) {
  if (!points.current || !bar || !visible) return std::nullopt;
  ScrollTowardsPoint(*points.current, *bar, *visible, reach);
  const uint32_t position = follow == GamepadScrollFollow::SHOWN ? bar->GetScrollPos() : bar->GetStoredPos();
  const float offset = -static_cast<float>(position);
  // Sets the horizontal offset of all points to 0, replacing one set earlier.
  points.SetPointerOffset(0, offset);
  return offset;
}
