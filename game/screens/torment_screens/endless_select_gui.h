#pragma once
// The full-screen overlay on which a hero picks the endless modifier of the floor: up to four cards
// side by side (the drafted modifiers and the skip card), chosen by a click or by the number key of
// their place; Escape or a click beside the cards closes it without a choice. In co-op each card
// also shows the avatars of the teammates who picked it. The card also serves the showcase.
#include <cstdint>

#include "engine/core/ref_obj.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"

namespace Vyr {
struct InputState;
}  // namespace Vyr
class DskEndlessModifierInstance;

// The selection screen to its observers when a card was chosen.
struct DskEndlessEventModifierChosen : Vyr::Event {
  static const char kKind;
  DskEndlessEventModifierChosen(DskEndlessModifierInstance* chosen, Vyr::Object* screen)
      : Vyr::Event(&kKind, 0, screen), modifier(chosen) {}
  DskEndlessModifierInstance* modifier;
};

// The selection screen to its observers once its closing has ended and it has left its parents.
struct DskEndlessEventSelectionClosed : Vyr::Event {
  static const char kKind;
  explicit DskEndlessEventSelectionClosed(Vyr::Object* screen) : Vyr::Event(&kKind, 0, screen) {}
};

// A card to its observers when it is chosen; the param is the card's place, the sender the card.
struct DskEndlessEventWidgetClicked : Vyr::Event {
  static const char kKind;
  DskEndlessEventWidgetClicked(int32_t place, Vyr::Object* card) : Vyr::Event(&kKind, place, card) {}
};

namespace DskEndlessSelectGuiShared {

constexpr int kLeftButton = 1;
void RegisterControls(Vyr::CppClass* cls);
Vyr::InputState& Input();

}  // namespace DskEndlessSelectGuiShared
