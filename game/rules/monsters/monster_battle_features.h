#pragma once
// Features that give a monster actions outside its intent (at battle start, ahead of each of its
// turns, in answer to a hit it survives) and the feature that buffs it when its attack hurts a hero.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/dyn_group.h"
#include "engine/core/geometry.h"
#include "engine/core/interfaces.h"
#include "game/rules/content/monster_action_base.h"
#include "game/rules/content/monster_block_base.h"
#include "game/rules/content/monster_feature_base.h"
#include "game/rules/content/monster_feature_on_damage_action.h"
#include "game/rules/content/resource_class.h"
#include "game/rules/monsters/monster_features.h"

// Queues the actions its "Actions" group chooses once, when the battle's appearance ends.
class DskMonsterFeatureOnBattleStart_PushAction : public Vyr::DynGroupHelper<DskMonsterFeatureOnBattleStart> {
  VYR_DECLARE_CLASS(DskMonsterFeatureOnBattleStart_PushAction)
 public:
  enum Group : Vyr::VyrGroup { ACTIONS = 0 };
  explicit DskMonsterFeatureOnBattleStart_PushAction(std::string name);
  ~DskMonsterFeatureOnBattleStart_PushAction() override;

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void CollectResources(DskResourceList& list) override;
  int32_t GetTotalSequenceCounters() override;
  int32_t AssignIds(int32_t& idCounter, int32_t& indexCounter) override;
  DskMonsterBlockBase* FindById(int32_t id) override;
  bool GetDisplayValue(EmwDungeonBase* scene, DskMonsterObj* monster, int32_t& value) override;
  // Every action validates; the prefix takes no part.
  bool Validate() override;
  // Only where the board decides.
  void Execute(EmwDungeonBase* dungeon, DskMonsterObj* monster) override;

  Vyr::StdVectorDynGroup<DskMonsterActionBase>& Actions() { return actions_; }

 private:
  Vyr::StdVectorDynGroup<DskMonsterActionBase> actions_;
};

// Queues the actions its "Actions" group chooses at the start of each of the monster's turns,
// ahead of its intent.
class DskMonsterFeaturePushAction : public Vyr::DynGroupHelper<DskMonsterFeatureBase> {
  VYR_DECLARE_CLASS(DskMonsterFeaturePushAction)
 public:
  enum Group : Vyr::VyrGroup { ACTIONS = 0 };
  explicit DskMonsterFeaturePushAction(std::string name);
  ~DskMonsterFeaturePushAction() override;

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void CollectResources(DskResourceList& list) override;
  int32_t GetTotalSequenceCounters() override;
  int32_t AssignIds(int32_t& idCounter, int32_t& indexCounter) override;
  DskMonsterBlockBase* FindById(int32_t id) override;
  bool GetDisplayValue(EmwDungeonBase* scene, DskMonsterObj* monster, int32_t& value) override;
  bool Validate() override;

  // Every push-action feature of the monster's class in list order, as the monster turn makes the
  // monster the acting one.
  static void Execute(DskMonsterObj* monster, EmwDungeonBase* dungeon);

  Vyr::StdVectorDynGroup<DskMonsterActionBase>& Actions() { return actions_; }

 private:
  Vyr::StdVectorDynGroup<DskMonsterActionBase> actions_;
};

class EmwDungObj;

// An answer to a hit: bounds on the damage, and the action queued when they hold.
class DskMonsterFeatureOnDamage_PerformAction : public Vyr::DynGroupHelper<DskMonsterFeatureOnDamageAction> {
  VYR_DECLARE_CLASS(DskMonsterFeatureOnDamage_PerformAction)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;
  enum Group : Vyr::VyrGroup { ACTION = 0 };
  // Inclusive at both ends.
  struct Bound {
    int32_t min = 0, max = 0;
    bool Holds(int32_t value) const { return min <= value && value <= max; }
  };

  explicit DskMonsterFeatureOnDamage_PerformAction(std::string name);
  ~DskMonsterFeatureOnDamage_PerformAction() override;

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void CollectResources(DskResourceList& list) override;
  // Numbering goes to the action.
  int32_t GetTotalSequenceCounters() override;
  int32_t AssignIds(int32_t& idCounter, int32_t& indexCounter) override;
  DskMonsterBlockBase* FindById(int32_t id) override;

  // The value the feature stores for its attack to read; 0 here.
  virtual int32_t GetValue(EmwDungeonBase* scene, DskMonsterObj* monster, EmwDungObj* attacker, int32_t hpLost,
                           int32_t blockAbsorbed);
  // Something was lost and every present bound holds.
  virtual bool ShouldTrigger(EmwDungeonBase* scene, DskMonsterObj* monster, EmwDungObj* attacker, int32_t hpLost,
                             int32_t blockAbsorbed);
  // Queues what the action chooses behind the monster's pending actions.
  virtual void Execute(EmwDungeonBase* scene, DskMonsterObj* monster, EmwDungObj* attacker, int32_t hpLost,
                       int32_t blockAbsorbed);

  DskMonsterActionBase* GetAction() const { return action_.Get(); }

  std::optional<Bound> totalBound;
  std::optional<Bound> hpBound;
  std::optional<Bound> blockBound;

 private:
  Vyr::SingleObjectDynGroup<DskMonsterActionBase> action_;
};

class EmwDungObj;

