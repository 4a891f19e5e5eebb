#pragma once
// Influences that forbid heroes some cards: rune cards while an amnesia card lies in the owner's
// piles, or the hero who played last until another hero has played. Both tell their parents when
// their answer may have changed, so the hand is checked again.
#include <cstdint>

#include "game/rules/influences/influence_hooks.h"
#include "game/rules/influences/influence_instance.h"

class DskAmnesiaInfluence : public DskInfluenceInstanceBase, public ICantBePlayedInfluence {
  VYR_DECLARE_CLASS(DskAmnesiaInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return false; }
  bool IsGlobal() override { return false; }
  bool IsShownInBar() override { return false; }
  // Ends once the amnesia card has left all of the owner's piles.
  bool ShouldBeRemoved(DskDungeon* arena) override;
  int ProcessEvent(Vyr::VyrEvent* event) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  bool CanBePlayed(DskCardContext context) override;
  bool IsAllowed() const { return allowed_; }

 private:
  bool allowed_ = false;
};

class DskRoundRobinInfluence : public DskInfluenceInstanceBase,
                               public IMultiplayerCardUseInfluence,
                               public ICantBePlayedInfluence {
  VYR_DECLARE_CLASS(DskRoundRobinInfluence)
 public:

  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return false; }
  bool IsGlobal() override { return true; }
  int ProcessEvent(Vyr::VyrEvent* event) override;
  // On the server, a waiting hero that has died stops the wait.
  void Tick(IDskRunningBattle* controller) override;
  // The base record, then the waiting hero's id.
  bool EncodeState(Vyr::File* stream) override;
  bool DecodeState(Vyr::File* stream) override;
  // Nobody waits after the monsters' turn.
  void BeginExecute(const DskInfluenceExecution& execution) override;
  void OnPartyChanged(IDskRunningBattle* controller, DskCharacterDungeonComponent* hero) override;
  bool CanBePlayed(DskCardContext context) override;
  bool OnMultiplayerCardUse(DskCardContext context) override;

  // The hero that must wait (0 for nobody).
  void SetTurnHolder(uint32_t heroId);
  uint32_t GetWaitingHeroId() const { return waitingHeroId_; }

 private:
  static int32_t CountLivingHeroes();

  bool recheckPending_ = false;
  bool partyChanged_ = false;
  uint32_t waitingHeroId_ = 0;
};
