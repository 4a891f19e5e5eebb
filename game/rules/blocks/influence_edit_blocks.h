#pragma once
// Blocks that act on influences already in play: take them off a figure (whole, or one stack),
// set off the hero's activatable ones, and move some of the hero's to the front or back of its
// group, which reorders the bar and the order they run in.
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

class DskInfluenceInstanceBase;

class DskActivateInfluenceCardBlock : public DskCardBlockBase {
  VYR_DECLARE_CLASS(DskActivateInfluenceCardBlock)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  explicit DskActivateInfluenceCardBlock(std::string name = "unnamed");

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  // Highlights the chosen influences in the preview.
  bool Prepare(DskCardContext context, uint32_t prepareFlags) override;
  void Execute(DskCardContext context, EffectOrigin effectOrigin) override;
  void CollectResources(DskResourceList&) override {}

  // The hero's live, tagged, activatable influences in group order (reversed with position 1), at
  // most "Count" of them; a negative count takes none.
  std::vector<DskInfluenceInstanceBase*> SelectInfluences(const DskCardContext& context) const;

  std::string influenceTag = "contraption";
  uint8_t targetPosition = 0;
  int16_t count = 1;
  bool highlight = true;
};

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
