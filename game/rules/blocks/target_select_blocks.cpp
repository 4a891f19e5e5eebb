#include "game/rules/blocks/target_select_blocks.h"

#include <algorithm>
#include <cmath>

#include "game/rules/board/battle_figures.h"
#include "game/rules/board/card_target_types.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/blocks/block_support.h"
#include "game/rules/content/content_record.h"
#include "game/rules/content/monster_block_base.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/monsters/operand.h"

using namespace DskBlockSupport;

void DskTargetSelectCardBlock::RegisterProperties(Vyr::CppClass* cls) {
  using C = DskTargetSelectCardBlock;
  AddBlockGroup(cls, "Blocks for each target", C::FOR_EACH_TARGET);
  AddBlockGroup(cls, "Blocks on changed context", C::ON_CHANGED_CONTEXT);
  cls->AddGroupProperty(new Vyr::GroupProperty("Operands", C::OPERANDS, DskOperand::StaticClass()));
  Vyr::AddMemberField(cls, "Targets", &C::targets);
  Vyr::AddMemberField(cls, "Count", &C::count);
  Vyr::AddMemberField(cls, "Count multiplier", &C::countMultiplier, &C::SetCountMultiplier);
  Vyr::AddMemberField(cls, "Selection order", &C::selectionOrder);
}

void DskTargetSortCardBlock::RegisterProperties(Vyr::CppClass* cls) {
  using C = DskTargetSortCardBlock;
  AddBlockGroup(cls, "Blocks", C::BLOCKS);
  Vyr::AddMemberField(cls, "Sort by", &C::sortBy);
  Vyr::AddMemberField(cls, "Order", &C::order);
  Vyr::AddMemberField(cls, "Max Targets (channel)", &C::maxTargetsChannel);
  Vyr::AddMemberField(cls, "Max Targets (multiplier)", &C::maxTargetsMultiplier, &C::SetMaxTargetsMultiplier);
}

void DskGetTargetsInProximitySelectCardBlock::RegisterProperties(Vyr::CppClass* cls) {
  using C = DskGetTargetsInProximitySelectCardBlock;
  AddBlockGroup(cls, "Blocks for each target", C::FOR_EACH_TARGET);
  AddBlockGroup(cls, "Blocks on changed context", C::ON_CHANGED_CONTEXT);
  Vyr::AddMemberField(cls, "Proximity size", &C::proximitySize);
}

namespace {

float PositiveOrZero(float value) { return value > 0.0f ? value : 0.0f; }

const int16_t (&ValuesOf(const DskCardContext& context))[DskCardParams::kValueCount] {
  static const int16_t kNone[DskCardParams::kValueCount] = {};
  return context.params ? context.params->values : kNone;
}

// Runs the first group once per chosen target and the second once with the whole choice.
bool PrepareChosen(Vyr::StdVectorDynGroup<DskCardBlockBase> (&groups)[2], DskCardContext context,
                   const std::vector<DskMultiplayerObj*>& chosen, uint32_t flags) {
  for (DskMultiplayerObj* target : chosen) {
    context.targets = {target};
    if (!PrepareAll(groups[0], context, flags)) return false;
  }
  context.targets = chosen;
  return PrepareAll(groups[1], context, flags);
}

void ExecuteChosen(Vyr::StdVectorDynGroup<DskCardBlockBase> (&groups)[2], DskCardContext context,
                   const std::vector<DskMultiplayerObj*>& chosen, const DskCardBlockBase::EffectOrigin& origin) {
  for (DskMultiplayerObj* target : chosen) {
    context.targets = {target};
    ExecuteAll(groups[0], context, origin);
  }
  context.targets = chosen;
  ExecuteAll(groups[1], context, origin);
}

bool IsDeadFigure(DskMultiplayerObj* figure) { return figure->IsDead(); }

// Hero or monster values; false for other figures.
bool HealthOf(DskMultiplayerObj* figure, int32_t& hp, int32_t& maxHp, int32_t& block) {
  if (auto* monster = Vyr::Cast<DskMonsterObj>(figure)) {
    hp = monster->hitPoints;
    maxHp = monster->maxHitPoints;
    block = monster->block;
    return true;
  }
  if (auto* hero = Vyr::Cast<DskCharacterObj>(figure)) {
    DskCharacterDungeonComponent* values = hero->GetBattleComponent();
    if (!values) return false;
    hp = values->hitPoints;
    maxHp = values->maxHitPoints;
    block = values->block;
    return true;
  }
  return false;
}

float SquaredDistance(Vyr::Point2D<float> a, Vyr::Point2D<float> b) {
  const float dx = a.x - b.x, dy = a.y - b.y;
  return dx * dx + dy * dy;
}

}  // namespace

