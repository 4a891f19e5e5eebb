#pragma once
// Blocks that change what the blocks below them see, or mark the board while a card is aimed:
// held targets, removed targets, a moved effect origin, a chosen subsector number and highlights.
// A subsector number is sector x 10 + range ring.
#include <cstdint>
#include <optional>
#include <utility>

#include "engine/core/dyn_group.h"
#include "game/rules/content/card_block_base.h"
#include "game/rules/content/card_params.h"

// Remembers the targets and target position of its first execution after a prepare pass, in the
// memo of the card's parameter block, and gives them to its children on every later execution.
class DskHoldTargetCardBlock : public DskCardBlockBase {
  VYR_DECLARE_CLASS(DskHoldTargetCardBlock)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  enum Groups : Vyr::VyrGroup { BLOCKS = 0 };
  // Memo keys of the held position; any other key is a figure id.
  static constexpr int32_t kKeyX = -1;
  static constexpr int32_t kKeyY = -2;

  explicit DskHoldTargetCardBlock(std::string name = "unnamed");
  ~DskHoldTargetCardBlock() override;

  bool Prepare(DskCardContext context, uint32_t prepareFlags) override;
  void Execute(DskCardContext context, EffectOrigin effectOrigin) override;
  void CollectResources(DskResourceList& list) override;

  // The held context while a held figure still exists; otherwise stores this one and gives it back.
  DskCardContext ResolveHeldContext(const DskCardContext& context);

  Vyr::StdVectorDynGroup<DskCardBlockBase>& Blocks() { return blocks_[BLOCKS]; }

 private:
  Vyr::StdVectorDynGroup<DskCardBlockBase> blocks_[1];
};

class DskRemoveTargetCardBlock : public DskCardBlockBase {
  VYR_DECLARE_CLASS(DskRemoveTargetCardBlock)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  enum Groups : Vyr::VyrGroup { BLOCKS = 0 };
  enum From : uint8_t { FROM_FRONT = 0, FROM_BACK = 1 };

  explicit DskRemoveTargetCardBlock(std::string name = "unnamed");
  ~DskRemoveTargetCardBlock() override;

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  bool Prepare(DskCardContext context, uint32_t prepareFlags) override;
  void Execute(DskCardContext context, EffectOrigin effectOrigin) override;
  void CollectResources(DskResourceList& list) override;

  // A copy with the counted targets dropped; a count of 0 or less drops none.
  DskCardContext RemoveTargets(const DskCardContext& context) const;

  Vyr::StdVectorDynGroup<DskCardBlockBase>& Blocks() { return blocks_[BLOCKS]; }

  uint8_t countChannel = DskCardParams::kSelectOne;
  int32_t countMultiplier = 1;
  uint8_t removeFrom = FROM_FRONT;

 private:
  Vyr::StdVectorDynGroup<DskCardBlockBase> blocks_[1];
};

// Moves its children's effect origin to its single receiver.
class DskSetOriginCardBlock : public DskCardBlockBase {
  VYR_DECLARE_CLASS(DskSetOriginCardBlock)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  enum Groups : Vyr::VyrGroup { BLOCKS = 0 };

  explicit DskSetOriginCardBlock(std::string name = "unnamed");
  ~DskSetOriginCardBlock() override;

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  bool Prepare(DskCardContext context, uint32_t prepareFlags) override;
  void Execute(DskCardContext context, EffectOrigin effectOrigin) override;
  void CollectResources(DskResourceList& list) override;

  Vyr::StdVectorDynGroup<DskCardBlockBase>& Blocks() { return blocks_[BLOCKS]; }

  uint8_t receivers = RECEIVERS_TARGETS;

 private:
  Vyr::StdVectorDynGroup<DskCardBlockBase> blocks_[1];
};

// Writes a subsector number into a channel and keeps it per context hash in the memo, so a play's
// two passes and every co-op peer write the same one.
class DskGetSubsectorIdCardBlock : public DskCardBlockBase {
  VYR_DECLARE_CLASS(DskGetSubsectorIdCardBlock)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  enum Mode : uint8_t { MODE_NONE = 0, MODE_RANDOM = 1, MODE_CURSOR = 2, MODE_OTHER_RING = 3 };

  explicit DskGetSubsectorIdCardBlock(std::string name = "unnamed");

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  bool Prepare(DskCardContext context, uint32_t prepareFlags) override;
  void Execute(DskCardContext context, EffectOrigin effectOrigin) override { GetCachedValue(context, effectOrigin); }
  void CollectResources(DskResourceList&) override {}

  void GetCachedValue(const DskCardContext& context, const EffectOrigin& effectOrigin);
  std::optional<int16_t> ComputeSubsector(const DskCardContext& context) const;
  // (ring, sector) of the first target.
  std::optional<std::pair<int, int32_t>> GetTargetSubsector(const DskCardContext& context) const;

  uint8_t mode = MODE_NONE;
  uint8_t channel = 6;
};

// In the preview pass only: outlines the targets and lights range rings or a subsector for the frame.
class DskHighlightTargetsCardBlock : public DskCardBlockBase {
  VYR_DECLARE_CLASS(DskHighlightTargetsCardBlock)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 2;
  static constexpr float kOutlineTime = 0.1f;

  explicit DskHighlightTargetsCardBlock(std::string name = "unnamed");

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  bool Prepare(DskCardContext context, uint32_t prepareFlags) override;
  void Execute(DskCardContext, EffectOrigin) override {}
  void CollectResources(DskResourceList&) override {}

  bool highlightTargets = true;
  bool highlightNearRange = false;
  bool highlightFarRange = false;
  uint8_t subsectorChannel = 0;
  bool highlightSubsector = false;
};
