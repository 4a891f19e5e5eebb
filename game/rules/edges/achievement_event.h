#pragma once
// The achievement events: what game code tells the game object about runs and battles, which the
// game object hands to its achievement collector only. Every event carries the one tag in its
// Vyr::Event part (and its kind as the param) and answers its kind through GetKind. Events hold plain
// pointers to objects owned elsewhere and live only for the posting call.
#include <cstdint>
#include <string>

#include "engine/gui/events.h"

class DskCardClass;
class DskCharacterDungeonComponent;
class DskCharacterInstanceBase;
class DskCharacterObj;
class DskInfluenceController;
class DskInfluenceInstanceBase;
class DskMonsterClass;
class EmwDungObj;

namespace Vyr {
class RefObj;
}

namespace DskAchievementEvents {

// The tag of every achievement event.
extern const char kTag;

enum Kind : int32_t {
  KIND_ENTERED_LOBBY = 0,
  KIND_BATTLE_STARTED = 1,
  KIND_BATTLE_FINISHED = 2,
  KIND_RUN_COMPLETE = 3,
  KIND_TURN_STARTED = 4,
  KIND_PLAYER_TURN_STARTED = 5,
  KIND_PLAYER_TURN_ENDED = 6,
  KIND_ENTERED_ADVENTURE = 7,
  KIND_LEFT_ADVENTURE = 8,
  KIND_MONSTER_KILLED = 9,
  KIND_MONSTER_DAMAGED = 10,
  KIND_PLAYER_DAMAGED = 11,
  KIND_PLAYER_KILLED = 12,
  KIND_PLAYER_DIED = 13,
  KIND_PLAYER_BLOCK_CHANGED = 14,
  KIND_CARD_EVENT = 15,
  KIND_SOMEONE_PLAYED_CARD = 16,
  KIND_DECK_EVENT = 17,
  KIND_PLAYER_KILLED_BY_ROTTEN = 18,
  KIND_STAMINA_BURST = 19,
  KIND_CHARACTER_PARAM_CHANGED = 20,
  KIND_SINISTER_REVERENCE_LIMIT_REACHED = 21,
  KIND_STUNNED_AND_FROZEN = 22,
  KIND_LOST_GAMBLE = 23,
  KIND_UPGRADED_CARD = 24,
  KIND_INFLUENCE_PUSHED = 25,
  KIND_COUNT = 26
};

struct AchievementEvent : Vyr::Event {
  explicit AchievementEvent(Kind kind) : Vyr::Event(&kTag, kind, nullptr) {}
  virtual ~AchievementEvent() = default;
  virtual Kind GetKind() const = 0;
};

// The achievement event behind a posted event that carries the tag, or null.
AchievementEvent* AsAchievementEvent(Vyr::VyrEvent* event);

template <Kind K>
struct KindOf : AchievementEvent {
  static constexpr Kind kKind = K;
  KindOf() : AchievementEvent(K) {}
  Kind GetKind() const override { return K; }
};

// A hero came to the party screen (the lobby).
struct EnteredLobby : KindOf<KIND_ENTERED_LOBBY> {
  explicit EnteredLobby(DskCharacterInstanceBase* hero_) : hero(hero_) {}
  DskCharacterInstanceBase* hero;
};

// The local hero's battle began.
struct BattleStarted : KindOf<KIND_BATTLE_STARTED> {
  explicit BattleStarted(DskCharacterInstanceBase* hero_) : hero(hero_) {}
  DskCharacterInstanceBase* hero;
};

// A battle ended: 0 won, anything else lost.
struct BattleFinished : KindOf<KIND_BATTLE_FINISHED> {
  explicit BattleFinished(int32_t defeat_) : defeat(defeat_) {}
  int32_t defeat;
};

// A run ended: its play time in seconds, its torment points and whether it was won.
struct RunComplete : KindOf<KIND_RUN_COMPLETE> {
  RunComplete(float time_, int32_t tormentPoints_, bool won_) : time(time_), tormentPoints(tormentPoints_), won(won_) {}
  float time;
  int32_t tormentPoints;
  bool won;
};

// A battle round's turn began.
struct TurnStarted : KindOf<KIND_TURN_STARTED> {
  explicit TurnStarted(int32_t turn_) : turn(turn_) {}
  int32_t turn;
};

struct PlayerTurnStarted : KindOf<KIND_PLAYER_TURN_STARTED> {};
struct PlayerTurnEnded : KindOf<KIND_PLAYER_TURN_ENDED> {};
struct EnteredAdventure : KindOf<KIND_ENTERED_ADVENTURE> {};
struct LeftAdventure : KindOf<KIND_LEFT_ADVENTURE> {};

// A monster died: the killing hero's figure or none, the monster's class and what killed it.
struct MonsterKilled : KindOf<KIND_MONSTER_KILLED> {
  MonsterKilled(DskCharacterObj* killer_, DskMonsterClass* monster_, std::string source_)
      : killer(killer_), monster(monster_), sourceName(std::move(source_)) {}
  DskCharacterObj* killer;
  DskMonsterClass* monster;
  std::string sourceName;
};

// A monster lost HP: its class, what dealt the hit, the HP lost and the name of the source.
struct MonsterDamaged : KindOf<KIND_MONSTER_DAMAGED> {
  MonsterDamaged(DskMonsterClass* monster_, EmwDungObj* attacker_, int32_t damage_, std::string source_)
      : monster(monster_), attacker(attacker_), damage(damage_), sourceName(std::move(source_)) {}
  DskMonsterClass* monster;
  EmwDungObj* attacker;
  int32_t damage;
  std::string sourceName;
};

// A hero's figure lost HP: the board object that dealt the hit (or none), the hero's run state and
// the HP lost.
struct PlayerDamaged : KindOf<KIND_PLAYER_DAMAGED> {
  PlayerDamaged(Vyr::RefObj* source_, Vyr::Object* hero_, int32_t damage_)
      : source(source_), hero(hero_), damage(damage_) {}
  Vyr::RefObj* source;
  Vyr::Object* hero;
  int32_t damage;
};

// A hero was killed by a monster: the monster's figure, the hero's run state and whether a missile
// did it.
struct PlayerKilled : KindOf<KIND_PLAYER_KILLED> {
  PlayerKilled(EmwDungObj* killer_, Vyr::Object* victim_, bool byMissile_)
      : killer(killer_), victim(victim_), byMissile(byMissile_) {}
  EmwDungObj* killer;
  Vyr::Object* victim;
  bool byMissile;
};

// A hero died in battle: its run state.
struct PlayerDied : KindOf<KIND_PLAYER_DIED> {
  explicit PlayerDied(Vyr::Object* hero_) : hero(hero_) {}
  Vyr::Object* hero;
};

// The local hero's block changed while its figure asks for it: the block now.
struct PlayerBlockChanged : KindOf<KIND_PLAYER_BLOCK_CHANGED> {
  explicit PlayerBlockChanged(int32_t block_) : block(block_) {}
  int32_t block;
};

// A card was added or moved on the battle screen: that card event and the local hero's battle piles.
struct CardEvent : KindOf<KIND_CARD_EVENT> {
  CardEvent(Vyr::VyrEvent* cardEvent_, DskCharacterDungeonComponent* component_)
      : cardEvent(cardEvent_), component(component_) {}
  Vyr::VyrEvent* cardEvent;
  DskCharacterDungeonComponent* component;
};

// Somebody played a card: the played-card event and the figure of the hero who played it.
struct SomeonePlayedCardEvent : KindOf<KIND_SOMEONE_PLAYED_CARD> {
  SomeonePlayedCardEvent(Vyr::VyrEvent* cardPlayed_, DskCharacterObj* player_)
      : cardPlayed(cardPlayed_), player(player_) {}
  Vyr::VyrEvent* cardPlayed;
  DskCharacterObj* player;
};

// The hero's deck changed.
struct DeckEvent : KindOf<KIND_DECK_EVENT> {
  explicit DeckEvent(DskCharacterInstanceBase* hero_) : hero(hero_) {}
  DskCharacterInstanceBase* hero;
};

// A hero was killed by the hit of a "rotten" feature's attack: its run state and the monster's class.
struct PlayerKilledByRotten : KindOf<KIND_PLAYER_KILLED_BY_ROTTEN> {
  PlayerKilledByRotten(Vyr::Object* hero_, DskMonsterClass* monster_) : hero(hero_), monster(monster_) {}
  Vyr::Object* hero;
  DskMonsterClass* monster;
};

// A hero burst its stamina on a card: the hero's run state and the card's class.
struct StaminaBurst : KindOf<KIND_STAMINA_BURST> {
  StaminaBurst(Vyr::Object* hero_, DskCardClass* cardClass_) : hero(hero_), cardClass(cardClass_) {}
  Vyr::Object* hero;
  DskCardClass* cardClass;
};

// A hero parameter was stored: the hero, the parameter index and the kept value.
struct CharacterParamChanged : KindOf<KIND_CHARACTER_PARAM_CHANGED> {
  CharacterParamChanged(DskCharacterInstanceBase* hero_, uint8_t param_, int32_t value_)
      : hero(hero_), param(param_), value(value_) {}
  DskCharacterInstanceBase* hero;
  uint8_t param;
  int32_t value;
};

struct SinisterReverenceLimitReached : KindOf<KIND_SINISTER_REVERENCE_LIMIT_REACHED> {};
struct StunnedAndFrozen : KindOf<KIND_STUNNED_AND_FROZEN> {};
// The hero lost a gamble at a location.
struct LostGamble : KindOf<KIND_LOST_GAMBLE> {};

// A deck card became one of its upgrades at a location: its id, its former class and the new one.
struct UpgradedCard : KindOf<KIND_UPGRADED_CARD> {
  UpgradedCard(uint16_t cardId_, DskCardClass* oldClass_, DskCardClass* newClass_)
      : cardId(cardId_), oldClass(oldClass_), newClass(newClass_) {}
  uint16_t cardId;
  DskCardClass* oldClass;
  DskCardClass* newClass;
};

// An influence was pushed to a hero's group: the controller, the influence and the owner.
struct InfluencePushed : KindOf<KIND_INFLUENCE_PUSHED> {
  InfluencePushed(DskInfluenceController* controller_, DskInfluenceInstanceBase* influence_, Vyr::Object* owner_)
      : controller(controller_), influence(influence_), owner(owner_) {}
  DskInfluenceController* controller;
  DskInfluenceInstanceBase* influence;
  Vyr::Object* owner;
};

}  // namespace DskAchievementEvents