VYR_CLASS(DskTargetSelectCardBlock, DskCardBlockBase)
VYR_BUILDABLE_FROM_STREAMS(DskTargetSelectCardBlock)
VYR_CLASS(DskTargetSortCardBlock, DskCardBlockBase)
VYR_BUILDABLE_FROM_STREAMS(DskTargetSortCardBlock)
VYR_CLASS(DskGetTargetsInProximitySelectCardBlock, DskCardBlockBase)
VYR_BUILDABLE_FROM_STREAMS(DskGetTargetsInProximitySelectCardBlock)

// ---- filters ----

bool DskTargetSelectFilters::IntentHolds(DskMonsterObj* monster, const std::string& className) {
  Vyr::Object* action = monster->GetIntent();
  while (action) {
    if (action->GetClass() && action->GetClass()->GetName() == className) return true;
    auto* holder = Vyr::Cast<DskMonsterActionBase>(action);
    if (!holder || holder->GetGroupCount() == 0) return false;
    action = holder->FindObject(nullptr, DskMonsterActionBase::StaticClass(), 0);
  }
  return false;
}

bool DskTargetSelectFilters::Matches(DskDungeon* dungeon, DskMultiplayerObj* character,
                                     const int16_t (&values)[DskCardParams::kValueCount],
                                     DskMultiplayerObj* candidate) const {
  if (!candidate) return false;
  auto* monster = Vyr::Cast<DskMonsterObj>(candidate);
  const Vyr::Point2D<float> at = candidate->GetPos();
  const int16_t channel = DskCardParams::ReadChannel(values, filterChannel);

  if (!includeDead && IsDeadFigure(candidate)) return false;
  if (bossFilter != kAny && monster && monster->IsBoss() != (bossFilter == 0)) return false;
  if (rangeRingFilter == 0 || rangeRingFilter == 1 || rangeRingFilter == kFromChannel) {
    const int ring = dungeon ? dungeon->GetSpace().GetRangeRing(at.x, at.y) : 2;
    const int wanted = rangeRingFilter == kFromChannel ? channel % 10 : rangeRingFilter;
    if (ring != wanted) return false;
  }
  if (frozenFilter != kAny && (monster && monster->IsFrozen()) != (frozenFilter == 0)) return false;
  if (stunnedFilter == 0 || stunnedFilter == 1) {
    if ((monster && monster->IsStunned()) != (stunnedFilter == 0)) return false;
  } else if (stunnedFilter == kFromChannel) {
    if (monster && !monster->CanBeStunned(dungeon)) return false;
  }
  int32_t hp = 0, maxHp = 0, block = 0;
  const bool hasHealth = HealthOf(candidate, hp, maxHp, block);
  if (damagedFilter != kAny && hasHealth && (hp < maxHp) != (damagedFilter == 0)) return false;
  if (summonedFilter != kAny && monster && monster->IsSummoned() != (summonedFilter == 0)) return false;
  if (blockFilter != kAny && hasHealth && (block > 0) != (blockFilter == 0)) return false;
  if (!intentFilter.empty() && monster && !IntentHolds(monster, intentFilter)) return false;
  if (sectorFilter != kAny) {
    if (!dungeon) return false;
    const DskDungeonSpace& space = dungeon->GetSpace();
    const int32_t sector = space.GetSectorIndex(at.x, at.y);
    if (sectorFilter == kFromChannel) return sector == channel / 10;
    // Without a playing figure no sector is the hero's.
    const int32_t own = character ? space.GetSectorIndex(character->GetPos().x, character->GetPos().y) : -1;
    if ((sector == own) != (sectorFilter == 0)) return false;
  }
  return true;
}

