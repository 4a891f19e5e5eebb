/*
 * Runs two groups of child blocks after a random delay between a minimum and a maximum. Prepare
 * prepares the children, then draws the delay and stores it in the params' memo. Execute reads it
 * back through GetDelay, or draws a new one if none is stored, and hands the block, context and
 * delay to a DskDelayLogicObj in the dungeon, which runs the children later.
 */
#include "game/rules/blocks/delay_card_block.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/core/log_fail.h"
#include "engine/storage/random_engine.h"
#include "game/rules/blocks/block_support.h"
#include "game/rules/blocks/delay_logic_obj.h"
#include "game/rules/blocks/timing_blocks.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/card_params.h"
#include "game/rules/content/content_record.h"

using namespace DskBlockSupport;
using namespace DskTimingBlocksShared;

namespace {
// The shared engine's next draw in [0, 1) as a float; the largest draws would round up to 1.
float UniformDraw() {
  // A draw of 2147483648 gives 0.5. A draw of 4294967295 gives about 0.9999999998, which as a
  // float is 1, so the next line pulls it down to the float just below.
  const float u = static_cast<float>(static_cast<double>(Vyr::SharedRandomEngine().Next()) * (1.0 / 4294967296.0));
  return std::min(u, std::nextafter(1.0f, 0.0f));
}
}  // namespace

VYR_CLASS(DskDelayCardBlock, DskCardBlockBase)
VYR_BUILDABLE_FROM_STREAMS(DskDelayCardBlock)

void DskDelayCardBlock::RegisterProperties(Vyr::CppClass* cls) {
  using D = DskDelayCardBlock;
  AddBlockGroup(cls, "Blocks Copy", D::BLOCKS_COPY);
  AddBlockGroup(cls, "Blocks Instance", D::BLOCKS_INSTANCE);
  Vyr::AddMemberField(cls, "Min-max delay", &D::minMaxDelay, &D::SetMinMaxDelay);
}

DskDelayCardBlock::DskDelayCardBlock(std::string name) : DskCardBlockBase(std::move(name)) {
  InstallGroups(*this, blocks_);
}

DskDelayCardBlock::~DskDelayCardBlock() { RemoveAllGroups(true); }

bool DskDelayCardBlock::Serialize(Vyr::ObjectSerializator* s) {
  Vyr::Point2D<float> delay = minMaxDelay;
  if (!DskCardBlockBase::Serialize(s) || !SerializeVersionOne(s) || !DskRecord::SerializeFloat(s, delay.x) ||
      !DskRecord::SerializeFloat(s, delay.y))
    return false;
  // A stored pair passes the setter's checks like an edited one.
  if (s->IsLoading()) SetMinMaxDelay(delay);
  return true;
}

void DskDelayCardBlock::SetMinMaxDelay(Vyr::Point2D<float> delay) {
  if (!(delay.x >= 0.0f) || !(delay.y >= 0.0f)) return;
  // The minimum is cut first and the maximum raised to it, so (3, 1) becomes (3, 3) and (30, 40)
  // becomes (21.47, 21.47).
  const float low = std::min(delay.x, kMaxDelay);
  minMaxDelay = {low, std::min(std::max(low, delay.y), kMaxDelay)};
}

float DskDelayCardBlock::Draw() const {
  // A number is drawn even if both ends are equal, so the shared engine advances on each call.
  return minMaxDelay.x + UniformDraw() * (minMaxDelay.y - minMaxDelay.x);
}

bool DskDelayCardBlock::Prepare(DskCardContext context, uint32_t prepareFlags) {
  // A refusing child ends the call before a delay is drawn or stored.
  if (!PrepareAll(blocks_[BLOCKS_COPY], context, prepareFlags) ||
      !PrepareAll(blocks_[BLOCKS_INSTANCE], context, prepareFlags))
    return false;
  const int32_t key = MemoKey(context);
  // A repeated Prepare keeps the first delay. In memo units 1.5 seconds is 150000000 and the
  // longest delay about 2147000000, just within a signed 32-bit value.
  if (FindMemo(context.params, GetId(), key)) return true;
  AppendMemo(context.params, GetId(), key,
             DskSaturate<int32_t>(std::trunc(static_cast<double>(Draw()) * kMemoUnitsPerSecond)));
  return true;
}

float DskDelayCardBlock::GetDelay(const DskCardContext& context) const {
  // A peer's memo may hold anything: a negative delay counts as none.
  if (std::optional<int32_t> stored = FindMemo(context.params, GetId(), MemoKey(context)))
    return static_cast<float>(std::max(*stored, 0) / kMemoUnitsPerSecond);
  return Draw();
}

void DskDelayCardBlock::Execute(DskCardContext context, EffectOrigin effectOrigin) {
  if (!context.dungeon) return;
  Vyr::StrongRef<DskDelayLogicObj> waiting(new DskDelayLogicObj(this, context, effectOrigin, GetDelay(context)));
  context.dungeon->AddLogicObject(waiting.Get(), false);
}

void DskDelayCardBlock::CollectResources(DskResourceList& list) {
  for (auto& group : blocks_) CollectAll(group, list);
}
