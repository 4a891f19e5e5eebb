#pragma once
// What the rules ask of the artifacts' and locations' screens above them. Each edge is named, bound
// once at start-up by those screens (DskArtifactScreens::BindRulesEdges) and required: a call through
// an unbound one is an error line, and the wiring check lists it.
#include <cstdint>
#include <optional>

#include "engine/core/edges.h"

class DskArtifactClass;
class DskBattleControllerBase;
class DskCardClass;
class DskCharacterInstanceBase;
class DskLobbyConnection;

// The screens the artifacts' conversion at a battle's start acts on: the heroes' influence bars
// make room while the artifacts' influences arrive, and the artifact icons on the bottom bar leave
// one by one.
class IDskArtifactConvertView {
 public:
  virtual ~IDskArtifactConvertView() = default;
  // The largest cell size of the hero's influence bar on the battle's screen; none without a bar.
  virtual std::optional<float> InfluenceBarCellSize(DskBattleControllerBase* controller,
                                                    DskCharacterInstanceBase* hero) = 0;
  // The bar takes that largest cell size back (its smallest no larger) and is arranged again.
  virtual void RestoreInfluenceBar(DskBattleControllerBase* controller, DskCharacterInstanceBase* hero,
                                   float cellSize) = 0;
  // The hero's artifacts on the bottom bar: disabled, their grid locked while they leave.
  virtual void LockArtifacts(DskCharacterInstanceBase* hero) = 0;
  // The grid unlocked and arranged again.
  virtual void UnlockArtifacts(DskCharacterInstanceBase* hero) = 0;
  // The icon of the hero's artifact of that id starts leaving.
  virtual void StartArtifactDisappear(DskCharacterInstanceBase* hero, uint16_t artifactId) = 0;
};

// The deck-change notices the common screen shows and passes to co-op teammates; nothing without it.
class IDskDeckNotices {
 public:
  virtual ~IDskDeckNotices() = default;
  virtual void CardAdded(DskCardClass* cls) = 0;
  virtual void CardRemoved(DskCardClass* cls) = 0;
  virtual void CardUpgraded(DskCardClass* former, DskCardClass* upgrade) = 0;
};

// The analytics events of the location actions; each is posted to the game object as the analytics
// event of its name.
class IDskLocationAnalytics {
 public:
  enum CardChange : int32_t { CARD_ADDED = 2, CARD_REMOVED = 4 };

  virtual ~IDskLocationAnalytics() = default;
  virtual void ArtifactChosen(DskArtifactClass* cls) = 0;
  virtual void Card(DskCardClass* cls, CardChange change) = 0;
};

struct DskArtifactEdges {
  Vyr::EdgeSlot<IDskArtifactConvertView> ConvertView{"artifacts: convert view"};
  Vyr::EdgeSlot<IDskDeckNotices> DeckNotices{"artifacts: deck notices"};
  Vyr::EdgeSlot<IDskLocationAnalytics> LocationAnalytics{"artifacts: location analytics"};

  // The party screen of the hero's run in place of the screens before it, with the town shown (the
  // location screen's way out); `mode` and `variant` go to the party screen, a battle's error code is
  // reported with it.
  using TransitionToLobby = void(DskCharacterInstanceBase* hero, DskLobbyConnection* lobby, int32_t mode,
                                 int32_t variant, std::optional<int32_t> errorCode);
  Vyr::Hook<TransitionToLobby> LobbyTransition{"artifacts: transition to lobby"};
};

DskArtifactEdges& GetDskArtifactEdges();
