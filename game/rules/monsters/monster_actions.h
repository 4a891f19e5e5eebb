#pragma once
// The rules the leaf actions of a monster's behaviour tree share (repeat limit, skip chance, the
// finishing test) and the leaves that only make the monster pause or leave: the special action
// (wait or escape look), the stun action, the escape action, and the move action as far as the
// monster class uses it for "move_if_no_target".
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/dyn_group.h"
#include "game/rules/content/action_fx_base.h"
#include "game/rules/content/monster_action_base.h"
#include "game/rules/content/monster_feature_base.h"

class DskMonsterObjController;

namespace DskMonsterActionRules {

// Whether the monster's newest finished actions, as many as the leaf's repeat count, all match the
// leaf by its repeat check type. A count of 0 or less, or a shorter history, never blocks.
bool IsRepeatLimitReached(DskMonsterActionBase* leaf, DskMonsterObj* monster);
// The leaf, unless the repeat rule blocks it or it skips by its chance (drawn from the shared
// generator); null then.
DskMonsterActionBase* AcceptLeaf(DskMonsterActionBase* leaf, DskMonsterObj* monster);
// A skip chance above 0 or a repeat count above 0.
bool LeafCanFail(DskMonsterActionBase* leaf);
// Running while the monster has a running or queued controller, else finished.
int32_t LeafProgress(DskMonsterObj* monster);
// Plays every effect of the list on the figure.
void SpawnEffects(Vyr::StdVectorDynGroup<DskActionFXBase>& effects, EmwDungeonBase* dungeon, EmwDungObj* figure);
// The feature the action belongs to (its nearest ancestor that is a feature), or null for an intent.
DskMonsterFeatureBase* OwningFeature(DskMonsterActionBase* action);
bool BelongsToFeature(DskMonsterActionBase* action);
// Sets the start time, adds the observer (none for null) and queues the controller at the back.
void QueueController(DskMonsterObj* monster, DskMonsterObjController* controller, uint32_t startTime,
                     Vyr::Object* observer);

}  // namespace DskMonsterActionRules

// A timed pause shown as waiting (type 0) or as an attempt to escape (any other type).
class DskMonsterSpecialAction : public DskMonsterActionBase {
  VYR_DECLARE_CLASS(DskMonsterSpecialAction)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;
  enum Group : Vyr::VyrGroup { EFFECTS = 1 };
  enum SpecialType : int32_t { WAIT = 0, ESCAPE_LOOK = 1 };

  explicit DskMonsterSpecialAction(std::string name);
  ~DskMonsterSpecialAction() override;

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  int ProcessEvent(Vyr::VyrEvent* event) override;
  void CollectResources(DskResourceList& list) override;

  DskMonsterActionBase* GetMonsterAction(EmwDungeonBase* scene, DskMonsterObj* monster) override;
  bool CanFail() override;
  std::string GetDefaultUtfPrefix() override;
  int32_t GetDefaultSpriteId() override;
  std::string GetDefaultTexturePath() override { return kGuiTexture; }
  void PerformAction(EmwDungeonBase* scene, DskMonsterObj* monster) override;
  int32_t UpdateAction(float elapsed, EmwDungeonBase* scene, DskMonsterObj* monster) override;
  // 300 ms for a wait, 1000 ms for any other type.
  uint32_t GetDurationMs() const;

  int32_t specialType = WAIT;

 private:
  Vyr::StdVectorDynGroup<DskActionFXBase> effects_;
};

// What a stunned monster does instead of its intent; never chosen from a tree.
class DskMonsterActionStun : public DskMonsterActionBase {
  VYR_DECLARE_CLASS(DskMonsterActionStun)
 public:
  static constexpr uint32_t kPauseMs = 300;
  static constexpr const char* kSound = "sound_emw\\monst_misc\\stun.ogg";

  using DskMonsterActionBase::DskMonsterActionBase;

  int ProcessEvent(Vyr::VyrEvent* event) override;
  void CollectResources(DskResourceList&) override {}

  DskMonsterActionBase* GetMonsterAction(EmwDungeonBase*, DskMonsterObj*) override { return nullptr; }
  bool CanFail() override { return false; }
  std::string GetDefaultUtfPrefix() override { return "action_stun"; }
  int32_t GetDefaultSpriteId() override { return 418; }
  std::string GetDefaultTexturePath() override { return kGuiTexture; }
  // Pauses, then ends a running stun.
  void PerformAction(EmwDungeonBase* scene, DskMonsterObj* monster) override;
  // Finished at its first update, whether or not the pause still runs.
  int32_t UpdateAction(float, EmwDungeonBase*, DskMonsterObj*) override { return FINISHED; }
};

