#pragma once
// Card block that picks the figures its children act on: a filtered, ordered and counted pick from a
// receiver list that depends on the card context alone, so every pass and co-op peer chooses alike.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/dyn_group.h"
#include "engine/storage/random_engine.h"
#include "game/rules/blocks/target_select_blocks.h"
#include "game/rules/content/card_block_base.h"
#include "game/rules/content/card_params.h"

class DskOperand;

class DskTargetSelectCardBlock : public DskCardBlockBase, public DskTargetSelectFilters {
  VYR_DECLARE_CLASS(DskTargetSelectCardBlock)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 4;
  static constexpr uint32_t kEngineSeed = 5489u;
  enum Groups : Vyr::VyrGroup { FOR_EACH_TARGET = 0, ON_CHANGED_CONTEXT = 1, OPERANDS = 2 };
  enum Order : uint8_t {
    ORDER_NONE = 0,
    ORDER_SHUFFLED = 1,
    ORDER_NEAR_CENTRE = 2,
    ORDER_FAR_CENTRE = 3,
    ORDER_NEAR_MEAN = 4,
    ORDER_FAR_MEAN = 5,
    ORDER_ANGLE_UP = 6,
    ORDER_ANGLE_DOWN = 7,
  };

  explicit DskTargetSelectCardBlock(std::string name = "unnamed");
  ~DskTargetSelectCardBlock() override;

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  bool Prepare(DskCardContext context, uint32_t prepareFlags) override;
  void Execute(DskCardContext context, EffectOrigin effectOrigin) override;
  void CollectResources(DskResourceList& list) override;

  // Filters, orders and counts the receivers. Reseeds the block's engine from the context.
  std::vector<DskMultiplayerObj*> SelectTargets(const DskCardContext& context);
  static void OrderTargets(std::vector<DskMultiplayerObj*>& list, const DskCardContext& context, uint8_t order,
                           Vyr::RandomEngine& engine);
  // Values not greater than 0 (and NaN) store 0.
  void SetCountMultiplier(float value);

  Vyr::StdVectorDynGroup<DskCardBlockBase>& Blocks(Groups group) { return blocks_[group]; }
  Vyr::StdVectorDynGroup<DskOperand>& Operands() { return operands_; }

  uint8_t targets = RECEIVERS_TARGETS;
  uint8_t count = DskCardParams::kSelectOne;
  float countMultiplier = 100.0f;
  uint8_t selectionOrder = ORDER_NONE;
  uint8_t countChannel = 0;
  bool saveCount = false;

 private:
  Vyr::StdVectorDynGroup<DskCardBlockBase> blocks_[2];
  Vyr::StdVectorDynGroup<DskOperand> operands_;
  Vyr::RandomEngine engine_{kEngineSeed};
};
