/*
 * Registers the modifier's class and reads or writes its record: a version byte, then three
 * fields. The object only carries settings; the battle-start state reads them and does the
 * pushing.
 */
#include "game/rules/torments/push_influence_torment_modifier.h"

#include "engine/core/class_registry.h"
#include "engine/core/object_serializator.h"
#include "engine/core/property.h"
#include "game/rules/content/content_record.h"

namespace {
// A null name falls back to "unnamed", since a std::string cannot be built from a null pointer.
Vyr::Object* MakeNamedModifier(const char* name) { return new DskPushInfluenceTormentModifier(name ? name : "unnamed"); }

Vyr::RefObj* MakeDefaultModifier() { return new DskPushInfluenceTormentModifier(); }
}  // namespace

VYR_IMPLEMENT_CLASS(DskPushInfluenceTormentModifier, "DskPushInfluenceTormentModifier", &MakeNamedModifier,
                    &MakeDefaultModifier, nullptr, &DskPushInfluenceTormentModifier::RegisterProperties,
                    VYR_BASE(DskPushInfluenceTormentModifier, DskTormentModifier))
VYR_BUILDABLE_FROM_STREAMS(DskPushInfluenceTormentModifier)

void DskPushInfluenceTormentModifier::RegisterProperties(Vyr::CppClass* cls) {
  using M = DskPushInfluenceTormentModifier;
  Vyr::AddMemberField(cls, "Influence", &M::influence);
  Vyr::AddMemberField(cls, "Active filter", &M::activeFilter);
  Vyr::AddMemberField(cls, "Use default counter", &M::useDefaultCounter);
}

bool DskPushInfluenceTormentModifier::Serialize(Vyr::ObjectSerializator* s) {
  uint8_t version = kVersion;
  if (!DskRecord::SerializeVersion(s, kVersion, version) || version != kVersion) return false;
  // This order is the record's layout. Reading stops at the first field that fails, so earlier
  // fields may already hold new values when false comes back.
  return s->SerializeString(influence) && DskRecord::SerializeByte(s, activeFilter) &&
         DskRecord::SerializeBool(s, useDefaultCounter);
}
