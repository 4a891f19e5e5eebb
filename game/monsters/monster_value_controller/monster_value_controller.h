#pragma once
#include <cstdint>

#include "game/battle/battle_figures.h"
#include "game/blocks/card_context_cache.h"

// What the HP, maximum HP and block controllers share: a change over a duration. Not a class of its
// own on the registry: each kind's base there is the monster controller.
class DskMonsterValueController : public DskMonsterObjController {
 public:
  uint32_t GetDuration() override;
  bool Update(DskDungeon* arena, DskMultiplayerObj* figure) override;
  void Encode(Vyr::File* stream) override;
  bool Decode(Vyr::File* stream) override;
  template <class S>
  bool Fields(S& s);

  uint32_t duration = 0;
  int32_t change = 0;
  bool showEffect = true;
};
