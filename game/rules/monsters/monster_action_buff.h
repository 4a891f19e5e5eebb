#pragma once
// The leaf that buffs the monster itself and/or other monsters of the board: strength up or back
// to base, maximum HP up, a heal (fixed, a percentage, or up to a percentage) or block.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/dyn_group.h"
#include "game/rules/content/action_fx_base.h"
#include "game/rules/content/monster_action_base.h"
#include "game/rules/content/monster_block_base.h"

class DskMonsterActionBuff : public DskMonsterActionBase {
  VYR_DECLARE_CLASS(DskMonsterActionBuff)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;
  // The range indicator: the hover time it waits for, the circle's and the outlines' colours, and the
  // outline entry it uses.
  static constexpr float kIndicatorHoverTime = 0.5f;
  static constexpr uint32_t kRangeColour = 0x64EDEA1Au;
  static constexpr uint32_t kOutlineColour = 0xFFEDEA1Au;
  static constexpr float kOutlineStrength = 0.1f;
  static constexpr uint32_t kOutlineEntry = 0;
  enum Group : Vyr::VyrGroup { EFFECTS_ON_SOURCE = 1, EFFECTS_ON_TARGET = 2 };

  explicit DskMonsterActionBuff(std::string name);
  ~DskMonsterActionBuff() override;

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  // At an observed controller's begin: "Effects on source" on the monster, "Effects on target" on
  // every target.
  int ProcessEvent(Vyr::VyrEvent* event) override;
  void CollectResources(DskResourceList& list) override;

  // The leaf rules, then at least one target.
  DskMonsterActionBase* GetMonsterAction(EmwDungeonBase* scene, DskMonsterObj* monster) override;
  bool CanFail() override;
  std::string GetDefaultUtfPrefix() override;
  int32_t GetDefaultSpriteId() override;
  std::string GetDefaultTexturePath() override { return kGuiTexture; }
  void PerformAction(EmwDungeonBase* scene, DskMonsterObj* monster) override;
  // The buff's change applied to the predicted numbers of every target still standing.
  void PredictOutcome(EmwDungeonBase* scene, DskMonsterObj* monster, std::vector<DskMonsterPrediction>& table) override;
  int32_t UpdateAction(float elapsed, EmwDungeonBase* scene, DskMonsterObj* monster) override;
  // The buff amount.
  int32_t GetIntentValue(EmwDungeonBase* scene, DskMonsterObj* monster) override;
  // With a maximum distance: while the monster is hovered long enough (and tooltips are not held
  // back) a circle of that radius follows it and the monsters inside it are outlined; otherwise the
  // circle fades and their outlines go.
  void UpdateIndicator(EmwDungeonBase* scene, DskMonsterObj* monster) override;

  // "Value" grown past floor 12 by the scaling mode.
  int32_t GetAmount(EmwDungeonBase* scene, DskMonsterObj* monster) const;
  // Other monsters that qualify (weakest first when limited), then the monster itself.
  std::vector<DskMonsterObj*> CollectTargets(EmwDungeonBase* scene, DskMonsterObj* monster) const;
  // Whether a heal of the amount would do something for the target; true for the other types.
  bool NeedsBuff(const DskMonsterObj* target, int32_t amount) const;

  float GetDuration() const { return duration_; }
  // Values not above 0 store 0.
  void SetDuration(float seconds) { duration_ = seconds > 0 ? seconds : 0.0f; }

  bool buffSelf = true;
  bool buffOthers = false;
  bool breakWhenNoOthers = false;
  uint8_t scalingMode = 0;
  uint8_t type = 1;
  int32_t value = 1;
  bool customDuration = false;
  bool defaultEffect = true;
  std::string familyFilter;
  std::optional<uint8_t> band;
  std::optional<float> maxDistance;
  bool limitOthers = false;
  int16_t maxOthers = 1;

 private:
  float duration_ = 0.0f;
  Vyr::StdVectorDynGroup<DskActionFXBase> effectsOnSource_;
  Vyr::StdVectorDynGroup<DskActionFXBase> effectsOnTarget_;
};
