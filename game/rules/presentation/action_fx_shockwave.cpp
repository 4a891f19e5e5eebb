/*
 * Places a shockwave object on the board. Both spawn forms add the offset to their point and meet
 * in SpawnAt, which checks the stored size and element before it creates, sets up and inserts the
 * wave.
 */
#include "game/rules/presentation/action_fx_shockwave.h"

#include "dungeon/scene/dungeon_base.h"
#include "engine/core/object_serializator.h"
#include "engine/core/property.h"
#include "game/rules/content/content_record.h"
#include "game/rules/presentation/action_fx_spawn.h"
#include "game/rules/presentation/shockwave_obj.h"

VYR_CLASS(DskActionFXShockwave, DskActionFXBase)
VYR_BUILDABLE_FROM_STREAMS(DskActionFXShockwave)

void DskActionFXShockwave::RegisterProperties(Vyr::CppClass* cls) {
  using S = DskActionFXShockwave;
  Vyr::AddMemberField(cls, "Shockwave Element", &S::element);
  Vyr::AddMemberField(cls, "Shockwave Size", &S::size);
  Vyr::AddMemberField(cls, "Size Modifier", &S::sizeModifier);
  Vyr::AddMemberField(cls, "Speed Modifier", &S::speedModifier);
  Vyr::AddMemberField(cls, "Collisions Test", &S::collisionsTest);
}

// The order of this chain is the layout of the record, and the first field that fails ends it.
// Values are not range checked here; that waits until SpawnAt.
bool DskActionFXShockwave::Serialize(Vyr::ObjectSerializator* s) {
  return DskActionFX::SerializeKindBlock(*this, s, kVersion) && DskRecord::SerializeByte(s, element) && DskRecord::SerializeI32(s, size) &&
         DskRecord::SerializeFloat(s, sizeModifier) && DskRecord::SerializeFloat(s, speedModifier) &&
         DskRecord::SerializeBool(s, collisionsTest);
}

void DskActionFXShockwave::SpawnDungObj(EmwDungeonBase* dungeon, float x, float y, float offsetX, float offsetY) {
  SpawnAt(dungeon, x + offsetX, y + offsetY);
}

void DskActionFXShockwave::SpawnDungObj(EmwDungeonBase* dungeon, EmwDungObj* target, float offsetX, float offsetY) {
  const Vyr::Point2D<float> at = DskActionFX::SpawnPoint(dungeon, target, offsetX, offsetY);
  SpawnAt(dungeon, at.x, at.y);
}

void DskActionFXShockwave::SpawnAt(EmwDungeonBase* dungeon, float x, float y) {
  if (!dungeon) return;
  // The size and element index the wave's tables: data outside them spawns nothing.
  bool known = DskCheckRange(GetName(), size, 0, DskShockwaveObj::kSizeCount - 1, "Shockwave Size");
  // The check stands left of the && so that it runs even when the size has failed, and both fields
  // are tested in one spawn.
  known = DskCheckRange(GetName(), element, 0, DskShockwaveObj::kElementCount - 1, "Shockwave Element") && known;
  if (!known) return;
  Vyr::StrongRef<DskShockwaveObj> wave(new DskShockwaveObj);
  // The wave gets its size, element and place before it is inserted, so the board's placement test
  // meets a wave that is already set up.
  wave->Init(sizeModifier, element, size, speedModifier, x, y);
  dungeon->InsertDungObj(wave.Get(), collisionsTest);
}
