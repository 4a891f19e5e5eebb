/*
 * Gives passive features an editable prefix, its saved record and its data check, on top of the
 * monster block base.
 */
#include "game/rules/content/monster_feature_base.h"

#include <utility>

#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "game/rules/content/content_record.h"

VYR_CLASS(DskMonsterFeatureBase, DskMonsterBlockBase)

void DskMonsterFeatureBase::RegisterProperties(Vyr::CppClass* cls) {
  Vyr::AddMemberField(cls, "UTF Prefix", &DskMonsterFeatureBase::utfPrefix);
}

// The base is built first and reads the name before it is moved into the prefix.
DskMonsterFeatureBase::DskMonsterFeatureBase(std::string name) : DskMonsterBlockBase(name), utfPrefix(std::move(name)) {}

bool DskMonsterFeatureBase::Serialize(Vyr::ObjectSerializator* s) {
  uint8_t version = 0;
  // A record of any other version is refused before the prefix is read, so utfPrefix keeps its
  // value.
  if (!DskRecord::SerializeVersion(s, kVersion, version) || version != kVersion) return false;
  return s->SerializeString(utfPrefix);
}

bool DskMonsterFeatureBase::GetDisplayValue(EmwDungeonBase*, DskMonsterObj*, int32_t&) { return false; }

bool DskMonsterFeatureBase::Validate() {
  // The result is kept rather than returned at once, so a bad name does not hide a bad prefix.
  bool nameValid = DskValidateObjectName(*this);
  if (!utfPrefix.empty() && DskIsPlainIdentifier(utfPrefix)) return nameValid;
  return Vyr::Fail("Object '%s': Prefix <%s> can contain only alphanumeric and '_' characters!", GetName().c_str(),
                   utfPrefix.c_str());
}
