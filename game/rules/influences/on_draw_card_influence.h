#pragma once
// The base of the influences that fire when their hero, played on this machine, draws a card that
// passes the filter, and what the influences on card moves share (each has a header of its own in
// this folder): the hero a move belongs to and the strikes at the nearest monsters.
#include <cstdint>

#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"

class DskCardClass;
class DskCharacterObj;
struct DskEventCardMoved;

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

namespace DskOnDrawCardInfluenceShared {

constexpr const char* kBlock = "Block";
constexpr const char* kDamageMultiplier = "Damage multiplier";
constexpr const char* kNumberOfMonsters = "Number of monsters";
constexpr uint32_t kStrikeSwoosh = 14;
constexpr uint32_t kStrikeMs = 250;

// The hero of the piles that sent a card move, when that hero is played on this machine and is the
// influence's own.
DskCharacterObj* OwnLocalHero(DskEventCardMoved* moved, uint32_t linkedCharacterId);

// One pending strike of a draw influence: the nearest living monsters each get a hit, unless one of
// them is busy, in which case the strike waits for a frame in which all are idle.
bool StrikeNearest(DskInfluenceInstanceBase* influence, DskDungeon* arena, int32_t& pending);

}  // namespace DskOnDrawCardInfluenceShared
