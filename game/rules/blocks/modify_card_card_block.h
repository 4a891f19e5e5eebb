#pragma once
// Card block that changes one channel of the card's parameter block by an operation with a second
// channel, clamps the result and, when asked, undoes the change at the card's next play or round.
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/ref_obj.h"
#include "game/rules/content/card_block_base.h"

class DskModifyCardCardBlock : public DskCardBlockBase {
  VYR_DECLARE_CLASS(DskModifyCardCardBlock)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;
  enum Operation : uint8_t { SET = 0, ADD = 1, SUBTRACT = 2, MULTIPLY = 3, DIVIDE = 4 };

  explicit DskModifyCardCardBlock(std::string name = "unnamed");

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  // Already changes the channel (unless "Execute only"), so the blocks prepared after it see the
  // new value; only Execute leaves an undo behind.
  bool Prepare(DskCardContext context, uint32_t prepareFlags) override;
  void Execute(DskCardContext context, EffectOrigin effectOrigin) override;
  void CollectResources(DskResourceList&) override {}

  // The operation's result for a channel value and an operand, before clamping; an unknown
  // operation and a division by 0 keep the channel value.
  static int64_t Compute(uint8_t operation, int64_t old, int32_t operand);

  // A minimum above the maximum raises the maximum with it, and a maximum below the minimum lowers
  // the minimum.
  void SetMinValue(int32_t value);
  void SetMaxValue(int32_t value);

  uint8_t channel = 0;
  uint8_t operation = SET;
  uint8_t value = 0;
  float valueMultiplier = 1.0f;
  int32_t minValue = std::numeric_limits<int32_t>::min();
  int32_t maxValue = std::numeric_limits<int32_t>::max();
  bool executeOnly = false;
  bool restoreAfterPlay = false;

 private:
  // Changes the channel; with `leaveUndo` and "Restore after play/turn" also leaves the undo.
  void Apply(const DskCardContext& context, bool leaveUndo);
};
