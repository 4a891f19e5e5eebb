/*
 * Runs the part of the heroes' turn that doesn't depend on the battle mode: it opens and closes
 * the screen's input, answers card, draw and mana events, and offers static steps for paying,
 * playing and discarding. Derived states decide in OnPlayCard when those steps run; PayCost has to
 * come before PlayCard, since it puts the card on the played pile that PlayCard clears at the end.
 * The arena's playerTurnActive flag is set on entry and dropped on exit, and an ended turn can be
 * given back only while it is set.
 */
#include "game/rules/battle/player_turn_battle_state_base.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/log_fail.h"
#include "game/rules/battle/battle_controller_base.h"
#include "game/rules/battle/battle_helpers.h"
#include "game/rules/battle/battle_screen.h"
#include "game/rules/battle/player_turn_states.h"
#include "game/rules/board/battle_character.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/content/monster_class.h"
#include "game/rules/edges/game_edges.h"
#include "game/rules/influences/card_influence_support.h"
#include "game/rules/influences/influence_hook_calls.h"
#include "game/rules/influences/influence_support.h"
#include "game/rules/monsters/monster_obj.h"

using namespace DskPlayerTurnStatesShared;
using DskBattlePiles::PilesOf;
using DskInfluenceSupport::PilesOf;

namespace {
// Saturates instead of wrapping: 40000 gives 32767 and -40000 gives -32768.
int16_t ToInt16(int64_t value) { return static_cast<int16_t>(std::clamp<int64_t>(value, INT16_MIN, INT16_MAX)); }

// The heart of a monster class without features of its own.
constexpr uint32_t kDefaultHeartSprite = 292;

// A monster whose heart shows a sprite of its own class has features worth reading.
bool HasFeaturedMonster(DskDungeon* arena) {
  std::vector<DskMonsterObj*> monsters;
  DskMonsterObj::CollectOn(*arena, monsters);
  // Monsters without a class are passed over, and the first match ends the search.
  for (DskMonsterObj* monster : monsters)
    if (const DskMonsterClass* cls = monster->GetMonsterClass(); cls && cls->heartSprite != kDefaultHeartSprite)
      return true;
  return false;
}
}  // namespace

VYR_CLASS(DskPlayerTurnBattleStateBase, DskBattleState)

void DskPlayerTurnBattleStateBase::OnEnterState(DskBattleControllerBase* controller) {
  if (IDskBattleScreen* screen = controller->GetBattleScreen()) {
    screen->SetTurnActive(true);
    screen->UpdateEndTurnButton(true);
    screen->SetCardsInteractive(true);
    screen->StartStartupGlow(IDskBattleScreen::kStartupGlowDelay);
  }
  DskDungeon* arena = controller->GetArena();
  // Both flags go up together here and come down together in OnExitState; the event handlers below
  // read playerTurnActive to tell whether the turn is still running.
  if (arena) arena->playerTurnActive = arena->showDamagePrediction = true;
  // The first battle's window comes first; a monster with features of its own is pointed out later.
  if (!DskBattleHelpers::QueueFullTutorial(DskBattleHelpers::kBattleTutorial) && arena && HasFeaturedMonster(arena))
    DskBattleHelpers::QueueContextualTutorial(DskBattleHelpers::kMonsterFeaturesTutorial, DskBattleHelpers::kMonsterFeaturesDelay,
                                              DskBattleHelpers::kMonsterFeaturesDisplay);
  PostAchievement(DskAchievementEvents::PlayerTurnStarted());
}

void DskPlayerTurnBattleStateBase::OnExitState(DskBattleControllerBase* controller) {
  if (IDskBattleScreen* screen = controller->GetBattleScreen()) {
    screen->SetTurnActive(false);
    StopScreenInput(controller);
  }
  // Dropped before the turn-over event goes out, so a card or mana gained in response to it can't
  // give an ended turn back.
  if (DskDungeon* arena = controller->GetArena()) arena->playerTurnActive = arena->showDamagePrediction = false;
  DskEventPlayerTurnOver over(nullptr, 0);
  controller->ProcessEvent(&over);
  PostAchievement(DskAchievementEvents::PlayerTurnEnded());
}

void DskPlayerTurnBattleStateBase::ProcessEvent(Vyr::VyrEvent* event, DskBattleControllerBase* controller) {
  // Kinds are compared by the address of each event type's kKind, and that match is what makes the
  // static_cast in each branch valid.
  const void* kind = event->kind;
  if (kind == &DskEventPlayCard::kKind) {
    OnPlayCard(static_cast<DskEventPlayCard*>(event), controller);
  } else if (kind == &DskEventCardDragBegin::kKind) {
    ShowCard(static_cast<DskEventCardDragBegin*>(event)->context, controller);
  } else if (kind == &DskEventCardDragEnd::kKind) {
    EndCardShow(static_cast<DskEventCardDragEnd*>(event)->context, controller);
  } else if (kind == &DskEventDrawCards::kKind) {
    auto* draw = static_cast<DskEventDrawCards*>(event);
    // Draws run at once during the turn, and only for a figure OwnedFigure accepts; an unknown id
    // is ignored.
    if (DskCharacterObj* figure = OwnedFigure(controller, draw->characterId))
      if (DskCharacterDungeonComponent* piles = PilesOf(figure)) piles->DrawCards(draw->count);
  } else if (kind == &DskEventCardMoved::kKind) {
    auto* moved = static_cast<DskEventCardMoved*>(event);
    // The sender may not be a card component; the cast then gives null, which ReconsiderTurnEnded
    // turns away.
    ReconsiderTurnEnded(moved->card, Vyr::Cast<DskCharacterDungeonComponent>(moved->sender), moved->to, controller);
  } else if (kind == &DskEventCardAdded::kKind) {
    auto* added = static_cast<DskEventCardAdded*>(event);
    ReconsiderTurnEnded(added->card, Vyr::Cast<DskCharacterDungeonComponent>(added->sender), added->pile, controller);
  } else if (kind == &DskEventCharacterParamChanged::kKind) {
    auto* changed = static_cast<DskEventCharacterParamChanged*>(event);
    auto* piles = Vyr::Cast<DskCharacterDungeonComponent>(changed->sender);
    DskDungeon* arena = controller->GetArena();
    // A mana gain reopens an ended turn without checking that a card is affordable, unlike a card
    // arriving in hand. Spending mana has a negative difference and does nothing here, and other
    // heroes' components are ignored.
    if (changed->index == DskCharacterDungeonComponent::PARAM_MANA && changed->difference > 0 && arena &&
        arena->playerTurnActive && piles && piles == PilesOf(controller->GetLocalCharacter()) && piles->turnEnded)
      piles->SetTurnEnded(false, "");
  }
}

