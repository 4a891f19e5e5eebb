#pragma once
// What the records and property steps of the game's data classes share (monster behaviours,
// torments, locations).
#include <cstdint>

#include "engine/core/property.h"
#include "game/content/content_record.h"

// A read-write property over a data member.
template <class C, class V>
void DskAddMemberField(Vyr::CppClass* cls, const char* name, V C::*member) {
  cls->AddValueProperty(new Vyr::GetSetMemberProp<C, V>(
      name, 0, [member](C& c) { return c.*member; }, [member](C& c, const V& v) { c.*member = v; }));
}

// A version byte that must be `version`: written as it, and a read of any other value fails.
inline bool DskSerializeExactVersion(Vyr::ObjectSerializator* s, uint8_t version) {
  uint8_t stored = 0;
  return DskRecord::SerializeVersion(s, version, stored) && stored == version;
}
