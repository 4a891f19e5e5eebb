#pragma once
// Card block that pushes a new influence onto a figure or onto the battle.
#include <cstdint>
#include <string>

#include "engine/core/dyn_group.h"
#include "game/rules/blocks/influence_blocks.h"
#include "game/rules/content/action_fx_base.h"
#include "game/rules/content/card_block_base.h"

class DskInfluenceInstanceBase;

class DskInfluencePushCardBlock : public DskCardBlockBase,
                                  public DskInfluenceDefaultEffects<DskInfluencePushCardBlock> {
  VYR_DECLARE_CLASS(DskInfluencePushCardBlock)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 2;
  enum Groups : Vyr::VyrGroup { EFFECTS_ON_SOURCE = 0, EFFECTS_ON_TARGET = 1 };
  enum LinkReceivers : uint8_t { LINK_CHARACTER = 0, LINK_TARGET = 1 };

  explicit DskInfluencePushCardBlock(std::string name = "unnamed");
  ~DskInfluencePushCardBlock() override;

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void Execute(DskCardContext context, EffectOrigin effectOrigin) override;
  // Whether the influence manager knows the class.
  bool Validate() override;
  void CollectResources(DskResourceList& list) override;

  // Values of 0 and below store 0.
  void SetCounterMultiplier(float value) { counterMultiplier = value > 0.0f ? value : 0.0f; }
  Vyr::StdVectorDynGroup<DskActionFXBase>& Effects(Vyr::VyrGroup group) { return effects_[group]; }

  std::string influence = "stamina";
  bool useDefaultCounter = true;
  uint8_t count = 8;
  float counterMultiplier = 1.0f;
  uint8_t linkReceivers = LINK_TARGET;
  // 0 puts the new influence first in its group, 1 last.
  uint8_t targetPos = 1;

 private:
  // Hands a hero's influence to its group; a monster or no receiver gets none.
  void AddNonglobalInfluence(DskDungeon* arena, DskMultiplayerObj* receiver, DskInfluenceInstanceBase* instance);
  Vyr::StdVectorDynGroup<DskActionFXBase> effects_[2];
};
