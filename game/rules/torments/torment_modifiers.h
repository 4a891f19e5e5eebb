#pragma once
// The torment modifiers acting at the battle start, on the location screens and on the bosses of a
// floor. A modifier holds settings only; what a hero's torment keeps lives in its instance.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/core/dyn_group.h"
#include "game/rules/run/locations.h"
#include "game/rules/run/run_hooks.h"
#include "game/rules/run/torments.h"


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

// Raises the price of location actions by "Cost change" for every earlier use of the action.
class DskInflationTormentModifier : public DskTormentModifier,
                                    public IDskAlterLocations,
                                    public IDskModifyLocationsAfterLocationUsed {
  VYR_DECLARE_CLASS(DskInflationTormentModifier)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;
  explicit DskInflationTormentModifier(std::string name = "unnamed") : DskTormentModifier(std::move(name)) {}
  // The version byte (only 1 reads) and "Cost change".
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  // Sets the extra prices of the used actions.
  void AlterLocations(DskTormentInstance* torment, DskCharacterInstanceBase* hero,
                      std::vector<DskLocationClassInstance*>& locations, Vyr::RandomEngine& engine) override;
  // The extra prices again, with the new use, and the titles of the available options.
  void ModifyLocationsAfterLocationUsed(DskTormentInstance* torment, DskCharacterInstanceBase* hero,
                                        const std::vector<IDskLocationColumn*>& columns,
                                        IDskLocationOption* used) override;
  int32_t GetCostChange() const { return costChange; }
  void SetCostChange(int32_t value) { costChange = value; }

  int32_t costChange = 1;
};

// Limits how often the listed location actions, together, may be used over the run: once the
// torment's parameter is spent, they are offered but not usable.
class DskLocationLimitTormentModifier : public DskTormentModifier,
                                        public IDskAlterLocations,
                                        public IDskModifyLocationsAfterLocationUsed {
  VYR_DECLARE_CLASS(DskLocationLimitTormentModifier)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;
  enum Group : Vyr::VyrGroup { ACTIONS = 0 };

  explicit DskLocationLimitTormentModifier(std::string name = "unnamed");
  ~DskLocationLimitTormentModifier() override;
  // The version byte (only 1 reads), the count and the actions' names from the last to the first.
  // The actions belong to the location manager: read names are looked up there, and every action of
  // that name in every location becomes a member once.
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void AlterLocations(DskTormentInstance* torment, DskCharacterInstanceBase* hero,
                      std::vector<DskLocationClassInstance*>& locations, Vyr::RandomEngine& engine) override;
  void ModifyLocationsAfterLocationUsed(DskTormentInstance* torment, DskCharacterInstanceBase* hero,
                                        const std::vector<IDskLocationColumn*>& columns,
                                        IDskLocationOption* used) override;
  // The torment's parameter less the counted uses of the listed actions.
  int32_t GetRemainingUses(DskTormentInstance* torment, DskCharacterInstanceBase* hero);

  Vyr::StdVectorDynGroup<DskLocationAction, 0>& Actions() { return actions_; }

 private:
  // Clears the usable flag of the listed actions offered there once no use remains.
  void BlockWhenSpent(DskTormentInstance* torment, DskCharacterInstanceBase* hero,
                      const std::vector<DskLocationClassInstance*>& locations);
  bool HoldsAction(const Vyr::Object* action) const;

  Vyr::StdVectorDynGroup<DskLocationAction, 0> actions_;
};

// Closes every other location once one of them is used.
class DskCanUseOneLocationTormentModifier : public DskTormentModifier, public IDskModifyLocationsAfterLocationUsed {
  VYR_DECLARE_CLASS(DskCanUseOneLocationTormentModifier)
 public:
  explicit DskCanUseOneLocationTormentModifier(std::string name = "unnamed") : DskTormentModifier(std::move(name)) {}
  bool Serialize(Vyr::ObjectSerializator*) override { return true; }
  // Spends the uses of every column none of whose options was used yet.
  void ModifyLocationsAfterLocationUsed(DskTormentInstance* torment, DskCharacterInstanceBase* hero,
                                        const std::vector<IDskLocationColumn*>& columns,
                                        IDskLocationOption* used) override;
};

// Makes as many random usable location actions as the torment's parameter unusable, across all
// locations or per location.
class DskOutOfStockTormentModifier : public DskTormentModifier, public IDskAlterLocations {
  VYR_DECLARE_CLASS(DskOutOfStockTormentModifier)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;
  enum Mode : uint8_t { MODE_ALL_LOCATIONS = 0, MODE_PER_LOCATION = 1 };

  explicit DskOutOfStockTormentModifier(std::string name = "unnamed") : DskTormentModifier(std::move(name)) {}
  // The version byte (only 1 reads) and "Mode".
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void AlterLocations(DskTormentInstance* torment, DskCharacterInstanceBase* hero,
                      std::vector<DskLocationClassInstance*>& locations, Vyr::RandomEngine& engine) override;
  uint8_t GetMode() const { return mode; }
  void SetMode(uint8_t value) { mode = value; }

  uint8_t mode = MODE_ALL_LOCATIONS;
};

// A used location action cannot be used again on the same screen and is out of stock the next time
// it is offered. The marked names live in the torment instance's state.
class DskRestockTormentModifier : public DskTormentModifier,
                                  public IDskAlterLocations,
                                  public IDskModifyLocationsAfterLocationUsed {
  VYR_DECLARE_CLASS(DskRestockTormentModifier)
 public:
  static constexpr const char* kStateKey = "restock_locations";
  explicit DskRestockTormentModifier(std::string name = "unnamed") : DskTormentModifier(std::move(name)) {}
  bool Serialize(Vyr::ObjectSerializator*) override { return true; }
  // Blocks the marked actions offered here and unmarks them.
  void AlterLocations(DskTormentInstance* torment, DskCharacterInstanceBase* hero,
                      std::vector<DskLocationClassInstance*>& locations, Vyr::RandomEngine& engine) override;
  // Blocks another usable option of the used action on this screen, or else marks the action.
  void ModifyLocationsAfterLocationUsed(DskTormentInstance* torment, DskCharacterInstanceBase* hero,
                                        const std::vector<IDskLocationColumn*>& columns,
                                        IDskLocationOption* used) override;

  // The marked names: the state text split at ","; none without an entry.
  static std::set<std::string> ReadMarks(const DskTormentInstance& torment);
  // Always writes the entry, in ascending order joined by ",", empty when nothing is marked.
  static void WriteMarks(DskTormentInstance& torment, const std::set<std::string>& marks);
};

// Adds bosses past the twelfth map floor: "Multiplier" more for every twelve floors.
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
