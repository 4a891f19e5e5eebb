/*
 * Grants block to the linked hero, either from the turn-start execution or when a card activates
 * the influence. The execution, its decoded counterpart and the card hook all end in GrantBlock,
 * which shows the use on whichever peer runs it but pays and pushes block only where the hero is
 * authoritative.
 */
#include "game/rules/influences/mechatronic_influence.h"

#include <cstdint>

#include "game/rules/board/character_obj.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/influence_helpers.h"
#include "game/rules/influences/influence_support.h"

using namespace DskInfluenceSupport;

namespace {
constexpr const char* kBlockAmount = "Block amount";
}  // namespace

VYR_CLASS(DskMechatronicInfluence, DskContraptionInfluence, ICardActivable)

void DskMechatronicInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareContraptionParams(influenceClass);
  DeclareParam(influenceClass, new ParamObjectInt(kBlockAmount));
}

bool DskMechatronicInfluence::ShouldBeRemoved(DskDungeon* arena) {
  return GetCounter() == 0 || DskInfluenceInstanceBase::ShouldBeRemoved(arena);
}

void DskMechatronicInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  if (execution.phase == PHASE_TURN_START) GrantBlock(ArenaOf(execution.controller));
}

void DskMechatronicInfluence::DecodeExecution(Vyr::File*, const DskInfluenceExecution& execution) {
  if (execution.phase == PHASE_TURN_START) GrantBlock(ArenaOf(execution.controller));
}

void DskMechatronicInfluence::Activate(DskCardContext context) { GrantBlock(context.dungeon); }

void DskMechatronicInfluence::GrantBlock(DskDungeon* arena) {
  DskCharacterObj* hero = FindHero(arena, GetLinkedCharacterId());
  if (!hero) return;
  // The use and the owner effects come before the authority check, so peers that only present the
  // grant show them too.
  NotifyUsed();
  TriggerOwnerEffects(arena);
  if (!hero->authoritative) return;
  presentationTimer_.Set(DskInfluenceSupport::kPresentationTime);
  if (GetCounter() <= 0) return;
  // With a block of 0 the activations are still paid, but nothing is pushed.
  const int32_t block = GetParamInt(kBlockAmount, 0);
  // The counter is read again after each payment: a failed one may have lowered it.
  for (int32_t paid = 0; paid < GetCounter(); ++paid) {
    // Each payment pushes its own block: with counter 3 and an amount of 4, three payments push 4
    // three times, while a failure on the second leaves just the first 4.
    if (!TryActivate(arena)) break;
    if (block > 0) DskInfluenceSupport::PushCharacterBlock(PilesOf(hero), block);
  }
}
