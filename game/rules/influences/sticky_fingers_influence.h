#pragma once
// A second after a card leaves the hand or the played slot in the heroes' turn, an empty hand draws
// "Cards to draw" x counter cards.
#include <cstdint>
#include <utility>
#include <vector>

#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/on_move_card_influence.h"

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
