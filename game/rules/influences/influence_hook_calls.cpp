/*
 * Folds the answers of many influences into one value, or passes one battle moment to those that
 * implement the matching interface. The modifiers capture a running value by reference in the
 * visitor and overwrite it at each hook, so the order of groups and influences decides the result.
 * The yes/no questions either stop the walk at the deciding answer or carry a flag through to the
 * end. With a null controller the modifiers return the input unchanged, the questions give their
 * starting answer and the notifications do nothing.
 */
#include "game/rules/influences/influence_hook_calls.h"

#include <algorithm>

namespace DskInfluenceHooks {

namespace {

// One chained pass of a card damage hook; pulses the influences that changed the value.
template <class I, class Call>
int32_t DamagePass(DskInfluenceController* controller, int32_t damage, DamageHighlight highlight, Call call) {
  // `damage` is this function's own copy, captured by reference, so each visit starts from what
  // the previous influence left.
  ForEach<I>(controller, [&](DskInfluenceInstanceBase* influence, I* hook) {
    const int32_t next = call(hook, damage);
    // Compared with the value before this hook, not with the card's base damage: an influence that
    // turns 5 into 8 pulses, while one that returns 8 for 8 does not, even though the total has
    // already moved.
    if (next != damage && highlight.requested && (highlight.heroRequestsGlobal || !influence->IsGlobal()))
      influence->SetActive(true);
    damage = next;
    return true;
  });
  return damage;
}

}  // namespace

// Additions must finish before any multiplier runs. With 6 damage, one influence adding 2 and
// another multiplying by 1.5, the result is (6 + 2) * 1.5 = 12 whichever influence comes first in
// the list; in a single mixed walk it could be 11.
int32_t ModifyCardDamage(DskInfluenceController* controller, const DskCardContext& context, EmwDungObj* target,
                         int32_t damage, int32_t extra, bool applyExtra, DamageHighlight highlight) {
  damage = DamagePass<ICardDamageModifierInfluence>(controller, damage, highlight, [&](auto* hook, int32_t value) {
    return hook->GetModifiedDamage_Additive(context, target, value);
  });
  // A second, separate walk with a fresh copy of the lists: an influence added to a group during
  // the additive pass is already asked here.
  damage = DamagePass<ICardDamageModifierInfluence>(controller, damage, highlight, [&](auto* hook, int32_t value) {
    return hook->GetModifiedDamage_Multiplicative(context, target, value);
  });
  // The clamp goes through the same pass helper, so an influence that only caps the damage can
  // pulse as well.
  return DamagePass<IClampFinalCardDamageInfluence>(controller, damage, highlight, [&](auto* hook, int32_t value) {
    return hook->ClampFinalCardDamage(context, target, value, extra, applyExtra);
  });
}

// Runs without any highlight, so clamping the same hit a second time does not pulse the influences
// again.
int32_t ClampFinalCardDamage(DskInfluenceController* controller, const DskCardContext& context, EmwDungObj* target,
                             int32_t damage, int32_t extra, bool applyExtra) {
  ForEach<IClampFinalCardDamageInfluence>(controller, [&](DskInfluenceInstanceBase*, auto* hook) {
    damage = hook->ClampFinalCardDamage(context, target, damage, extra, applyExtra);
    return true;
  });
  return damage;
}

int16_t ModifyMonsterDamage(DskInfluenceController* controller, DskMonsterObj* attacker, DskCharacterObj* target,
                            int16_t damage) {
  // A hit is never negative: an influence that takes more than there is leaves 0 for the next.
  damage = std::max<int16_t>(damage, 0);
  ForEach<IMonsterDamageModifierInfluence>(controller, [&](DskInfluenceInstanceBase*, auto* hook) {
    // Limited after each hook, not once at the end: with 5 damage, an influence taking 8 leaves 0
    // and a following one adding 2 gives 2, where a single limit at the end would give 0. The
    // explicit int16_t is needed because the literal 0 is an int and std::max could not deduce one
    // type.
    damage = std::max<int16_t>(hook->ModifyMonsterDamage(attacker, target, damage), 0);
    return true;
  });
  return damage;
}

DskPredictedDamage ModifyIncomingDamage(DskInfluenceController* controller, DskDungeon* arena, DskCharacterObj* hero,
                                        DskPredictedDamage predicted) {
  ForEach<IModifyIncomingDamageInfluence>(controller, [&](DskInfluenceInstanceBase*, auto* hook) {
    // The hook reads `predicted` by reference and returns a new value, so the old amounts stay
    // readable until it has finished.
    predicted = hook->ModifyIncomingDamage(arena, hero, predicted);
    return true;
  });
  return predicted;
}

int32_t ModifyTurnMana(DskInfluenceController* controller, DskDungeon* arena, DskCharacterObj* hero, int32_t mana) {
  ForEach<IModifyManaInfluence>(controller, [&](DskInfluenceInstanceBase*, auto* hook) {
    mana = hook->ModifyTurnMana(arena, hero, mana);
    return true;
  });
  return mana;
}

int32_t ModifyTurnDraw(DskInfluenceController* controller, DskCharacterObj* hero, int32_t count) {
  ForEach<IModifyBeginTurnDrawInfluence>(controller, [&](DskInfluenceInstanceBase*, auto* hook) {
    count = hook->ModifyTurnDraw(hero, count);
    return true;
  });
  return count;
}

int32_t GetModifiedParamValue(DskInfluenceController* controller, const DskCardContext& context, uint8_t kind,
                              EmwDungObj* receiver, int32_t value) {
  ForEach<ICardParamValueModifierInfluence>(controller, [&](DskInfluenceInstanceBase*, auto* hook) {
    // `kind` is handed on without any filtering, so a hook is also called for kinds it does not
    // change and must then return `value` as it got it.
    value = hook->GetModifiedParamValue(context, kind, receiver, value);
    return true;
  });
  return value;
}

void FilterCardAdd(DskInfluenceController* controller, DskCardAddRequest& request) {
  ForEach<IFilterCardAddInfluence>(controller, [&request](DskInfluenceInstanceBase*, auto* filter) {
    // The card argument is null here: the hook has to work from the request alone.
    filter->FilterAddedCard(&request, nullptr);
    return true;
  });
}

int16_t ModifyHPLossCost(DskInfluenceGroup* heroGroup, const DskCardContext& context, int16_t cost) {
  // Walks the one group directly instead of the controller, so global influences and those of
  // other heroes have no say in this cost. A null group leaves the cost as it is.
  ForEachInGroup<IModifyHPLossCostInfluence>(heroGroup, [&](DskInfluenceInstanceBase*, auto* hook) {
    cost = hook->ModifyHPLossCost(context, cost);
    return true;
  });
  return cost;
}

bool KeepsCardsInHand(DskInfluenceController* controller, DskCharacterObj* hero) {
  // The visitor answers the opposite of the hook, so a keeper stops the walk with false and the
  // outer negation turns that into true. When nobody implements the interface the walk completes
  // and the result is false.
  return !ForEach<IKeepCardsInHand>(controller,
                                    [&](DskInfluenceInstanceBase*, auto* hook) { return !hook->KeepsCardsInHand(hero); });
}

bool KeepsBlock(DskInfluenceController* controller, DskCharacterObj* hero) {
  bool kept = false;
  ForEach<IKeepPlayerBlockInfluence>(controller, [&](DskInfluenceInstanceBase*, auto* hook) {
    // The hook stands left of ||, so it is called even when `kept` is already true. Swapping the
    // operands would skip the remaining influences.
    kept = hook->KeepsBlock(hero) || kept;
    return true;
  });
  return kept;
}

bool CanBePlayed(DskInfluenceController* controller, const DskCardContext& context) {
  // Starts true, so a card is playable unless some influence objects.
  bool playable = true;
  ForEach<ICantBePlayedInfluence>(controller, [&](DskInfluenceInstanceBase*, auto* hook) {
    playable = hook->CanBePlayed(context) && playable;
    return true;
  });
  return playable;
}

bool LimitsMultiplayerCardUse(DskInfluenceController* controller) {
  // The walk stops at the first limiting influence.
  return !ForEach<IMultiplayerCardUseInfluence>(controller, [](DskInfluenceInstanceBase*, auto*) { return false; });
}

bool AllowsMultiplayerCardUse(DskInfluenceController* controller, const DskCardContext& context) {
  bool allowed = true;
  ForEach<IMultiplayerCardUseInfluence>(controller, [&](DskInfluenceInstanceBase*, auto* hook) {
    // The call comes before `&& allowed` so that a refusal by one influence does not keep the
    // later ones from counting the use.
    allowed = hook->OnMultiplayerCardUse(context) && allowed;
    return true;
  });
  return allowed;
}

bool IgnoresCostCheck(DskInfluenceController* controller, const DskCardContext& context) {
  bool ignored = false;
  ForEach<IModifyCostCheckInfluence>(controller, [&](DskInfluenceInstanceBase*, auto* hook) {
    ignored = hook->IgnoresCostCheck(context) || ignored;
    return true;
  });
  return ignored;
}

void OnDiscardHand(DskInfluenceController* controller, DskDungeon* arena, DskCharacterObj* hero) {
  ForEach<IOnDiscardHand>(controller, [&](DskInfluenceInstanceBase*, auto* hook) {
    hook->OnDiscardHand(arena, hero);
    return true;
  });
}

void OnHandDiscarding(DskInfluenceController* controller, DskDungeon* arena, DskCharacterObj* hero) {
  // Same interface as OnDiscardHand but a different method, whose default body is empty, so
  // implementers that don't override it are called to no effect.
  ForEach<IOnDiscardHand>(controller, [&](DskInfluenceInstanceBase*, auto* hook) {
    hook->OnHandDiscarding(arena, hero);
    return true;
  });
}

void OnCardDamagesMonster(DskInfluenceController* controller, DskCharacterObj* hero, DskMonsterObj* monster,
                          const DskCardContext& context, int32_t damage) {
  // Shares its interface with OnMonsterDamaged: an influence that wants either moment implements
  // both methods and tells them apart by which one is called.
  ForEach<IOnMonsterDamageInfluence>(controller, [&](DskInfluenceInstanceBase*, auto* hook) {
    hook->OnCardDamagesMonster(hero, monster, context, damage);
    return true;
  });
}

void OnCardKillsMonster(DskInfluenceController* controller, DskCharacterObj* hero, DskMonsterObj* monster,
                        const DskCardContext& context) {
  ForEach<IOnMonsterKilledInfluence>(controller, [&](DskInfluenceInstanceBase*, auto* hook) {
    hook->OnCardKillsMonster(hero, monster, context);
    return true;
  });
}

void OnMonsterDamaged(DskInfluenceController* controller, DskDungeon* arena, DskMonsterObj* monster,
                      EmwDungObj* source, int32_t damage, int32_t secondAmount, uint32_t flags) {
  ForEach<IOnMonsterDamageInfluence>(controller, [&](DskInfluenceInstanceBase*, auto* hook) {
    hook->OnMonsterDamaged(arena, monster, source, damage, secondAmount, flags);
    return true;
  });
}

void OnMonsterKilled(DskInfluenceController* controller, DskDungeon* arena, DskMonsterObj* monster,
                     EmwDungObj* killer, DskCardContextCache* cache) {
  ForEach<IOnMonsterKilledInfluence>(controller, [&](DskInfluenceInstanceBase*, auto* hook) {
    // `cache` is passed on unchecked and can be null, so a hook has to test it before reading the
    // killing card.
    hook->OnMonsterKilled(arena, monster, killer, cache);
    return true;
  });
}

void OnCharacterDeath(DskInfluenceController* controller, DskDungeon* arena, DskCharacterObj* hero) {
  ForEach<IOnCharacterDeathInfluence>(controller, [&](DskInfluenceInstanceBase*, auto* hook) {
    hook->OnCharacterDeath(arena, hero);
    return true;
  });
}

void OnVictory(DskInfluenceController* controller, DskDungeon* arena) {
  ForEach<IOnVictoryInfluence>(controller, [&](DskInfluenceInstanceBase*, auto* hook) {
    hook->OnVictory(arena);
    return true;
  });
}

void OnCardAddedToPile(DskInfluenceController* controller, DskCharacterDungeonComponent* owner, DskCardInstance* card,
                       uint8_t pile) {
  // The interface that filters a card addition also receives this notice, so one influence can
  // change a request and later see which pile a card reached.
  ForEach<IFilterCardAddInfluence>(controller, [&](DskInfluenceInstanceBase*, auto* hook) {
    hook->OnCardAddedToPile(owner, card, pile);
    return true;
  });
}

}  // namespace DskInfluenceHooks
