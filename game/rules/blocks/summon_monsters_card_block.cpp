/*
 * Lets a living monster of a given class summon others, sent out as sparks from its position.
 * SpawnMonsters drives it all on the server: it works out the amount, finds the summoner, gathers
 * the allowed classes and builds the list to place. DskMonsterSummon then finds spots using the
 * query from MakeSpawnQuery, and the resulting spawns go to a controller pushed onto the summoner.
 * Any step that comes up empty ends the summon without changing the arena.
 */
#include "game/rules/blocks/summon_monsters_card_block.h"

#include <algorithm>
#include <memory>

#include "engine/core/log_sink.h"
#include "engine/core/property.h"
#include "engine/storage/random_engine.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/blocks/block_support.h"
#include "game/rules/content/content_record.h"
#include "game/rules/content/monster_class.h"
#include "game/rules/content/monster_manager.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/monsters/monster_spawn.h"
#include "game/rules/monsters/monster_summon.h"
#include "game/rules/monsters/monster_spark_summon_controller.h"

using namespace DskBlockSupport;

void DskSummonMonstersCardBlock::RegisterProperties(Vyr::CppClass* cls) {
  using S = DskSummonMonstersCardBlock;
  AddEffectGroup(cls, "Effects on source", S::EFFECTS_ON_SOURCE);
  Vyr::AddMemberField(cls, "Range", &S::range);
  Vyr::AddMemberField(cls, "Sector", &S::sector);
  Vyr::AddMemberField(cls, "Subsector channel", &S::subsectorChannel);
  // Edited as a byte: the spark looks are numbered from 0 to 255.
  cls->AddValueProperty(new Vyr::GetSetMemberProp<S, uint8_t>(
      "Spark type", 0, [](S& s) { return static_cast<uint8_t>(s.sparkType); },
      [](S& s, const uint8_t& v) { s.sparkType = v; }));
  Vyr::AddMemberField(cls, "Spark speed multiplier", &S::sparkSpeedMultiplier);
  Vyr::AddMemberField(cls, "Summoned amount channel", &S::amountChannel);
  Vyr::AddMemberField(cls, "Summoned amount multiplier", &S::amountMultiplier);
  Vyr::AddMemberField(cls, "Summoned count", &S::summonedCount);
  Vyr::AddMemberField(cls, "Summoner name", &S::summonerName);
}

VYR_CLASS(DskSummonMonstersCardBlock, DskCardBlockBase)
VYR_BUILDABLE_FROM_STREAMS(DskSummonMonstersCardBlock)

DskSummonMonstersCardBlock::DskSummonMonstersCardBlock(std::string name) : DskCardBlockBase(std::move(name)) {
  SetGroupCount(1);
  InstallEffectGroup(*this, EFFECTS_ON_SOURCE, effects_);
}

// Empties the effect group before this class's members are destroyed.
DskSummonMonstersCardBlock::~DskSummonMonstersCardBlock() { RemoveAllGroups(true); }

bool DskSummonMonstersCardBlock::Serialize(Vyr::ObjectSerializator* s) {
  return DskCardBlockBase::Serialize(s) && SerializeVersionOne(s) && DskRecord::SerializeByte(s, range) &&
         DskRecord::SerializeByte(s, sector) && DskRecord::SerializeByte(s, subsectorChannel) &&
         DskRecord::SerializeStringSet(s, monsterTypes) && DskRecord::SerializeI32(s, sparkType) &&
         DskRecord::SerializeFloat(s, sparkSpeedMultiplier.x) && DskRecord::SerializeFloat(s, sparkSpeedMultiplier.y) &&
         DskRecord::SerializeByte(s, amountChannel) && DskRecord::SerializeFloat(s, amountMultiplier) &&
         DskRecord::SerializeByte(s, summonedCount) && s->SerializeString(summonerName);
}

void DskSummonMonstersCardBlock::Execute(DskCardContext context, EffectOrigin) { SpawnMonsters(context); }

int32_t DskSummonMonstersCardBlock::GetSummonedAmount(const DskCardContext& context) const {
  // A channel of 3 times 1.5 is 4.5 and gives 4; 1 times 0.5 gives 0. The upper limit is the
  // number of cells, which also keeps the cast to int32_t in range.
  const double wanted = static_cast<double>(static_cast<float>(ChannelOf(context, amountChannel)) * amountMultiplier);
  // NaN fails the comparison and gives 0 too.
  return wanted > 0.0 ? static_cast<int32_t>(std::min<double>(wanted, DskDungeonSpace::kCellCount)) : 0;
}

