#pragma once
// The battle's events. Each is a (kind, value, sender) record with the payload of its kind; the
// kinds compare by the address of their tag. Senders build them on the stack for one send.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/gui/events.h"
#include "game/rules/content/card_context.h"
#include "game/rules/content/influence_events.h"
#include "game/rules/edges/achievement_event.h"

class DskCardInstance;
class DskInfluenceClass;

// A card went from one pile to another (value 0).
struct DskEventCardMoved : Vyr::Event {
  static const char kKind;
  DskEventCardMoved(Vyr::Object* sender_, DskCardInstance* card_, uint8_t from_, uint8_t to_)
      : Vyr::Event(&kKind, 0, sender_), card(card_), from(from_), to(to_) {}
  DskCardInstance* card;
  uint8_t from, to;
};

// A card that was in no pile entered one.
struct DskEventCardAdded : Vyr::Event {
  static const char kKind;
  DskEventCardAdded(Vyr::Object* sender_, DskCardInstance* card_, uint8_t pile_)
      : Vyr::Event(&kKind, 0, sender_), card(card_), pile(pile_) {}
  DskCardInstance* card;
  uint8_t pile;
};

// The discard pile was shuffled into the draw pile; value = the number of cards.
struct DskEventDeckShuffled : Vyr::Event {
  static const char kKind;
  DskEventDeckShuffled(Vyr::Object* sender_, int32_t count) : Vyr::Event(&kKind, count, sender_) {}
};

// A battle value of a hero changed: the difference, or the new value where the index says so.
struct DskEventCharacterParamChanged : Vyr::Event {
  static const char kKind;
  DskEventCharacterParamChanged(Vyr::Object* sender_, int32_t index_, int32_t difference_, const char* reason_)
      : Vyr::Event(&kKind, 0, sender_), index(index_), difference(difference_), reason(reason_) {}
  int32_t index;
  int32_t difference;
  const char* reason;
};

// A hero died; value = the heroes still alive, sender = the hero's run state.
struct DskEventCharacterDied : Vyr::Event {
  static const char kKind;
  DskEventCharacterDied(Vyr::Object* sender_, int32_t alive) : Vyr::Event(&kKind, alive, sender_) {}
};

// A monster left the board; value = the monsters still alive.
struct DskEventMonsterDied : Vyr::Event {
  static const char kKind;
  DskEventMonsterDied(Vyr::Object* sender_, int32_t alive) : Vyr::Event(&kKind, alive, sender_) {}
};

// A card was played, with its context.
struct DskEventCardPlayed : Vyr::Event {
  static const char kKind;
  DskEventCardPlayed(Vyr::Object* sender_, const DskCardContext& context_)
      : Vyr::Event(&kKind, 0, sender_), context(context_) {}
  DskCardContext context;
};

// The battle screen asks to play a card dropped on its target.
struct DskEventPlayCard : Vyr::Event {
  static const char kKind;
  DskEventPlayCard(Vyr::Object* sender_, DskCardInstance* card_, const DskCardContext& context_, bool keepInPlace_)
      : Vyr::Event(&kKind, 0, sender_), card(card_), context(context_), keepInPlace(keepInPlace_) {}
  DskCardInstance* card;
  DskCardContext context;
  bool keepInPlace;
  // Where the screen dropped the card and its widget's animation value; a replay starts there.
  Vyr::Point2D<float> dropPosition{0.0f, 0.0f};
  int32_t animation = 0;
};

class DskDungeonObjController;
class DskMultiplayerObj;
class DskDungeon;

