#pragma once
// Blocks that decide which figures the blocks below them act on: a filtered, ordered and counted
// pick from a receiver list, a sort of the context's own targets by a stat, and the monsters around
// the first target. Each pick depends on the card context alone, so both passes of a play and
// every co-op peer choose alike.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/dyn_group.h"
#include "engine/storage/random_engine.h"
#include "game/rules/content/card_block_base.h"
#include "game/rules/content/card_params.h"

class DskDungeon;
class DskMonsterObj;
class DskOperand;

// The state and place tests of a candidate. A value of 2 passes always; the values each filter
// names are listed with its field.
class DskTargetSelectFilters {
 public:
  static constexpr uint8_t kAny = 2;
  // Compares with the subsector number in the filter channel (sector x 10 + ring).
  static constexpr uint8_t kFromChannel = 3;

  // Whether the candidate passes every filter, tested in a fixed order.
  bool Matches(DskDungeon* dungeon, DskMultiplayerObj* character, const int16_t (&values)[DskCardParams::kValueCount],
               DskMultiplayerObj* candidate) const;

  uint8_t rangeRingFilter = kAny;  // 0/1: that ring; 3: the channel's ring
  uint8_t frozenFilter = kAny;     // 0: frozen; 1: not
  uint8_t stunnedFilter = kAny;    // 0: stunned; 1: not; 3: heroes and monsters that can be stunned
  uint8_t damagedFilter = kAny;    // 0: HP below the maximum; 1: not
  uint8_t blockFilter = kAny;      // 0: some block; 1: none
  uint8_t summonedFilter = kAny;   // 0: heroes and summoned monsters; 1: heroes and the others
  std::string intentFilter;        // a monster's intent holds that action class
  uint8_t sectorFilter = kAny;     // 0: the playing hero's sector; 1: another; 3: the channel's sector
  uint8_t filterChannel = 4;
  bool includeDead = false;
  uint8_t bossFilter = kAny;  // 0: heroes and bosses; 1: heroes and the others

 private:
  static bool IntentHolds(DskMonsterObj* monster, const std::string& className);
};

class DskTargetSelectCardBlock : public DskCardBlockBase, public DskTargetSelectFilters {
  VYR_DECLARE_CLASS(DskTargetSelectCardBlock)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 4;
  static constexpr uint32_t kEngineSeed = 5489u;
  enum Groups : Vyr::VyrGroup { FOR_EACH_TARGET = 0, ON_CHANGED_CONTEXT = 1, OPERANDS = 2 };
  enum Order : uint8_t {
    ORDER_NONE = 0,
    ORDER_SHUFFLED = 1,
    ORDER_NEAR_CENTRE = 2,
    ORDER_FAR_CENTRE = 3,
    ORDER_NEAR_MEAN = 4,
    ORDER_FAR_MEAN = 5,
    ORDER_ANGLE_UP = 6,
    ORDER_ANGLE_DOWN = 7,
  };

  explicit DskTargetSelectCardBlock(std::string name = "unnamed");
  ~DskTargetSelectCardBlock() override;

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  bool Prepare(DskCardContext context, uint32_t prepareFlags) override;
  void Execute(DskCardContext context, EffectOrigin effectOrigin) override;
  void CollectResources(DskResourceList& list) override;

  // Filters, orders and counts the receivers. Reseeds the block's engine from the context.
  std::vector<DskMultiplayerObj*> SelectTargets(const DskCardContext& context);
  static void OrderTargets(std::vector<DskMultiplayerObj*>& list, const DskCardContext& context, uint8_t order,
                           Vyr::RandomEngine& engine);
  // Values not greater than 0 (and NaN) store 0.
  void SetCountMultiplier(float value);

  Vyr::StdVectorDynGroup<DskCardBlockBase>& Blocks(Groups group) { return blocks_[group]; }
  Vyr::StdVectorDynGroup<DskOperand>& Operands() { return operands_; }

  uint8_t targets = RECEIVERS_TARGETS;
  uint8_t count = DskCardParams::kSelectOne;
  float countMultiplier = 100.0f;
  uint8_t selectionOrder = ORDER_NONE;
  uint8_t countChannel = 0;
  bool saveCount = false;

 private:
  Vyr::StdVectorDynGroup<DskCardBlockBase> blocks_[2];
  Vyr::StdVectorDynGroup<DskOperand> operands_;
  Vyr::RandomEngine engine_{kEngineSeed};
};

class DskTargetSortCardBlock : public DskCardBlockBase {
  VYR_DECLARE_CLASS(DskTargetSortCardBlock)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  enum Groups : Vyr::VyrGroup { BLOCKS = 0 };
  enum SortKey : uint8_t { SORT_NONE = 0, SORT_STRENGTH = 1, SORT_HP = 2, SORT_MAX_HP = 3, SORT_BLOCK = 4, SORT_MISSING_HP = 5 };

  explicit DskTargetSortCardBlock(std::string name = "unnamed");
  ~DskTargetSortCardBlock() override;

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  bool Prepare(DskCardContext context, uint32_t prepareFlags) override;
  void Execute(DskCardContext context, EffectOrigin effectOrigin) override;
  void CollectResources(DskResourceList& list) override;

  // The context with its targets sorted and cut.
  DskCardContext SortTargets(const DskCardContext& context) const;
  // The stat a figure is sorted by; 0 for figures without it.
  static int32_t SortKeyOf(DskMultiplayerObj* figure, uint8_t key);
  void SetMaxTargetsMultiplier(float value);

  Vyr::StdVectorDynGroup<DskCardBlockBase>& Blocks() { return blocks_[BLOCKS]; }

  uint8_t sortBy = SORT_NONE;
  uint8_t order = 0;  // 0 ascending, any other value descending
  uint8_t maxTargetsChannel = DskCardParams::kSelectOne;
  float maxTargetsMultiplier = 256.0f;

 private:
  Vyr::StdVectorDynGroup<DskCardBlockBase> blocks_[1];
};

class DskGetTargetsInProximitySelectCardBlock : public DskCardBlockBase {
  VYR_DECLARE_CLASS(DskGetTargetsInProximitySelectCardBlock)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  enum Groups : Vyr::VyrGroup { FOR_EACH_TARGET = 0, ON_CHANGED_CONTEXT = 1 };
  // The proximity target types start here; the size adds to it.
  static constexpr uint8_t kProximityTargetType = 9;

  explicit DskGetTargetsInProximitySelectCardBlock(std::string name = "unnamed");
  ~DskGetTargetsInProximitySelectCardBlock() override;

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  bool Prepare(DskCardContext context, uint32_t prepareFlags) override;
  void Execute(DskCardContext context, EffectOrigin effectOrigin) override;
  void CollectResources(DskResourceList& list) override;

  // The living monsters whose circle reaches within the radius of the first target's position.
  std::vector<DskMultiplayerObj*> SelectTargets(const DskCardContext& context) const;

  Vyr::StdVectorDynGroup<DskCardBlockBase>& Blocks(Groups group) { return blocks_[group]; }

  uint8_t proximitySize = 1;

 private:
  Vyr::StdVectorDynGroup<DskCardBlockBase> blocks_[2];
};
