#include "game/rules/blocks/timing_blocks.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/log_fail.h"
#include "engine/core/log_sink.h"
#include "engine/storage/random_engine.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/blocks/block_support.h"
#include "game/rules/blocks/turn_end_card_logic_obj.h"
#include "game/rules/content/card_params.h"
#include "game/rules/content/content_record.h"
#include "game/rules/blocks/delay_logic_obj.h"

using namespace DskBlockSupport;

void DskDelayCardBlock::RegisterProperties(Vyr::CppClass* cls) {
  using D = DskDelayCardBlock;
  AddBlockGroup(cls, "Blocks Copy", D::BLOCKS_COPY);
  AddBlockGroup(cls, "Blocks Instance", D::BLOCKS_INSTANCE);
  Vyr::AddMemberField(cls, "Min-max delay", &D::minMaxDelay, &D::SetMinMaxDelay);
}

void DskTurnEndCardBlock::RegisterProperties(Vyr::CppClass* cls) {
  AddBlockGroup(cls, "Blocks", DskTurnEndCardBlock::BLOCKS);
}

void DskRandomCardBlock::RegisterProperties(Vyr::CppClass* cls) {
  using R = DskRandomCardBlock;
  Vyr::AddMemberField(cls, "Min Channel", &R::minChannel);
  Vyr::AddMemberField(cls, "Min multiplier", &R::minMultiplier);
  Vyr::AddMemberField(cls, "Max Channel", &R::maxChannel);
  Vyr::AddMemberField(cls, "Max multiplier", &R::maxMultiplier);
  Vyr::AddMemberField(cls, "Target Channel", &R::targetChannel);
}

void DskGlobalParamCardBlock::RegisterProperties(Vyr::CppClass* cls) {
  using G = DskGlobalParamCardBlock;
  Vyr::AddMemberField(cls, "Global param", &G::globalParam);
  Vyr::AddMemberField(cls, "Channel", &G::channel);
  Vyr::AddMemberField(cls, "Direction", &G::direction);
}

namespace {

// The key of a play's random values: the targets and the channels other than the cost.
int32_t MemoKey(const DskCardContext& context) {
  return static_cast<int32_t>(DskBlockSupport::ContextHash(context, 0));
}

// The value paired with the key in the block's memo, searched pair by pair in order.
std::optional<int32_t> FindMemo(DskCardParams* params, int32_t blockId, int32_t key) {
  if (!params) return std::nullopt;
  auto found = params->memo.find(blockId);
  if (found == params->memo.end()) return std::nullopt;
  const std::vector<int32_t>& pairs = found->second;
  for (size_t i = 0; i + 1 < pairs.size(); i += 2)
    if (pairs[i] == key) return pairs[i + 1];
  return std::nullopt;
}

void AppendMemo(DskCardParams* params, int32_t blockId, int32_t key, int32_t value) {
  if (!params) return;
  std::vector<int32_t>& pairs = params->GetMemo(blockId);
  pairs.push_back(key);
  pairs.push_back(value);
}

// The shared engine's next draw in [0, 1) as a float; the largest draws would round up to 1.
float UniformDraw() {
  const float u = static_cast<float>(static_cast<double>(Vyr::SharedRandomEngine().Next()) * (1.0 / 4294967296.0));
  return std::min(u, std::nextafter(1.0f, 0.0f));
}

int16_t Low16(int32_t value) { return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(value) & 0xFFFFu)); }

}  // namespace

VYR_CLASS(DskDelayCardBlock, DskCardBlockBase)
VYR_BUILDABLE_FROM_STREAMS(DskDelayCardBlock)
VYR_CLASS(DskTurnEndCardBlock, DskCardBlockBase)
VYR_BUILDABLE_FROM_STREAMS(DskTurnEndCardBlock)
VYR_CLASS(DskRandomCardBlock, DskCardBlockBase)
VYR_BUILDABLE_FROM_STREAMS(DskRandomCardBlock)
VYR_CLASS(DskGlobalParamCardBlock, DskCardBlockBase)
VYR_BUILDABLE_FROM_STREAMS(DskGlobalParamCardBlock)

// ---- Delay ----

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
  const float low = std::min(delay.x, kMaxDelay);
  minMaxDelay = {low, std::min(std::max(low, delay.y), kMaxDelay)};
}

float DskDelayCardBlock::Draw() const {
  return minMaxDelay.x + UniformDraw() * (minMaxDelay.y - minMaxDelay.x);
}