// The record an object controller sends when it starts, finishes or reports something of its own:
// the side (1 for a hero's controller, 2 for a monster's), the figure, the controller, the arena,
// and for a custom report a byte buffer and a value.
struct DskEventObjControllerRecord : Vyr::Event {
  DskEventObjControllerRecord(const char* kind_, int32_t side, DskMultiplayerObj* figure_,
                              DskDungeonObjController* controller_, DskDungeon* arena_)
      : Vyr::Event(kind_, side, nullptr), figure(figure_), controller(controller_), arena(arena_) {}
  int32_t field = 0;
  DskMultiplayerObj* figure;
  DskDungeonObjController* controller;
  DskDungeon* arena;
  std::vector<uint8_t> buffer;
  // A monster controller's cue: the ids it reports.
  std::vector<uint32_t> ids;
  int32_t value = 0;
};
struct DskEventObjControllerStarted : DskEventObjControllerRecord {
  static const char kKind;
  DskEventObjControllerStarted(int32_t side, DskMultiplayerObj* figure_, DskDungeonObjController* controller_,
                               DskDungeon* arena_)
      : DskEventObjControllerRecord(&kKind, side, figure_, controller_, arena_) {}
};
struct DskEventObjControllerFinished : DskEventObjControllerRecord {
  static const char kKind;
  DskEventObjControllerFinished(int32_t side, DskMultiplayerObj* figure_, DskDungeonObjController* controller_,
                                DskDungeon* arena_)
      : DskEventObjControllerRecord(&kKind, side, figure_, controller_, arena_) {}
};
struct DskEventObjControllerCustom : DskEventObjControllerRecord {
  static const char kKind;
  DskEventObjControllerCustom(int32_t side, DskMultiplayerObj* figure_, DskDungeonObjController* controller_,
                              DskDungeon* arena_)
      : DskEventObjControllerRecord(&kKind, side, figure_, controller_, arena_) {}
};
// A monster hit controller applied a hit that came with a card play: the HP lost and a copy of the
// play's card context. Damaged when the monster lives on, killed when the hit killed it.
struct DskEventObjControllerTargetDamaged : DskEventObjControllerRecord {
  static const char kKind;
  DskEventObjControllerTargetDamaged(DskMultiplayerObj* figure_, DskDungeonObjController* controller_,
                                     DskDungeon* arena_)
      : DskEventObjControllerRecord(&kKind, 2, figure_, controller_, arena_) {}
  int32_t hpLost = 0;
  DskCardContext context;
};
struct DskEventObjControllerTargetKilled : DskEventObjControllerRecord {
  static const char kKind;
  DskEventObjControllerTargetKilled(DskMultiplayerObj* figure_, DskDungeonObjController* controller_,
                                    DskDungeon* arena_)
      : DskEventObjControllerRecord(&kKind, 2, figure_, controller_, arena_) {}
  int32_t hpLost = 0;
  DskCardContext context;
};

// A hit controller applied its hit to a hero: the source figure (or none), the TakeHit result (0 or
// 1; 2 comes as DskEventCharacterKilled), the hero figure, the HP lost and, when the controller
// kept one, the card context of the play that dealt the hit.
struct DskEventCharacterDamaged : Vyr::Event {
  static const char kKind;
  DskEventCharacterDamaged(const char* kind_, DskMultiplayerObj* source_, int32_t result_, DskMultiplayerObj* figure_,
                           int32_t hpLost_, std::optional<DskCardContext> context_)
      : Vyr::Event(kind_, result_, nullptr), source(source_), figure(figure_), hpLost(hpLost_),
        context(std::move(context_)) {}
  DskMultiplayerObj* source;
  DskMultiplayerObj* figure;
  int32_t hpLost;
  std::optional<DskCardContext> context;
};
struct DskEventCharacterKilled {
  static const char kKind;
};

// A melee attack reached the middle of its motion; the strike lands now.
struct DskEventMeleeAttackPeak : Vyr::Event {
  static const char kKind;
  DskEventMeleeAttackPeak(DskMultiplayerObj* figure_, const DskCardContext& context_)
      : Vyr::Event(&kKind, 0, nullptr), figure(figure_), context(context_) {}
  DskMultiplayerObj* figure;
  DskCardContext context;
};

// An influence's presentation delay ran out; value = its instance id, sender = the instance.
struct DskEventInfluenceDelayElapsed : Vyr::Event {
  static const char kKind;
  DskEventInfluenceDelayElapsed(Vyr::Object* sender_, int32_t id) : Vyr::Event(&kKind, id, sender_) {}
};

// A group lost all its influences at the end of the battle; sender = the group.
struct DskEventInfluenceGroupCleared : Vyr::Event {
  static const char kKind;
  explicit DskEventInfluenceGroupCleared(Vyr::Object* sender_) : Vyr::Event(&kKind, 0, sender_) {}
};

// Pause (value other than 2) or resume (value 2) of the battle.
struct DskEventTimeScale : Vyr::Event {
  static const char kKind;
  DskEventTimeScale(Vyr::Object* sender_, int32_t value) : Vyr::Event(&kKind, value, sender_) {}
};

// Push a new influence of the class onto the hero figure of that id.
struct DskEventPushInfluence : Vyr::Event {
  static const char kKind;
  DskEventPushInfluence(Vyr::Object* sender_, uint32_t objectId_, DskInfluenceClass* influenceClass_)
      : Vyr::Event(&kKind, 0, sender_), objectId(objectId_), influenceClass(influenceClass_) {}
  uint32_t objectId;
  DskInfluenceClass* influenceClass;
};

// Queue a move of the context's card to a pile, applied by DskEventApplyCardMoves.
struct DskEventCardMoveRequest : Vyr::Event {
  static const char kKind;
  DskEventCardMoveRequest(Vyr::Object* sender_, const DskCardContext& context_, uint8_t pile_, uint8_t insertMode_)
      : Vyr::Event(&kKind, 0, sender_), context(context_), pile(pile_), insertMode(insertMode_) {}
  DskCardContext context;
  uint8_t pile;
  uint8_t insertMode;
};

