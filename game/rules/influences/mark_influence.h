#pragma once
// A mark on one monster makes every card hit on it deal more per stack. Other influences (each has a
// header of its own in this folder) create the mark on a random monster, add stacks to it, or move it
// to another monster when the marked one dies. The mark is found by its class name ("Influence name",
// "mark" by default).
#include <cstdint>
#include <string>

#include "engine/core/ref_obj.h"
#include "game/rules/influences/influence_hooks.h"
#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"
#include "game/rules/presentation/on_ground_part_fx_obj.h"

class DskMonsterObj;

namespace DskMarks {
// The first influence of that class name in any group of the battle, or null.
DskInfluenceInstanceBase* FindMark(DskDungeon* arena, const std::string& markName);
// A monster neither dead nor dying, other than `excluded`, chosen with the shared generator; null
// when there is none.
DskMonsterObj* RandomMonster(DskDungeon* arena, DskMonsterObj* excluded);
// A mark of the class linked to the monster with that counter, added last to the global group
// (where a stacking mark merges into the one there). False when the class is unknown.
bool CreateMark(DskDungeon* arena, const std::string& markName, DskMonsterObj* monster, int32_t counter);
}  // namespace DskMarks

class DskMarkInfluence : public DskInfluenceInstanceBase, public ICardDamageModifierInfluence {
  VYR_DECLARE_CLASS(DskMarkInfluence)
 public:
  static constexpr const char* kEffectFile = "effects\\monster_marked.vyr";
  static constexpr float kEffectHeight = -10.0f;

  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  ~DskMarkInfluence() override;
  int ProcessEvent(Vyr::VyrEvent* event) override;
  // Moving to another monster drops the stacks (the group then adds the new ones) and rebuilds the
  // ground effect.
  void SetLinkedCharacterId(uint32_t id) override;
  void SetCounter(int32_t value) override;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return true; }
  bool ShouldBeRemoved(DskDungeon* arena) override;
  void Tick(IDskRunningBattle* controller) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  // Card hits on the marked monster, from any hero, gain "Damage per stack" x counter.
  int32_t GetModifiedDamage_Additive(DskCardContext context, EmwDungObj* target, int32_t damage) override;
  int32_t GetModifiedDamage_Multiplicative(DskCardContext, EmwDungObj*, int32_t damage) override { return damage; }

  DskOnGroundPartFXObj* GetGroundEffect() const { return groundEffect_.Get(); }
  bool NeedsVisualRefresh() const { return refreshVisual_; }

 private:
  void RebuildGroundEffect(DskDungeon* arena);
  void FinishGroundEffect();

  bool refreshVisual_ = true;
  Vyr::StrongRef<DskOnGroundPartFXObj> groundEffect_;
};

namespace DskMarkInfluenceShared {

constexpr const char* kInfluenceName = "Influence name";
constexpr const char* kDefaultMarkName = "mark";

}  // namespace DskMarkInfluenceShared
