/*
 * Charges a card in two kinds of parts, held as counters of the hero's influences, with the
 * amounts read from two context channels. Prepare compares counters with amounts and caches 1 or 0
 * under the block's id. Execute follows that verdict, pays on the authoritative machine and then
 * runs the matching child list. If no verdict was cached, Execute counts the parts itself.
 */
#include "game/rules/blocks/combine_card_block.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/core/log_sink.h"
#include "game/rules/blocks/block_support.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/content/content_record.h"
#include "game/rules/content/influence_controller.h"
#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"

using namespace DskBlockSupport;

VYR_CLASS(DskCombineCardBlock, DskCardBlockBase)
VYR_BUILDABLE_FROM_STREAMS(DskCombineCardBlock)

void DskCombineCardBlock::RegisterProperties(Vyr::CppClass* cls) {
  using C = DskCombineCardBlock;
  AddBlockGroup(cls, "Blocks on enough parts", C::BLOCKS_ENOUGH);
  AddBlockGroup(cls, "Blocks on not enough parts", C::BLOCKS_NOT_ENOUGH);
  Vyr::AddMemberField(cls, "Screws Channel", &C::screwsChannel);
  Vyr::AddMemberField(cls, "Crystals Channel", &C::crystalsChannel);
  Vyr::AddMemberField(cls, "Resource cost visibility", &C::costVisibility);
  Vyr::AddMemberField(cls, "Suppress play", &C::suppressPlay);
}

DskCombineCardBlock::DskCombineCardBlock(std::string name) : DskCardBlockBase(std::move(name)) {
  InstallGroups(*this, blocks_);
}

DskCombineCardBlock::~DskCombineCardBlock() { RemoveAllGroups(true); }

bool DskCombineCardBlock::Serialize(Vyr::ObjectSerializator* s) {
  uint8_t version = 0;
  uint8_t unused = 0;
  // The byte between the two channels is passed through and its value dropped; without this step
  // the later fields would be read one byte off.
  if (!DskCardBlockBase::Serialize(s) || !SerializeVersionUpTo(s, kVersion, kVersion, version) ||
      !DskRecord::SerializeByte(s, screwsChannel) || !DskRecord::SerializeByte(s, unused) ||
      !DskRecord::SerializeByte(s, crystalsChannel) || !DskRecord::SerializeBool(s, suppressPlay))
    return false;
  // A version below 2 has no visibility byte, so costVisibility keeps the value it already had.
  return version < 2 || DskRecord::SerializeByte(s, costVisibility);
}

bool DskCombineCardBlock::HasEnoughParts(const DskCardContext& context) const {
  DskInfluenceController* influences = InfluencesOf(context);
  const uint32_t heroId = context.character ? context.character->id : 0;
  const int32_t screws =
      influences ? influences->CountInfluence(kScrews, heroId, DskInfluenceController::COUNT_SUM_COUNTERS) : 0;
  const int32_t crystals =
      influences ? influences->CountInfluence(kCrystals, heroId, DskInfluenceController::COUNT_SUM_COUNTERS) : 0;
  // Both costs must be met: 3 screws and 1 crystal do not cover a cost of 2 and 2. Without an
  // influence controller both counts are 0, so only costs of 0 or less pass.
  return screws >= ChannelOf(context, screwsChannel) && crystals >= ChannelOf(context, crystalsChannel);
}

void DskCombineCardBlock::PayParts(const DskCardContext& context) const {
  DskInfluenceController* influences = InfluencesOf(context);
  if (!influences || !context.character) return;
  for (auto [name, channel] : {std::pair{kScrews, screwsChannel}, std::pair{kCrystals, crystalsChannel}}) {
    DskInfluenceInstanceBase* influence = influences->FindCharacterInfluence(name, context.character->id);
    // A missing influence is skipped, and the other part is still paid.
    if (!influence) continue;
    // Subtracting in 64 bits keeps extreme values from overflowing. A counter of 3 with a cost of
    // 5 gives -2, stored as 0; this can happen for a webbed card, which passes without holding the
    // parts.
    const int64_t left = static_cast<int64_t>(influence->GetCounter()) - ChannelOf(context, channel);
    influence->SetCounter(static_cast<int32_t>(std::max<int64_t>(left, 0)));
  }
}

void DskCombineCardBlock::HighlightParts(const DskCardContext& context) const {
  DskInfluenceController* influences = InfluencesOf(context);
  if (!influences || !context.character) return;
  for (auto [name, channel] : {std::pair{kScrews, screwsChannel}, std::pair{kCrystals, crystalsChannel}}) {
    if (ChannelOf(context, channel) <= 0) continue;
    if (DskInfluenceInstanceBase* influence = influences->FindCharacterInfluence(name, context.character->id))
      influence->SetActive(true);
  }
}

bool DskCombineCardBlock::Prepare(DskCardContext context, uint32_t prepareFlags) {
  // Tests for equality, so a flag value that carries other bits besides kPreview does not light
  // anything up.
  if (prepareFlags == kPreview) HighlightParts(context);
  // A webbed card is only freed by its play: it counts as affordable.
  const bool enough = (context.params && context.params->webbed) || HasEnoughParts(context);
  // Cached before the possible refusal below, so the verdict is on the params even when the card
  // cannot be played.
  if (context.params) context.params->SetCachedValue(GetId(), enough ? 1 : 0);
  // With suppressPlay off, a card short of parts can still be played, provided the children of the
  // not-enough list agree.
  if (!enough && suppressPlay) return false;
  return PrepareAll(blocks_[enough ? BLOCKS_ENOUGH : BLOCKS_NOT_ENOUGH], context, prepareFlags);
}

void DskCombineCardBlock::Execute(DskCardContext context, EffectOrigin effectOrigin) {
  const std::optional<int16_t> cached = GetCachedValue(context);
  // The cached verdict wins over a recount, because the counters may have changed since Prepare
  // and the recount knows nothing of the webbed exception.
  const bool enough = cached ? *cached != 0 : HasEnoughParts(context);
  if (!enough) {
    ExecuteAll(blocks_[BLOCKS_NOT_ENOUGH], context, effectOrigin);
    return;
  }
  // Paid before the children run, so they see the reduced counters. Other machines run the same
  // branch without touching the counters.
  if (context.character && context.character->authoritative) PayParts(context);
  ExecuteAll(blocks_[BLOCKS_ENOUGH], context, effectOrigin);
}

bool DskCombineCardBlock::Validate() {
  // With both set to channel 4, one value would be charged as screws and again as crystals.
  if (screwsChannel == crystalsChannel)
    Vyr::Log(Vyr::LOG_WARNING, "DskCombineCardBlock::Validate -> Block named %s: influences channels overlap",
             GetName().c_str());
  return true;
}

void DskCombineCardBlock::CollectResources(DskResourceList& list) {
  for (auto& group : blocks_) CollectAll(group, list);
}
