#pragma once
// Changes the turn draw of the allowed heroes by "ExtraCards"; a card activation gives each allowed
// hero played here counter copies of the card "car_099_tkr" in hand. The ids of the copies reach
// the other peers as a message (a u32 count, then that many u32 card ids), sent by the next frame
// of a co-op battle after the list changed.
#include <cstdint>
#include <vector>

#include "game/rules/influences/influence_hooks.h"
#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"

class DskExponentiationInfluence : public DskInfluenceInstanceBase,
                                   public IModifyBeginTurnDrawInfluence,
                                   public ICardActivable {
  VYR_DECLARE_CLASS(DskExponentiationInfluence)
 public:
  static constexpr const char* kCopiedCard = "car_099_tkr";

  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  void BeginExecute(const DskInfluenceExecution& execution) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  int32_t ModifyTurnDraw(DskCharacterObj* hero, int32_t count) override;
  void Activate(DskCardContext context) override;
  void Tick(IDskRunningBattle* controller) override;
  // A peer's list. A count the bytes left cannot hold, or an id that names no card in the piles of
  // a hero the influence reaches, rejects the whole message.
  void ProcessMessage(Vyr::File* stream) override;
  bool EncodeMessage(Vyr::File* stream) const;
  const std::vector<uint32_t>& GetCardIds() const { return cardIds_; }
  // Whether the owner/others flags let the influence reach that hero.
  bool Reaches(const DskCharacterObj* hero) const;

 private:
  std::vector<uint32_t> cardIds_;
  // The list changed here since it was last sent.
  bool listChanged_ = false;
};