// ---- TargetSelect ----

DskTargetSelectCardBlock::DskTargetSelectCardBlock(std::string name) : DskCardBlockBase(std::move(name)) {
  SetGroupCount(3);
  for (Vyr::VyrGroup i = 0; i < 2; ++i) {
    blocks_[i].flags = kOwnedAndSaved;
    SetGroup(i, &blocks_[i]);
  }
  operands_.flags = kOwnedAndSaved;
  SetGroup(OPERANDS, &operands_);
}

DskTargetSelectCardBlock::~DskTargetSelectCardBlock() { RemoveAllGroups(true); }

void DskTargetSelectCardBlock::SetCountMultiplier(float value) { countMultiplier = PositiveOrZero(value); }

bool DskTargetSelectCardBlock::Serialize(Vyr::ObjectSerializator* s) {
  uint8_t version = 0;
  if (!DskCardBlockBase::Serialize(s) || !SerializeVersionUpTo(s, kVersion, kVersion, version) ||
      !DskRecord::SerializeByte(s, targets) || !DskRecord::SerializeByte(s, count) ||
      !DskRecord::SerializeFloat(s, countMultiplier) || !DskRecord::SerializeByte(s, selectionOrder) ||
      !DskRecord::SerializeBool(s, saveCount))
    return false;
  if (saveCount && !DskRecord::SerializeByte(s, countChannel)) return false;
  if (!DskRecord::SerializeByte(s, rangeRingFilter) || !DskRecord::SerializeByte(s, frozenFilter) ||
      !DskRecord::SerializeByte(s, stunnedFilter) || !DskRecord::SerializeByte(s, damagedFilter) ||
      !DskRecord::SerializeByte(s, blockFilter) || !s->SerializeString(intentFilter) ||
      !DskRecord::SerializeByte(s, sectorFilter) || !DskRecord::SerializeByte(s, summonedFilter))
    return false;
  if (version >= 2 && !DskRecord::SerializeByte(s, filterChannel)) return false;
  if (version >= 3 && !DskRecord::SerializeBool(s, includeDead)) return false;
  if (version >= 4 && !DskRecord::SerializeByte(s, bossFilter)) return false;
  if (s->IsLoading()) SetCountMultiplier(countMultiplier);
  return true;
}

void DskTargetSelectCardBlock::OrderTargets(std::vector<DskMultiplayerObj*>& list, const DskCardContext& context,
                                            uint8_t order, Vyr::RandomEngine& engine) {
  if (order == ORDER_SHUFFLED) {
    Vyr::Shuffle(engine, list.begin(), list.end());
    return;
  }
  if (order < ORDER_NEAR_CENTRE || order > ORDER_ANGLE_DOWN || !context.dungeon) return;
  const DskDungeonSpace& space = context.dungeon->GetSpace();
  const Vyr::Point2D<float> centre{space.GetCentreX(), space.GetCentreY()};
  Vyr::Point2D<float> mean = centre;
  size_t counted = 0;
  Vyr::Point2D<float> sum{0.0f, 0.0f};
  for (DskMultiplayerObj* target : context.targets) {
    if (!target) continue;
    sum = sum + target->GetPos();
    ++counted;
  }
  if (counted > 0) mean = {sum.x / float(counted), sum.y / float(counted)};

  const double meanAngle = std::atan2(double(mean.y - centre.y), double(mean.x - centre.x));
  auto key = [&](DskMultiplayerObj* figure) -> float {
    const Vyr::Point2D<float> p = figure ? figure->GetPos() : centre;
    switch (order) {
      case ORDER_NEAR_CENTRE:
      case ORDER_FAR_CENTRE: return SquaredDistance(p, centre);
      case ORDER_NEAR_MEAN:
      case ORDER_FAR_MEAN: return SquaredDistance(p, mean);
      default: {
        float a = static_cast<float>(std::atan2(double(p.y - centre.y), double(p.x - centre.x)) - meanAngle);
        if (a < 0.0f) a += 6.2831855f;
        return a;
      }
    }
  };
  std::vector<std::pair<float, DskMultiplayerObj*>> keyed;
  keyed.reserve(list.size());
  for (DskMultiplayerObj* figure : list) keyed.emplace_back(key(figure), figure);
  const bool descending = order == ORDER_FAR_CENTRE || order == ORDER_FAR_MEAN || order == ORDER_ANGLE_DOWN;
  std::sort(keyed.begin(), keyed.end(), [descending](const auto& a, const auto& b) {
    return descending ? b.first < a.first : a.first < b.first;
  });
  for (size_t i = 0; i < list.size(); ++i) list[i] = keyed[i].second;
}

