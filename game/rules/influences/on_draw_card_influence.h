#pragma once
// Influences that react when their hero's cards move between its piles: on draws of chosen cards
// (block, strikes at the nearest monsters), on drawn status cards (more draws) and on any move
// (a new hand once the hand has been emptied during the heroes' turn). Those that change state on
// these events let the other co-op peers replay it through their state records.
#include <cstdint>
#include <utility>
#include <vector>

#include "game/rules/influences/influence_instance.h"

class DskCardClass;

// Fires when the linked hero, played on this machine, draws a card that passes the filter.
class DskOnDrawCardInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskOnDrawCardInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  int ProcessEvent(Vyr::VyrEvent* event) override;
  bool EncodeState(Vyr::File* stream) override;
  bool DecodeState(Vyr::File* stream) override;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  bool ShouldBeRemoved(DskDungeon* arena) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;

  // A card of a flagged type, or one named in "Specific cards".
  bool PassesFilter(const DskCardClass* card) const;
  virtual void OnCardDrawn(DskDungeon* arena) = 0;
  int32_t GetDrawsSeen() const { return drawsSeen_; }

 private:
  int32_t drawsSeen_ = 0;
};

// Each draw gives the hero "Block" x counter.
class DskMindsetInfluence : public DskOnDrawCardInfluence {
  VYR_DECLARE_CLASS(DskMindsetInfluence)
 public:
  using DskOnDrawCardInfluence::DskOnDrawCardInfluence;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  void OnCardDrawn(DskDungeon* arena) override;
};

// Each draw gives every hero played on this machine "Block" x counter and a strike at the "Number
// of monsters" nearest monsters for "Damage multiplier" x counter; a strike waits while any of its
// targets is busy.
class DskGritInfluence : public DskOnDrawCardInfluence {
  VYR_DECLARE_CLASS(DskGritInfluence)
 public:
  using DskOnDrawCardInfluence::DskOnDrawCardInfluence;
  void Tick(IDskRunningBattle* controller) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  void OnCardDrawn(DskDungeon* arena) override;
  int32_t GetPendingStrikes() const { return pendingStrikes_; }

 private:
  int32_t pendingStrikes_ = 0;
};

// The strikes of a draw without the block.
class DskConduitAuraInfluence : public DskOnDrawCardInfluence {
  VYR_DECLARE_CLASS(DskConduitAuraInfluence)
 public:
  using DskOnDrawCardInfluence::DskOnDrawCardInfluence;
  void Tick(IDskRunningBattle* controller) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  void OnCardDrawn(DskDungeon* arena) override;
  int32_t GetPendingStrikes() const { return pendingStrikes_; }

 private:
  int32_t pendingStrikes_ = 0;
};

// A drawn status card makes the hero draw "Count" more.
class DskStatusDrawInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskStatusDrawInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return false; }
  bool IsGlobal() override { return false; }
  int ProcessEvent(Vyr::VyrEvent* event) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
};

// Hears every move of the linked hero's cards while the hero is played on this machine.
class DskOnMoveCardInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskOnMoveCardInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  virtual void OnCardMoved(DskDungeon* arena, uint8_t from, uint8_t to) = 0;
};

// A second after a card leaves the hand or the played slot in the heroes' turn, an empty hand draws
// "Cards to draw" x counter cards.
class DskStickyFingersInfluence : public DskOnMoveCardInfluence {
  VYR_DECLARE_CLASS(DskStickyFingersInfluence)
 public:
  using DskOnMoveCardInfluence::DskOnMoveCardInfluence;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  int ProcessEvent(Vyr::VyrEvent* event) override;
  void Tick(IDskRunningBattle* controller) override;
  bool EncodeState(Vyr::File* stream) override;
  bool DecodeState(Vyr::File* stream) override;
  void BeginExecute(const DskInfluenceExecution& execution) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  void OnCardMoved(DskDungeon* arena, uint8_t from, uint8_t to) override;
  float GetDrawTimer() const { return drawTimer_; }

 private:
  std::vector<std::pair<uint8_t, uint8_t>> moves_;
  bool turnActive_ = false;
  float drawTimer_ = -1.0f;
  uint32_t lastArenaTime_ = 0;
};
