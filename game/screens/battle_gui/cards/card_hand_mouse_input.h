#pragma once
// Pointer input of the card hand: click selection with its two drag modes (hold, or click to pick
// up and click to put down) and number-key shortcuts that pick cards up.
#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/ref_obj.h"
#include "game/screens/battle_gui/cards/card_set_input.h"
#include "game/screens/battle_gui/cards/card_set_mouse_input.h"
#include "game/screens/battle_gui/cards/card_widget.h"

class CardHandMouseInput : public CardMouseInputBase {
  VYR_DECLARE_CLASS(CardHandMouseInput)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  // Hold: the card follows while the button is held. Click: a click picks it up, the next puts it down.
  enum DragMode : uint8_t { DRAG_HOLD = 0, DRAG_CLICK = 1 };

  explicit CardHandMouseInput(std::string name = "unnamed") : CardMouseInputBase(std::move(name)) {}
  int Update(Vyr::VyrTime elapsed) override;

  // Which keys pick cards up: 0 none, 2 the numpad, 3 F1-F10, 4 F1-F10 on F1 or F2, 5 F3-F11 on
  // F3 or F4, any other the number row.
  uint8_t hotkeySet = 0;
  uint8_t dragMode = DRAG_HOLD;

 private:
  void UpdateHotkeys(CardSetWidget& set);
};
