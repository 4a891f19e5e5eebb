#pragma once
// Card block that sorts the context's own targets by a stat before its children run.
#include <cstdint>
#include <string>

#include "engine/core/dyn_group.h"
#include "game/rules/content/card_block_base.h"
#include "game/rules/content/card_params.h"

class DskTargetSortCardBlock : public DskCardBlockBase {
  VYR_DECLARE_CLASS(DskTargetSortCardBlock)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  enum Groups : Vyr::VyrGroup { BLOCKS = 0 };
  enum SortKey : uint8_t { SORT_NONE = 0, SORT_STRENGTH = 1, SORT_HP = 2, SORT_MAX_HP = 3, SORT_BLOCK = 4, SORT_MISSING_HP = 5 };

  explicit DskTargetSortCardBlock(std::string name = "unnamed");
  ~DskTargetSortCardBlock() override;

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  bool Prepare(DskCardContext context, uint32_t prepareFlags) override;
  void Execute(DskCardContext context, EffectOrigin effectOrigin) override;
  void CollectResources(DskResourceList& list) override;

  // The context with its targets sorted and cut.
  DskCardContext SortTargets(const DskCardContext& context) const;
  // The stat a figure is sorted by; 0 for figures without it.
  static int32_t SortKeyOf(DskMultiplayerObj* figure, uint8_t key);
  void SetMaxTargetsMultiplier(float value);

  Vyr::StdVectorDynGroup<DskCardBlockBase>& Blocks() { return blocks_[BLOCKS]; }

  uint8_t sortBy = SORT_NONE;
  uint8_t order = 0;  // 0 ascending, any other value descending
  uint8_t maxTargetsChannel = DskCardParams::kSelectOne;
  float maxTargetsMultiplier = 256.0f;

 private:
  Vyr::StdVectorDynGroup<DskCardBlockBase> blocks_[1];
};
