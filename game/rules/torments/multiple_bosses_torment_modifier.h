#pragma once
// Adds bosses past the twelfth map floor: "Multiplier" more for every twelve floors.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game/rules/run/torment_modifier.h"

class DskMonsterClass;

class DskMultipleBossesTormentModifier : public DskTormentModifier {
  VYR_DECLARE_CLASS(DskMultipleBossesTormentModifier)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;
  explicit DskMultipleBossesTormentModifier(std::string name = "Modifier") : DskTormentModifier(std::move(name)) {}
  // The version byte (only 1 reads), "Multiplier", "Extend final boss", "Extend minibosses".
  bool Serialize(Vyr::ObjectSerializator* serializator) override;

  // Appends further final bosses for the hero to `selection`, none equal to `boss` or to each other.
  virtual void ExtendFinalBossSelection(DskMonsterClass* boss, DskCharacterInstanceBase* hero,
                                        std::vector<DskMonsterClass*>& selection);
  // Appends further minibosses of the families around the hero's floor to `selection`, adding each
  // to `chosen` (the bosses chosen so far, none of which is picked again).
  virtual void ExtendMinibossSelection(DskCharacterInstanceBase* hero, std::vector<DskMonsterClass*>& selection,
                                       std::vector<DskMonsterClass*>& chosen);
  // How many bosses to add on the hero's map floor: "Multiplier" for every full twelve floors past
  // the first twelve, at most a content count.
  int32_t CountExtraBosses(DskCharacterInstanceBase* hero) const;

  int32_t GetMultiplier() const { return multiplier; }
  void SetMultiplier(int32_t value) { multiplier = value; }
  bool GetExtendFinalBoss() const { return extendFinalBoss; }
  void SetExtendFinalBoss(bool value) { extendFinalBoss = value; }
  bool GetExtendMinibosses() const { return extendMinibosses; }
  void SetExtendMinibosses(bool value) { extendMinibosses = value; }

  int32_t multiplier = 1;
  // Read, written and shown; the monster selection extends both without asking them.
  bool extendFinalBoss = true;
  bool extendMinibosses = true;
};
