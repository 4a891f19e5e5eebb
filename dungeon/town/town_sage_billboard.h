#pragma once
// The Sage's house person, the one the town finds as its Sage.
#include <string>

#include "dungeon/town/town_character_billboard.h"
#include "dungeon/town/town_instance.h"
#include "engine/core/ref_obj.h"

class EmwTownSageBillboard : public EmwTownCharacterBillboard, public EmwTownInstance<EmwTownSageBillboard> {
  VYR_DECLARE_CLASS(EmwTownSageBillboard)
 public:
  explicit EmwTownSageBillboard(std::string name = "unnamed");

  // Becomes the Sage the town finds.
  void AfterLoad() override;
  int Render(float dt) override;
};
