#pragma once
// Card block that moves some of the hero's influences to the front or back of their group, which
// reorders the bar and the order they run in.
#include <cstdint>
#include <string>
#include <vector>

#include "game/rules/content/card_block_base.h"

class DskInfluenceGroup;
class DskInfluenceInstanceBase;

class DskInfluenceMoveCardBlock : public DskCardBlockBase {
  VYR_DECLARE_CLASS(DskInfluenceMoveCardBlock)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  enum Mode : uint8_t { MODE_NAME = 0, MODE_TAG = 1 };
  enum Position : uint8_t { POSITION_FRONT = 0, POSITION_BACK = 1 };

  explicit DskInfluenceMoveCardBlock(std::string name = "unnamed");

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  // Highlights what would move in the preview.
  bool Prepare(DskCardContext context, uint32_t prepareFlags) override;
  // Where the hero is decided: moves the first "Count" matches to the front or back.
  void Execute(DskCardContext context, EffectOrigin effectOrigin) override;
  void CollectResources(DskResourceList&) override {}

  bool Matches(DskInfluenceInstanceBase* influence) const;
  // The first "Count" matches of the hero's group, in group order.
  std::vector<DskInfluenceInstanceBase*> CollectMatches(DskInfluenceGroup* group) const;

  std::string influenceIdOrTag = "stamina";
  uint8_t mode = MODE_NAME;
  // 0 the front; any other value the back.
  uint8_t targetPosition = POSITION_FRONT;
  int16_t count = 1;
};
