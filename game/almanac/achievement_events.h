#pragma once
// Achievement events of a hero's run that the game object hands to the achievement collector. The
// kind numbers are DskAchievementEvents' (the event's param).
#include <cstdint>

#include "game/content/influence_events.h"

class DskCardClass;
class DskCharacterDungeonComponent;
class DskCharacterInstanceBase;

// A run ended (kind 3): its play time in seconds, its torment points and whether it was won.
struct DskRunCompleteEvent : Vyr::Event {
  DskRunCompleteEvent(float time_, int32_t tormentPoints_, bool won_)
      : Vyr::Event(&DskAchievementEvents::kKind, DskAchievementEvents::RunComplete, nullptr), time(time_),
        tormentPoints(tormentPoints_), won(won_) {}
  float time;
  int32_t tormentPoints;
  bool won;
};

// A hero parameter was stored (kind 20): the hero, the parameter index and the kept value.
struct DskCharacterParamChangedEvent : Vyr::Event {
  DskCharacterParamChangedEvent(DskCharacterInstanceBase* hero_, uint8_t param_, int32_t value_)
      : Vyr::Event(&DskAchievementEvents::kKind, DskAchievementEvents::CharacterParamChanged, nullptr),
        hero(hero_), param(param_), value(value_) {}
  DskCharacterInstanceBase* hero;
  uint8_t param;
  int32_t value;
};

// The hero's deck changed (kind 17).
struct DskDeckEvent : Vyr::Event {
  explicit DskDeckEvent(DskCharacterInstanceBase* hero_)
      : Vyr::Event(&DskAchievementEvents::kKind, DskAchievementEvents::DeckEvent, nullptr), hero(hero_) {}
  DskCharacterInstanceBase* hero;
};

// A hero died in battle (kind 13).
struct DskPlayerDiedEvent : Vyr::Event {
  explicit DskPlayerDiedEvent(DskCharacterInstanceBase* hero_)
      : Vyr::Event(&DskAchievementEvents::kKind, DskAchievementEvents::PlayerDied, nullptr), hero(hero_) {}
  DskCharacterInstanceBase* hero;
};

// The local hero's block changed while its figure asks for it (kind 14): the block now.
struct DskPlayerBlockChangedEvent : Vyr::Event {
  explicit DskPlayerBlockChangedEvent(int32_t block_)
      : Vyr::Event(&DskAchievementEvents::kKind, DskAchievementEvents::PlayerBlockChanged, nullptr), block(block_) {}
  int32_t block;
};

// A card was added or moved on the battle screen (kind 15): that card event and the local hero's
// battle values.
struct DskCardAchievementEvent : Vyr::Event {
  DskCardAchievementEvent(Vyr::VyrEvent* cardEvent_, DskCharacterDungeonComponent* component_)
      : Vyr::Event(&DskAchievementEvents::kKind, DskAchievementEvents::CardEvent, nullptr), cardEvent(cardEvent_),
        component(component_) {}
  Vyr::VyrEvent* cardEvent;
  DskCharacterDungeonComponent* component;
};

// A deck card became one of its upgrades at a location (kind 24): its id, its former class and the new one.
struct DskUpgradedCardEvent : Vyr::Event {
  DskUpgradedCardEvent(uint16_t cardId_, DskCardClass* oldClass_, DskCardClass* newClass_)
      : Vyr::Event(&DskAchievementEvents::kKind, DskAchievementEvents::UpgradedCard, nullptr), cardId(cardId_),
        oldClass(oldClass_), newClass(newClass_) {}
  uint16_t cardId;
  DskCardClass* oldClass;
  DskCardClass* newClass;
};

// The hero lost a gamble at a location (kind 23); no data.
struct DskLostGambleEvent : Vyr::Event {
  DskLostGambleEvent() : Vyr::Event(&DskAchievementEvents::kKind, DskAchievementEvents::LostGamble, nullptr) {}
};