// Apply the queued moves of the sender's piles.
struct DskEventApplyCardMoves : Vyr::Event {
  static const char kKind;
  explicit DskEventApplyCardMoves(Vyr::Object* piles) : Vyr::Event(&kKind, 0, piles) {}
};

// Influences ask a hero to draw cards.
struct DskEventDrawCards : Vyr::Event {
  static const char kKind;
  DskEventDrawCards(Vyr::Object* sender_, uint32_t characterId_, int32_t count_)
      : Vyr::Event(&kKind, 0, sender_), characterId(characterId_), count(count_) {}
  uint32_t characterId;
  int32_t count;
};

// The turn's end requests of the screen and the player turn; states only.
struct DskEventEndTurnToggled : Vyr::Event {
  static const char kKind;
  DskEventEndTurnToggled(Vyr::Object* sender_, int32_t value) : Vyr::Event(&kKind, value, sender_) {}
};
struct DskEventForceEndTurn : Vyr::Event {
  static const char kKind;
  DskEventForceEndTurn(Vyr::Object* sender_, int32_t value) : Vyr::Event(&kKind, value, sender_) {}
};
struct DskEventPlayerTurnOver : Vyr::Event {
  static const char kKind;
  DskEventPlayerTurnOver(Vyr::Object* sender_, int32_t value) : Vyr::Event(&kKind, value, sender_) {}
};

// The screen sent a ping or emote; the communication cooldown starts.
struct DskEventCommunicationSent : Vyr::Event {
  static const char kKind;
  explicit DskEventCommunicationSent(Vyr::Object* sender_) : Vyr::Event(&kKind, 0, sender_) {}
};

// A hero's companion pair changed.
struct DskEventCompanionPairChanged : Vyr::Event {
  static const char kKind;
  DskEventCompanionPairChanged(Vyr::Object* sender_, Vyr::Object* first_, Vyr::Object* second_)
      : Vyr::Event(&kKind, 0, sender_), first(first_), second(second_) {}
  Vyr::Object* first;
  Vyr::Object* second;
};

// A card flow saw another hero's card move and hands it back to the battle screen, which gives it
// to every hand slot's flow (from 5 for a card that is new).
struct DskEventCardMoveForwarded : Vyr::Event {
  static const char kKind;
  DskEventCardMoveForwarded(Vyr::Object* sender_, Vyr::Object* component_, Vyr::Object* card_, uint8_t from_,
                            uint8_t to_)
      : Vyr::Event(&kKind, 0, sender_), component(component_), card(card_), from(from_), to(to_) {}
  Vyr::WeakRef component;
  Vyr::WeakRef card;
  uint8_t from;
  uint8_t to;
};

// A card flow showed a new card (no fields).
struct DskEventNewCardShown : Vyr::Event {
  static const char kKind;
  explicit DskEventNewCardShown(Vyr::Object* sender_) : Vyr::Event(&kKind, 0, sender_) {}
};

// The battle screen switched between the player's hand and a companion's (no fields).
struct DskEventHandToggled : Vyr::Event {
  static const char kKind;
  explicit DskEventHandToggled(Vyr::Object* sender_) : Vyr::Event(&kKind, 0, sender_) {}
};

// Events the battle posts to the game object.
// The appearance ended; the sender is the local hero.
struct DskEventBattleStarted : Vyr::Event {
  static const char kKind;
  explicit DskEventBattleStarted(Vyr::Object* localCharacter) : Vyr::Event(&kKind, 0, localCharacter) {}
};
// A round banner showed; value = the transition kind.
struct DskEventRoundTransition : Vyr::Event {
  static const char kKind;
  explicit DskEventRoundTransition(int32_t kind_) : Vyr::Event(&kKind, kind_, nullptr) {}
};
// The battle closed; value = the end kind.
struct DskEventBattleFinished : Vyr::Event {
  static const char kKind;
  DskEventBattleFinished(int32_t kind_, float battleTime_) : Vyr::Event(&kKind, kind_, nullptr), battleTime(battleTime_) {}
  float battleTime;
};
// The battle ended with an error; value = the error code.
struct DskEventBattleError : Vyr::Event {
  static const char kKind;
  explicit DskEventBattleError(int32_t code) : Vyr::Event(&kKind, code, nullptr) {}
};

// A battle event handed on to the game object.
struct DskEventGameNotify : Vyr::Event {
  static const char kKind;
  explicit DskEventGameNotify(Vyr::VyrEvent* wrapped_) : Vyr::Event(&kKind, 0, nullptr), wrapped(wrapped_) {}
  Vyr::VyrEvent* wrapped;
};