void DskPlayerTurnBattleStateBase::PayCost(DskEventPlayCard* play) {
  DskCharacterDungeonComponent* piles = PilesOf(play->context.character);
  if (!piles) return;
  // Reads the same slot as CheckPlayable, so the price checked and the price paid must stay in
  // step. Without params the card is free.
  const int16_t cost = play->context.params ? play->context.params->values[3] : 0;
  // Subtracted in 64 bits and then saturated. The result may go below zero: mana 1 and cost 3 pass
  // -2 on, which can happen when an influence waives the cost check.
  piles->SetMana(ToInt16(int64_t(piles->mana) - cost), "");
  if (!play->keepInPlace) piles->MoveCardFromAnyPile(play->card, PILE_PLAYED, INSERT_TOP, Vyr::SharedRandomEngine());
}

void DskPlayerTurnBattleStateBase::PlayCard(DskEventPlayCard* play, DskBattleControllerBase* controller) {
  const DskCardContext& context = play->context;
  // Strong references hold the card and the component while blocks, event handlers and queued
  // moves run, since those may release other references to them.
  Vyr::StrongRef<DskCardInstance> card(play->card);
  Vyr::StrongRef<DskCharacterDungeonComponent> piles(PilesOf(context.character));
  // A webbed card skips its ON_PLAY blocks, but it is still announced and still goes through the
  // discard step like any other play.
  if (context.params && context.params->webbed) {
    if (card) card->Params().webbed = false;
    if (context.character) context.character->PlaySound(controller->GetArena(), kWebSound);
  } else if (context.cardClass) {
    context.cardClass->ExecuteCardBlocks(DskCardClass::ON_PLAY, context, std::nullopt);
  }
  DskEventCardPlayed played(piles.Get(), context);
  controller->ProcessEvent(&played);
  // Queued moves come before the discard step, so a card that asked to go elsewhere can leave the
  // played pile first.
  controller->ApplyCardMoveRequests(piles.Get());
  DiscardPlayedCard(card.Get(), piles.Get());
}

void DskPlayerTurnBattleStateBase::DiscardPlayedCard(DskCardInstance* card, DskCharacterDungeonComponent* piles) {
  // An empty played pile is a normal outcome, for instance when the card was kept in place or a
  // queued move has already taken it away.
  if (!piles || piles->PileSize(PILE_PLAYED) == 0) return;
  // Only membership is tested here; the move below looks the card up again by pointer.
  const std::vector<DskCardInstance*> onPile = piles->Pile(PILE_PLAYED);
  if (!card || std::find(onPile.begin(), onPile.end(), card) == onPile.end()) {
    return Vyr::Fail<void>("DskPlayerTurnBattleStateBase::DiscardPlayedCard -> card not found");
  }
  piles->MoveCardFromAnyPile(card, PILE_DISCARD, INSERT_BOTTOM, Vyr::SharedRandomEngine());
}

void DskPlayerTurnBattleStateBase::ReconsiderTurnEnded(DskCardInstance* card, DskCharacterDungeonComponent* piles,
                                                       uint8_t pile, DskBattleControllerBase* controller) {
  DskDungeon* arena = controller->GetArena();
  if (!card || !piles || !piles->turnEnded || pile != PILE_HAND || !arena || !arena->playerTurnActive) return;
  if (piles != PilesOf(controller->GetLocalCharacter())) return;
  // The flag has to be cleared before asking, because CheckPlayable answers 1 whenever turnEnded
  // is set. With mana 1 and a new card costing 2, the check still gives 1 and the turn is marked
  // ended again; with cost 1 it stays open.
  piles->SetTurnEnded(false, "");
  if (controller->BuildCardContext(card, piles).CheckPlayable() != 0) piles->SetTurnEnded(true, "");
}

void DskPlayerTurnBattleStateBase::DiscardHand(Vyr::Object* hero, DskBattleControllerBase* controller) {
  Vyr::StrongRef<DskCharacterDungeonComponent> piles(PilesOf(hero));
  if (!piles) return;
  DskCharacterObj* figure = piles->GetCharacterObj();
  DskInfluenceController* influences = controller->GetInfluenceController();
  DskDungeon* arena = controller->GetArena();
  // Asked before OnDiscardHand runs, so whatever that hook changes can't alter the answer for this
  // turn.
  const bool keep = DskInfluenceHooks::KeepsCardsInHand(influences, figure);
  DskInfluenceHooks::OnDiscardHand(influences, arena, figure);
  if (keep) return;
  // OnDiscardHand runs in either case, but this hook only when the hand really goes, and before
  // the move, while the cards are still in hand.
  DskInfluenceHooks::OnHandDiscarding(influences, arena, figure);
  piles->MoveAllCards(PILE_HAND, PILE_DISCARD);
}
