/*
 * Defines the card events' identities and the small lookups card influences use for costs, tags,
 * the battle screen and the current influence controller. The lookups accept missing objects and
 * answer with 0, false or null.
 */
#include "game/rules/influences/card_influence_support.h"

#include <cstring>

#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/content/card_params.h"
#include "game/rules/influences/influence_hook_calls.h"
#include "game/rules/influences/running_battle.h"

// Events are told apart by the addresses of these variables, so it does not matter that all hold
// 0.
const char DskEventCardDragBegin::kKind = 0;
const char DskEventCardDragEnd::kKind = 0;
const char DskEventCardPlayabilityChanged::kKind = 0;
const char DskEventStaminaChanged::kKind = 0;

VYR_IMPLEMENT_INTERFACE(IDskBattleScreenCardCalls, "IDskBattleScreenCardCalls", nullptr)

namespace DskInfluenceSupport {

int16_t GetCost(const DskCardInstance* card) { return card ? card->Params().values[DskCardParams::kCostChannel] : 0; }

void SetCost(DskCardInstance* card, int32_t cost) {
  // The floor is applied before narrowing to the channel's 16 bits: a cost of -3 is stored as 0.
  if (card) card->Params().WriteChannel(DskCardParams::kCostChannel, DskSaturate<int16_t>(cost < 0 ? 0 : cost));
}

bool IsImmediateDraw(IDskRunningBattle* controller) {
  auto* screen = controller ? Vyr::Cast<IDskBattleScreenCardCalls>(controller->GetScreen()) : nullptr;
  return screen && screen->IsImmediateDraw();
}

DskInfluenceController* CurrentInfluences() {
  DskDungeon* arena = DskDungeon::GetCurrentArena();
  return arena ? arena->GetInfluenceController() : nullptr;
}

bool HasAnyTag(const DskCardContext& context, const std::vector<std::string>& tags) {
  if (!context.cardClass) return false;
  // One matching tag is enough; an empty list matches nothing.
  for (const std::string& tag : tags)
    if (context.cardClass->HasTag(tag.c_str())) return true;
  return false;
}

}  // namespace DskInfluenceSupport
