#pragma once
// Card block that spawns action effects at the figures and points of the play.
#include <cstdint>
#include <string>

#include "engine/core/dyn_group.h"
#include "game/rules/content/action_fx_base.h"
#include "game/rules/content/card_block_base.h"

class DskSimpleFXCardBlock : public DskCardBlockBase {
  VYR_DECLARE_CLASS(DskSimpleFXCardBlock)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  enum Groups : Vyr::VyrGroup { ON_SOURCE = 0, ON_TARGET = 1, ON_TARGET_POSITION = 2, ON_ORIGIN = 3, IN_DIRECTION = 4 };

  explicit DskSimpleFXCardBlock(std::string name = "unnamed");
  ~DskSimpleFXCardBlock() override;

  // The direction group takes particle effects only.
  Vyr::VyrGroup InsertObject(Vyr::Object* object, Vyr::VyrGroup group = Vyr::VYR_GROUP_DEFAULT, uint32_t flags = 0,
                             Vyr::Object* parameter = nullptr) override;
  void Execute(DskCardContext context, EffectOrigin effectOrigin) override;
  void CollectResources(DskResourceList& list) override;

  Vyr::StdVectorDynGroup<DskActionFXBase>& Effects(Groups group) { return effects_[group]; }

 private:
  Vyr::StdVectorDynGroup<DskActionFXBase> effects_[5];
};
