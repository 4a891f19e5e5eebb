#pragma once
// The leaf that attacks heroes: in melee or with missiles, with damage from the monster's strength
// (or from the on-damage feature it belongs to) passed through the influences, leaving status
// cards on the heroes it hurts.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/dyn_group.h"
#include "game/rules/content/action_fx_base.h"
#include "game/rules/content/influence_events.h"
#include "game/rules/content/monster_action_base.h"

class DskCharacterObj;
class DskDungeon;

class DskMonsterClass;
class DskProjectileLogicObj;
namespace Vyr {
class RandomEngine;
}

class DskMonsterAttackAction : public DskMonsterActionBase {
  VYR_DECLARE_CLASS(DskMonsterAttackAction)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 2;
  static constexpr uint32_t kThawMs = 200;
  static constexpr uint32_t kHitMs = 250;
  // A strike's duration: floor(1000 / speed) ms, 1000 for a speed that is not above 0, at most a
  // minute for a speed near 0.
  static constexpr uint32_t kDefaultStrikeMs = 1000;
  static constexpr int64_t kMaxStrikeMs = 60000;
  static constexpr size_t kFullHand = 10;
  static constexpr uint8_t kLastPile = 5;
  enum Group : Vyr::VyrGroup { EFFECTS_ON_SOURCE = 1, EFFECTS_ON_TARGET = 2 };
  enum AttackType : int32_t { MELEE = 0, MISSILE = 1 };
  enum Source : uint8_t { SOURCE_STRENGTH = 0, SOURCE_FEATURE = 1 };
  enum Target : uint8_t { TARGET_SECTOR = 0, TARGET_ALL = 1, TARGET_FROM_FEATURE = 2 };

  explicit DskMonsterAttackAction(std::string name);
  ~DskMonsterAttackAction() override;

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  int ProcessEvent(Vyr::VyrEvent* event) override;
  void CollectResources(DskResourceList& list) override;

  // The leaf rules, then at least one target.
  DskMonsterActionBase* GetMonsterAction(EmwDungeonBase* scene, DskMonsterObj* monster) override;
  bool CanFail() override;
  // "action_attack_powerful" for a multiplier above 1, else "action_attack_piercing" when piercing.
  std::string GetDefaultUtfPrefix() override;
  int32_t GetDefaultSpriteId() override { return 250; }
  std::string GetDefaultTexturePath() override { return kGuiTexture; }
  // A frozen monster only thaws; else "Attacks" attack controllers in a row.
  void PerformAction(EmwDungeonBase* scene, DskMonsterObj* monster) override;
  int32_t UpdateAction(float elapsed, EmwDungeonBase* scene, DskMonsterObj* monster) override;
  int32_t GetIntentValue(EmwDungeonBase* scene, DskMonsterObj* monster) override;
  bool Validate() override;

  std::vector<DskCharacterObj*> GetTargets(EmwDungeonBase* scene, DskMonsterObj* monster);
  uint32_t StrikeDuration(float attackSpeed) const;
  // The base (the given one, the monster's strength or the feature's stored value) times the
  // multiplier, then, unless it comes from a feature, every influence's monster damage hook; held
  // to 0..32767 throughout.
  uint16_t GetOutputDamage(EmwDungeonBase* scene, DskMonsterObj* monster, DskCharacterObj* hero,
                           const int32_t* base = nullptr);
  // The strike at an attack controller's cue.
  void ExecuteAttack(DskDungeon* arena, DskMonsterObj* monster);
  // The strike's hit controller on one hero, made only by the machine that owns the hero.
  void StrikeHero(DskDungeon* arena, DskMonsterObj* monster, DskCharacterObj* hero);
  // The strike, when a monster launched the missile.
  void LandMissile(DskDungeon* arena, DskMultiplayerObj* attacker, DskCharacterObj* hero) override;
  // One missile at the hero, its speed, curve and side drawn from the strike's seeded engine; it lands
  // the strike when it arrives.
  DskProjectileLogicObj* LaunchProjectile(DskDungeon* arena, DskMonsterObj* monster, DskCharacterObj* hero,
                                          Vyr::RandomEngine& engine);
  // Status cards after a hit that took HP, or any hit when they do not need damage.
  void OnHitFinished(DskDungeon* arena, DskCharacterObj* hero, int32_t result, uint32_t attackerId = 0);
  void AddStatusCards(DskCharacterObj* hero);
  // "Influence count" influences of "Influence type" for the hero, each with counter 1.
  void AddInfluences(DskDungeon* arena, DskCharacterObj* hero);
  // Webs up to "Webbed cards count" unwebbed cards of the hero's hand, draw and discard piles, chosen
  // at random when there are more.
  void AddWebs(DskCharacterObj* hero);

  // The seed every peer computes alike for the missiles of a strike.
  static uint32_t ComputeMissileSeed(uint32_t turn, uint32_t monsterId, const std::vector<uint32_t>& heroIds);
  // 2 when the first attack down the chain hits every hero, 1 for another attack, 0 for none.
  static int32_t FindAttackKind(DskMonsterActionBase* action);
  // The first attack down the action's chain, or null.
  static DskMonsterAttackAction* FindAttack(DskMonsterActionBase* action);

  // "Powerful": a multiplier of 2 when set, 1 when cleared; set while the multiplier is above 1.
  bool IsPowerful() const { return damageMultiplier > 1.0f; }
  void SetPowerful(bool powerful) { damageMultiplier = powerful ? 2.0f : 1.0f; }
  void SetDamageSource(uint8_t source);
  void SetTarget(uint8_t target);
  uint8_t GetDamageSource() const { return damageSource_; }
  uint8_t GetTarget() const { return target_; }

  int32_t type = MELEE;
  float damageMultiplier = 1.0f;
  int32_t attacks = 1;
  bool piercing = false;
  float speed = 1.0f;
  int32_t statusCount = 0;
  std::string statusType;
  uint8_t statusDestination = 2;
  bool statusOnDamage = false;
  int32_t influenceCount = 0;
  std::string influenceType;
  bool influenceOnDamage = false;
  int32_t webbedCardsCount = 0;
  bool webOnDamage = false;
  bool defaultSwoosh = true;
  int32_t missileType = 0, missileValue2 = 0, missileValue3 = 0;
  bool missileFlag = false;
  std::string missileEffect;
  int32_t sideMode = 2;
  float speedRange[2] = {250.0f, 250.0f};
  float curveRange[2] = {0.0f, 0.0f};

 protected:
  // The slot holds whether the last performance struck (1) or only thawed (0).
  int32_t GetOwnSequenceCounters() override { return 1; }

 private:
  uint8_t damageSource_ = SOURCE_STRENGTH;
  uint8_t target_ = TARGET_SECTOR;
  Vyr::StdVectorDynGroup<DskActionFXBase> effectsOnSource_;
  Vyr::StdVectorDynGroup<DskActionFXBase> effectsOnTarget_;
};
