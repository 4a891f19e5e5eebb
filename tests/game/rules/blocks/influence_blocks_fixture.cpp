/*
 * Builds a small battle in which influences can be registered, pushed and inspected. SetUp creates
 * the manager and a controller with one group for the battle and one for the hero, then attaches
 * the controller to the arena. A test first registers a class with AddClass, after which Push
 * finds it by name, creates an instance and hands it to the controller. Names reads a group back
 * for comparison. TearDown detaches the controller before anything is released.
 */
#include "tests/game/rules/blocks/influence_blocks_fixture.h"
#include "game/rules/influences/battle_influence_controller.h"

namespace BlocksTest {

// The quoted names are what AddClass takes as behaviour, one of them as its default argument in
// the header, so a rename has to be made in both places.
VYR_IMPLEMENT_CLASS(FigureInfluence, "BlocksTestFigureInfluence", &Vyr::NamedFactoryOf<FigureInfluence>,
                    &Vyr::DefaultFactoryOf<FigureInfluence>, nullptr, nullptr,
                    VYR_BASE(FigureInfluence, DskInfluenceInstanceBase))
VYR_IMPLEMENT_CLASS(BattleInfluence, "BlocksTestBattleInfluence", &Vyr::NamedFactoryOf<BattleInfluence>,
                    &Vyr::DefaultFactoryOf<BattleInfluence>, nullptr, nullptr,
                    VYR_BASE(BattleInfluence, DskInfluenceInstanceBase))
VYR_IMPLEMENT_CLASS(GadgetInfluence, "BlocksTestGadgetInfluence", &Vyr::NamedFactoryOf<GadgetInfluence>,
                    &Vyr::DefaultFactoryOf<GadgetInfluence>, nullptr, nullptr,
                    VYR_BASE(GadgetInfluence, DskInfluenceInstanceBase), VYR_BASE(GadgetInfluence, ICardActivable))

std::vector<std::string>& GadgetInfluence::Activations() {
  // One list for the whole process, which outlives each test; SetUp has to empty it.
  static std::vector<std::string> activations;
  return activations;
}

void InfluenceBlocksFixture::SetUp() {
  BlocksFixture::SetUp();
  GadgetInfluence::Activations().clear();
  manager = new DskInfluenceManager("Influences");
  influences = new DskBattleInfluenceController("Influence Controller");
  // The group made without a hero is the battle's; the next one belongs to the hero.
  influences->InsertObject(new DskInfluenceGroup(), DskInfluenceController::GROUPS, 1);
  influences->InsertObject(new DskInfluenceGroup(hero.Get()), DskInfluenceController::GROUPS, 1);
  // Runs after both inserts, because a group added later would not be marked.
  for (DskInfluenceGroup* group : influences->Groups().Members()) group->SetExecutedLocally(true);
  arena->SetInfluenceController(influences.Get());
  arena->AddObserver(influences.Get());
  arena->SetServer(true);
  commonEffects = new DskCommonEffectsManager();
  commonEffects->InsertObject(new RecordingEffect("mark"), DskCommonEffectsManager::EFFECTS, 1);
}

void InfluenceBlocksFixture::TearDown() {
  // Done while influences still holds the controller, so the arena is not left with a released
  // observer. The arena can be null if the base SetUp did not get that far.
  if (arena) arena->RemoveObserver(influences.Get());
  commonEffects.Reset();
  influences.Reset();
  manager.Reset();
  BlocksFixture::TearDown();
}

DskInfluenceClass* InfluenceBlocksFixture::AddClass(const std::string& name, const std::string& behaviour,
                                                    int32_t multiplicity, int32_t defaultCounter,
                                                    const std::string& tags) {
  auto* cls = new DskInfluenceClass(name);
  // Only the name is stored here; the instance is made later, in Push.
  cls->StoreInfluenceInstanceClassName(behaviour);
  cls->multiplicity = multiplicity;
  cls->defaultCounter = defaultCounter;
  if (!tags.empty()) cls->SetTags(tags);
  manager->InsertObject(cls, DskInfluenceManager::INFLUENCES, 1);
  return cls;
}

DskInfluenceInstanceBase* InfluenceBlocksFixture::Push(const std::string& className, int32_t counter, uint32_t linked,
                                                       bool global) {
  DskInfluenceClass* cls = manager->FindByName(className.c_str());
  EXPECT_NE(cls, nullptr) << className;
  // EXPECT_NE records a failure but carries on, so the null case needs its own return.
  if (!cls) return nullptr;
  DskInfluenceInstanceBase* made = DskInfluenceInstanceBase::Create(cls, linked ? linked : figure->id);
  EXPECT_NE(made, nullptr) << className;
  if (!made) return nullptr;
  Vyr::StrongRef<DskInfluenceInstanceBase> held(made);
  // Create hands over a reference and held takes another; this drops the first, leaving held to
  // manage the object.
  made->Release();
  // Set before the push, so the influence arrives with its final counter.
  held->SetCounter(counter);
  influences->PushInfluence(held.Get(), global ? nullptr : hero.Get(), 1);
  // The pointer carries no reference, so after the return it relies on the group keeping the
  // influence.
  return held.Get();
}

std::vector<std::string> InfluenceBlocksFixture::Names(DskInfluenceGroup* group) {
  std::vector<std::string> names;
  // A null group gives an empty list, so a missing group shows up as a failed comparison.
  if (group)
    for (DskInfluenceInstanceBase* influence : group->Influences()) names.push_back(influence->GetInfluenceClassName());
  return names;
}

}  // namespace BlocksTest
