/*
 * Decides which cards the replay base follows and when the influence has run out. The counter
 * holds the charges: a card is tracked only while at least one is left, and each queued use takes
 * one. DropBlockedCards is a helper for derived classes that also filter added cards; nothing in
 * this class calls it.
 */
#include "game/rules/influences/play_specific_card_multiple_influence.h"

#include <algorithm>
#include <string>

#include "engine/storage/text_utils.h"
#include "game/rules/board/multiplayer_obj.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/influence_class.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/card_add_request.h"
#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"
#include "game/rules/influences/running_battle.h"

using namespace DskPlayCardMultipleInfluenceShared;

namespace {
constexpr const char* kCardType = "Card type";
constexpr const char* kUseType = "Use type";
constexpr const char* kCardTags = "Card tags (comma separated)";

uint16_t CardIdOf(const DskCardContext& context) {
  // Converted to unsigned 16 bits for the comparison with instance ids, so a stored -1 would read
  // as 65535.
  return context.params ? uint16_t(context.params->values[8]) : 0;
}
}  // namespace

VYR_CLASS(DskPlaySpecificCardMultipleInfluence, DskPlayCardMultipleInfluence)

void DskPlaySpecificCardMultipleInfluence::SetCounter(int32_t value) {
  // Notifies before the new value is stored, and only when it differs from the current one.
  if (value != GetCounter()) NotifyUsed();
  DskInfluenceInstanceBase::SetCounter(value);
}

bool DskPlaySpecificCardMultipleInfluence::IsOwnerGone(DskDungeon* arena) {
  // Influences whose class is not marked for removal at death outlive their owner.
  if (!GetInfluenceClass() || !GetInfluenceClass()->removedAtDeath) return false;
  DskMultiplayerObj* owner = arena ? arena->GetObjectById(GetLinkedCharacterId()) : nullptr;
  // An owner that can't be found counts as gone, and so does any owner when there is no arena.
  return !owner || owner->IsDead();
}

bool DskPlaySpecificCardMultipleInfluence::ShouldBeRemoved(DskDungeon* arena) {
  // Spending the last charge leaves the counter at 0 while the replay still waits. Testing the
  // counter alone would remove the influence before that replay is played.
  return IsOwnerGone(arena) || (GetCounter() < 1 && Queue().empty());
}

bool DskPlaySpecificCardMultipleInfluence::MatchesRule(DskCardInstance* card) const {
  DskCardClass* cls = card ? card->GetCardClass() : nullptr;
  if (!cls) return false;
  const std::vector<std::string> tags = Vyr::SplitWords(GetParamString(kCardTags, "rune"), ",");
  // An empty tag list places no restriction; otherwise one matching tag is enough.
  bool tagged = tags.empty();
  for (const std::string& tag : tags) tagged = tagged || cls->HasTag(tag.c_str());
  if (!tagged) return false;
  // With the type switch off, the tags alone decide.
  if (!GetParamBool(kUseType, true)) return true;
  return GetInfluenceClass() && cls->type == GetInfluenceClass()->GetParamValue<ParamObjectCardType>(kCardType, 0);
}

void DskPlaySpecificCardMultipleInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectCardType(kCardType));
  DeclareParam(influenceClass, new ParamObjectBool(kUseType));
  DeclareParam(influenceClass, new ParamObjectString(kCardTags));
}

void DskPlaySpecificCardMultipleInfluence::DropBlockedCards(DskCardAddRequest* request,
                                                           const std::vector<DskCardInstance*>& sources) {
  // Requests of other heroes, and those not executed locally, pass through unchanged.
  if (!request || !IsLinkedHero(request->context) || !IsExecutedLocally()) return;
  const uint16_t id = CardIdOf(request->context);
  const bool fromSource = std::any_of(sources.begin(), sources.end(),
                                      [id](DskCardInstance* card) { return card && card->GetInstanceId() == id; });
  // Only additions made by one of the given source cards are filtered.
  if (!fromSource) return;
  const uint8_t blocked =
      GetInfluenceClass() ? GetInfluenceClass()->GetParamValue<ParamObjectCardType>(kBlockedType, 3) : uint8_t{3};
  auto& cards = request->cards;
  cards.erase(std::remove_if(cards.begin(), cards.end(),
                             [blocked](const Vyr::StrongRef<DskCardInstance>& card) {
                               // Entries without a card or a card class are kept, since their type
                               // can't be compared.
                               DskCardClass* cls = card ? card->GetCardClass() : nullptr;
                               return cls && cls->type == blocked;
                             }),
              cards.end());
}
