/*
 * Picks a subsector, at random, under the cursor or in the ring the first target isn't in, and
 * writes its number into a channel. Prepare and Execute both go through GetCachedValue, which
 * looks in the play's memo before it computes anything. The memo is a flat list of key and value
 * pairs, where the key is a hash of the context. This keeps a random pick the same for equal
 * contexts, while a changed context gets a new one.
 */
#include "game/rules/blocks/get_subsector_id_card_block.h"

#include <algorithm>
#include <vector>

#include "engine/core/log_sink.h"
#include "engine/storage/random_engine.h"
#include "game/rules/blocks/block_support.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/board/dungeon_space.h"
#include "game/rules/board/multiplayer_obj.h"
#include "game/rules/content/card_params.h"
#include "game/rules/content/content_record.h"

using namespace DskBlockSupport;

namespace {
// The last digit is the ring and the rest the sector: sector 3, ring 1 gives 31. The sum is made
// in double, so a large sector can't overflow an integer before it is narrowed.
int16_t SubsectorNumber(int32_t sector, int ring) { return DskSaturate<int16_t>(double(sector) * 10.0 + ring); }
}  // namespace

VYR_CLASS(DskGetSubsectorIdCardBlock, DskCardBlockBase)
VYR_BUILDABLE_FROM_STREAMS(DskGetSubsectorIdCardBlock)

void DskGetSubsectorIdCardBlock::RegisterProperties(Vyr::CppClass* cls) {
  using C = DskGetSubsectorIdCardBlock;
  Vyr::AddMemberField(cls, "Mode", &C::mode);
  Vyr::AddMemberField(cls, "Max Targets (channel)", &C::channel);
}

DskGetSubsectorIdCardBlock::DskGetSubsectorIdCardBlock(std::string name) : DskCardBlockBase(std::move(name)) {}

bool DskGetSubsectorIdCardBlock::Serialize(Vyr::ObjectSerializator* s) {
  return DskCardBlockBase::Serialize(s) && SerializeVersionOne(s) && DskRecord::SerializeByte(s, mode) &&
         DskRecord::SerializeByte(s, channel);
}

bool DskGetSubsectorIdCardBlock::Prepare(DskCardContext context, uint32_t) {
  // The result doesn't decide whether the card can be played: even a failed pick leaves this pass
  // successful.
  GetCachedValue(context, std::nullopt);
  return true;
}

// The context is const but its params are shared through a pointer, so the channel and the memo do
// change.
void DskGetSubsectorIdCardBlock::GetCachedValue(const DskCardContext& context, const EffectOrigin&) {
  if (!context.params) return;
  // The key leaves out the block's own output channel: Prepare writes it, and the play's Execute and
  // the peers must find the pair again.
  int16_t* output = channel < DskCardParams::kChannelCount ? &context.params->values[channel] : nullptr;
  const int16_t kept = output ? *output : 0;
  // Suppose the channel holds 0 and Prepare writes 31. Without this reset Execute would hash the
  // 31, miss the stored pair and draw another subsector.
  if (output) *output = 0;
  const auto key = static_cast<int32_t>(DskBlockSupport::ContextHash(context, 0));
  // Restored at once, since the mode or later blocks may still need the old value.
  if (output) *output = kept;
  std::vector<int32_t>& memo = context.params->GetMemo(GetId());
  std::optional<int32_t> value;
  // Steps over whole pairs; the bound also copes with an empty list and an odd last entry.
  for (size_t i = 0; i + 1 < memo.size() && !value; i += 2)
    if (memo[i] == key) value = memo[i + 1];
  if (!value) {
    if (std::optional<int16_t> computed = ComputeSubsector(context)) {
      memo.insert(memo.end(), {key, *computed});
      value = *computed;
    } else {
      Vyr::Log(Vyr::LOG_ERROR, "DskGetSubsectorIdCardBlock::GetCachedValue -> couldn't get subsector hash");
      // The channel gets 0, but no pair is stored, so the next call tries again.
      value = 0;
    }
  }
  context.params->WriteChannel(channel, DskSaturate<int16_t>(*value));
}

std::optional<std::pair<int, int32_t>> DskGetSubsectorIdCardBlock::GetTargetSubsector(
    const DskCardContext& context) const {
  if (context.targets.size() != 1 && mode != MODE_OTHER_RING)
    Vyr::Log(Vyr::LOG_WARNING, "DskGetSubsectorIdCardBlock::GetTargetSubsector -> Expected 1 target");
  // The warning above doesn't end the call: with several targets the first one counts, and with
  // none there is no result.
  if (context.targets.empty() || !context.targets.front() || !context.dungeon) return std::nullopt;
  const Vyr::Point2D<float> at = context.targets.front()->GetPos();
  const DskDungeonSpace& space = context.dungeon->GetSpace();
  return std::make_pair(space.GetRangeRing(at.x, at.y), space.GetSectorIndex(at.x, at.y));
}

std::optional<int16_t> DskGetSubsectorIdCardBlock::ComputeSubsector(const DskCardContext& context) const {
  if (!context.dungeon) return std::nullopt;
  // At least 1, as the remainders below would otherwise divide by zero.
  const uint32_t sectors = std::max<uint32_t>(context.dungeon->GetSpace().GetSectorCount(), 1);
  Vyr::RandomEngine& random = Vyr::SharedRandomEngine();
  auto randomSubsector = [&]() {
    // The first number gives the ring and the second the sector: 7 and 50 with 12 sectors give
    // ring 1, sector 2, so 21.
    const uint32_t r1 = random.Next(), r2 = random.Next();
    return SubsectorNumber(int32_t(r2 % sectors), int(r1 % 2));
  };
  switch (mode) {
    case MODE_RANDOM: return randomSubsector();
    case MODE_CURSOR: {
      const Vyr::Point2D<float> at = context.dungeon->GetCursorWorldPos();
      const DskDungeonSpace& space = context.dungeon->GetSpace();
      return SubsectorNumber(space.GetSectorIndex(at.x, at.y), space.GetRangeRing(at.x, at.y));
    }
    case MODE_OTHER_RING: {
      const auto target = GetTargetSubsector(context);
      // Without a target there is no ring to avoid, so either may come up.
      if (!target) return randomSubsector();
      // Ring 0 leads to ring 1, and any other ring to ring 0. The sector is drawn anew, not taken
      // from the target.
      const int otherRing = target->first == 0 ? 1 : 0;
      return SubsectorNumber(int32_t(random.Next() % sectors), otherRing);
    }
    default:
      // Mode 0 names no subsector: nothing is measured or drawn.
      return std::nullopt;
  }
}
