/*
 * Throws a visual missile from a start point toward a direction point. The target form finds the
 * start and calls the coordinate form, which seeds the generator from the geometry, draws speed
 * and arc, and gives a new logic object to the arena. The generator is a member but is reseeded
 * for each throw, so earlier throws leave no trace in later ones.
 */
#include "game/rules/presentation/action_fx_projectile.h"

#include "engine/core/log_sink.h"
#include "engine/core/object_serializator.h"
#include "engine/fx/particle_effect.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/content_record.h"

VYR_CLASS(DskActionFXProjectile, DskActionFXBase)
VYR_BUILDABLE_FROM_STREAMS(DskActionFXProjectile)

namespace {
// A draw in [0, 1).
float Unit(uint32_t value) { return static_cast<float>(static_cast<double>(value) * (1.0 / 4294967296.0)); }
// Truncated towards zero, as the seed takes its coordinates.
uint32_t Whole(float value) { return static_cast<uint32_t>(static_cast<int32_t>(value)); }
}  // namespace

bool DskActionFXProjectile::Serialize(Vyr::ObjectSerializator* s) {
  uint8_t version = 0;
  // The flags pass through the stream as unsigned and are copied back after the last field, so a
  // failed read leaves missileFlags as it was, while fields read before the failure may have
  // changed.
  uint32_t flags = static_cast<uint32_t>(params.missileFlags);
  if (!DskActionFXBase::Serialize(s) || !DskRecord::SerializeVersion(s, kVersion, version) || version != kVersion ||
      !DskRecord::SerializeI32(s, params.kind) || !DskRecord::SerializeI32(s, params.variant) ||
      !DskRecord::SerializeU32(s, flags) || !DskRecord::SerializeBool(s, params.noView) ||
      !s->SerializeString(params.effectPath) || !DskRecord::SerializeI32(s, reserved) ||
      !DskRecord::SerializeFloat(s, speedMin) || !DskRecord::SerializeFloat(s, speedMax) ||
      !DskRecord::SerializeFloat(s, arcMin) || !DskRecord::SerializeFloat(s, arcMax))
    return false;
  params.missileFlags = static_cast<int32_t>(flags);
  return true;
}

void DskActionFXProjectile::CollectResources(DskResourceList& list) {
  AddResourceEntry(Vyr::ParticleEffect::StaticClass(), params.effectPath, list);
}

void DskActionFXProjectile::SpawnDungObj(EmwDungeonBase*, float, float, float, float) {
  Vyr::Log(Vyr::LOG_WARNING, "DskActionFXProjectile::SpawnDungObj -> this is a targetted effect");
}

void DskActionFXProjectile::SpawnDungObj(EmwDungeonBase*, EmwDungObj*, float, float) {
  Vyr::Log(Vyr::LOG_WARNING, "DskActionFXProjectile::SpawnDungObj -> this is a targetted effect");
}

void DskActionFXProjectile::SpawnDungObjInTargetDirection(EmwDungeonBase* dungeon, EmwDungObj* target, float offsetX,
                                                          float offsetY, float dirX, float dirY) {
  // The (0, 0) start remains when there is neither a target nor a battle arena, and then the call
  // below returns without a throw.
  Vyr::Point2D<float> start{0.0f, 0.0f};
  if (target)
    start = target->GetPos();
  else if (auto* arena = Vyr::Cast<DskDungeon>(dungeon))
    start = {arena->GetSpace().GetCentreX(), arena->GetSpace().GetCentreY()};
  SpawnDungObjInTargetDirection(dungeon, start.x, start.y, offsetX, offsetY, dirX, dirY);
}

void DskActionFXProjectile::SpawnDungObjInTargetDirection(EmwDungeonBase* dungeon, float px, float py, float offsetX,
                                                          float offsetY, float dirX, float dirY) {
  auto* arena = Vyr::Cast<DskDungeon>(dungeon);
  // The centre and the logic object list belong to DskDungeon, so in another kind of scene nothing
  // is thrown.
  if (!arena) return;
  const float cx = arena->GetSpace().GetCentreX(), cy = arena->GetSpace().GetCentreY();
  const float sx = px + offsetX, sy = py + offsetY;
  // The same throw from the same place draws the same speed and arc.
  const uint32_t seed = (Whole(cx - dirX) * 8069u + Whole(cy - dirY) * 13u) ^
                        (Whole(cx - sx) * 99991u + Whole(cy - sy) * 37u);
  // The seed uses whole units: distances of 10.2 and 10.9 from the centre both count as 10.
  // Negative distances wrap as unsigned values, which keeps the products well defined.
  random.seed(seed);
  // A fresh parameter block is filled, so the start, target point, speed and arc stored in params
  // have no effect.
  DskProjectileParams launch;
  launch.kind = params.kind;
  launch.variant = params.variant;
  launch.missileFlags = params.missileFlags;
  launch.noView = params.noView;
  launch.effectPath = params.effectPath;
  // Speed takes the first draw and arc the second; swapping them would change the look of existing
  // throws. With a range of 400 to 600, a draw of 0.5 gives 500, and equal bounds give that value
  // for any draw.
  launch.speed = speedMin + Unit(random.Next()) * (speedMax - speedMin);
  launch.arc = arcMin + Unit(random.Next()) * (arcMax - arcMin);
  launch.start = {sx, sy};
  launch.targetPoint = {dirX, dirY};
  Vyr::StrongRef<DskProjectileLogicObj> projectile(new DskProjectileLogicObj());
  // The launch has a target point but no target object, so this is cleared before Init.
  projectile->abortWithoutTarget = false;
  projectile->Init(arena, launch);
  arena->AddLogicObject(projectile.Get(), false);
}
