#pragma once
// Location action that heals a fifth of the max HP.
#include <string>

#include "game/rules/artifacts/heal.h"

namespace DskLocationActions {

class PatchUpWounds : public Heal {
  VYR_DECLARE_CLASS(PatchUpWounds)
 public:
  explicit PatchUpWounds(std::string name);
  ~PatchUpWounds() override;
  const char* GetId() const override { return "patch_up_wounds"; }
  float GetHealFraction() const override { return 0.2f; }
};

}  // namespace DskLocationActions
