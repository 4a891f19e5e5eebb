#pragma once
// Blocks that shape when and with which values other blocks run: after a random delay, at the next
// round change, with a random channel value, or with a value another card left for this frame.
// Random values are kept in the card's memo under the context's key, so a play's Execute reuses
// what its Prepare drew while the key is unchanged.
#include <cstdint>
#include <string>

#include "engine/core/dyn_group.h"
#include "engine/core/geometry.h"
#include "game/rules/content/card_block_base.h"

class DskDelayCardBlock : public DskCardBlockBase {
  VYR_DECLARE_CLASS(DskDelayCardBlock)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;
  enum Groups : Vyr::VyrGroup { BLOCKS_COPY = 0, BLOCKS_INSTANCE = 1 };
  // The memo keeps a delay in hundred-millionths of a second in 32 bits: longer delays are cut here.
  static constexpr float kMaxDelay = 21.47f;
  static constexpr double kMemoUnitsPerSecond = 100000000.0;

  explicit DskDelayCardBlock(std::string name = "unnamed");
  ~DskDelayCardBlock() override;

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  bool Prepare(DskCardContext context, uint32_t prepareFlags) override;
  // Leaves a delay logic object in the arena that runs the children when the delay is over.
  void Execute(DskCardContext context, EffectOrigin effectOrigin) override;
  void CollectResources(DskResourceList& list) override;

  // Ignores a pair with a negative (or not-a-number) member; stores (a, max(a, b)), each cut at
  // kMaxDelay.
  void SetMinMaxDelay(Vyr::Point2D<float> delay);
  // The delay this play's Prepare stored, else a new draw (not stored); in seconds.
  float GetDelay(const DskCardContext& context) const;
  Vyr::StdVectorDynGroup<DskCardBlockBase>& Blocks(Vyr::VyrGroup group) { return blocks_[group]; }

  // Minimum, maximum in seconds.
  Vyr::Point2D<float> minMaxDelay{1.0f, 1.0f};

 private:
  float Draw() const;
  Vyr::StdVectorDynGroup<DskCardBlockBase> blocks_[2];
};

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

class DskRandomCardBlock : public DskCardBlockBase {
  VYR_DECLARE_CLASS(DskRandomCardBlock)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;

  explicit DskRandomCardBlock(std::string name = "unnamed");

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  // Runs Execute: the value is already written while the play is prepared.
  bool Prepare(DskCardContext context, uint32_t prepareFlags) override;
  void Execute(DskCardContext context, EffectOrigin effectOrigin) override;
  void CollectResources(DskResourceList&) override {}

  uint8_t minChannel = 8;
  float minMultiplier = 1.0f;
  uint8_t maxChannel = 8;
  float maxMultiplier = 1.0f;
  uint8_t targetChannel = 6;
};

class DskGlobalParamCardBlock : public DskCardBlockBase {
  VYR_DECLARE_CLASS(DskGlobalParamCardBlock)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;
  enum Direction : uint8_t { READ = 0 };

  explicit DskGlobalParamCardBlock(std::string name = "unnamed");

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  // Runs Execute: a writing block sets the value while the play is prepared.
  bool Prepare(DskCardContext context, uint32_t prepareFlags) override;
  void Execute(DskCardContext context, EffectOrigin effectOrigin) override;
  // The global parameter must be named.
  bool Validate() override;
  void CollectResources(DskResourceList&) override {}

  std::string globalParam;
  uint8_t channel = 6;
  uint8_t direction = READ;
};
