#pragma once
#include <cstdint>

#include "game/influences/influence_instance.h"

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
