#pragma once
// Summoning: finding free spots for new monsters, what to summon and where (shared by the summon
// action and the death summon feature), and the summon action itself.
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/dyn_group.h"
#include "engine/core/geometry.h"
#include "game/rules/board/dungeon_space.h"
#include "game/rules/content/action_fx_base.h"
#include "game/rules/content/monster_action_base.h"
#include "game/rules/monsters/monster_features.h"
#include "game/rules/monsters/monster_spawn.h"

class DskDungeon;
class DskMonsterClass;
class DskMonsterObj;

// Finds a free spot for each of a list of monster classes; each found spot is held while the next
// classes search, so no two share one.
class DskMonsterSummon {
 public:
  using QueryBuilder = std::function<DskDungeonSpaceQuery(DskMonsterClass*)>;
  static constexpr const char* kReservationName = "calculations";

  DskMonsterSummon(DskDungeon* dungeon, std::vector<DskMonsterClass*> classes, QueryBuilder builder)
      : dungeon_(dungeon), classes_(std::move(classes)), builder_(std::move(builder)) {}

  // (spot, index into the class list) for the classes that found one, in list order; a class without
  // a spot is logged and left out. The board holds no reservation afterwards.
  std::vector<std::pair<Vyr::Point2D<float>, int32_t>> FindPositions();

 private:
  DskDungeon* dungeon_;
  std::vector<DskMonsterClass*> classes_;
  QueryBuilder builder_;
};

// What to summon and where; the owner registers the properties and stores the record.
class DskSummonProperties {
 public:
  static constexpr float kCircleRadii[3] = {270.0f, 500.0f, 830.0f};

  int32_t GetAmount() const { return amount_; }
  // Stores at least 1.
  void SetAmount(int32_t value) { amount_ = value < 1 ? 1 : value; }
  int32_t GetBlock() const { return block_; }
  // Stores at least 0.
  void SetBlock(int32_t value) { block_ = value < 0 ? 0 : value; }

  // The record inside the owner's, read and written with the owner's version: the spark fields
  // travel only from version 2 on. The amount and block pass their setters when read.
  bool SerializeSummonRecord(Vyr::ObjectSerializator* s, uint8_t version);
  // The range checks of the summon fields, each fault logged with the object's name.
  bool ValidateSummon(const std::string& objectName) const;

  // Picks the classes, finds their spots, rolls their numbers and queues one spark summon on the
  // summoner, observed by `observer`. False when nothing was queued.
  bool Summon(DskDungeon* dungeon, DskMonsterObj* summoner, Vyr::Object* observer);
  // The filters a spot for a monster of the class must pass.
  DskDungeonSpaceQuery BuildPlacementQuery(DskDungeon* dungeon, DskMonsterObj* summoner,
                                           DskMonsterClass* monsterClass) const;

  std::set<std::string> monsterTypes{"sample1"};
  int32_t reserved = 0;
  int32_t sparkStyle = 1;
  // Each spark's speed factor is drawn from [min, max).
  Vyr::Point2D<float> sparkSpeed{1.0f, 1.0f};
  // 1 band 0 only, 2 band 1 only, other values both.
  int32_t rangeMode = 0;
  // 1, 2, 3: within 270, 500 or 830 of the summoner.
  int32_t circleMode = 0;
  bool inSummonerSector = true;

 private:
  int32_t amount_ = 1;
  int32_t block_ = 0;
};

// A leaf that calls new monsters onto the board.
class DskMonsterActionSummon : public DskMonsterActionBase, public DskSummonProperties {
  VYR_DECLARE_CLASS(DskMonsterActionSummon)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 3;
  enum Group : Vyr::VyrGroup { EFFECTS_ON_SOURCE = 1, EFFECTS_ON_TARGET = 2 };

  explicit DskMonsterActionSummon(std::string name);
  ~DskMonsterActionSummon() override;

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  // "Effects on source" on the summoner when the spark summon begins, "Effects on target" on each
  // monster as it is delivered.
  int ProcessEvent(Vyr::VyrEvent* event) override;
  void CollectResources(DskResourceList& list) override;

  DskMonsterActionBase* GetMonsterAction(EmwDungeonBase* scene, DskMonsterObj* monster) override;
  bool CanFail() override;
  std::string GetDefaultUtfPrefix() override { return "action_summon"; }
  int32_t GetDefaultSpriteId() override { return 257; }
  std::string GetDefaultTexturePath() override { return kGuiTexture; }
  void PerformAction(EmwDungeonBase* scene, DskMonsterObj* monster) override;
  int32_t UpdateAction(float elapsed, EmwDungeonBase* scene, DskMonsterObj* monster) override;
  // The amount, times the living heroes with "Per hero".
  int32_t GetIntentValue(EmwDungeonBase* scene, DskMonsterObj* monster) override;
  // The base checks, the summon fields and exactly one monster type.
  bool Validate() override;

  bool perHero = false;
  bool waitInFirstTurn = true;

 private:
  Vyr::StdVectorDynGroup<DskActionFXBase> effectsOnSource_;
  Vyr::StdVectorDynGroup<DskActionFXBase> effectsOnTarget_;
};

// Summons monsters where the dying monster stood.
class DskMonsterFeatureOnDeath_Summon : public DskMonsterFeatureOnDeath, public DskSummonProperties {
  VYR_DECLARE_CLASS(DskMonsterFeatureOnDeath_Summon)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;
  using DskMonsterFeatureOnDeath::DskMonsterFeatureOnDeath;

  // Stored with record version 1, so the spark style and speed range are not kept.
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void Execute(EmwDungeonBase* dungeon, DskMonsterObj* monster, EmwDungObj* killer, const DskCardContext& context,
               bool hasCardContext) override;
  void CollectResources(DskResourceList&) override {}
};