bool DskDelayCardBlock::Prepare(DskCardContext context, uint32_t prepareFlags) {
  if (!PrepareAll(blocks_[BLOCKS_COPY], context, prepareFlags) ||
      !PrepareAll(blocks_[BLOCKS_INSTANCE], context, prepareFlags))
    return false;
  const int32_t key = MemoKey(context);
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

// ---- TurnEnd ----

DskTurnEndCardBlock::DskTurnEndCardBlock(std::string name) : DskCardBlockBase(std::move(name)) {
  InstallGroups(*this, blocks_);
}

DskTurnEndCardBlock::~DskTurnEndCardBlock() { RemoveAllGroups(true); }

bool DskTurnEndCardBlock::Serialize(Vyr::ObjectSerializator* s) {
  return DskCardBlockBase::Serialize(s) && SerializeVersionOne(s);
}

void DskTurnEndCardBlock::Execute(DskCardContext context, EffectOrigin effectOrigin) {
  if (!context.dungeon) return;
  Vyr::StrongRef<DskTurnEndCardLogicObj> waiting(new DskTurnEndCardLogicObj(this, context, effectOrigin));
  context.dungeon->AddLogicObject(waiting.Get(), true);
}

bool DskTurnEndCardBlock::Validate() {
  if (blocks_[BLOCKS].Size() == 0) return Vyr::Fail("Card block %s (TurnEnd): no blocks to execute", GetName().c_str());
  return true;
}

void DskTurnEndCardBlock::CollectResources(DskResourceList& list) { CollectAll(blocks_[BLOCKS], list); }

// ---- Random ----

DskRandomCardBlock::DskRandomCardBlock(std::string name) : DskCardBlockBase(std::move(name)) {}

bool DskRandomCardBlock::Serialize(Vyr::ObjectSerializator* s) {
  return DskCardBlockBase::Serialize(s) && SerializeVersionOne(s) && DskRecord::SerializeByte(s, minChannel) &&
         DskRecord::SerializeFloat(s, minMultiplier) && DskRecord::SerializeByte(s, maxChannel) &&
         DskRecord::SerializeFloat(s, maxMultiplier) && DskRecord::SerializeByte(s, targetChannel);
}

bool DskRandomCardBlock::Prepare(DskCardContext context, uint32_t) {
  Execute(std::move(context), std::nullopt);
  return true;
}

void DskRandomCardBlock::Execute(DskCardContext context, EffectOrigin) {
  const int32_t key = MemoKey(context);
  int16_t value = 0;
  if (std::optional<int32_t> stored = FindMemo(context.params, GetId(), key)) {
    value = Low16(*stored);
  } else {
    const int16_t lo = Low16(ScaledChannel(context.params, minChannel, minMultiplier));
    const int16_t hi = Low16(ScaledChannel(context.params, maxChannel, maxMultiplier));
    if (hi < lo) {
      Vyr::Log(Vyr::LOG_ERROR, "DskRandomCardBlock::Execute -> invalid range [%d, %d]", static_cast<int>(lo),
               static_cast<int>(hi));
    } else {
      const uint32_t span = static_cast<uint32_t>(hi - lo + 1);
      value = static_cast<int16_t>(static_cast<int32_t>(Vyr::SharedRandomEngine().Next() % span) + lo);
    }
    AppendMemo(context.params, GetId(), key, value);
  }
  if (context.params) context.params->WriteChannel(targetChannel, value);
}

// ---- GlobalParam ----

DskGlobalParamCardBlock::DskGlobalParamCardBlock(std::string name) : DskCardBlockBase(std::move(name)) {}

bool DskGlobalParamCardBlock::Serialize(Vyr::ObjectSerializator* s) {
  return DskCardBlockBase::Serialize(s) && SerializeVersionOne(s) && s->SerializeString(globalParam) &&
         DskRecord::SerializeByte(s, channel) && DskRecord::SerializeByte(s, direction);
}

bool DskGlobalParamCardBlock::Prepare(DskCardContext context, uint32_t) {
  Execute(std::move(context), std::nullopt);
  return true;
}

void DskGlobalParamCardBlock::Execute(DskCardContext context, EffectOrigin) {
  if (globalParam.empty() || !context.dungeon) return;
  if (direction != READ) {
    const int16_t value =
        context.params ? context.params->ReadChannel(channel) : DskCardParams::ReadChannel({}, channel);
    context.dungeon->SetGlobalParam(globalParam, static_cast<uint16_t>(value), true);
    return;
  }
  const auto& params = context.dungeon->GetGlobalParams();
  auto found = params.find(globalParam);
  if (found == params.end()) {
    return Vyr::Fail<void>("DskGlobalParamCardBlock::Execute -> param '%s' is not set", globalParam.c_str());
  }
  if (context.params) context.params->WriteChannel(channel, static_cast<int16_t>(found->second));
}

bool DskGlobalParamCardBlock::Validate() {
  if (globalParam.empty()) {
    return Vyr::Fail("Object '%s': Name of the global param cannot be empty!", GetName().c_str());
  }
  return true;
}
