/*
 * Heal variant that restores half of the max HP.
 */
#pragma once
#include "game/artifacts/location_actions.h"
#include "game/artifacts/location_healing_actions/heal.h"

namespace DskLocationActions {

class UseMedicine : public Heal {
  VYR_DECLARE_CLASS(UseMedicine)
 public:
  explicit UseMedicine(std::string name);
  ~UseMedicine() override;
  const char* GetId() const override { return "use_medicine"; }
  // With 75 max HP this gives 37.5, rounded up to 38.
  float GetHealFraction() const override { return 0.5f; }
};

}  // namespace DskLocationActions
