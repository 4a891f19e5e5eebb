/*
 * Finds, counts and plants bombs, which live as influences in the battle's influence controller
 * and have no list of their own. A bomb's place is its pair of ring and sector; FindBomb and
 * PlantBomb derive that pair from a point with the same calls on the dungeon space, and this is
 * what makes a planted bomb findable again. PlantBomb runs its checks first, then creates the
 * influence, fills it in and hands it to the global group last.
 */
#include "game/rules/blocks/bomb_blocks.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/log_fail.h"
#include "engine/core/log_sink.h"
#include "game/rules/blocks/plant_bomb_card_block.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/influence_class.h"
#include "game/rules/content/influence_controller.h"
#include "game/rules/content/influence_manager.h"
#include "game/rules/influences/bomb_influence.h"
#include "game/rules/influences/influence_group.h"
#include "game/rules/influences/influence_helpers.h"

namespace {
// Walks the influences group by group and passes on just the bombs. The callback returns true to
// go on and false to end the whole walk, not merely the current group. Without a dungeon or
// controller it is not called at all.
template <class Fn>
void ForEachBomb(DskDungeon* dungeon, Fn fn) {
  DskInfluenceController* controller = dungeon ? dungeon->GetInfluenceController() : nullptr;
  if (!controller) return;
  for (DskInfluenceGroup* group : controller->Groups().Members())
    for (DskInfluenceInstanceBase* instance : group->Influences())
      if (auto* bomb = Vyr::Cast<DskBombInfluence>(instance))
        if (!fn(bomb)) return;
}
}  // namespace

namespace DskBombBlocksShared {

DskBombInfluence* BombAt(const DskCardContext& context) {
  if (!context.targetPosition) return nullptr;
  return DskBombHelpers::FindBomb(context.dungeon, context.targetPosition->x, context.targetPosition->y);
}

}  // namespace DskBombBlocksShared

// ---- helpers ----

DskBombInfluence* DskBombHelpers::FindBomb(DskDungeon* dungeon, float x, float y) {
  if (!dungeon) return nullptr;
  const DskDungeonSpace& space = dungeon->GetSpace();
  const int ring = space.GetRangeRing(x, y);
  // Ring 2 is the value for a point beyond the playable rings, where no bomb can lie; PlantBomb
  // refuses the same value.
  if (ring == 2) return nullptr;
  const int32_t sector = space.GetSectorIndex(x, y);
  DskBombInfluence* found = nullptr;
  ForEachBomb(dungeon, [&](DskBombInfluence* bomb) {
    // The walk ends at the first match, which is enough because PlantBomb refuses a subsector that
    // already holds a bomb.
    if (bomb->ring == ring && bomb->sector == sector) found = bomb;
    return found == nullptr;
  });
  return found;
}

uint16_t DskBombHelpers::CountBombs(DskDungeon* dungeon) {
  uint32_t count = 0;
  ForEachBomb(dungeon, [&](DskBombInfluence*) {
    ++count;
    return true;
  });
  // Counting in 32 bits and then limiting keeps a huge count from wrapping: 70000 would give 65535
  // instead of 4464.
  return static_cast<uint16_t>(std::min<uint32_t>(count, 0xFFFF));
}

void DskBombHelpers::PlantBomb(const DskCardContext& context, DskPlantBombCardBlock* block) {
  if (!context.targetPosition || !block || !context.dungeon) return;
  const Vyr::Point2D<float> at = *context.targetPosition;
  // Keeps one bomb to a subsector. FindBomb also returns null for a point outside the rings, so
  // passing this test does not make the ring test below redundant.
  if (FindBomb(context.dungeon, at.x, at.y)) {
    Vyr::Log(Vyr::LOG_WARNING, "DskBombHelpers::PlantBomb -> Already planted");
    return;
  }
  const DskDungeonSpace& space = context.dungeon->GetSpace();
  const int ring = space.GetRangeRing(at.x, at.y);
  if (ring == 2) {
    Vyr::Log(Vyr::LOG_WARNING, "DskBombHelpers::PlantBomb -> Distance out game");
    return;
  }
  const std::string& name = block->bombInfluenceName;
  DskInfluenceManager* manager = DskInfluenceManager::Instance();
  DskInfluenceClass* cls = manager ? manager->FindByName(name.c_str()) : nullptr;
  if (!cls) {
    Vyr::Log(Vyr::LOG_WARNING, "DskBombHelpers::PlantBomb -> Cannot find influence class %s", name.c_str());
    return;
  }
  // The strong reference owns the new influence until the group takes it, so each early return
  // below simply drops it. Without a character the source id is 0.
  Vyr::StrongRef<DskInfluenceInstanceBase> instance =
      DskInfluenceSupport::NewInfluence(cls, context.character ? context.character->id : 0, std::nullopt);
  auto* bomb = Vyr::Cast<DskBombInfluence>(instance.Get());
  // Any other kind would sit in the global group as a bomb that never explodes.
  if (!bomb) {
    Vyr::Log(Vyr::LOG_WARNING, "DskBombHelpers::PlantBomb -> Influence class %s is not a bomb", name.c_str());
    return;
  }
  DskInfluenceController* controller = context.dungeon->GetInfluenceController();
  DskInfluenceGroup* global = controller ? controller->GetGlobalGroup() : nullptr;
  if (!global) return;
  // All fields are set before AddInfluence, so whatever reacts to the new influence finds it
  // complete. Despite its name, blockIndex receives the id of the planting block.
  bomb->blockIndex = block->GetId();
  bomb->cardContext.Assign(context);
  bomb->ring = static_cast<uint8_t>(ring);
  bomb->sector = space.GetSectorIndex(at.x, at.y);
  // The anchor is taken from the planting hero's position, not from the aimed point, and moved by
  // 50 along the screen's y axis. Without a hero the anchor is left as created.
  if (context.character) {
    Vyr::Point2D<float> screen = context.dungeon->WorldToScreen(context.character->GetPos().x,
                                                                 context.character->GetPos().y);
    screen.y -= 50.0f;
    bomb->SetAnchorPoint(screen);
  }
  // The counter starts from the card's first value, or from 0 when the context carries no
  // parameters.
  bomb->SetCounter(context.params ? context.params->values[0] : 0);
  // A bomb class that stacks merges into (or is dropped for) the first bomb of its class.
  if (!global->AddInfluence(bomb, 1))
    Vyr::Log(Vyr::LOG_WARNING, "DskBombHelpers::PlantBomb -> Influence class %s did not take a new bomb", name.c_str());
}
