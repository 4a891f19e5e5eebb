#pragma once
// The base of the input components a card set runs: mouse, tooltip and gamepad each turn their
// device into the set's highlighted, dragged and selected cards.
#include "engine/core/class_registry.h"
#include "engine/core/geometry.h"
#include "engine/gui/widget.h"

class CardSetWidget;

class CardSetInput : public Vyr::Object {
  VYR_DECLARE_CLASS(CardSetInput)
 public:
  explicit CardSetInput(std::string name = "unnamed") : Object(std::move(name)) {}

  // The first parent that is a card set, or null.
  CardSetWidget* GetCardSet() const;
  // Whether the gamepad is the active input (the root's flag: set by pad input, cleared by the mouse).
  static bool GamepadInUse();

  // Where the component reacts, in screen pixels; the set writes its own rectangle here each frame.
  // Empty until then.
  Vyr::GUIRect area{0, 0, -1, -1};
  // The offset of card coordinates inside the area (a scrolled grid's scroll position).
  Vyr::Point2D<float> origin{0, 0};
};
