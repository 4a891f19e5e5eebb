#pragma once
// Picks the cards lying next to the played card in the hand, nearest first.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/dyn_group.h"
#include "game/rules/blocks/card_filter.h"
#include "game/rules/content/card_block_base.h"

class DskCardInstance;

class DskHandNeighbourSelectCardBlock : public DskCardBlockBase {
  VYR_DECLARE_CLASS(DskHandNeighbourSelectCardBlock)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;
  enum Groups : Vyr::VyrGroup { BLOCKS = 0 };
  enum Direction : uint8_t { TOWARDS_BACK = 0, TOWARDS_FRONT = 1 };

  explicit DskHandNeighbourSelectCardBlock(std::string name = "unnamed");
  ~DskHandNeighbourSelectCardBlock() override;

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  bool Prepare(DskCardContext context, uint32_t prepareFlags) override;
  void Execute(DskCardContext context, EffectOrigin effectOrigin) override;
  void CollectResources(DskResourceList& list) override;

  // Cards from the played card's hand position: towards the front from the card before it, towards
  // the back from the card now at its place. Nothing, with an error line, without a hand position.
  std::vector<DskCardInstance*> SelectNeighbours(const DskCardContext& context) const;
  // Every value below 2 is stored as 1.
  void SetCount(int32_t value);

  Vyr::StdVectorDynGroup<DskCardBlockBase>& Blocks() { return blocks_[BLOCKS]; }

  int32_t count = 1;
  uint8_t direction = TOWARDS_BACK;

 private:
  Vyr::StdVectorDynGroup<DskCardBlockBase> blocks_[1];
};