DskMonsterObj* DskSummonMonstersCardBlock::FindSummoner(DskDungeon* arena) const {
  if (!arena) return nullptr;
  // The first match in map order wins when several living monsters share the summoner's class
  // name.
  for (const auto& [id, entry] : arena->MonsterMap()) {
    auto* monster = entry.GetAs<DskMonsterObj>();
    if (!monster || monster->IsDead()) continue;
    DskMonsterClass* cls = monster->GetMonsterClass();
    if (cls && cls->GetName() == summonerName) return monster;
  }
  return nullptr;
}

std::vector<DskMonsterClass*> DskSummonMonstersCardBlock::CreateMonsterSpawnVector(
    int32_t amount, const std::vector<DskMonsterClass*>& candidates) const {
  std::vector<DskMonsterClass*> list;
  if (candidates.empty() || amount < 1) return list;
  // The amount is per class here: 2 with three candidates gives six entries, grouped by class.
  // With COUNT_RANDOM_TYPES it is the total, so 2 gives two entries, possibly of the same class.
  if (summonedCount == COUNT_EACH_TYPE) {
    for (DskMonsterClass* cls : candidates) list.insert(list.end(), static_cast<size_t>(amount), cls);
  } else if (summonedCount == COUNT_RANDOM_TYPES) {
    // Each entry is drawn on its own; the modulo needs a non-empty candidate list, which the check
    // at the top ensures.
    for (int32_t i = 0; i < amount; ++i)
      list.push_back(candidates[Vyr::SharedRandomEngine().Next() % candidates.size()]);
  } else {
    Vyr::Log(Vyr::LOG_WARNING, "DskSummonMonstersCardBlock::CreateMonsterSpawnVector -> unexpected summoned count");
  }
  return list;
}

std::vector<int32_t> DskSummonMonstersCardBlock::GetDesiredSector(const DskCardContext& context) const {
  std::vector<int32_t> sectors;
  const int32_t count = context.dungeon ? static_cast<int32_t>(context.dungeon->GetSpace().GetSectorCount()) : 1;
  // Without a playing figure there is no own sector: choice 0 finds nothing, choice 1 takes all.
  const int32_t own = context.dungeon && context.character
                          ? context.dungeon->GetSpace().GetSectorIndex(context.character->x, context.character->y)
                          : -1;
  switch (sector) {
    case SECTOR_OWN:
      if (own >= 0) sectors.push_back(own);
      break;
    // In a dungeon with a single sector the loop finds no other one, so the figure's own sector is
    // used instead.
    case SECTOR_OTHERS:
      for (int32_t i = 0; i < count; ++i)
        if (i != own) sectors.push_back(i);
      if (sectors.empty() && own >= 0) sectors.push_back(own);
      break;
    case SECTOR_ALL:
      for (int32_t i = 0; i < count; ++i) sectors.push_back(i);
      break;
    // One channel value packs both choices: 21 means sector 2 here and ring 1 in GetDesiredRange.
    case SECTOR_FROM_CHANNEL: {
      const int16_t packed = ChannelOf(context, subsectorChannel);
      sectors.push_back(packed / 10);
      break;
    }
    default:
      Vyr::Log(Vyr::LOG_WARNING, "DskSummonMonstersCardBlock::GetDesiredSector() -> unexpected sector");
      break;
  }
  return sectors;
}

// Ring 0 is the inner and 1 the outer one; the list feeds the Range filter of the spawn query.
std::vector<uint8_t> DskSummonMonstersCardBlock::GetDesiredRange(const DskCardContext& context) const {
  switch (range) {
    case RANGE_INNER:
      return {0};
    case RANGE_OUTER:
      return {1};
    case RANGE_BOTH:
      return {1, 0};
    // The last decimal digit is the ring, the counterpart of the division by 10 in
    // GetDesiredSector.
    case RANGE_FROM_CHANNEL: {
      const int16_t packed = ChannelOf(context, subsectorChannel);
      return {static_cast<uint8_t>(packed % 10)};
    }
    default:
      Vyr::Log(Vyr::LOG_WARNING, "DskSummonMonstersCardBlock::GetDesiredRange() -> unexpected range");
      return {1, 0};
  }
}

