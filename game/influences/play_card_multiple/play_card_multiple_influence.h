#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/geometry.h"
#include "game/blocks/card_context_cache.h"
#include "game/content/card_instance.h"
#include "game/influences/influence_hooks.h"
#include "game/influences/influence_instance.h"

class DskPlayCardMultipleInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskPlayCardMultipleInfluence)
 public:
  // A use waiting for its replay.
  struct Replay {
    DskCardContextCache cache;
    Vyr::StrongRef<DskCardInstance> card;
    Vyr::WeakRef screen;
    Vyr::Point2D<float> dropPosition{0.0f, 0.0f};
    int32_t animation = 0;
    // The centre of the arena's range rings when the card was used; both coordinates, as it is a point.
    Vyr::Point2D<float> rangeCentre{0.0f, 0.0f};
    bool done = false;
  };

  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  int ProcessEvent(Vyr::VyrEvent* event) override;
  // Plays every queued use whose first play is over; drops those whose context is gone.
  void Tick(DskBattleControllerBase* controller) override;

  virtual bool IsTrackedCard(DskCardInstance* card) = 0;
  virtual void OnCardSelected(DskCardInstance* card) {}
  virtual void OnCardUseRequested(DskCardInstance* card) {}
  virtual void OnCardReplayed(DskCardInstance* card) {}
  virtual void OnCardDeselected(DskCardInstance* card) {}

  DskCardInstance* GetTrackedCard() const;
  const std::vector<Replay>& Queue() const { return queue_; }

 protected:
  bool IsLinkedHero(const DskCardContext& context) const;
  // The base handling of a use request: queues the replay of the tracked card.
  void QueueUse(Vyr::VyrEvent* event);
  void ClearQueue() { queue_.clear(); }

 private:
  void PlayReplay(DskBattleControllerBase* controller, Replay& replay);

  Vyr::WeakRef trackedCard_;
  std::vector<Replay> queue_;
};
