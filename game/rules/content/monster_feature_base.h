#pragma once
// The root of passive features: a string prefix and a data check.
#include <cstdint>
#include <string>

#include "game/rules/content/monster_block_base.h"

class DskMonsterObj;
class EmwDungeonBase;

class DskMonsterFeatureBase : public DskMonsterBlockBase {
  VYR_DECLARE_CLASS(DskMonsterFeatureBase)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;
  // The prefix starts as the object name.
  explicit DskMonsterFeatureBase(std::string name);

  bool Serialize(Vyr::ObjectSerializator* serializator) override;

  // The number the feature shows for the monster now; false when it shows none.
  virtual bool GetDisplayValue(EmwDungeonBase* scene, DskMonsterObj* monster, int32_t& value);
  // The name and the prefix may hold only ASCII letters, digits and "_" and may not be empty; each
  // fault is logged.
  virtual bool Validate();

  std::string utfPrefix;
};