// A counter-attack whose damage follows the damage just taken.
class DskMonsterFeatureOnDamage_ReturnDamage : public DskMonsterFeatureOnDamage_PerformAction {
  VYR_DECLARE_CLASS(DskMonsterFeatureOnDamage_ReturnDamage)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;
  enum InputMode : uint8_t { INPUT_TOTAL = 0, INPUT_HP = 1, INPUT_BLOCK = 2 };
  using DskMonsterFeatureOnDamage_PerformAction::DskMonsterFeatureOnDamage_PerformAction;

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  // floor(input x multiplier) + the extra grown past floor 12, kept as 16 bits.
  int32_t GetValue(EmwDungeonBase* scene, DskMonsterObj* monster, EmwDungObj* attacker, int32_t hpLost,
                   int32_t blockAbsorbed) override;
  int32_t GetScaledExtra(EmwDungeonBase* scene, DskMonsterObj* monster) const;

  float GetInputMultiplier() const { return inputMultiplier_; }
  // Values not above 0 store 0.
  void SetInputMultiplier(float value) { inputMultiplier_ = value > 0 ? value : 0.0f; }
  int32_t GetExtra() const { return extra_; }
  // Negative values store 0.
  void SetExtra(int32_t value) { extra_ = value < 0 ? 0 : value; }

  uint8_t inputMode = INPUT_TOTAL;
  uint8_t extraScalingMode = 0;

 private:
  float inputMultiplier_ = 0.0f;
  int32_t extra_ = 1;
};

class DskDungeon;
class EmwDungObj;

// Answers a hit the monster survives with its entries. It keeps the attacker's id (high and low
// 16 bits) and the last triggered entry's value in its first three sequence counters.
class DskMonsterFeatureOnDamage : public Vyr::DynGroupHelper<DskMonsterFeatureBase> {
  VYR_DECLARE_CLASS(DskMonsterFeatureOnDamage)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;
  static constexpr int32_t kOwnCounters = 3;
  enum Group : Vyr::VyrGroup { ACTIONS = 0 };
  enum Slot : int32_t { SLOT_ATTACKER_HIGH = 0, SLOT_ATTACKER_LOW = 1, SLOT_VALUE = 2 };

  explicit DskMonsterFeatureOnDamage(std::string name);
  ~DskMonsterFeatureOnDamage() override;

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void CollectResources(DskResourceList& list) override;
  int32_t GetTotalSequenceCounters() override;
  int32_t AssignIds(int32_t& idCounter, int32_t& indexCounter) override;
  DskMonsterBlockBase* FindById(int32_t id) override;
  bool GetDisplayValue(EmwDungeonBase* scene, DskMonsterObj* monster, int32_t& value) override;
  // The prefix check, and at least one entry.
  bool Validate() override;

  // Runs every on-damage feature of the monster's class after a hit it survived; nothing where the
  // board does not decide or the monster has no HP left.
  static void RunAll(DskDungeon* arena, DskMonsterObj* monster, EmwDungObj* attacker, int32_t hpLost,
                     int32_t blockAbsorbed);
  // The attacker's object id the feature stored for the monster.
  uint32_t GetStoredAttackerId(DskMonsterObj* monster) const;
  int16_t GetStoredValue(DskMonsterObj* monster) const;

  Vyr::StdVectorDynGroup<DskMonsterFeatureOnDamageAction>& Entries() { return entries_; }

 private:
  Vyr::StdVectorDynGroup<DskMonsterFeatureOnDamageAction> entries_;
};

class DskMonsterObjController;

// Buffs its monster whenever the monster's attack hurts a hero, following the HP the hero lost.
class DskMonsterFeatureBuffOnHit : public DskMonsterFeatureBase {
  VYR_DECLARE_CLASS(DskMonsterFeatureBuffOnHit)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;
  static constexpr uint32_t kDurationMs = 500;
  explicit DskMonsterFeatureBuffOnHit(std::string name) : DskMonsterFeatureBase(std::move(name)) {}

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void CollectResources(DskResourceList&) override {}

  // floor(HP lost x multiplier) + extra; below the minimum it is the minimum, else at most the
  // maximum.
  int32_t GetAmount(int32_t hpLost) const;
  // Every buff-on-hit feature of the monster's class, in list order, where the monster is decided.
  static void Execute(DskMonsterObj* monster, int32_t hpLost);

  Vyr::Point2D<int16_t> GetValueRange() const { return range_; }
  // A maximum below the minimum becomes the minimum.
  void SetValueRange(Vyr::Point2D<int16_t> range);

  uint8_t type = 1;
  float inputMultiplier = 1.0f;
  int32_t extra = 0;
  bool defaultEffect = false;

 private:
  Vyr::Point2D<int16_t> range_{0, 32767};
};

// The controllers that carry a buff of a type (1 to 7) of amount v to a target: strength up or
// back to base, maximum HP up, HP up by v, by v per cent of maximum HP or up to that, block up.
namespace DskMonsterBuffs {
enum Type : uint8_t {
  GROW = 1, REGENERATE = 2, SPREAD = 3, HEAL = 4, HEAL_PERCENT = 5, HEAL_UP_TO_PERCENT = 6, BLOCK = 7
};
// The change a type makes on the target (the percentages use its maximum HP and HP).
int32_t GetChange(uint8_t type, int32_t value, const DskMonsterObj* target);
// A new, unqueued controller; null for a type outside 1..7. `durationMs` 0 keeps the controller's
// own default.
DskMonsterObjController* CreateController(uint8_t type, int32_t value, const DskMonsterObj* target, bool showEffect,
                                          uint32_t durationMs);
}  // namespace DskMonsterBuffs
