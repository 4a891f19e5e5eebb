#pragma once
// Makes a monster on the board (found by its class name) call in more monsters: how many from a
// channel, which classes from a list, which subsectors they may land in; each newcomer gets a free
// spot and rolled numbers, and one spark-summon controller on the summoner brings them all in.
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/dyn_group.h"
#include "engine/core/geometry.h"
#include "game/rules/board/dungeon_space.h"
#include "game/rules/content/action_fx_base.h"
#include "game/rules/content/card_block_base.h"

class DskMonsterClass;
class DskMonsterObj;

class DskSummonMonstersCardBlock : public DskCardBlockBase {
  VYR_DECLARE_CLASS(DskSummonMonstersCardBlock)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  enum Groups : Vyr::VyrGroup { EFFECTS_ON_SOURCE = 0 };
  enum Sector : uint8_t { SECTOR_OWN = 0, SECTOR_OTHERS = 1, SECTOR_ALL = 2, SECTOR_FROM_CHANNEL = 3 };
  enum Range : uint8_t { RANGE_INNER = 0, RANGE_OUTER = 1, RANGE_BOTH = 2, RANGE_FROM_CHANNEL = 3 };
  enum Count : uint8_t { COUNT_EACH_TYPE = 0, COUNT_RANDOM_TYPES = 1 };
  using QueryFactory = std::function<DskDungeonSpaceQuery(DskMonsterClass*)>;

  explicit DskSummonMonstersCardBlock(std::string name = "unnamed");
  ~DskSummonMonstersCardBlock() override;

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void Execute(DskCardContext context, EffectOrigin effectOrigin) override;
  void CollectResources(DskResourceList&) override {}

  // The whole summon; only the server summons, the others see the newcomers arrive.
  void SpawnMonsters(const DskCardContext& context);
  // The channel times the multiplier, truncated; 0 for nothing. Every newcomer needs a cell of
  // the board to itself, so the amount never exceeds the board's cells.
  int32_t GetSummonedAmount(const DskCardContext& context) const;
  // The living monster of the summoner's class with the lowest id, or null.
  DskMonsterObj* FindSummoner(DskDungeon* arena) const;
  // The classes to summon, in order, drawn from the candidates.
  std::vector<DskMonsterClass*> CreateMonsterSpawnVector(int32_t amount,
                                                         const std::vector<DskMonsterClass*>& candidates) const;
  std::vector<int32_t> GetDesiredSector(const DskCardContext& context) const;
  std::vector<uint8_t> GetDesiredRange(const DskCardContext& context) const;
  // The filters a newcomer's spot must pass; the factory keeps its own copies of both lists.
  static QueryFactory MakeSpawnQuery(std::vector<int32_t> sectors, std::vector<uint8_t> rings);

  uint8_t range = RANGE_BOTH;
  uint8_t sector = SECTOR_ALL;
  uint8_t subsectorChannel = 4;
  int32_t sparkType = 1;
  // Minimum, maximum of each spark's speed factor.
  Vyr::Point2D<float> sparkSpeedMultiplier{1.0f, 1.0f};
  uint8_t amountChannel = 5;
  float amountMultiplier = 1.0f;
  uint8_t summonedCount = COUNT_RANDOM_TYPES;
  std::string summonerName = "cook";
  std::set<std::string> monsterTypes;

 private:
  Vyr::StdVectorDynGroup<DskActionFXBase> effects_;
};