// Makes the monster leave the battle after a delay; a frozen monster only thaws.
class DskMonsterActionEscape : public DskMonsterActionBase {
  VYR_DECLARE_CLASS(DskMonsterActionEscape)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;
  static constexpr uint32_t kThawMs = 200;
  enum Group : Vyr::VyrGroup { EFFECTS_ON_SOURCE = 1 };

  explicit DskMonsterActionEscape(std::string name);
  ~DskMonsterActionEscape() override;

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  int ProcessEvent(Vyr::VyrEvent* event) override;
  void CollectResources(DskResourceList& list) override;

  DskMonsterActionBase* GetMonsterAction(EmwDungeonBase* scene, DskMonsterObj* monster) override;
  bool CanFail() override;
  std::string GetDefaultUtfPrefix() override { return "action_escape"; }
  int32_t GetDefaultSpriteId() override { return 255; }
  std::string GetDefaultTexturePath() override { return kGuiTexture; }
  void PerformAction(EmwDungeonBase* scene, DskMonsterObj* monster) override;
  int32_t UpdateAction(float elapsed, EmwDungeonBase* scene, DskMonsterObj* monster) override;

  float GetDelay() const { return delay_; }
  // A negative delay stores 0.
  void SetDelay(float seconds) { delay_ = seconds < 0 ? 0.0f : seconds; }
  int32_t transitionType = -1;

 private:
  float delay_ = 0.0f;
  Vyr::StdVectorDynGroup<DskActionFXBase> effects_;
};

// Changes the monster's place on the arena: flanks a hero (moves into another hero's sector),
// repositions within its own sector between the inner and middle rings, or shifts to a ring of any
// hero's sector.
class DskMonsterActionMove : public DskMonsterActionBase {
  VYR_DECLARE_CLASS(DskMonsterActionMove)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;
  static constexpr float kMinSpeed = 0.1f;
  enum MoveType : uint8_t { FLANK = 0, REPOSITION = 1, SHIFT = 2 };
  enum Group : Vyr::VyrGroup { EFFECTS_ON_START = 1, EFFECTS_ON_FINISH = 2 };
  // A destination: a sector and a ring of the arena.
  struct Candidate {
    int32_t sector = 0;
    uint8_t ring = 0;
    bool operator==(const Candidate& other) const { return sector == other.sector && ring == other.ring; }
  };

  explicit DskMonsterActionMove(std::string name);
  ~DskMonsterActionMove() override;

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  // "Effects on start" when an observed controller begins, "Effects on finish" at its cue.
  int ProcessEvent(Vyr::VyrEvent* event) override;
  void CollectResources(DskResourceList& list) override;

  // The leaf rules, then at least one candidate.
  DskMonsterActionBase* GetMonsterAction(EmwDungeonBase* scene, DskMonsterObj* monster) override;
  bool CanFail() override;
  std::string GetDefaultUtfPrefix() override;
  int32_t GetDefaultSpriteId() override;
  std::string GetDefaultTexturePath() override { return kGuiTexture; }
  // Tries the candidates in shuffled order; without a destination the monster walks where it
  // stands. The slot records whether the move was queued.
  void PerformAction(EmwDungeonBase* scene, DskMonsterObj* monster) override;
  int32_t UpdateAction(float elapsed, EmwDungeonBase* scene, DskMonsterObj* monster) override;

  // The destinations of the type from the monster's sector and ring, in the heroes' map order;
  // several heroes in one sector repeat a candidate.
  std::vector<Candidate> CollectCandidates(EmwDungeonBase* scene, DskMonsterObj* monster) const;

  float GetSpeed() const { return speed_; }
  // A value not above 0.1 stores 0.1.
  void SetSpeed(float speed) { speed_ = speed <= kMinSpeed ? kMinSpeed : speed; }
  uint8_t type = FLANK;
  uint8_t style = 0;

 protected:
  // The slot holds whether the last move reached its destination.
  int32_t GetOwnSequenceCounters() override { return 1; }

 private:
  float speed_ = 1.0f;
  Vyr::StdVectorDynGroup<DskActionFXBase> effectsOnStart_;
  Vyr::StdVectorDynGroup<DskActionFXBase> effectsOnFinish_;
};
