/*
 * Finds the card set that an input component serves through its parent links, and reads the root's
 * pad mode.
 */
#include "game/screens/battle_gui/cards/card_set_input.h"

#include "engine/storage/root.h"
#include "game/screens/battle_gui/cards/card_set_widget.h"

VYR_IMPLEMENT_CLASS(CardSetInput, "CardSetInput", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(CardSetInput, Vyr::Object))

CardSetWidget* CardSetInput::GetCardSet() const {
  // Parents of other types are passed over, wherever they stand in the list.
  for (const Vyr::ParentLink* link = FirstParentLink(); link; link = link->next)
    if (auto* set = Vyr::Cast<CardSetWidget>(link->parent)) return set;
  return nullptr;
}

bool CardSetInput::GamepadInUse() { return Vyr::Root::Get()->GetInputState().padMode != 0; }
