#pragma once
// The blocks fixture with an influence manager, an influence controller that hears the arena (as
// the battle forwards pushed influences to it), the battle's group and the hero's group, both run
// on this machine; and influence behaviours for the tests.
#include <string>
#include <vector>

#include "game/rules/content/influence_class.h"
#include "game/rules/content/influence_controller.h"
#include "game/rules/content/influence_manager.h"
#include "game/rules/influences/influence_group.h"
#include "game/rules/influences/influence_hooks.h"
#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"
#include "game/rules/presentation/common_effects_manager.h"
#include "tests/game/rules/blocks/blocks_fixture.h"

namespace BlocksTest {

// A hero's (or a monster's) influence.
class FigureInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(FigureInfluence)
 public:
  explicit FigureInfluence(std::string name = "figure") : DskInfluenceInstanceBase(std::move(name)) {}
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
};

// A battle-wide influence.
class BattleInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(BattleInfluence)
 public:
  explicit BattleInfluence(std::string name = "battle") : DskInfluenceInstanceBase(std::move(name)) {}
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return true; }
};

// A hero's influence a card can set off; records "<class name> activated" in one shared log.
class GadgetInfluence : public DskInfluenceInstanceBase, public ICardActivable {
  VYR_DECLARE_CLASS(GadgetInfluence)
 public:
  explicit GadgetInfluence(std::string name = "gadget") : DskInfluenceInstanceBase(std::move(name)) {}
  bool ShowsCounter() override { return false; }
  bool IsGlobal() override { return false; }
  void Activate(DskCardContext) override { Activations().push_back(GetInfluenceClassName()); }
  static std::vector<std::string>& Activations();
};

class InfluenceBlocksFixture : public BlocksFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  // An influence class in the manager; `tags` comma-separated.
  DskInfluenceClass* AddClass(const std::string& name, const std::string& behaviour = "BlocksTestFigureInfluence",
                              int32_t multiplicity = 2, int32_t defaultCounter = 1, const std::string& tags = "");
  // A new instance of the class in the hero's group (or the battle's), linked to `linked` (the
  // hero's figure when 0), with that counter.
  DskInfluenceInstanceBase* Push(const std::string& className, int32_t counter = 1, uint32_t linked = 0,
                                 bool global = false);
  DskInfluenceGroup* HeroGroup() { return influences->GetGroup(hero.Get()); }
  DskInfluenceGroup* BattleGroup() { return influences->GetGlobalGroup(); }
  // The class names of a group's influences, in order.
  static std::vector<std::string> Names(DskInfluenceGroup* group);

  Vyr::StrongRef<DskInfluenceManager> manager;
  Vyr::StrongRef<DskInfluenceController> influences;
  Vyr::StrongRef<DskCommonEffectsManager> commonEffects;
};

}  // namespace BlocksTest
