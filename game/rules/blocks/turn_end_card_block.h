#pragma once
// Card block that runs its children at the next round change.
#include <cstdint>
#include <string>

#include "engine/core/dyn_group.h"
#include "game/rules/content/card_block_base.h"

class DskTurnEndCardBlock : public DskCardBlockBase {
  VYR_DECLARE_CLASS(DskTurnEndCardBlock)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;
  enum Groups : Vyr::VyrGroup { BLOCKS = 0 };

  explicit DskTurnEndCardBlock(std::string name = "unnamed");
  ~DskTurnEndCardBlock() override;

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  // Leaves a turn-end logic object in the arena's background list.
  void Execute(DskCardContext context, EffectOrigin effectOrigin) override;
  // A turn-end block without children is an error.
  bool Validate() override;
  void CollectResources(DskResourceList& list) override;

  Vyr::StdVectorDynGroup<DskCardBlockBase>& Blocks() { return blocks_[BLOCKS]; }

 private:
  Vyr::StdVectorDynGroup<DskCardBlockBase> blocks_[1];
};
