/*
 * Reduces both spawn forms to one landing point and hands it to the derived class's SpawnAt, which
 * creates the falling thing.
 */
#include "game/rules/presentation/action_fx_heavy_drop.h"

#include "dungeon/scene/dungeon_base.h"
#include "engine/core/object_serializator.h"
#include "game/rules/content/content_record.h"
#include "game/rules/presentation/action_fx_spawn.h"

bool DskActionFXHeavyDrop::Serialize(Vyr::ObjectSerializator* s) {
  // The stored order is not the order of declaration: the size modifier comes before the element
  // and the size. Follow this chain when reading a record.
  return DskActionFX::SerializeKindBlock(*this, s, kVersion) && DskRecord::SerializeI32(s, kind) &&
         DskRecord::SerializeBool(s, shockwaveOnImpact) && DskRecord::SerializeFloat(s, shockwaveSizeModifier) &&
         DskRecord::SerializeByte(s, shockwaveElement) && DskRecord::SerializeI32(s, shockwaveSize) &&
         DskRecord::SerializeFloat(s, shockwaveSpeedModifier);
}

void DskActionFXHeavyDrop::SpawnDungObj(EmwDungeonBase* dungeon, float x, float y, float, float) {
  if (dungeon) SpawnAt(dungeon, x, y);
}

void DskActionFXHeavyDrop::SpawnDungObj(EmwDungeonBase* dungeon, EmwDungObj* target, float offsetX, float offsetY) {
  // A spawn without a board ends here quietly, so SpawnAt can use the pointer without a test.
  if (!dungeon) return;
  const Vyr::Point2D<float> at = DskActionFX::SpawnPoint(dungeon, target, offsetX, offsetY);
  SpawnAt(dungeon, at.x, at.y);
}
