#pragma once
// Changes the monster's place on the arena: flanks a hero (moves into another hero's sector),
// repositions within its own sector between the inner and middle rings, or shifts to a ring of any
// hero's sector.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/dyn_group.h"
#include "game/rules/content/action_fx_base.h"
#include "game/rules/content/monster_action_base.h"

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
