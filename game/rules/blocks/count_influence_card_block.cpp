/*
 * Counts the influences, by name or by tag, on one receiver and writes the number to a channel.
 * Prepare takes the count and stores it in the params' memo, a flat list of receiver id and count
 * pairs under the block's id. Execute looks its receiver up there and counts afresh only if the id
 * is missing. Both find the receiver through GetReceiverId, so the stored count is used only while
 * that gives the same id.
 */
#include "game/rules/blocks/count_influence_card_block.h"

#include <utility>
#include <vector>

#include "engine/core/log_fail.h"
#include "engine/core/log_sink.h"
#include "game/rules/blocks/block_support.h"
#include "game/rules/blocks/influence_blocks.h"
#include "game/rules/board/multiplayer_obj.h"
#include "game/rules/content/content_record.h"
#include "game/rules/content/influence_class.h"
#include "game/rules/content/influence_controller.h"
#include "game/rules/content/influence_manager.h"

using namespace DskBlockSupport;
using namespace DskInfluenceBlocksShared;

VYR_CLASS(DskCountInfluenceCardBlock, DskCardBlockBase)
VYR_BUILDABLE_FROM_STREAMS(DskCountInfluenceCardBlock)

void DskCountInfluenceCardBlock::RegisterProperties(Vyr::CppClass* cls) {
  using C = DskCountInfluenceCardBlock;
  Vyr::AddMemberField(cls, "Receivers", &C::receivers);
  Vyr::AddMemberField(cls, "Include globals", &C::includeGlobals);
  Vyr::AddMemberField(cls, "Influence Id or Tag", &C::influenceIdOrTag);
  Vyr::AddMemberField(cls, "Mode", &C::mode);
  Vyr::AddMemberField(cls, "Channel", &C::channel);
  Vyr::AddMemberField(cls, "Count mode", &C::countMode);
}

DskCountInfluenceCardBlock::DskCountInfluenceCardBlock(std::string name) : DskCardBlockBase(std::move(name)) {}

bool DskCountInfluenceCardBlock::Serialize(Vyr::ObjectSerializator* s) {
  // The fields are streamed in exactly this order; moving one breaks blocks already stored.
  return DskCardBlockBase::Serialize(s) && SerializeVersionOne(s) && DskRecord::SerializeByte(s, receivers) &&
         DskRecord::SerializeBool(s, includeGlobals) && s->SerializeString(influenceIdOrTag) &&
         DskRecord::SerializeByte(s, mode) && DskRecord::SerializeByte(s, channel) &&
         DskRecord::SerializeByte(s, countMode);
}

uint32_t DskCountInfluenceCardBlock::GetReceiverId(const DskCardContext& context) const {
  const std::vector<DskMultiplayerObj*> found = GetReceivers(context, receivers);
  if (found.size() > 1) Vyr::Log(Vyr::LOG_WARNING, "DskCountInfluenceCardBlock - Should have single target");
  return FirstReceiverId(found);
}

int16_t DskCountInfluenceCardBlock::CountInfluences(const DskCardContext& context) const {
  const uint32_t id = GetReceiverId(context);
  DskInfluenceController* influences = InfluencesOf(context);
  // No receiver or no influence controller counts as 0, and so does a mode that is neither name
  // nor tag.
  if (id == 0 || !influences) return 0;
  int32_t total = 0;
  if (mode == MODE_NAME)
    total = influences->CountInfluence(influenceIdOrTag, id, countMode);
  else if (mode == MODE_TAG)
    total = influences->CountInfluenceByTag(id, countMode, influenceIdOrTag.c_str());
  return static_cast<int16_t>(total);
}

bool DskCountInfluenceCardBlock::Prepare(DskCardContext context, uint32_t) {
  const int16_t value = CountInfluences(context);
  if (!context.params) return true;
  // The channel gets the new count on every Prepare with params, while the memo below keeps the
  // first one per receiver.
  context.params->WriteChannel(channel, value);
  const int32_t key = static_cast<int32_t>(GetReceiverId(context));
  std::vector<int32_t>& memo = context.params->GetMemo(GetId());
  // Pairs start at even indices: in {7, 3, 9, 1} receiver 7 has 3 and receiver 9 has 1. Testing i
  // + 1 against the size copes with an empty memo without unsigned underflow and skips an unpaired
  // last entry. A known receiver keeps its first count, so a repeated Prepare adds no duplicate.
  for (size_t i = 0; i + 1 < memo.size(); i += 2)
    if (memo[i] == key) return true;
  memo.push_back(key);
  memo.push_back(value);
  return true;
}

void DskCountInfluenceCardBlock::Execute(DskCardContext context, EffectOrigin) {
  if (!context.params) return;
  const int32_t key = static_cast<int32_t>(GetReceiverId(context));
  const std::vector<int32_t>& memo = context.params->GetMemo(GetId());
  bool kept = false;
  // Searching for the key first tells a stored count of 0 from no stored count, so a receiver with
  // a kept 0 is not counted again.
  for (size_t i = 0; i + 1 < memo.size() && !kept; i += 2) kept = memo[i] == key;
  const int16_t value =
      kept ? static_cast<int16_t>(context.params->GetMemoValue(GetId(), key)) : CountInfluences(context);
  context.params->WriteChannel(channel, value);
}

bool DskCountInfluenceCardBlock::Validate() {
  // The verdict is gathered rather than returned at once, so a wrong influence and wrong receivers
  // are both reported in one pass.
  bool verdict = true;
  const char* name = GetName().c_str();
  if (mode == MODE_NAME) {
    if (!FindInfluenceClass(influenceIdOrTag)) {
      Vyr::Log(Vyr::LOG_ERROR, "DskCountInfluenceCardBlock (%s) -> No influence: %s", name, influenceIdOrTag.c_str());
      verdict = false;
    }
  } else if (mode == MODE_TAG) {
    DskInfluenceManager* manager = DskInfluenceManager::Instance();
    bool tagged = false;
    if (manager)
      for (DskInfluenceClass* cls : manager->Influences().Members())
        if (cls->HasTag(influenceIdOrTag.c_str())) tagged = true;
    if (!tagged) {
      Vyr::Log(Vyr::LOG_ERROR, "DskCountInfluenceCardBlock (%s) -> No influence with tag: %s", name,
               influenceIdOrTag.c_str());
      verdict = false;
    }
  } else {
    Vyr::Log(Vyr::LOG_ERROR, "DskCountInfluenceCardBlock (%s) -> Unknown select mode: %d", name, int(mode));
    verdict = false;
  }
  if (receivers == RECEIVERS_EVERYONE || receivers == RECEIVERS_MONSTERS ||
      receivers == RECEIVERS_UNTARGETED_MONSTERS) {
    return Vyr::Fail("DskCountInfluenceCardBlock (%s) -> Wrong receivers, can target only single targets", name);
  }
  return verdict;
}
