/*
 * Turns card events into block for the linked hero. ProcessEvent takes card plays and, if the
 * parameter allows it, moves into the discard pile, filters them by hero and by tag, and passes
 * the hero to GiveBlock. The amount is worked out afresh for each card from the counter and the
 * block parameter, so a changed counter affects the next card. Every event still goes on to the
 * base class.
 */
#include "game/rules/influences/block_on_tagged_card_influence.h"

#include <string>
#include <vector>

#include "engine/core/log_fail.h"
#include "engine/storage/text_utils.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/content/content_bounds.h"
#include "game/rules/content/influence_class.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/card_event_influences.h"
#include "game/rules/influences/influence_helpers.h"
#include "game/rules/influences/influence_support.h"

using namespace DskInfluenceSupport;
using namespace DskCardEventInfluencesShared;

namespace {
constexpr const char* kBlockValue = "Block value";
constexpr const char* kTags = "Tags";
constexpr const char* kAtLeastOneTag = "At least one tag";
constexpr const char* kIncludeDiscard = "Include discard";
}  // namespace

VYR_CLASS(DskBlockOnTaggedCardInfluence, DskInfluenceInstanceBase)

void DskBlockOnTaggedCardInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectInt(kBlockValue));
  DeclareParam(influenceClass, new ParamObjectString(kTags));
  DeclareParam(influenceClass, new ParamObjectBool(kAtLeastOneTag));
  DeclareParam(influenceClass, new ParamObjectBool(kIncludeDiscard));
}

// The comparison runs before the base call, so it sees the counter as it stood before. Setting the
// same value again reports no use.
void DskBlockOnTaggedCardInfluence::SetCounter(int32_t value) {
  if (value != GetCounter()) NotifyUsed();
  DskInfluenceInstanceBase::SetCounter(value);
}

bool DskBlockOnTaggedCardInfluence::MatchesTags(const DskCardClass* card) const {
  if (!card) return false;
  const std::vector<std::string> tags = Vyr::SplitWords(GetParamString(kTags, ""), " ,\t\n\r");
  // With no words in the list, or no such parameter, every non-null card matches.
  if (tags.empty()) return true;
  const bool any = GetParamBool(kAtLeastOneTag, false);
  for (const std::string& tag : tags) {
    const bool has = card->HasTag(tag.c_str());
    // One hit settles the "any" mode and one miss settles the "all" mode. For the tags "a b" and a
    // card with only "a", the first mode returns true at "a", the second returns false at "b".
    if (any && has) return true;
    if (!any && !has) return false;
  }
  // Getting here means no early answer was found: in "any" mode no tag was present, in "all" mode
  // none was absent.
  return !any;
}

int32_t DskBlockOnTaggedCardInfluence::GetBlockAmount() const {
  DskInfluenceClass* cls = GetInfluenceClass();
  ParamObjectInt* value = cls ? cls->FindParam<ParamObjectInt>(kBlockValue) : nullptr;
  if (!value) {
    return Vyr::Fail("DskBlockOnTaggedCardInfluence::GetBlockAmount -> missing param 'block'");
  }
  auto* self = const_cast<DskBlockOnTaggedCardInfluence*>(this);
  // The product is formed in 64 bits so it cannot wrap before Amount sees it: a counter of 3 and a
  // value of 5 hand over 15, while 100000 times 100000 would not fit in 32 bits.
  return DskContentBounds::Amount(int64_t(self->GetCounter()) * value->value, GetInfluenceClassName(), "block");
}

void DskBlockOnTaggedCardInfluence::GiveBlock(DskCharacterObj* hero) {
  DskInfluenceSupport::PushCharacterBlock(PilesOf(hero), GetBlockAmount());
}

int DskBlockOnTaggedCardInfluence::ProcessEvent(Vyr::VyrEvent* event) {
  if (event->kind == &DskEventCardPlayed::kKind) {
    const DskCardContext& context = static_cast<DskEventCardPlayed*>(event)->context;
    DskCharacterObj* hero = context.character;
    // Only the machine on which the hero is authoritative adds the block, so peers that see the
    // same event do not add it again.
    if (hero && hero->id == GetLinkedCharacterId() && MatchesTags(context.cardClass) && hero->authoritative)
      GiveBlock(hero);
  } else if (event->kind == &DskEventCardMoved::kKind && GetParamBool(kIncludeDiscard, false)) {
    auto* moved = static_cast<DskEventCardMoved*>(event);
    // Only cards coming from the hand or the draw pile count as discarded; a card that reaches the
    // discard pile from elsewhere gives nothing here.
    if (moved->to == PILE_DISCARD && (moved->from == PILE_HAND || moved->from == PILE_DRAW) && moved->card &&
        MatchesTags(moved->card->GetCardClass()))
      if (DskCharacterObj* hero = LocalLinkedHeroOf(moved, GetLinkedCharacterId())) GiveBlock(hero);
  }
  return DskInfluenceInstanceBase::ProcessEvent(event);
}

void DskBlockOnTaggedCardInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  lastPhase_ = execution.phase;
}
