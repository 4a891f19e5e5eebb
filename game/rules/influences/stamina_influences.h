#pragma once
// Stamina is a counter on a hero that other effects raise: every full "Treshold" of it bursts into a
// "stamina_burst" and a card draw. A hero may gain stamina from a large HP loss, and an inspiring
// hero shares its burst gains with the others.
#include <cstdint>
#include <string>

#include "game/rules/influences/influence_instance.h"

class DskStaminaInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskStaminaInfluence)
 public:
  static constexpr const char* kBurstClassName = "stamina_burst";
  static constexpr const char* kCardBurstClassName = "card_burst";

  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  // Reads "Treshold" and "Card drawn" once; a missing one leaves its field.
  void Init(DskInfluenceClass* influenceClass, uint32_t linkedCharacterId) override;
  // A change short of a full threshold counts as a use.
  void SetCounter(int32_t value) override;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  // Gone at 0 once its highlight has ended.
  bool ShouldBeRemoved(DskDungeon* arena) override;
  // Bursts while the counter reaches the threshold, then the base handling.
  void Tick(IDskRunningBattle* controller) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;

  int32_t GetThreshold() const { return threshold_; }

 private:
  void DrawCards(IDskRunningBattle* controller);
  void PushStaminaBurst();

  int32_t threshold_ = 0;
  int32_t cardsDrawn_ = 0;
  bool badThresholdReported_ = false;
};

class DskCharacterObj;

// Reacts to its hero's HP losses.
class DskOnHPLoseInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskOnHPLoseInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  virtual void OnHPLost(DskDungeon* arena, DskCharacterObj* hero) = 0;
};

class DskCharacterObj;

// An HP loss above "HP threshold" gives the hero "stamina" of the counter.
class DskStaminaOnHPLoseInfluence : public DskOnHPLoseInfluence {
  VYR_DECLARE_CLASS(DskStaminaOnHPLoseInfluence)
 public:
  static constexpr const char* kStaminaClassName = "stamina";

  using DskOnHPLoseInfluence::DskOnHPLoseInfluence;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  int ProcessEvent(Vyr::VyrEvent* event) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  void OnHPLost(DskDungeon* arena, DskCharacterObj* hero) override;
};

class DskInfluenceController;

// Shares the owner's gains of "Influence name" with every other living hero, one instance per stack,
// up to the counter unless "Persistent".
class DskInspireInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskInspireInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override;
  bool IsGlobal() override { return false; }
  // Two frames after the counter ran out (without "Persistent"); else the owner's death test.
  bool ShouldBeRemoved(DskDungeon* arena) override;
  int ProcessEvent(Vyr::VyrEvent* event) override;
  void Tick(IDskRunningBattle* controller) override;
  // The base record, then the gained stacks.
  bool EncodeState(Vyr::File* stream) override;
  bool DecodeState(Vyr::File* stream) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;

  // Finds gains from the owner's total of tracked stacks.
  void TrackStamina(DskDungeon* arena);
  // Gives the other heroes what was gained and not yet shared.
  void ShareGains(DskDungeon* arena);
  void GiveToOtherHeroes(DskDungeon* arena, const std::string& className);

  int32_t GetGained() const { return gained_; }
  int32_t GetGiven() const { return given_; }

 private:
  bool IsPersistent() const;
  DskInfluenceController* Influences(DskDungeon* arena) const;

  int32_t given_ = 0;
  int32_t gained_ = 0;
  int32_t gainedWhenLastShared_ = 0;
  int32_t framesDepleted_ = 0;
  int32_t lastTrackedTotal_ = 0;
  bool hasLastTrackedTotal_ = false;
};
