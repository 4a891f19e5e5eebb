/*
 * Decides when and where an action effect appears. Both Spawn forms drop dependent effects, send
 * delayed ones to a delay spawner and pass the rest straight to the kind's own virtual spawn
 * methods. The list helpers, SpawnCopyAt and the kinds' shared placing and record helpers build on
 * the same protocol. Damage numbers stand apart and go to the arena as text objects.
 */
#include "game/rules/presentation/action_fx_spawn.h"

#include <cstdint>
#include <string>
#include <vector>

#include "dungeon/objects/text_obj.h"
#include "engine/core/log_fail.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/content_record.h"
#include "game/rules/content/sprite_info_manager.h"
#include "game/rules/presentation/action_fx_delay_spawner.h"

void DskActionFX::InsertDelaySpawner(EmwDungeonBase* dungeon, DskActionFXBase* effect, EmwDungObj* target,
                                     Vyr::Point2D<float> at, float dirX, float dirY, bool inTargetDirection,
                                     float offsetX, float offsetY, Vyr::RefObj* dependent) {
  if (!dungeon) return;
  Vyr::StrongRef<DskActionFXDelaySpawner> spawner(new DskActionFXDelaySpawner);
  // The delay is taken from the effect at this moment, so it must be set before the call, as
  // SpawnCopyAt does with its copy.
  spawner->Setup(effect, target, offsetX, offsetY, effect->delay);
  spawner->SetPos(at.x, at.y);
  spawner->SetDirection(dirX, dirY, inTargetDirection);
  spawner->SetDependent(dependent);
  dungeon->InsertDungObj(spawner.Get(), false);
}

// ---- the spawn protocol of every effect ----

void DskActionFXBase::Spawn(EmwDungeonBase* dungeon, EmwDungObj* target, float dirX, float dirY,
                            bool inTargetDirection, float offsetX, float offsetY) {
  // This comes before the delay test, so a dependent effect does not even leave a spawner behind.
  if (IsDependent()) return;
  if (delay > 0.0f) {
    // The target's present position goes along as the spawner's own place.
    DskActionFX::InsertDelaySpawner(dungeon, this, target, target ? target->GetPos() : DskActionFX::ArenaCentre(dungeon),
                  dirX, dirY, inTargetDirection, offsetX, offsetY);
    return;
  }
  // Only an immediate spawn is stopped by a dead target; a delayed one has already returned above
  // with its spawner placed.
  if (target && target->IsDead()) return;
  if (inTargetDirection)
    SpawnDungObjInTargetDirection(dungeon, target, offsetX, offsetY, dirX, dirY);
  else
    SpawnDungObj(dungeon, target, offsetX, offsetY);
}

void DskActionFXBase::Spawn(EmwDungeonBase* dungeon, float dirX, float dirY, bool inTargetDirection, float x, float y,
                            float offsetX, float offsetY) {
  if (IsDependent()) return;
  // A zero or negative delay spawns at once.
  if (delay > 0.0f) {
    DskActionFX::InsertDelaySpawner(dungeon, this, nullptr, {x, y}, dirX, dirY, inTargetDirection, offsetX, offsetY);
    return;
  }
  if (inTargetDirection)
    SpawnDungObjInTargetDirection(dungeon, x, y, offsetX, offsetY, dirX, dirY);
  else
    SpawnDungObj(dungeon, x, y, offsetX, offsetY);
}

// ---- effect lists ----

Vyr::Point2D<float> DskActionFX::ArenaCentre(EmwDungeonBase* dungeon) {
  if (auto* arena = Vyr::Cast<DskDungeon>(dungeon)) return {arena->GetSpace().GetCentreX(), arena->GetSpace().GetCentreY()};
  return {0.0f, 0.0f};
}

bool DskActionFX::SerializeKindBlock(DskActionFXBase& effect, Vyr::ObjectSerializator* s, uint8_t current) {
  uint8_t version = current;
  // The qualified call keeps to the base block. A plain virtual call would enter the kind's own
  // Serialize, which calls this function again, without end.
  return effect.DskActionFXBase::Serialize(s) && DskRecord::SerializeVersion(s, current, version) &&
         version == current;
}

