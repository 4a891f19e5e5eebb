#pragma once
// Card block that runs its children after a random delay, kept in the card's memo under the
// context's key so a play's Execute reuses what its Prepare drew.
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
