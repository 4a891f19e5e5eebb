/*
 * Rewrites the counter of one named influence on a single receiver when a card is played. The
 * check before play can refuse the card if the receiver lacks the influence. Execution then works
 * out an amount from the card's parameters, finds the influence, combines its counter with the
 * amount in ComputeCounter and stores the result. Both steps resolve the receiver again from the
 * context and keep nothing between them, so execution has to cope with an influence that is not
 * there.
 */
#include "game/rules/blocks/modify_influence_card_block.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/log_fail.h"
#include "engine/core/log_sink.h"
#include "game/rules/blocks/block_support.h"
#include "game/rules/blocks/influence_blocks.h"
#include "game/rules/board/multiplayer_obj.h"
#include "game/rules/content/content_record.h"
#include "game/rules/content/influence_controller.h"
#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"

using namespace DskBlockSupport;
using namespace DskInfluenceBlocksShared;

namespace {
bool SerializeRange(Vyr::ObjectSerializator* s, Vyr::Point2D<short>& range) {
  // The values go through locals, so a failure on either half leaves the caller's range as it was.
  int16_t low = range.x, high = range.y;
  if (!DskRecord::SerializeI16(s, low) || !DskRecord::SerializeI16(s, high)) return false;
  range = {low, high};
  return true;
}
}  // namespace

VYR_CLASS(DskModifyInfluenceCardBlock, DskCardBlockBase)
VYR_BUILDABLE_FROM_STREAMS(DskModifyInfluenceCardBlock)

void DskModifyInfluenceCardBlock::RegisterProperties(Vyr::CppClass* cls) {
  using M = DskModifyInfluenceCardBlock;
  Vyr::AddMemberField(cls, "Receivers", &M::receivers);
  Vyr::AddMemberField(cls, "Influence name", &M::influenceName);
  Vyr::AddMemberField(cls, "Check can be played", &M::checkCanBePlayed);
  Vyr::AddMemberField(cls, "Master operation", &M::masterOperation);
  // The setter is registered too because ComputeCounter relies on x being the smaller bound.
  Vyr::AddMemberField(cls, "Final value range", &M::finalRange, &M::SetFinalRange);
}

DskModifyInfluenceCardBlock::DskModifyInfluenceCardBlock(std::string name) : DskCardBlockBase(std::move(name)) {}

void DskModifyInfluenceCardBlock::SetFinalRange(Vyr::Point2D<short> value) {
  finalRange = {std::min(value.x, value.y), std::max(value.x, value.y)};
}

bool DskModifyInfluenceCardBlock::Serialize(Vyr::ObjectSerializator* s) {
  // The final range is read into a copy and stored through SetFinalRange, so a stored pair of 10
  // and 0 becomes 0 to 10. The order of the calls below is the stored layout, and a failure part
  // way leaves finalRange unchanged.
  Vyr::Point2D<short> final = finalRange;
  if (!DskCardBlockBase::Serialize(s) || !SerializeVersionOne(s) || !DskRecord::SerializeByte(s, receivers) ||
      !s->SerializeString(influenceName) || !DskRecord::SerializeBool(s, checkCanBePlayed) ||
      !DskRecord::SerializeByte(s, masterOperation) || !SerializeRange(s, final) ||
      !DskRecord::SerializeByte(s, channelA) || !DskRecord::SerializeFloat(s, multiplierA) ||
      !DskRecord::SerializeByte(s, operation) || !DskRecord::SerializeByte(s, channelB) ||
      !DskRecord::SerializeFloat(s, multiplierB) || !SerializeRange(s, range))
    return false;
  SetFinalRange(final);
  return true;
}

bool DskModifyInfluenceCardBlock::Prepare(DskCardContext context, uint32_t) {
  if (!checkCanBePlayed) return true;
  const std::vector<DskMultiplayerObj*> found = GetReceivers(context, receivers);
  // Several receivers are only logged; the check goes on with the first one's id.
  if (found.size() > 1) Vyr::Log(Vyr::LOG_ERROR, "DskModifyInfluenceCardBlock::Prepare -> Should have single target");
  const uint32_t id = FirstReceiverId(found);
  // Having no receiver does not block the card; Execute then returns without changing anything.
  if (id == 0) return true;
  DskInfluenceController* influences = InfluencesOf(context);
  return influences &&
         influences->CountInfluence(influenceName, id, DskInfluenceController::COUNT_INSTANCES) > 0;
}

int16_t DskModifyInfluenceCardBlock::ComputeCounter(int32_t counter, int16_t amount) const {
  // 64-bit arithmetic holds any 32-bit counter times a 16-bit amount, so nothing overflows before
  // the clamp.
  const int64_t c = counter;
  int64_t next = c + amount;
  switch (masterOperation) {
    case MASTER_SUBTRACT:
      next = c - amount;
      break;
    case MASTER_MULTIPLY:
      next = c * amount;
      break;
    case MASTER_DIVIDE:
      // Dividing by zero keeps the old counter. Other quotients are cut toward zero: 7 by 2 gives
      // 3, and -7 by 2 gives -3.
      next = amount == 0 ? c : c / amount;
      break;
    case MASTER_SET:
      next = amount;
      break;
    // MASTER_ADD and unknown values land here and keep the sum computed above.
    default:
      break;
  }
  // With a range of 0 to 10, counter 8 plus amount 5 gives 13 and returns 10, while 3 minus 5
  // gives -2 and returns 0. Both bounds are 16-bit, so the narrowing cast loses nothing.
  if (next < finalRange.x) return finalRange.x;
  return static_cast<int16_t>(std::min<int64_t>(next, finalRange.y));
}

void DskModifyInfluenceCardBlock::Execute(DskCardContext context, EffectOrigin) {
  const std::vector<DskMultiplayerObj*> found = GetReceivers(context, receivers);
  if (found.size() != 1) Vyr::Log(Vyr::LOG_ERROR, "DskModifyInfluenceCardBlock::Execute -> Should have single target");
  const uint32_t id = FirstReceiverId(found);
  DskInfluenceController* influences = InfluencesOf(context);
  if (id == 0 || !influences) return;
  // A context without parameters is evaluated against default ones.
  const int16_t amount = EvaluateOperation(context.params ? *context.params : DskCardParams());
  DskInfluenceInstanceBase* influence = influences->FindCharacterInfluence(influenceName, id);
  if (!influence) {
    Vyr::Log(Vyr::LOG_WARNING, "DskModifyInfluenceCardBlock::Execute -> Influence %s for linked id %d not found",
             influenceName.c_str(), static_cast<int>(id));
    return;
  }
  // Its owner's machine changes it.
  if (!influence->IsExecutedLocally()) return;
  influence->SetCounter(ComputeCounter(influence->GetCounter(), amount));
}

bool DskModifyInfluenceCardBlock::Validate() {
  // Both checks always run, so one pass reports every problem it finds.
  bool verdict = true;
  if (!FindInfluenceClass(influenceName)) {
    Vyr::Log(Vyr::LOG_ERROR, "DskModifyInfluenceCardBlock (%s) -> No influence: %s", GetName().c_str(),
             influenceName.c_str());
    verdict = false;
  }
  if (receivers != RECEIVERS_SELF && receivers != RECEIVERS_TARGETS) {
    Vyr::Log(Vyr::LOG_ERROR, "DskModifyInfluenceCardBlock (%s) -> Receivers can only be Self or Targets",
             GetName().c_str());
    verdict = false;
  }
  return verdict;
}
