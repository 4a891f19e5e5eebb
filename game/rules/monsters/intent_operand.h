/*
 * Declares an operand that owns its settings: one action in a group and a byte that selects the
 * way of matching. The action is reached through GetIntent, while matchMode is open to direct
 * changes. Evaluate reads both on each call.
 */
#pragma once
// Whether the monster used or is using an action like the one named.
#include <cstdint>
#include <string>

#include "engine/core/class_registry.h"
#include "engine/core/dyn_group.h"
#include "game/rules/monsters/operand.h"

class DskMonsterActionBase;
class DskMonsterObj;
class EmwDungeonBase;

class DskIntentOperand : public Vyr::DynGroupHelper<DskOperand> {
  VYR_DECLARE_CLASS(DskIntentOperand)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  enum Group : Vyr::VyrGroup { INTENT = 0 };
  explicit DskIntentOperand(std::string name);
  ~DskIntentOperand() override;
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  bool Evaluate(EmwDungeonBase* dungeon, DskMonsterObj* monster) override;
  DskMonsterActionBase* GetIntent() const { return intent_.Get(); }

  // Passed unchanged to IntentMatches and serialized as a single byte.
  uint8_t matchMode = 0;

 private:
  Vyr::SingleObjectDynGroup<DskMonsterActionBase> intent_;
};
