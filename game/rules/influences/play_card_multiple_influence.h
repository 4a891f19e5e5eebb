#pragma once
// The base of the influences that play a card a second time: they follow the card the hero targets
// with, queue a replay when it is used, and once the card's own move is over play it again on the
// same targets, free of cost, starting from where the first was dropped. The kinds (each has a
// header of its own in this folder) differ in which cards they follow and what a use costs; two also
// drop cards of a type that the card would add.
#include <cstdint>
#include <vector>

#include "engine/core/geometry.h"
#include "game/rules/board/card_context_cache.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"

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
  void Tick(IDskRunningBattle* controller) override;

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
  void PlayReplay(IDskRunningBattle* controller, Replay& replay);

  Vyr::WeakRef trackedCard_;
  std::vector<Replay> queue_;
};

namespace DskPlayCardMultipleInfluenceShared {

constexpr const char* kBlockedType = "Blocked card type";

}  // namespace DskPlayCardMultipleInfluenceShared
