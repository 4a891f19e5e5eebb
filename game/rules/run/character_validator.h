#pragma once
// Decides whether a hero read from a save slot may be offered: it needs a class, a hero of a living
// slot must be alive and refer to existing content, and the hero's kind must match the slot's.
#include "engine/core/ref_obj.h"

class DskCharacterInstanceBase;

class DskCharacterValidator {
 public:
  // Odd kinds hold living heroes; kinds 3, 4, 7, 8, 11 and 12 single-player ones.
  DskCharacterValidator(DskCharacterInstanceBase* character, int slotKind);

  // Runs the checks in order and stops at the first that fails, logging its warning.
  bool Validate();
  bool ValidateCharacterClass();
  bool ValidateDeath();
  bool ValidateContent();
  bool ValidateType();

 private:
  Vyr::WeakRef character_;
  int kind_;
};
