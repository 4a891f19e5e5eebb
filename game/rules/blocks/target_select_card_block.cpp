/*
 * Picks figures from a receiver list and runs child blocks on the pick. SelectTargets takes the
 * receivers, drops those that fail the inherited filters or the operands, orders the rest and cuts
 * the list to a count read from a channel. Prepare and Execute each make the pick anew and store
 * no list between them. Both can write the size of the pick to a channel before handing it to the
 * shared helpers that run the two child groups.
 */
#include "game/rules/blocks/target_select_card_block.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "game/rules/blocks/block_support.h"
#include "game/rules/board/multiplayer_obj.h"
#include "game/rules/content/content_record.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/monsters/operand.h"

using namespace DskBlockSupport;
using namespace DskTargetSelectBlocksShared;

VYR_CLASS(DskTargetSelectCardBlock, DskCardBlockBase)
VYR_BUILDABLE_FROM_STREAMS(DskTargetSelectCardBlock)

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

DskTargetSelectCardBlock::DskTargetSelectCardBlock(std::string name) : DskCardBlockBase(std::move(name)) {
  SetGroupCount(3);
  // The loop index doubles as the group number, so blocks_ must stay in the order of
  // FOR_EACH_TARGET and ON_CHANGED_CONTEXT.
  for (Vyr::VyrGroup i = 0; i < 2; ++i) {
    blocks_[i].flags = kOwnedAndSaved;
    SetGroup(i, &blocks_[i]);
  }
  operands_.flags = kOwnedAndSaved;
  SetGroup(OPERANDS, &operands_);
}

// The groups are members and are destroyed before the base class, which was given their addresses,
// so they are removed while they still exist.
DskTargetSelectCardBlock::~DskTargetSelectCardBlock() { RemoveAllGroups(true); }

void DskTargetSelectCardBlock::SetCountMultiplier(float value) { countMultiplier = PositiveOrZero(value); }

// The order of the calls is the stream format. A version 1 stream ends after summonedFilter, and
// the fields added by versions 2, 3 and 4 then keep the values they already have.
bool DskTargetSelectCardBlock::Serialize(Vyr::ObjectSerializator* s) {
  uint8_t version = 0;
  if (!DskCardBlockBase::Serialize(s) || !SerializeVersionUpTo(s, kVersion, kVersion, version) ||
      !DskRecord::SerializeByte(s, targets) || !DskRecord::SerializeByte(s, count) ||
      !DskRecord::SerializeFloat(s, countMultiplier) || !DskRecord::SerializeByte(s, selectionOrder) ||
      !DskRecord::SerializeBool(s, saveCount))
    return false;
  // The channel is in the stream only when saveCount is set, so saveCount has to be read before
  // it.
  if (saveCount && !DskRecord::SerializeByte(s, countChannel)) return false;
  if (!DskRecord::SerializeByte(s, rangeRingFilter) || !DskRecord::SerializeByte(s, frozenFilter) ||
      !DskRecord::SerializeByte(s, stunnedFilter) || !DskRecord::SerializeByte(s, damagedFilter) ||
      !DskRecord::SerializeByte(s, blockFilter) || !s->SerializeString(intentFilter) ||
      !DskRecord::SerializeByte(s, sectorFilter) || !DskRecord::SerializeByte(s, summonedFilter))
    return false;
  if (version >= 2 && !DskRecord::SerializeByte(s, filterChannel)) return false;
  if (version >= 3 && !DskRecord::SerializeBool(s, includeDead)) return false;
  if (version >= 4 && !DskRecord::SerializeByte(s, bossFilter)) return false;
  // Loading writes the field directly, so the value is passed through the setter once more to
  // apply its lower limit.
  if (s->IsLoading()) SetCountMultiplier(countMultiplier);
  return true;
}