std::vector<DskMultiplayerObj*> DskTargetSelectCardBlock::SelectTargets(const DskCardContext& context) {
  std::vector<DskMultiplayerObj*> chosen;
  const auto& values = ValuesOf(context);
  for (DskMultiplayerObj* candidate : GetReceivers(context, targets)) {
    if (!Matches(context.dungeon, context.character, values, candidate)) continue;
    if (!operands_.Members().empty()) {
      auto* monster = Vyr::Cast<DskMonsterObj>(candidate);
      if (!monster) continue;
      bool passed = true;
      for (DskOperand* operand : operands_.Members())
        if (!operand->Evaluate(context.dungeon, monster)) {
          passed = false;
          break;
        }
      if (!passed) continue;
    }
    chosen.push_back(candidate);
  }
  engine_.seed(DskBlockSupport::ContextHash(context, 0));
  OrderTargets(chosen, context, selectionOrder, engine_);
  const float wanted = std::floor(static_cast<float>(DskCardParams::ReadChannel(values, count)) * countMultiplier);
  // A negative count cuts nothing.
  if (wanted >= 0.0f && wanted < static_cast<float>(chosen.size())) chosen.resize(static_cast<size_t>(wanted));
  return chosen;
}

bool DskTargetSelectCardBlock::Prepare(DskCardContext context, uint32_t prepareFlags) {
  const std::vector<DskMultiplayerObj*> chosen = SelectTargets(context);
  if (saveCount && context.params) context.params->WriteChannel(countChannel, DskSaturate<int16_t>(chosen.size()));
  return PrepareChosen(blocks_, context, chosen, prepareFlags);
}

void DskTargetSelectCardBlock::Execute(DskCardContext context, EffectOrigin effectOrigin) {
  const std::vector<DskMultiplayerObj*> chosen = SelectTargets(context);
  if (saveCount && context.params) context.params->WriteChannel(countChannel, DskSaturate<int16_t>(chosen.size()));
  ExecuteChosen(blocks_, context, chosen, effectOrigin);
}

void DskTargetSelectCardBlock::CollectResources(DskResourceList& list) {
  for (auto& group : blocks_) CollectAll(group, list);
}

// ---- TargetSort ----

DskTargetSortCardBlock::DskTargetSortCardBlock(std::string name) : DskCardBlockBase(std::move(name)) {
  InstallGroups(*this, blocks_);
}

DskTargetSortCardBlock::~DskTargetSortCardBlock() { RemoveAllGroups(true); }

void DskTargetSortCardBlock::SetMaxTargetsMultiplier(float value) { maxTargetsMultiplier = PositiveOrZero(value); }

bool DskTargetSortCardBlock::Serialize(Vyr::ObjectSerializator* s) {
  if (!DskCardBlockBase::Serialize(s) || !SerializeVersionOne(s) || !DskRecord::SerializeByte(s, sortBy) ||
      !DskRecord::SerializeByte(s, order) || !DskRecord::SerializeByte(s, maxTargetsChannel) ||
      !DskRecord::SerializeFloat(s, maxTargetsMultiplier))
    return false;
  if (s->IsLoading()) SetMaxTargetsMultiplier(maxTargetsMultiplier);
  return true;
}

int32_t DskTargetSortCardBlock::SortKeyOf(DskMultiplayerObj* figure, uint8_t key) {
  if (key == SORT_STRENGTH) {
    auto* monster = Vyr::Cast<DskMonsterObj>(figure);
    return monster ? monster->strength : 0;
  }
  int32_t hp = 0, maxHp = 0, block = 0;
  if (!figure || !HealthOf(figure, hp, maxHp, block)) return 0;
  switch (key) {
    case SORT_HP: return hp;
    case SORT_MAX_HP: return maxHp;
    case SORT_BLOCK: return block;
    case SORT_MISSING_HP: return maxHp - hp;
    default: return 0;
  }
}