DskSummonMonstersCardBlock::QueryFactory DskSummonMonstersCardBlock::MakeSpawnQuery(std::vector<int32_t> sectors,
                                                                                    std::vector<uint8_t> rings) {
  // The lambda owns its lists, so it can be called after the caller's vectors are gone. It builds
  // a new query per class because the collision filters depend on that class's size.
  return [sectors = std::move(sectors), rings = std::move(rings)](DskMonsterClass* cls) {
    DskDungeonSpaceQuery query;
    query.AddFilter(std::make_shared<DskSpaceFilters::FloorTest>());
    query.AddFilter(std::make_shared<DskSpaceFilters::Sector>(sectors));
    query.AddFilter(std::make_shared<DskSpaceFilters::Range>(rings));
    // Without a class only floor, sector and ring limit the spot, as there is no size to test for
    // collisions.
    if (cls) {
      query.AddFilter(std::make_shared<DskSpaceFilters::Collision>(cls->monsterRadius));
      query.AddFilter(std::make_shared<DskSpaceFilters::DeltoidCollision>(
          cls->colliderSize.x, cls->colliderSize.y, cls->colliderSize.z, cls->colliderCenterOffset));
    }
    return query;
  };
}

void DskSummonMonstersCardBlock::SpawnMonsters(const DskCardContext& context) {
  DskDungeon* arena = context.dungeon;
  // Only the server picks spots and rolls values, so the random results are made in one place.
  if (!arena || !arena->IsServer()) return;

  const int32_t amount = GetSummonedAmount(context);
  // Catches 0 as well as negative channel values, since GetSummonedAmount turns both into 0.
  if (amount < 1) {
    Vyr::Log(Vyr::LOG_WARNING, "DskSummonMonstersCardBlock::SpawnMonsters -> negative value of spawn amount");
    return;
  }
  DskMonsterObj* summoner = FindSummoner(arena);
  // With no living summoner the block quietly does nothing.
  if (!summoner) return;
  // Keeps the summoner alive until the end of this method, where it is still used for positions,
  // modifiers and the controller.
  Vyr::StrongRef<DskMonsterObj> heldSummoner(summoner);

  std::vector<DskMonsterClass*> candidates;
  if (DskMonsterManager* manager = DskMonsterManager::Instance())
    for (DskMonsterClass* cls : manager->Monsters().Members())
      if (monsterTypes.count(cls->GetName())) candidates.push_back(cls);
  if (candidates.empty()) {
    Vyr::Log(Vyr::LOG_WARNING, "DskSummonMonstersCardBlock::SpawnMonsters -> no monster types provided");
    return;
  }

  const std::vector<DskMonsterClass*> classes = CreateMonsterSpawnVector(amount, candidates);
  DskMonsterSummon placement(arena, classes, MakeSpawnQuery(GetDesiredSector(context), GetDesiredRange(context)));
  std::vector<DskMonsterSpawn> spawns;
  // Each result pairs a spot with an index into classes, so that list must keep its order after
  // the placement is built.
  for (const auto& [spot, index] : placement.FindPositions()) {
    DskMonsterClass* cls = classes[static_cast<size_t>(index)];
    DskMonsterSpawn spawn;
    spawn.monsterClass = cls;
    // Strength and hit points are rolled per spawn, so two monsters of one class can differ.
    spawn.strength = DskRollInclusive(cls->strength);
    spawn.hitPoints = DskRollInclusive(cls->startingHp);
    // The spark starts at the summoner, moved by -20 in y: from (100, 50) it sets out at (100,
    // 30).
    spawn.start = {summoner->x, summoner->y - 20.0f};
    spawn.end = spot;
    spawn.sparkStyle = static_cast<uint32_t>(sparkType);
    // Scales the random number by 2^32 to blend between the two speed limits: with 0.8 and 1.2, u
    // = 0.5 gives 1.0.
    const float u = static_cast<float>(static_cast<double>(Vyr::SharedRandomEngine().Next()) / 4294967296.0);
    spawn.speedMultiplier = sparkSpeedMultiplier.x + u * (sparkSpeedMultiplier.y - sparkSpeedMultiplier.x);
    // Applied after the rolls, because the modifiers work on the finished spawn and the summoner.
    spawns.push_back(DskMonsterSpawn::ApplyCharacterModifiers(arena, spawn, summoner));
  }
  if (spawns.empty()) {
    Vyr::Log(Vyr::LOG_WARNING, "DskSummonMonstersCardBlock::SpawnMonsters -> didn't find any position");
    return;
  }
  Vyr::StrongRef<DskMonsterSparkSummonController> controller(new DskMonsterSparkSummonController());
  if (!controller->Setup(spawns, summoner, arena, nullptr)) return;
  // Read before the push, so the new controller starts when those already on the summoner end.
  controller->startTime = summoner->GetControllersEndTime();
  summoner->PushController(controller.Get());
}
