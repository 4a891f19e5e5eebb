#pragma once
// The fourteen kinds of run event beside the empty base: what a hero carries (cards, card values,
// artifacts, hero parameters) and where it went and how its run and battles ended.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/online/peer_id.h"
#include "game/rules/run/locations.h"
#include "game/rules/content/artifact_class.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/character_class.h"
#include "game/rules/content/monster_class.h"
#include "game/rules/run/run_event.h"

#define DSK_RUN_EVENT_KIND(Cls, TypeId)                                          \
  VYR_DECLARE_CLASS(Cls)                                                         \
 public:                                                                         \
  static constexpr uint8_t kType = TypeId;                                       \
  uint8_t GetType() const override { return kType; }                             \
  std::string ToString(DskCharacterInstanceBase* hero) override;                 \
  bool Serialize(Vyr::ObjectSerializator* serializator, uint8_t version) override; \
  void ExecuteLogic(DskCharacterInstanceBase* hero, bool replay) override;

class DskAddCardEvent : public DskRunEvent {
  DSK_RUN_EVENT_KIND(DskAddCardEvent, TYPE_ADD_CARD)
  DskAddCardEvent() = default;
  DskAddCardEvent(DskCardClass* cls, uint16_t id, bool starting) : instanceId(id), cardClass(cls), startingCard(starting) {}
  uint16_t instanceId = 65535;
  Vyr::StrongRef<DskCardClass> cardClass;
  bool startingCard = false;
  bool artifactBound = false;
};

class DskRemoveCardEvent : public DskRunEvent {
  DSK_RUN_EVENT_KIND(DskRemoveCardEvent, TYPE_REMOVE_CARD)
  enum Reason : uint8_t { REMOVE = 0, UPGRADE = 1, OTHER = 2, COMPANION_LEVEL_UP = 3, STARTING_DECK = 4 };
  DskRemoveCardEvent() = default;
  DskRemoveCardEvent(uint16_t id, uint8_t reason_) : instanceId(id), reason(reason_) {}
  uint16_t instanceId = 0;
  uint8_t reason = REMOVE;
  // Noted when applied; not stored.
  std::string removedCardName;
};

class DskCardParamEvent : public DskRunEvent {
  DSK_RUN_EVENT_KIND(DskCardParamEvent, TYPE_CARD_PARAM)
  static constexpr uint8_t kMaxParam = 8;
  uint16_t instanceId = 0;
  int16_t change = 0;
  uint8_t param = 0;
};

class DskAddArtifactEvent : public DskRunEvent {
  DSK_RUN_EVENT_KIND(DskAddArtifactEvent, TYPE_ADD_ARTIFACT)
  DskAddArtifactEvent() = default;
  DskAddArtifactEvent(DskArtifactClass* cls, std::string source_, uint16_t id)
      : artifactClass(cls), instanceId(id), source(std::move(source_)) {}
  Vyr::StrongRef<DskArtifactClass> artifactClass;
  uint16_t instanceId = 0;
  std::string source;
};

class DskRemoveArtifactEvent : public DskRunEvent {
  DSK_RUN_EVENT_KIND(DskRemoveArtifactEvent, TYPE_REMOVE_ARTIFACT)
  enum Kind : uint8_t { LOSE = 0, USE = 1 };
  DskRemoveArtifactEvent() = default;
  DskRemoveArtifactEvent(uint16_t id, uint8_t kind_) : instanceId(id), kind(kind_) {}
  uint16_t instanceId = 0;
  uint8_t kind = LOSE;
};

class DskCharParamEvent : public DskRunEvent {
  DSK_RUN_EVENT_KIND(DskCharParamEvent, TYPE_CHAR_PARAM)
  static constexpr uint8_t kMaxParam = 4;
  DskCharParamEvent() = default;
  DskCharParamEvent(uint8_t param_, int32_t change_, bool shown_, bool starting_)
      : param(param_), change(change_), shown(shown_), starting(starting_) {}
  uint8_t param = 1;
  int32_t change = 0;
  bool shown = false;
  bool starting = false;
};

class DskEnterLocationEvent : public DskRunEvent {
  DSK_RUN_EVENT_KIND(DskEnterLocationEvent, TYPE_ENTER_LOCATION)
  enum Place : uint8_t { LOBBY = 0, DUNGEON = 1, PRIZE_SELECT = 2, LOCATION_SCREEN = 3, MATCHMAKING = 4, CHARACTER_CHANGE = 5 };
  DskEnterLocationEvent() = default;
  explicit DskEnterLocationEvent(uint8_t place_) : place(place_) {}
  uint8_t place = LOBBY;
};

class DskAdventureSelectionEvent : public DskRunEvent {
  DSK_RUN_EVENT_KIND(DskAdventureSelectionEvent, TYPE_ADVENTURE_SELECTION)
  Vyr::StrongRef<DskLocationClass> locationClass;
  std::string chosenAction;
};

class DskCloseRunEvent : public DskRunEvent {
  DSK_RUN_EVENT_KIND(DskCloseRunEvent, TYPE_CLOSE_RUN)
  enum Outcome : uint8_t { WIN = 0, DEATH = 1, RETIRE = 2 };
  DskCloseRunEvent() = default;
  explicit DskCloseRunEvent(uint8_t outcome_) : outcome(outcome_) {}
  uint8_t outcome = WIN;
};

class DskScoreRunEvent : public DskRunEvent {
  DSK_RUN_EVENT_KIND(DskScoreRunEvent, TYPE_SCORE)
  DskScoreRunEvent() = default;
  // The points follow from the type's table entry.
  explicit DskScoreRunEvent(uint32_t type);
  uint32_t scoreType = 0;
  int32_t points = 0;
};

class DskMarkerRunEvent : public DskRunEvent {
  DSK_RUN_EVENT_KIND(DskMarkerRunEvent, TYPE_MARKER)
  DskMarkerRunEvent() = default;
  explicit DskMarkerRunEvent(std::string text_) : text(std::move(text_)) {}
  std::string text;
};

class DskStayedInPartyEvent : public DskRunEvent {
  DSK_RUN_EVENT_KIND(DskStayedInPartyEvent, TYPE_STAYED_IN_PARTY)
  // Lists of this version or below store bare 64-bit ids.
  static constexpr uint8_t kPeerIdThreshold = 2;
  std::vector<Vyr::VariantId> players;
};

class DskBattleFinishedEvent : public DskRunEvent {
  DSK_RUN_EVENT_KIND(DskBattleFinishedEvent, TYPE_BATTLE_FINISHED)
  struct Teammate {
    Vyr::StrongRef<DskCharacterClass> characterClass;
    Vyr::StrongRef<DskMonsterClass> monsterClass;
    Vyr::StrongRef<DskLocationClass> locationClass;
  };
  uint16_t floor = 0;
  std::vector<Teammate> teammates;
};

class DskMultiplayerLocationActionEvent : public DskRunEvent {
  DSK_RUN_EVENT_KIND(DskMultiplayerLocationActionEvent, TYPE_MULTIPLAYER_LOCATION_ACTION)
  uint16_t floor = 0;
  Vyr::VariantId from = Vyr::NoPeerId();
  Vyr::VariantId locationOwner = Vyr::NoPeerId();
  std::string action;
};

#undef DSK_RUN_EVENT_KIND
