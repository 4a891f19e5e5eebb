/*
 * Watches HP changes of the linked hero and answers a large enough loss with stamina worth the
 * counter. ProcessEvent filters the events and OnHPLost does the work: effects and the use notice
 * first, then the influence itself, which only the authoritative side adds.
 */
#include "game/rules/influences/stamina_on_hp_lose_influence.h"

#include "game/rules/board/battle_events.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/influence_class.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/influence_helpers.h"
#include "game/rules/influences/running_battle.h"

using namespace DskInfluenceSupport;

namespace {
constexpr const char* kHPThreshold = "HP threshold";
}  // namespace

VYR_CLASS(DskStaminaOnHPLoseInfluence, DskOnHPLoseInfluence)

int DskStaminaOnHPLoseInfluence::ProcessEvent(Vyr::VyrEvent* event) {
  if (event->kind == &DskEventCharacterParamChanged::kKind) {
    auto* changed = static_cast<DskEventCharacterParamChanged*>(event);
    auto* piles = Vyr::Cast<DskCharacterDungeonComponent>(changed->sender);
    DskCharacterObj* hero = piles ? piles->GetCharacterObj() : nullptr;
    // A loss has a negative difference, so it is negated before the comparison, which is strict.
    // With a threshold of 5, a change of -6 counts and -5 does not; healing by 3 gives -3 and
    // fails for a threshold of 0 or more.
    if (changed->index == DskCharacterDungeonComponent::PARAM_HP && GetParamInt(kHPThreshold, 1) < -changed->difference &&
        hero && hero->id == GetLinkedCharacterId())
      OnHPLost(DskDungeon::GetCurrentArena(), hero);
  }
  return DskOnHPLoseInfluence::ProcessEvent(event);
}

void DskStaminaOnHPLoseInfluence::OnHPLost(DskDungeon* arena, DskCharacterObj* hero) {
  if (!arena || !hero) return;
  TriggerOwnerEffects(arena);
  NotifyUsed();
  // Peers without authority over the hero stop here, otherwise the stamina would be added more
  // than once.
  if (!hero->authoritative) return;
  DskCardContext context;
  context.dungeon = arena;
  context.character = hero;
  DskInfluenceSupport::AddInfluence(kStaminaClassName, hero, context, GetCounter());
}

void DskStaminaOnHPLoseInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectInt(kHPThreshold));
}
