#pragma once
// Influences that answer a hero's card play, a block given or a heal with more block or HP, the
// turn-start exchange of a hero's gemstones for healing, and the artifact behaviour that carries
// the gemstone setting.
#include <cstdint>

#include "game/rules/content/artifact_behaviour.h"
#include "game/rules/influences/influence_instance.h"

// Each attack card of its hero gives "Block" x counter to every hero played on this machine ("Give
// to all") or to the hero alone.
class DskMomentumInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskMomentumInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  void SetCounter(int32_t value) override;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  int ProcessEvent(Vyr::VyrEvent* event) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
};

// Returns "block_percentage" percent of the block an ally gives its hero to that ally.
class DskSilverMirrorInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskSilverMirrorInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return false; }
  bool IsGlobal() override { return false; }
  int ProcessEvent(Vyr::VyrEvent* event) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  // The block that goes back for a given block; 0 without the parameter (logged).
  int32_t GetReturnedBlock(int32_t given) const;
};

// Heals its hero by "Heal amount" whenever another hero is healed, except by a leaf.
class DskLeafInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskLeafInfluence)
 public:
  // The source tag of a leaf's heal.
  static constexpr const char* kSourceTag = "from_leaf";

  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  void Init(DskInfluenceClass* influenceClass, uint32_t linkedCharacterId) override;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  bool ShouldBeRemoved(DskDungeon* arena) override;
  int ProcessEvent(Vyr::VyrEvent* event) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;

 private:
  int16_t healAmount_ = 0;
  bool showDefaultEffect_ = false;
};

// At the first turn start, the hero's gemstones beyond "Gemstones left" heal it, "Heal per
// gemstone" each, and are removed from the run.
class DskRemoveGemstonesInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskRemoveGemstonesInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  void Init(DskInfluenceClass* influenceClass, uint32_t linkedCharacterId) override;
  bool ShowsCounter() override { return false; }
  bool IsGlobal() override { return false; }
  bool ShouldBeRemoved(DskDungeon* arena) override;
  void BeginExecute(const DskInfluenceExecution& execution) override;
  bool ExecuteStep(const DskInfluenceStep& step) override;
  void DecodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
};

// An artifact behaviour that only carries how much HP a gemstone is worth.
class DskThumbLancetBehaviour : public DskArtifactBehaviour {
  VYR_DECLARE_CLASS(DskThumbLancetBehaviour)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  using DskArtifactBehaviour::DskArtifactBehaviour;
  uint16_t hpForGemstone = 1;
};