void DskTargetSelectCardBlock::OrderTargets(std::vector<DskMultiplayerObj*>& list, const DskCardContext& context,
                                            uint8_t order, Vyr::RandomEngine& engine) {
  if (order == ORDER_SHUFFLED) {
    Vyr::Shuffle(engine, list.begin(), list.end());
    return;
  }
  // ORDER_NONE and unknown values keep the receivers' order, as does a context without a dungeon.
  if (order < ORDER_NEAR_CENTRE || order > ORDER_ANGLE_DOWN || !context.dungeon) return;
  const DskDungeonSpace& space = context.dungeon->GetSpace();
  const Vyr::Point2D<float> centre{space.GetCentreX(), space.GetCentreY()};
  // The mean is taken over the context's targets, not over the list being ordered. Without targets
  // it stays at the centre, so the two mean orders then act like the two centre orders.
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
        // Angles are measured from the direction of the mean and brought into one turn. With the
        // mean at 170 degrees and a figure at -170, the difference of -340 becomes 20, so the
        // figure sorts as just past the mean.
        float a = static_cast<float>(std::atan2(double(p.y - centre.y), double(p.x - centre.x)) - meanAngle);
        if (a < 0.0f) a += 6.2831855f;
        return a;
      }
    }
  };
  // Each key is computed once and kept beside its figure, so comparisons during the sort do no
  // geometry.
  std::vector<std::pair<float, DskMultiplayerObj*>> keyed;
  keyed.reserve(list.size());
  for (DskMultiplayerObj* figure : list) keyed.emplace_back(key(figure), figure);
  const bool descending = order == ORDER_FAR_CENTRE || order == ORDER_FAR_MEAN || order == ORDER_ANGLE_DOWN;
  // Descending order swaps the operands instead of negating the test, because std::sort needs a
  // comparison that is false for equal keys.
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
    // As soon as there is one operand, only monsters can be chosen and each operand must hold.
    // Without operands heroes stay in the pick.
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
  // The engine is a member and keeps its state between calls. Seeding it right before the ordering
  // makes a shuffle depend on the context and not on earlier picks.
  engine_.seed(DskBlockSupport::ContextHash(context, 0));
  OrderTargets(chosen, context, selectionOrder, engine_);
  // The product is rounded down: a channel value of 3 with a multiplier of 0.5 keeps 1 figure, and
  // a multiplier of 0 keeps none. The comparison below is made in float, so only a value smaller
  // than the list is converted to a size.
  const float wanted = std::floor(static_cast<float>(DskCardParams::ReadChannel(values, count)) * countMultiplier);
  // A negative count cuts nothing.
  if (wanted >= 0.0f && wanted < static_cast<float>(chosen.size())) chosen.resize(static_cast<size_t>(wanted));
  return chosen;
}

bool DskTargetSelectCardBlock::Prepare(DskCardContext context, uint32_t prepareFlags) {
  const std::vector<DskMultiplayerObj*> chosen = SelectTargets(context);
  // The context is a copy but params is a pointer, so the count outlives this call. It is written
  // after the pick, which still reads the old channel value, and before the children are prepared.
  if (saveCount && context.params) context.params->WriteChannel(countChannel, DskSaturate<int16_t>(chosen.size()));
  return PrepareChosen(blocks_, context, chosen, prepareFlags);
}

void DskTargetSelectCardBlock::Execute(DskCardContext context, EffectOrigin effectOrigin) {
  const std::vector<DskMultiplayerObj*> chosen = SelectTargets(context);
  // The count is written again for this pass, so children that read the channel see the size of
  // the pick they act on.
  if (saveCount && context.params) context.params->WriteChannel(countChannel, DskSaturate<int16_t>(chosen.size()));
  ExecuteChosen(blocks_, context, chosen, effectOrigin);
}

// Only the two block groups are walked; the operands add nothing to the list.
void DskTargetSelectCardBlock::CollectResources(DskResourceList& list) {
  for (auto& group : blocks_) CollectAll(group, list);
}
