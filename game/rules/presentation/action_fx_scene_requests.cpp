/*
 * Reduces both spawn forms to one SpawnAt call with the offset already added. Both check the
 * dungeon first, so a kind's SpawnAt can use it without a test of its own.
 */
#include "game/rules/presentation/action_fx_scene_requests.h"

#include "dungeon/scene/dungeon_base.h"
#include "engine/core/property.h"
#include "game/rules/presentation/action_fx_spawn.h"

void DskActionFXAtPoint::SpawnDungObj(EmwDungeonBase* dungeon, float x, float y, float offsetX, float offsetY) {
  if (dungeon) SpawnAt(dungeon, x + offsetX, y + offsetY);
}

void DskActionFXAtPoint::SpawnDungObj(EmwDungeonBase* dungeon, EmwDungObj* target, float offsetX, float offsetY) {
  if (!dungeon) return;
  const Vyr::Point2D<float> at = DskActionFX::SpawnPoint(dungeon, target, offsetX, offsetY);
  SpawnAt(dungeon, at.x, at.y);
}
