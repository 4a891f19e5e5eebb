#pragma once
// Who plays which card at what: handed by value to every block call.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/geometry.h"

class DskCardClass;
class DskCardParams;
class DskCharacterObj;
class DskDungeon;
class DskMultiplayerObj;

struct DskCardContext {
  // Whether the hero may play the card now: 0 yes, 1 no, 2 the arena still holds this play.
  int32_t CheckPlayable() const;

  DskDungeon* dungeon = nullptr;
  // Shared by every copy of the context; not owned.
  DskCardParams* params = nullptr;
  DskCharacterObj* character = nullptr;
  // In the order they were chosen; copying the context copies the list.
  std::vector<DskMultiplayerObj*> targets;
  std::optional<Vyr::Point2D<float>> targetPosition;
  DskCardClass* cardClass = nullptr;
};
