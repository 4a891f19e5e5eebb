#pragma once
// The torment modifiers acting at the battle start, on the location screens and on the bosses of a
// floor. A modifier holds settings only; what a hero's torment keeps lives in its instance.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/dyn_group.h"
#include "game/artifacts/run_hooks.h"
#include "game/torments/torments.h"

class DskLocationAction;

// Moves cards of the draw pile to the exhaust pile, as many as the torment's parameter, the rarest
// first.
class DskExhaustCardsOnBattleStartTormentModifier : public DskTormentModifier, public IDskOnBattleStart {
  VYR_DECLARE_CLASS(DskExhaustCardsOnBattleStartTormentModifier)
 public:
  explicit DskExhaustCardsOnBattleStartTormentModifier(std::string name = "unnamed")
      : DskTormentModifier(std::move(name)) {}
  // Nothing beyond the object record.
  bool Serialize(Vyr::ObjectSerializator*) override { return true; }
  void OnBattleStart(DskTormentInstance* torment, DskDungeon* arena, DskCharacterDungeonComponent* piles) override;
  // 0 for rarity 2, 1 for rarity 1, 2 for rarity 0, 3 for any other: lower ranks go first.
  static int RarityRank(uint8_t rarity);
};

// Lowers the hero's maximum block to the torment's parameter through a controller on its figure.
class DskLimitBlockTormentModifier : public DskTormentModifier, public IDskOnBattleStart {
  VYR_DECLARE_CLASS(DskLimitBlockTormentModifier)
 public:
  explicit DskLimitBlockTormentModifier(std::string name = "unnamed") : DskTormentModifier(std::move(name)) {}
  bool Serialize(Vyr::ObjectSerializator*) override { return true; }
  void OnBattleStart(DskTormentInstance* torment, DskDungeon* arena, DskCharacterDungeonComponent* piles) override;
};

// Raises the price of location actions the hero used before.
class DskInflationTormentModifier : public DskTormentModifier {
  VYR_DECLARE_CLASS(DskInflationTormentModifier)
 public:
  static constexpr uint8_t kVersion = 1;
  explicit DskInflationTormentModifier(std::string name = "unnamed") : DskTormentModifier(std::move(name)) {}
  // The version byte (only 1 reads) and "Cost change".
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  int32_t GetCostChange() const { return costChange; }
  void SetCostChange(int32_t value) { costChange = value; }

  int32_t costChange = 1;
};

// Limits how often the listed location actions may be used over the run.
class DskLocationLimitTormentModifier : public DskTormentModifier {
  VYR_DECLARE_CLASS(DskLocationLimitTormentModifier)
 public:
  static constexpr uint8_t kVersion = 1;
  enum Group : Vyr::VyrGroup { ACTIONS = 0 };

  explicit DskLocationLimitTormentModifier(std::string name = "unnamed");
  ~DskLocationLimitTormentModifier() override;
  // The version byte (only 1 reads), the count and the actions' names from the last to the first.
  // The actions belong to the location manager: read names are looked up there, and every action of
  // that name in every location becomes a member.
  bool Serialize(Vyr::ObjectSerializator* serializator) override;

  Vyr::StdVectorDynGroup<DskLocationAction, 0>& Actions() { return actions_; }

 private:
  Vyr::StdVectorDynGroup<DskLocationAction, 0> actions_;
};

// Closes every other location once one of them is used.
class DskCanUseOneLocationTormentModifier : public DskTormentModifier {
  VYR_DECLARE_CLASS(DskCanUseOneLocationTormentModifier)
 public:
  explicit DskCanUseOneLocationTormentModifier(std::string name = "unnamed") : DskTormentModifier(std::move(name)) {}
  bool Serialize(Vyr::ObjectSerializator*) override { return true; }
};

// Makes random location actions unavailable, across all locations or per location.
class DskOutOfStockTormentModifier : public DskTormentModifier {
  VYR_DECLARE_CLASS(DskOutOfStockTormentModifier)
 public:
  static constexpr uint8_t kVersion = 1;
  enum Mode : uint8_t { MODE_ALL_LOCATIONS = 0, MODE_PER_LOCATION = 1 };

  explicit DskOutOfStockTormentModifier(std::string name = "unnamed") : DskTormentModifier(std::move(name)) {}
  // The version byte (only 1 reads) and "Mode".
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  uint8_t GetMode() const { return mode; }
  void SetMode(uint8_t value) { mode = value; }

  uint8_t mode = MODE_ALL_LOCATIONS;
};

// A used location action is out of stock the next time it is offered.
class DskRestockTormentModifier : public DskTormentModifier {
  VYR_DECLARE_CLASS(DskRestockTormentModifier)
 public:
  explicit DskRestockTormentModifier(std::string name = "unnamed") : DskTormentModifier(std::move(name)) {}
  bool Serialize(Vyr::ObjectSerializator*) override { return true; }
};

// Adds bosses past the twelfth map floor: "Multiplier" more for every twelve floors.
class DskMultipleBossesTormentModifier : public DskTormentModifier {
  VYR_DECLARE_CLASS(DskMultipleBossesTormentModifier)
 public:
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
