/*
 * Reads and writes the content record of an endless modifier, whose torment class sits in a
 * one-object group. The torment is stored by name and looked up through the torment manager on
 * load, so torment classes have to be known there before modifiers are read. One Serialize body
 * serves both directions, which makes its field order the stored format.
 */
#include "game/rules/run/endless_modifier_class.h"

#include <utility>

#include "engine/core/object_serializator.h"
#include "engine/core/property.h"
#include "game/rules/content/content_record.h"
#include "game/rules/run/endless.h"
#include "game/rules/run/torment_manager.h"

using namespace DskEndlessShared;

VYR_CLASS(DskEndlessModifierClass, Vyr::Object, Vyr::IDuplicatable)
VYR_BUILDABLE_FROM_STREAMS(DskEndlessModifierClass)

DskEndlessModifierClass::DskEndlessModifierClass(std::string name) : DynGroupHelper(std::move(name)) {
  torment_.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES;
  // Makes the torment slot group 0, the group that Serialize inserts into on load.
  SetGroupCount(1);
  SetGroup(0, &torment_);
}

DskEndlessModifierClass::~DskEndlessModifierClass() { RemoveAllGroups(true); }

bool DskEndlessModifierClass::Serialize(Vyr::ObjectSerializator* s) {
  uint8_t version = 0;
  // Nothing below branches on the version, so an older number accepted here is read with the same
  // layout.
  if (!DskRecord::SerializeVersion(s, kVersion, version) || version > kVersion) return false;
  std::string tormentName = torment_.Get() ? torment_.Get()->GetName() : std::string();
  if (!s->SerializeString(tormentName)) return false;
  if (s->IsLoading()) {
    DskTormentManager* manager = DskTormentManager::Instance();
    // An unknown name or an absent manager does not fail the load, so GetTormentClass may give
    // null afterwards.
    if (DskTormentClass* found = manager ? manager->FindTormentClass(tormentName, false) : nullptr)
      InsertObject(found, 0, 0);
  }
  bool ok = DskRecord::SerializeBool(s, isPermanent) && DskRecord::SerializeI32(s, minimumFloor) &&
            SerializeOptional(s, extraMinimumFloor) && DskRecord::SerializeBool(s, hasDuration) &&
            s->SerializeString(reservedText) && DskRecord::SerializeBool(s, singlePathFloorsOnly) &&
            DskRecord::SerializeBool(s, isExclusive) && DskRecord::SerializeBool(s, hasParamCap) &&
            DskRecord::SerializeI32(s, paramCap);
  // Once a field has failed, ok stays false and no further anchor field is touched.
  for (Anchor& a : anchors)
    ok = ok && DskRecord::SerializeI32(s, a.floor) && DskRecord::SerializeI32(s, a.durationMin) &&
         DskRecord::SerializeI32(s, a.paramMin) && DskRecord::SerializeI32(s, a.durationMax) &&
         DskRecord::SerializeI32(s, a.paramMax);
  return ok;
}
