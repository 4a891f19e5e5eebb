#pragma once
// Influences that hurt or spend their own hero to act on others: a bleed that strikes its hero at
// every end of the heroes' turn, a pact that counts monster turns down and then hits every monster
// and, later, its hero, an eyeball that hits every monster when its hero dies, and a fish that gives
// half its hero's HP to allies low on HP.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "game/rules/influences/influence_hooks.h"
#include "game/rules/influences/influence_instance.h"

// Strikes its hero for "Damage" x counter at the end of every heroes' turn and shows that strike in
// the hero's incoming-damage forecast.
class DskBleedInfluence : public DskInfluenceInstanceBase, public IModifyIncomingDamageInfluence {
  VYR_DECLARE_CLASS(DskBleedInfluence)
 public:
  // The swoosh a self-inflicted hit shows.
  static constexpr uint32_t kSelfHitSwoosh = 12;

  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  // The strike runs alike on the executing peer and on the others.
  void BeginExecute(const DskInfluenceExecution& execution) override;
  void DecodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  DskPredictedDamage ModifyIncomingDamage(DskDungeon* arena, DskCharacterObj* hero,
                                          const DskPredictedDamage& predicted) override;
  // Plays the owner effects and queues the strike on the linked hero where it has authority.
  virtual void StrikeHero(const DskInfluenceExecution& execution);

 protected:
  // "Damage" x counter.
  int64_t StrikeAmount();
  // The strike added to the forecast's extra damage, piercing or plain as "Piercing" says.
  DskPredictedDamage AddToForecast(const DskPredictedDamage& predicted);
};

// Counts down at every end of the monsters' turn; at 0 every monster takes "MaxHP multiplier" of its
// hero's maximum HP, the hero the same three seconds later.
class DskDarkPactInfluence : public DskInfluenceInstanceBase, public IModifyIncomingDamageInfluence {
  VYR_DECLARE_CLASS(DskDarkPactInfluence)
 public:
  static constexpr const char* kProjectileEffect = "effects\\dark_pact_fx.vyr";
  // Seconds between the monsters' hits and the hero's.
  static constexpr uint32_t kHeroHitDelayMs = 3000;
  static constexpr float kDimSeconds = 3.0f;
  // Seconds the explosion holds the phase.
  static constexpr float kPresentationSeconds = 4.0f;

  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return true; }
  // Once exploded, gone when its presentation is nearly over.
  bool ShouldBeRemoved(DskDungeon* arena) override;
  // Highlighted while the next monster turn end sets it off.
  void Tick(IDskRunningBattle* controller) override;
  void BeginExecute(const DskInfluenceExecution& execution) override;
  bool ExecuteStep(const DskInfluenceStep& step) override;
  void EncodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) override;
  void DecodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  DskPredictedDamage ModifyIncomingDamage(DskDungeon* arena, DskCharacterObj* hero,
                                          const DskPredictedDamage& predicted) override;
  // Sends the projectiles, queues the hits and dims the light; the seconds the phase waits.
  float Explode(IDskRunningBattle* controller);

 private:
  // The hero's maximum HP x "MaxHP multiplier"; 0 without the hero.
  int64_t PactDamage(DskCharacterObj* hero) const;
};

// When its hero dies every monster is hit, one after another: "Damage near" in the near ring of the
// arena, "Damage far" elsewhere.
class DskExplosiveEyeballInfluence : public DskInfluenceInstanceBase, public IOnCharacterDeathInfluence {
  VYR_DECLARE_CLASS(DskExplosiveEyeballInfluence)
 public:
  static constexpr uint32_t kHitGapMs = 250;
  static constexpr uint32_t kMonsterHitSwoosh = 14;

  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return false; }
  bool IsGlobal() override { return false; }
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  void OnCharacterDeath(DskDungeon* arena, DskCharacterObj* hero) override;
};

// At the start of the heroes' turn, while an ally is at or below "HP threshold", its hero loses half
// its HP (topped up to "Self heal") and those allies are healed by that half.
class DskGoldFishInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskGoldFishInfluence)
 public:
  // Until an execution sets the presentation time, a step waits a second.
  explicit DskGoldFishInfluence(std::string name) : DskInfluenceInstanceBase(std::move(name)) {
    presentationTimer_.Set(1.0f);
  }
  bool ShowsCounter() override { return false; }
  bool IsGlobal() override { return false; }
  void BeginExecute(const DskInfluenceExecution& execution) override;
  bool ExecuteStep(const DskInfluenceStep& step) override;
  // Writes the heal and the healed allies, then forgets them.
  void EncodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) override;
  // Heals the allies the record names that are living heroes of this board.
  void DecodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  void HealTargets(DskDungeon* arena);

  int32_t GetHealAmount() const { return healAmount_; }
  size_t GetTargetCount() const { return targets_.size(); }

 private:
  std::vector<Vyr::WeakRef> targets_;
  int32_t healAmount_ = 0;
};
