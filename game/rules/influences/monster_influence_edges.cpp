/*
 * Connects the monsters' code to the influences through one bound object, so that monsters reach
 * influences through interfaces. Damage and death calls are forwarded to the influence hooks with
 * their arguments unchanged. Speed questions are answered by looking up the speed-up influence for
 * the given monster, with an empty optional when there is none. New influences are handed back in
 * a small wrapper that can later be pushed to a controller. BindMonsterEdges has to run before
 * these answers can be reached through the edge.
 */
#include "game/rules/influences/monster_influence_edges.h"

#include <memory>
#include <optional>
#include <utility>

#include "engine/core/ref_obj.h"
#include "game/rules/content/influence_controller.h"
#include "game/rules/influences/influence_helpers.h"
#include "game/rules/influences/influence_hook_calls.h"
#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"
#include "game/rules/influences/speed_up_monster_actions_influence.h"
#include "game/rules/monsters/monster_edges.h"

namespace DskMonsterInfluenceEdges {
namespace {

// Keeps a newly made influence alive through a strong reference until its holder pushes it or
// drops the wrapper.
class MadeInfluence : public IDskMonsterInfluence {
 public:
  explicit MadeInfluence(Vyr::StrongRef<DskInfluenceInstanceBase> instance) : instance_(std::move(instance)) {}
  bool IsGlobal() override { return instance_->IsGlobal(); }
  void PushTo(DskInfluenceController* controller, Vyr::Object* owner) override {
    // Without a controller the push is skipped, and the wrapper still holds the instance.
    if (controller) controller->PushInfluence(instance_.Get(), owner, 1);
  }

 private:
  Vyr::StrongRef<DskInfluenceInstanceBase> instance_;
};

class MonsterInfluences : public IDskMonsterInfluences {
 public:
  int16_t ModifyMonsterDamage(DskInfluenceController* controller, DskMonsterObj* attacker, DskCharacterObj* target,
                              int16_t damage) override {
    return DskInfluenceHooks::ModifyMonsterDamage(controller, attacker, target, damage);
  }
  void OnMonsterDamaged(DskInfluenceController* controller, DskDungeon* arena, DskMonsterObj* monster,
                        EmwDungObj* source, int32_t damage, int32_t secondAmount, uint32_t flags) override {
    DskInfluenceHooks::OnMonsterDamaged(controller, arena, monster, source, damage, secondAmount, flags);
  }
  void OnMonsterKilled(DskInfluenceController* controller, DskDungeon* arena, DskMonsterObj* monster,
                       EmwDungObj* killer, DskCardContextCache* cache) override {
    DskInfluenceHooks::OnMonsterKilled(controller, arena, monster, killer, cache);
  }
  // Reads the current factor without advancing the chain, so it can be asked repeatedly. An empty
  // result means that no speed-up influence was found, which differs from a factor of 1.
  std::optional<float> SpedUpActionFactor(DskDungeon* arena, DskMonsterObj* monster) override {
    DskSpeedUpMonsterActionsInfluence* speedUp = DskDungeonHelpers::FindSpeedUpMonsterActionsInfluence(arena, monster);
    return speedUp ? std::optional<float>(speedUp->GetSpeedFactor()) : std::nullopt;
  }
  // Counts as the start of an action: the influence lengthens its chain and restarts its timeout.
  // Call it once per action started, since a second call would speed up the following ones.
  std::optional<float> StartSpedUpAction(DskDungeon* arena, DskMonsterObj* monster) override {
    DskSpeedUpMonsterActionsInfluence* speedUp = DskDungeonHelpers::FindSpeedUpMonsterActionsInfluence(arena, monster);
    return speedUp ? std::optional<float>(speedUp->StartAction()) : std::nullopt;
  }
  std::unique_ptr<IDskMonsterInfluence> NewInfluence(DskInfluenceClass* cls, uint32_t linked,
                                                     std::optional<int32_t> counter,
                                                     std::optional<Vyr::Point2D<float>> anchor) override {
    Vyr::StrongRef<DskInfluenceInstanceBase> instance = DskInfluenceSupport::NewInfluence(cls, linked, counter, anchor);
    // A failed creation is passed on as null, so a wrapper made here holds an instance and its
    // methods can use it unchecked.
    if (!instance) return nullptr;
    return std::make_unique<MadeInfluence>(std::move(instance));
  }
};

}  // namespace

void BindMonsterEdges() {
  // Kept to process end, as the edges are: monsters destroyed at exit may still call through them.
  static auto* influences = new MonsterInfluences;
  // The static above is created on the first call, so later calls bind the same object again.
  GetDskMonsterEdges().Influences.Bind(influences);
}

}  // namespace DskMonsterInfluenceEdges
