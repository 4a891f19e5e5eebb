#pragma once
// Card block that takes influences off a figure, whole or one stack.
#include <cstdint>
#include <string>
#include <vector>

#include "game/rules/content/card_block_base.h"

class DskInfluenceInstanceBase;

class DskRemoveInfluenceCardBlock : public DskCardBlockBase {
  VYR_DECLARE_CLASS(DskRemoveInfluenceCardBlock)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 2;
  // The name that, like an empty one, matches any influence name.
  static constexpr const char* kAnyName = "Use Tag";
  enum Order : uint8_t { ORDER_FIRST = 0, ORDER_LAST = 1 };

  explicit DskRemoveInfluenceCardBlock(std::string name = "unnamed");

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  // Highlights what would go; with the check, refuses when fewer than needed exist.
  bool Prepare(DskCardContext context, uint32_t prepareFlags) override;
  void Execute(DskCardContext context, EffectOrigin effectOrigin) override;
  bool Validate() override;
  void CollectResources(DskResourceList&) override {}

  // The channel times the multiplier, floored; a negative count counts as 0.
  int32_t GetRequiredCount(const DskCardContext& context) const;
  bool Accepts(DskDungeon* arena, DskInfluenceInstanceBase* influence, uint32_t receiverId) const;
  // The accepted influences of every group in order, cut to the required count unless all go.
  std::vector<DskInfluenceInstanceBase*> SelectInfluences(const DskCardContext& context, uint32_t receiverId) const;

  bool removeAll = false;
  uint8_t count = 0;
  float countMultiplier = 1.0f;
  uint8_t receivers = RECEIVERS_SELF;
  std::string influenceName = kAnyName;
  std::string influenceTag;
  uint8_t order = ORDER_FIRST;
  bool checkCanBePlayed = true;
  // Whole influences go even when they stack.
  bool removeStack = false;
};
