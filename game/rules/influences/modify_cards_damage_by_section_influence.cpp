/*
 * Adds the counter to its hero's card damage depending on whether hero and monster share a
 * section. GetModifiedDamage_Additive rejects other heroes, other targets and, by default, cards
 * that are not attacks before it compares sections and picks the matching switch.
 */
#include "game/rules/influences/modify_cards_damage_by_section_influence.h"

#include "game/rules/board/dungeon.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/health_damage_influences.h"
#include "game/rules/influences/kill_rules.h"
#include "game/rules/monsters/monster_obj.h"

using namespace DskHealthDamageInfluencesShared;

namespace {
constexpr const char* kBuffOwnSection = "Buff own section";
constexpr const char* kBuffOtherSection = "Buff other section";
}  // namespace

VYR_CLASS(DskModifyCardsDamageBySectionInfluence, DskInfluenceInstanceBase, ICardDamageModifierInfluence)

void DskModifyCardsDamageBySectionInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectBool(kBuffOwnSection));
  DeclareParam(influenceClass, new ParamObjectBool(kBuffOtherSection));
  DeclareParam(influenceClass, new ParamObjectBool(kAttackCardsOnly));
}

int32_t DskModifyCardsDamageBySectionInfluence::GetModifiedDamage_Additive(DskCardContext context, EmwDungObj* target,
                                                                          int32_t damage) {
  if (!context.character || context.character->id != GetLinkedCharacterId() || !Vyr::Cast<DskMonsterObj>(target))
    return damage;
  if (GetParamBool(kAttackCardsOnly, true) && !IsAttackCard(context)) return damage;
  DskDungeon* arena = ArenaOfContext(context);
  // Both sections come from the same arena, so equality means hero and target stand in the same
  // one.
  const bool own = DskKillRules::SectionOf(arena, context.character) == DskKillRules::SectionOf(arena, target);
  // The defaults differ: without parameters, monsters in other sections take the bonus and those
  // in the hero's own do not.
  const bool buffed = own ? GetParamBool(kBuffOwnSection, false) : GetParamBool(kBuffOtherSection, true);
  // Damage 6 with counter 3 gives 9, summed in 64 bits to avoid overflow before saturation.
  return buffed ? Saturate(int64_t(damage) + GetCounter()) : damage;
}
