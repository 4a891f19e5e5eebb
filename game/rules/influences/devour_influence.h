#pragma once
// Global: while the heroes' turn runs, every devourer whose intent is not its devour action switches
// to it as soon as there is prey (remembering its intent), and back when the prey is gone.
#include <cstdint>
#include <vector>

#include "engine/core/ref_obj.h"
#include "game/rules/influences/influence_hooks.h"
#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"

class DskMonsterActionBase;
class DskMonsterActionDevour;

class DskDevourInfluence : public DskInfluenceInstanceBase, public IOnMonsterKilledInfluence {
  VYR_DECLARE_CLASS(DskDevourInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return false; }
  bool IsGlobal() override { return true; }
  // Once no devourer lives.
  bool ShouldBeRemoved(DskDungeon* arena) override;
  int ProcessEvent(Vyr::VyrEvent* event) override;
  void BeginExecute(const DskInfluenceExecution& execution) override;
  void DecodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  void OnMonsterKilled(DskDungeon* arena, DskMonsterObj* monster, EmwDungObj* killer,
                       DskCardContextCache* cache) override;
  void OnCardKillsMonster(DskCharacterObj*, DskMonsterObj*, DskCardContext) override {}

  // The living monsters of the devourer class.
  std::vector<DskMonsterObj*> FindDevourers(DskDungeon* arena);
  // Switches each devourer's intent as its prey comes and goes; only while the heroes' turn runs.
  void RefreshDevourState(DskDungeon* arena);
  // The first devour action among the class's intents, or null.
  static DskMonsterActionDevour* FindDevourAction(DskMonsterObj* monster);
  // The intent the devourer will show: the one its last queued intent choice names, else its current.
  static DskMonsterActionBase* CurrentIntent(DskMonsterObj* monster);

 private:
  int32_t lastPhase_ = 0;
};