DskCardContext DskTargetSortCardBlock::SortTargets(const DskCardContext& context) const {
  DskCardContext sorted = context;
  const float product =
      static_cast<float>(DskCardParams::ReadChannel(ValuesOf(context), maxTargetsChannel)) * maxTargetsMultiplier;
  const uint32_t n = DskSaturate<uint32_t>(std::floor(std::max(product, 0.0f)));
  std::vector<DskMultiplayerObj*>& targets = sorted.targets;
  if (sortBy == SORT_NONE || targets.empty() || n == 0) return sorted;
  if (sortBy <= SORT_MISSING_HP) {
    const uint8_t key = sortBy;
    const bool descending = order != 0;
    std::stable_sort(targets.begin(), targets.end(), [key, descending](DskMultiplayerObj* a, DskMultiplayerObj* b) {
      const int32_t ka = SortKeyOf(a, key), kb = SortKeyOf(b, key);
      return descending ? kb < ka : ka < kb;
    });
  }
  if (n < targets.size()) targets.resize(n);
  return sorted;
}

bool DskTargetSortCardBlock::Prepare(DskCardContext context, uint32_t prepareFlags) {
  return PrepareAll(blocks_[BLOCKS], SortTargets(context), prepareFlags);
}

void DskTargetSortCardBlock::Execute(DskCardContext context, EffectOrigin effectOrigin) {
  ExecuteAll(blocks_[BLOCKS], SortTargets(context), effectOrigin);
}

void DskTargetSortCardBlock::CollectResources(DskResourceList& list) { CollectAll(blocks_[BLOCKS], list); }

// ---- proximity ----

DskGetTargetsInProximitySelectCardBlock::DskGetTargetsInProximitySelectCardBlock(std::string name)
    : DskCardBlockBase(std::move(name)) {
  InstallGroups(*this, blocks_);
}

DskGetTargetsInProximitySelectCardBlock::~DskGetTargetsInProximitySelectCardBlock() { RemoveAllGroups(true); }

bool DskGetTargetsInProximitySelectCardBlock::Serialize(Vyr::ObjectSerializator* s) {
  return DskCardBlockBase::Serialize(s) && SerializeVersionOne(s) && DskRecord::SerializeByte(s, proximitySize);
}

std::vector<DskMultiplayerObj*> DskGetTargetsInProximitySelectCardBlock::SelectTargets(
    const DskCardContext& context) const {
  std::vector<DskMultiplayerObj*> chosen;
  if (context.targets.empty() || !context.dungeon) return chosen;
  auto* first = Vyr::Cast<DskMonsterObj>(context.targets.front());
  if (!first) return chosen;
  const int type = kProximityTargetType + int(proximitySize);
  const float radius = type <= 255 ? DskCardTargetTypes::GetAreaRadius(static_cast<uint8_t>(type)) : 0.0f;
  const Vyr::Point2D<float> centre = first->GetPos();
  for (const auto& [id, ref] : context.dungeon->MonsterMap()) {
    auto* monster = ref.GetAs<DskMonsterObj>();
    if (!monster || monster->IsDead()) continue;
    const float reach = radius + monster->radius;
    if (SquaredDistance(monster->GetPos(), centre) <= reach * reach) chosen.push_back(monster);
  }
  return chosen;
}

bool DskGetTargetsInProximitySelectCardBlock::Prepare(DskCardContext context, uint32_t prepareFlags) {
  return PrepareChosen(blocks_, context, SelectTargets(context), prepareFlags);
}

void DskGetTargetsInProximitySelectCardBlock::Execute(DskCardContext context, EffectOrigin effectOrigin) {
  ExecuteChosen(blocks_, context, SelectTargets(context), effectOrigin);
}

void DskGetTargetsInProximitySelectCardBlock::CollectResources(DskResourceList& list) {
  for (auto& group : blocks_) CollectAll(group, list);
}
