#pragma once
// Card block that adds new cards from the card pool, picked by the card filter, to a hero's pile.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/dyn_group.h"
#include "game/rules/blocks/card_filter.h"
#include "game/rules/content/action_fx_base.h"
#include "game/rules/content/card_block_base.h"

class DskCardClass;
class DskCharacterObj;

class DskCardAddCardBlock : public DskCardBlockBase, public DskCardFilteredBlock<DskCardAddCardBlock> {
  VYR_DECLARE_CLASS(DskCardAddCardBlock)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 3;
  // The most cards one execution adds to a hero, whatever the count and its mode.
  static constexpr int32_t kMaxAddedCards = 30;
  enum Groups : Vyr::VyrGroup { EFFECTS_ON_SOURCE = 0, EFFECTS_ON_TARGET = 1, BLOCKS = 2 };
  enum CountMode : uint8_t { EACH_N_TIMES = 0, N_DIFFERENT = 1, N_AT_RANDOM = 2 };
  static constexpr const char* kCurrentClass = "Current";
  static constexpr const char* kAnyClass = "Any";
  static constexpr const char* kNoClass = "None";
  // How the shared card groups name their class.
  static constexpr const char* kCommonClass = "<Common>";

  explicit DskCardAddCardBlock(std::string name = "unnamed");
  ~DskCardAddCardBlock() override;

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void Execute(DskCardContext context, EffectOrigin effectOrigin) override;
  bool Validate() override;
  void CollectResources(DskResourceList& list) override;

  // Negative values (and not-a-number) are stored as 0.
  void SetCountMultiplier(float value);
  void AddCards(const DskCardContext& context, DskCharacterObj* figure);
  // The pool's card classes the hero may get, by level, weight, "Include commons" and "Character class".
  std::vector<DskCardClass*> BuildCardPool(Vyr::Object* characterInstance) const;
  void AddCard(DskCardClass* candidate, Vyr::Object* characterInstance, const DskCardContext& context);

  Vyr::StdVectorDynGroup<DskCardBlockBase>& Blocks() { return blocks_; }

  uint8_t receivers = 1;
  uint8_t countMode = N_DIFFERENT;
  uint8_t count = 0;
  float countMultiplier = 1.0f;
  uint8_t channel = 0;
  uint8_t destPile = 2;
  uint8_t destPos = 0;
  std::string characterClass = kCurrentClass;
  bool includeCommons = true;

 private:
  Vyr::StdVectorDynGroup<DskActionFXBase> effects_[2];
  Vyr::StdVectorDynGroup<DskCardBlockBase> blocks_;
};
