#pragma once
// Makes the hero who played last wait until another hero has played, and tells its parents when that
// may have changed, so the hand is checked again.
#include <cstdint>

#include "game/rules/influences/influence_hooks.h"
#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"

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