Vyr::Point2D<float> DskActionFX::SpawnPoint(EmwDungeonBase* dungeon, EmwDungObj* target, float offsetX,
                                            float offsetY) {
  const Vyr::Point2D<float> at = target ? target->GetPos() : ArenaCentre(dungeon);
  // A target at (100, 50) with offset (5, -10) gives (105, 40).
  return {at.x + offsetX, at.y + offsetY};
}

void DskActionFX::SpawnEffectList(const std::vector<DskActionFXBase*>& effects, DskDungeon* dungeon,
                                  EmwDungObj* target) {
  // Null entries are skipped. The false flag selects the undirected spawn, so the zero direction
  // is not used by an immediate spawn.
  for (DskActionFXBase* effect : effects)
    if (effect) effect->Spawn(dungeon, target, 0.0f, 0.0f, false, 0.0f, 0.0f);
}

void DskActionFX::SpawnEffectListAt(const std::vector<DskActionFXBase*>& effects, DskDungeon* dungeon, float x,
                                    float y) {
  // In this overload the direction and its flag come before the position, so the leading zeros are
  // not coordinates.
  for (DskActionFXBase* effect : effects)
    if (effect) effect->Spawn(dungeon, 0.0f, 0.0f, false, x, y, 0.0f, 0.0f);
}

DskActionFXBase* DskActionFX::FindEffectByName(const std::vector<std::vector<DskActionFXBase*>>& lists,
                                               const std::string& name) {
  // Null entries are passed over, and when a name occurs twice the later effect cannot be reached
  // by it.
  for (const auto& list : lists)
    for (DskActionFXBase* effect : list)
      if (effect && effect->GetName() == name) return effect;
  return nullptr;
}

bool DskActionFX::SpawnCopyAt(DskActionFXBase* effect, DskDungeon* dungeon, float x, float y, float delay) {
  if (!effect) return false;
  // The delay is changed on a duplicate, since the effect itself may be spawned elsewhere with its
  // own delay.
  Vyr::StrongRef<DskActionFXBase> copy(Vyr::Cast<DskActionFXBase>(effect->Duplicate("copy")));
  if (!copy) return Vyr::Fail("DskActionFX::SpawnCopyAt -> cannot copy effect %s", effect->GetName().c_str());
  copy->delay = delay;
  copy->Spawn(dungeon, 0.0f, 0.0f, false, x, y, 0.0f, 0.0f);
  // True says that a copy was made and asked to spawn, not that something appeared: a dependent
  // copy is dropped by Spawn.
  return true;
}

EmwDungObj* DskActionFX::ShowDamageNumber(int32_t amount, DskDungeon* arena, float height, float x, float y) {
  if (!arena) return nullptr;
  Vyr::StrongRef<EmwTextObj> text(new EmwTextObj());
  // Two flags are added and the front pass flag is cleared; the text's other flags stay.
  text->flags = (text->flags | EmwDungObj::FLAG_DRAW_ON_TOP | EmwDungObj::FLAG_TOP_PASS) & ~static_cast<uint32_t>(EmwDungObj::FLAG_FRONT_PASS);
  text->SetPos(x, y);
  // The game's icon table gives the text its inline icons.
  DskSpriteInfoManager* sprites = DskSpriteInfoManager::Instance();
  // The sign is turned, so 25 shows as "-25" and -25 as "25". Widening to 64 bits first lets even
  // the lowest int32 value be negated without overflow.
  text->SetText(height, std::to_string(-static_cast<int64_t>(amount)), Vyr::Color(0xFFFFFFFFu), 1.0f,
                sprites ? sprites->GetSpriteTable() : nullptr);
  // The caller gets a plain pointer without ownership, and null when the board refuses the text.
  return arena->InsertDungObj(text.Get(), false) ? text.Get() : nullptr;
}
