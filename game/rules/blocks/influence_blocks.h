#pragma once
// Blocks that leave influences behind a card: push a new one onto a figure or the battle, count a
// figure's influences into a channel, and change the counter of one of them.
#include <cstdint>
#include <string>

#include "engine/core/dyn_group.h"
#include "engine/core/geometry.h"
#include "game/rules/blocks/card_block_operation.h"
#include "game/rules/content/action_fx_base.h"
#include "game/rules/content/card_block_base.h"

class DskInfluenceInstanceBase;
class EmwDungObj;

// A choice among the shared presentation effects, held by the classes that play one when they
// add an influence. Saved by its owner; no property of its own.
template <class Owner>
class DskInfluenceDefaultEffects {
 public:
  enum Effect : uint8_t {
    EFFECT_NONE = 0,
    EFFECT_MARK = 1,
    EFFECT_BAD_INFLUENCE = 2,
    EFFECT_SHAKY_HANDS = 3,
    EFFECT_TIRED = 4,
    EFFECT_POSITIVE = 5,
    EFFECT_SCREWS = 6,
    EFFECT_CORES = 7,
  };

  // The shared effect's name, or null for none (and for values past the table).
  static const char* EffectName(uint8_t effect) {
    static const char* const kNames[] = {nullptr,          "mark",     "add_bad_influence", "add_shaky_hands",
                                         "add_tired",      "positive_influence", "add_screws", "add_cores"};
    return effect < sizeof(kNames) / sizeof(kNames[0]) ? kNames[effect] : nullptr;
  }

  uint8_t defaultEffect = EFFECT_NONE;
};

class DskInfluencePushCardBlock : public DskCardBlockBase,
                                  public DskInfluenceDefaultEffects<DskInfluencePushCardBlock> {
  VYR_DECLARE_CLASS(DskInfluencePushCardBlock)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 2;
  enum Groups : Vyr::VyrGroup { EFFECTS_ON_SOURCE = 0, EFFECTS_ON_TARGET = 1 };
  enum LinkReceivers : uint8_t { LINK_CHARACTER = 0, LINK_TARGET = 1 };

  explicit DskInfluencePushCardBlock(std::string name = "unnamed");
  ~DskInfluencePushCardBlock() override;

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void Execute(DskCardContext context, EffectOrigin effectOrigin) override;
  // Whether the influence manager knows the class.
  bool Validate() override;
  void CollectResources(DskResourceList& list) override;

  // Values of 0 and below store 0.
  void SetCounterMultiplier(float value) { counterMultiplier = value > 0.0f ? value : 0.0f; }
  Vyr::StdVectorDynGroup<DskActionFXBase>& Effects(Vyr::VyrGroup group) { return effects_[group]; }

  std::string influence = "stamina";
  bool useDefaultCounter = true;
  uint8_t count = 8;
  float counterMultiplier = 1.0f;
  uint8_t linkReceivers = LINK_TARGET;
  // 0 puts the new influence first in its group, 1 last.
  uint8_t targetPos = 1;

 private:
  // Hands a hero's influence to its group; a monster or no receiver gets none.
  void AddNonglobalInfluence(DskDungeon* arena, DskMultiplayerObj* receiver, DskInfluenceInstanceBase* instance);
  Vyr::StdVectorDynGroup<DskActionFXBase> effects_[2];
};

class DskCountInfluenceCardBlock : public DskCardBlockBase {
  VYR_DECLARE_CLASS(DskCountInfluenceCardBlock)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  enum Mode : uint8_t { MODE_NAME = 0, MODE_TAG = 1 };

  explicit DskCountInfluenceCardBlock(std::string name = "unnamed");

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  // Counts, writes the channel and keeps the count per receiver in the memo for Execute.
  bool Prepare(DskCardContext context, uint32_t prepareFlags) override;
  // Writes the count Prepare kept, or a fresh one.
  void Execute(DskCardContext context, EffectOrigin effectOrigin) override;
  bool Validate() override;
  void CollectResources(DskResourceList&) override {}

  // The first receiver's id (a warning when there are several); 0 without one.
  uint32_t GetReceiverId(const DskCardContext& context) const;
  int16_t CountInfluences(const DskCardContext& context) const;

  uint8_t receivers = RECEIVERS_SELF;
  // Stored and shown; counting does not read it.
  bool includeGlobals = false;
  std::string influenceIdOrTag = "stamina";
  uint8_t mode = MODE_NAME;
  // The channel written; indices past the channels write nothing.
  uint8_t channel = 4;
  // 0 sums the counters, 1 counts the influences.
  uint8_t countMode = 0;
};

class DskModifyInfluenceCardBlock : public DskCardBlockBase,
                                    public DskCardBlockOperationHelper<DskModifyInfluenceCardBlock> {
  VYR_DECLARE_CLASS(DskModifyInfluenceCardBlock)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  enum MasterOperation : uint8_t { MASTER_ADD = 0, MASTER_SUBTRACT = 1, MASTER_MULTIPLY = 2, MASTER_DIVIDE = 3,
                                   MASTER_SET = 4 };

  explicit DskModifyInfluenceCardBlock(std::string name = "unnamed");

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  // With the check: refuses when the receiver has no influence of the name.
  bool Prepare(DskCardContext context, uint32_t prepareFlags) override;
  void Execute(DskCardContext context, EffectOrigin effectOrigin) override;
  bool Validate() override;
  void CollectResources(DskResourceList&) override {}

  // The new counter for the old one and the computed amount, clamped by the final range.
  int16_t ComputeCounter(int32_t counter, int16_t amount) const;
  // Keeps the smaller value as the minimum.
  void SetFinalRange(Vyr::Point2D<short> value);

  uint8_t receivers = RECEIVERS_SELF;
  std::string influenceName = "stamina";
  bool checkCanBePlayed = true;
  uint8_t masterOperation = MASTER_SET;
  Vyr::Point2D<short> finalRange{-32768, 32767};
};
