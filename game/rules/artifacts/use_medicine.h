#pragma once
// Location action that heals half of the max HP.
#include <string>

#include "game/rules/artifacts/heal.h"

namespace DskLocationActions {

class UseMedicine : public Heal {
  VYR_DECLARE_CLASS(UseMedicine)
 public:
  explicit UseMedicine(std::string name);
  ~UseMedicine() override;
  const char* GetId() const override { return "use_medicine"; }
  float GetHealFraction() const override { return 0.5f; }
};

}  // namespace DskLocationActions
