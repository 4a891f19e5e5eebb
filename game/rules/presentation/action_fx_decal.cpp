/*
 * Puts one decal on the board from four stored settings. The same four fields are registered as
 * editable properties and written by Serialize, while SpawnAt receives a finished point and passes
 * them on unchanged.
 */
#include "game/rules/presentation/action_fx_decal.h"

#include "dungeon/scene/dungeon_base.h"
#include "engine/core/object_serializator.h"
#include "engine/core/property.h"
#include "game/rules/content/content_record.h"
#include "game/rules/presentation/action_fx_spawn.h"

VYR_CLASS(DskActionFXDecal, DskActionFXBase)
VYR_BUILDABLE_FROM_STREAMS(DskActionFXDecal)

void DskActionFXDecal::RegisterProperties(Vyr::CppClass* cls) {
  using D = DskActionFXDecal;
  Vyr::AddMemberField(cls, "Decal Preset", &D::preset);
  Vyr::AddMemberField(cls, "Effect Time", &D::effectTime);
  Vyr::AddMemberField(cls, "Floor Test", &D::floorTest);
  Vyr::AddMemberField(cls, "Quick Disappear", &D::quickDisappear);
}

bool DskActionFXDecal::Serialize(Vyr::ObjectSerializator* s) {
  // The order of this chain is the record's layout. It stops at the first failure, so when
  // loading, the fields after that one keep the values they had.
  return DskActionFX::SerializeKindBlock(*this, s, kVersion) && DskRecord::SerializeI32(s, preset) &&
         DskRecord::SerializeFloat(s, effectTime) && DskRecord::SerializeBool(s, floorTest) &&
         DskRecord::SerializeBool(s, quickDisappear);
}

void DskActionFXDecal::SpawnAt(EmwDungeonBase* dungeon, float x, float y) {
  dungeon->AddDecalOnPos(x, y, preset, effectTime, 0.0f, floorTest, quickDisappear);
}
