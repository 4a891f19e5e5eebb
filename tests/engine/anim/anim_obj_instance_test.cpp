// Animation-object instances: the clock, events and play modes, cross-fades with and without merge,
// layer fades, the saved record, and the manager that loads each file once.
#include <gtest/gtest.h>

#include "engine/anim/sprite_component.h"
#include "engine/storage/resource_manager.h"
#include "engine/storage/stream_serializator.h"
#include "tests/engine/anim/anim_obj_fixture.h"
#include "tests/engine/storage/memory_package.h"
#include "tests/support/byte_builder.h"
#include "tests/support/fresh_root.h"

namespace {

using AnimTest::FindRecord;
using AnimTest::Portrait;
using AnimTest::ProbeLog;
using AnimTest::RecordFades;
using AnimTest::RecordNames;
using Names = std::vector<std::string>;
using Vyr::AnimObj;
using Vyr::AnimObjInstance;
using Vyr::AnimObjManager;
using Vyr::Animation;
using Vyr::StrongRef;

// Plays a small portrait object through an instance and reads back three things: its clock, its
// list of component records with their fade values, and the log written by the probe components.
// Binding an object starts its default animation and builds the records, Update moves the clock,
// the fades and the events, and Render walks the records. The later tests put saved trees into a
// memory package, load them through the manager by file name, and save and reload an instance.
// Objects are counted by reference, so several tests check the counts too.
class AnimObjInstanceTest : public VyrTest::FreshRootTest {
 protected:
  void SetUp() override {
    FreshRootTest::SetUp();
    // The probe log is a static shared by all tests in the program, so entries from an earlier
    // test would otherwise show up here.
    ProbeLog().clear();
    instance = StrongRef<AnimObjInstance>(new AnimObjInstance("portrait"));
    instance->SetAnimObj(p.object);
  }
  void TearDown() override {
    // The instance is dropped before the base class tears down the root it was set up under.
    instance = nullptr;
    FreshRootTest::TearDown();
  }
  // Draws the instance and gives what the probes noted.
  Names Drawn() {
    // The first clear removes entries from earlier calls, such as fired events, and the second
    // leaves an empty log for the next step.
    ProbeLog().clear();
    instance->Render(0.0f);
    Names out = ProbeLog();
    ProbeLog().clear();
    return out;
  }

  // As a member, the portrait is built before SetUp runs and released after TearDown. It therefore
  // outlives the instance bound to it.
  Portrait p;
  StrongRef<AnimObjInstance> instance;
};

TEST_F(AnimObjInstanceTest, BindingStartsTheDefaultAnimationWithTheDefaultLayers) {
  EXPECT_EQ(instance->GetAnimObj(), p.object);
  // idle is the animation that was inserted first.
  EXPECT_EQ(instance->GetCurrentAnimation(), p.idle);
  EXPECT_EQ(instance->layer_mask, p.object->default_layer_mask);
  // The first render component of the group is drawn last, on top; "shadow" is not enabled.
  EXPECT_EQ(RecordNames(instance->RenderInstances()), (Names{"eyes", "body"}));
  // Fade 0 is full strength, and weight 1 means that no cross-fade is running.
  EXPECT_EQ(Drawn(), (Names{"render eyes fade=0 t=0 w=1", "render body fade=0 t=0 w=1"}));
  EXPECT_FALSE(instance->playing);
  instance->Update(0.5f);
  EXPECT_EQ(instance->time, 0.0f);  // still until the owner plays it

  // Binding nothing keeps the animation and its records.
  instance->SetAnimObj(nullptr);
  EXPECT_EQ(instance->GetAnimObj(), nullptr);
  EXPECT_EQ(instance->GetCurrentAnimation(), p.idle);
  EXPECT_EQ(RecordNames(instance->RenderInstances()), (Names{"eyes", "body"}));
  // An unbound instance without an animation draws and changes nothing.
  StrongRef<AnimObjInstance> unbound(new AnimObjInstance());
  unbound->playing = true;
  // Without an animation there is no length to divide by, so the clock stays at 0 even though the
  // instance is playing.
  EXPECT_EQ(unbound->Update(1.0f), 1);
  EXPECT_EQ(unbound->time, 0.0f);
  EXPECT_EQ(unbound->RenderInstances(), nullptr);
}

// An update fires the events after the old time up to and including the new one. An event exactly
// at the old time is left out, so one on the border of two updates does not fire twice.
TEST_F(AnimObjInstanceTest, TimeAdvancesBySecondsOverTheLengthAndFiresEventsOncePerPass) {
  // With a length of 2 s, an update of 0.5 s moves the relative time by 0.25.
  p.idle->length = 2.0f;
  p.idle->InsertObject(new AnimTest::ProbeEvent("half", 0.5f), Animation::EVENT_COMPONENTS, 1);
  p.idle->InsertObject(new AnimTest::ProbeEvent("start", 0.0f), Animation::EVENT_COMPONENTS, 1);
  p.idle->InsertObject(new AnimTest::ProbeEvent("end", 1.0f), Animation::EVENT_COMPONENTS, 1);
  auto* hidden = new AnimTest::ProbeEvent("hidden", 0.5f);
  p.idle->InsertObject(hidden, Animation::EVENT_COMPONENTS, 1);
  // The event lies at the same time as "half", but its layer is not enabled, so the log below must
  // not contain it.
  p.shadow->InsertObject(hidden, Vyr::AnimObjLayer::COMPONENTS, 1);
  instance->playing = true;
  const float times[] = {0.25f, 0.5f, 0.75f, 0.0f, 0.25f};
  // The fourth update reaches exactly 1.0, fires "end" and wraps to 0.0. "start" at 0.0 does not
  // appear: the wrap fires nothing from the new pass, and the fifth update begins at 0.0, which
  // its interval leaves out.
  const Names fired[] = {{}, {"fire half"}, {}, {"fire end"}, {}};
  for (size_t i = 0; i < std::size(times); ++i) {
    ProbeLog().clear();
    instance->Update(0.5f);
    EXPECT_FLOAT_EQ(instance->time, times[i]) << i;
    EXPECT_EQ(ProbeLog(), fired[i]) << i;
  }
  // From 0.95 to 1.05: the events in (0.95, 1.0] fire, none of [0, 0.05] on this pass.
  instance->time = 0.95f;
  ProbeLog().clear();
  instance->Update(0.2f);
  // 0.2 s over 2 s is 0.1, so 0.95 becomes 1.05 and wraps to 0.05. The sum is not exact in
  // floating point, hence the tolerance.
  EXPECT_NEAR(instance->time, 0.05f, 1e-6);
  EXPECT_EQ(ProbeLog(), (Names{"fire end"}));
  // Playback speed scales the clock.
  instance->time = 0.0f;
  instance->playback_speed = 2.0f;
  instance->Update(0.5f);
  // 0.5 s at double speed over a length of 2 s gives 0.5.
  EXPECT_FLOAT_EQ(instance->time, 0.5f);
}

TEST_F(AnimObjInstanceTest, PlayModesDecideTheEnd) {
  // A parent that notes which animation finished. The finished event goes from the instance to its
  // parent, so the instance must be linked as a child to be heard.
  struct Parent : Vyr::Object {
    using Object::Object;
    int ProcessEvent(Vyr::VyrEvent* event) override {
      // Kinds are told apart by the address of a static member, which makes the cast on the next
      // line valid.
      if (event->kind == &Vyr::AnimFinishedEvent::kKind)
        finished.push_back(static_cast<Vyr::AnimFinishedEvent*>(event)->animation);
      return answer;
    }
    std::vector<Animation*> finished;
    int answer = 0;
  };
  // Each row starts at 0.8 and adds 0.4 on a length of 1. Mode 0 wraps to 0.2, mode 1 stops at
  // 1.0, mode 2 stops at 0.0, mode 3 stops at 1.0 and sends the event, and the unlisted mode 7
  // just runs on to 1.2.
  struct Case {
    uint8_t mode;
    float time;
    bool playing;
    size_t events;
  } cases[] = {{0, 0.2f, true, 0}, {1, 1.0f, false, 0}, {2, 0.0f, false, 0}, {3, 1.0f, false, 1}, {7, 1.2f, true, 0}};
  for (const Case& c : cases) {
    StrongRef<Parent> parent(new Parent("owner"));
    StrongRef<AnimObjInstance> played(new AnimObjInstance("played"));
    parent->LinkChild(played.Get(), 0, false);
    played->SetAnimObj(p.object);
    played->play_mode = c.mode;
    played->playing = true;
    played->time = 0.8f;
    const int result = played->Update(0.4f);
    EXPECT_NEAR(played->time, c.time, 1e-5) << int(c.mode);
    EXPECT_EQ(played->playing, c.playing) << int(c.mode);
    ASSERT_EQ(parent->finished.size(), c.events) << int(c.mode);
    // The parent's answer is the update's; 0 stops the rest of the group for the frame.
    EXPECT_EQ(result, c.events ? 0 : 1) << int(c.mode);
    if (c.events) {
      EXPECT_EQ(parent->finished[0], p.idle);
    }
    // Later updates leave a finished animation where it stopped, and send nothing more.
    played->Update(0.4f);
    // A playing row moves on by 0.4, so mode 0 reaches 0.6 and mode 7 reaches 1.6, while the
    // stopped rows keep their time.
    EXPECT_NEAR(played->time, c.playing ? c.time + 0.4f : c.time, 1e-5) << int(c.mode);
    EXPECT_EQ(parent->finished.size(), c.events) << int(c.mode);
    // Undoes the link from above before the two references go out of scope.
    parent->UnlinkChild(played.Get(), 0);
  }
}

TEST_F(AnimObjInstanceTest, ModeThreeSkipsTheFramesCrossFadeAndRecordUpdate) {
  instance->play_mode = AnimObjInstance::HOLD_AND_NOTIFY;
  instance->playing = true;
  instance->SetAnimation(p.blink, 1.0f, false);
  // The next update goes from 0.9 past 1.0, so the end is reached during a running cross-fade.
  instance->time = 0.9f;
  const std::vector<float> before = RecordFades(instance->RenderInstances());
  instance->Update(0.2f);
  // The update that reaches the end in this mode leaves early, before the cross-fade and the
  // record fades are advanced. That frame's 0.2 s is lost to both.
  EXPECT_EQ(RecordFades(instance->RenderInstances()), before);
  EXPECT_FLOAT_EQ(instance->cross_fade_progress, 0.0f);
  // The records still fade while the animation stands at its end.
  instance->Update(0.2f);
  EXPECT_NE(RecordFades(instance->RenderInstances()), before);
  EXPECT_FLOAT_EQ(instance->time, 1.0f);
}

TEST_F(AnimObjInstanceTest, ACrossFadeFadesTheNewInAndTheOldOutInTheSecondBand) {
  instance->playing = true;
  // The time at the switch is kept as previous_time, and the old records go on being read there
  // while the new animation starts at 0.
  instance->time = 0.5f;
  instance->SetAnimation(p.blink, 0.25f, false);
  EXPECT_EQ(instance->GetCurrentAnimation(), p.blink);
  EXPECT_EQ(instance->GetPreviousAnimation(), p.idle);
  EXPECT_FLOAT_EQ(instance->previous_time, 0.5f);
  EXPECT_EQ(instance->time, 0.0f);
  // The old records first, then the new ones in reverse group order.
  EXPECT_EQ(RecordNames(instance->RenderInstances()), (Names{"eyes", "body", "lid", "body"}));
  // A record fading in starts at 1.0 and ends at 0. A record of the old animation starts at -2.0,
  // one whole unit below the -1.0 at which a plain layer fade-out begins.
  EXPECT_EQ(RecordFades(instance->RenderInstances()), (std::vector<float>{-2.0f, -2.0f, 1.0f, 1.0f}));
  // The old records are read at the old animation's time.
  EXPECT_EQ(Drawn()[0], "render eyes fade=-2 t=0.5 w=0");
  // Four steps of 0.0625 make exactly 0.25, and both numbers are exact in binary, so the progress
  // ends on 1.0 without a rounding rest.
  for (int i = 0; i < 4; ++i) instance->Update(0.0625f);
  // The old records were freed when their fade ended, and the previous animation was let go with
  // them.
  EXPECT_EQ(RecordNames(instance->RenderInstances()), (Names{"lid", "body"}));
  EXPECT_EQ(RecordFades(instance->RenderInstances()), (std::vector<float>{0.0f, 0.0f}));
  EXPECT_EQ(instance->GetPreviousAnimation(), nullptr);
  EXPECT_FLOAT_EQ(instance->cross_fade_progress, 1.0f);

  // The same animation again changes nothing, whatever the fade.
  const Vyr::RenderComponentInstance* records = instance->RenderInstances();
  instance->SetAnimation(p.blink, 0.5f, true);
  instance->SetAnimation(p.blink, 0.0f, false);
  // The same list head shows that the records were neither rebuilt nor given new fades.
  EXPECT_EQ(instance->RenderInstances(), records);
  EXPECT_EQ(instance->GetPreviousAnimation(), nullptr);
}

TEST_F(AnimObjInstanceTest, TheCrossFadeWeightEasesInAndOut) {
  // The points lie on a curve of two parabolas: 2p² up to one half, then 1 - 2(1 - p)². For
  // example 0.25 gives 2 × 0.0625 = 0.125, and 0.75 gives 1 - 0.125 = 0.875. Progress beyond 1
  // counts as 1, since the second formula would fall again and give 0.5 at 1.5.
  const std::pair<float, float> points[] = {{0.0f, 0.0f}, {0.25f, 0.125f}, {0.5f, 0.5f}, {0.75f, 0.875f},
                                            {1.0f, 1.0f}, {1.5f, 1.0f}};
  for (const auto& [progress, weight] : points) {
    instance->cross_fade_progress = progress;
    EXPECT_FLOAT_EQ(instance->CrossFadeWeight(), weight) << progress;
  }
}

TEST_F(AnimObjInstanceTest, ASecondCrossFadeDropsTheOlderAnimationAtOnce) {
  auto* third = new Animation("third");
  p.object->InsertObject(third, AnimObj::ANIMATIONS, 1);
  // "glow" belongs to no layer, and such a component is shown whatever the layer mask says.
  Portrait::Add(third, "glow", nullptr);
  instance->SetAnimation(p.blink, 1.0f, false);
  // No update lies between the two switches, so blink's records still stand at 1.0 when they
  // become the old ones. They move to -1.0, two units down, just as records at 0 move to -2.0.
  instance->SetAnimation(third, 1.0f, false);
  EXPECT_EQ(instance->GetPreviousAnimation(), p.blink);
  // idle's records are gone; blink's fade out in the second band from where they were.
  EXPECT_EQ(RecordNames(instance->RenderInstances()), (Names{"lid", "body", "glow"}));
  EXPECT_EQ(RecordFades(instance->RenderInstances()), (std::vector<float>{-1.0f, -1.0f, 1.0f}));
  // Without a fade the new animation starts alone; the older one is left to finish.
  instance->SetAnimation(p.idle, 0.0f, false);
  EXPECT_EQ(RecordNames(instance->RenderInstances()), (Names{"eyes", "body"}));
  EXPECT_EQ(instance->GetPreviousAnimation(), p.blink);
}

TEST_F(AnimObjInstanceTest, AMergeKeepsSameNamedComponentsAtFullStrength) {
  // The old list "eyes", "body" is matched by name against blink's components in reverse group
  // order, "lid", "body". A matched record stays at fade 0, since the change between the two
  // components is carried by the cross-fade weight.
  instance->SetAnimation(p.blink, 0.5f, true);
  // "eyes" has no match and fades out in place; "body" continues; "lid" fades in before it.
  EXPECT_EQ(RecordNames(instance->RenderInstances()), (Names{"eyes", "lid", "body"}));
  EXPECT_EQ(RecordFades(instance->RenderInstances()), (std::vector<float>{-2.0f, 1.0f, 0.0f}));
  const Vyr::RenderComponentInstance* body = FindRecord(instance->RenderInstances(), "body");
  EXPECT_EQ(body->component, p.blink->RenderComponents()[0]);
  // The record now belongs to blink's component and keeps idle's beside it, which gives a
  // component that blends its keys something to blend from.
  EXPECT_EQ(body->replaced_component, p.idle->RenderComponents()[0]);

  // Merging towards an animation whose components come in another order.
  auto* mixed = new Animation("mixed");
  p.object->InsertObject(mixed, AnimObj::ANIMATIONS, 1);
  for (const char* name : {"lid", "new", "body", "last"}) Portrait::Add(mixed, name, nullptr);
  // Starts again from idle's two records at full strength, so that nothing of the first merge
  // enters the second.
  instance->SetAnimation(p.idle, 0.0f, false);
  instance->SetAnimation(mixed, 0.5f, true);
  // Walking old "eyes", "body" against "last", "body", "new", "lid": no "eyes"; "last" fades in
  // before "body", which continues; "new" and "lid" are appended.
  EXPECT_EQ(RecordNames(instance->RenderInstances()), (Names{"eyes", "last", "body", "new", "lid"}));
  EXPECT_EQ(RecordFades(instance->RenderInstances()), (std::vector<float>{-2.0f, 1.0f, 0.0f, 1.0f, 1.0f}));
}

TEST_F(AnimObjInstanceTest, LayerFadesTurnARecordAroundFromItsStrength) {
  // Without a fade the records are built again.
  instance->SetLayerEnabled(2, true, 0.0f);
  EXPECT_EQ(RecordNames(instance->RenderInstances()), (Names{"shadow", "eyes", "body"}));
  // The same state again changes nothing, not even the records.
  const Vyr::RenderComponentInstance* records = instance->RenderInstances();
  instance->SetLayerEnabled(2, true, 0.5f);
  EXPECT_EQ(instance->RenderInstances(), records);

  instance->SetLayerEnabled(1, false, 0.5f);
  // A layer fade-out starts at -1.0 and rises to 0, and only the records of that layer are
  // touched.
  EXPECT_EQ(RecordFades(instance->RenderInstances()), (std::vector<float>{0.0f, -1.0f, 0.0f}));
  // The instance is not playing, yet the fades advance. 0.125 s of 0.5 s is a quarter, so the fade
  // goes from -1.0 to -0.75, and the strength is 0.75.
  instance->Update(0.125f);  // a quarter of the way out
  EXPECT_FLOAT_EQ(FindRecord(instance->RenderInstances(), "eyes")->Strength(), 0.75f);
  instance->SetLayerEnabled(1, true, 0.5f);
  const Vyr::RenderComponentInstance* eyes = FindRecord(instance->RenderInstances(), "eyes");
  // Turning around keeps the strength: fading in, strength is 1 minus the fade, so -0.75 becomes
  // 0.25. Starting at 1.0 instead would make the eyes vanish for a moment.
  EXPECT_FLOAT_EQ(eyes->fade, 0.25f);
  EXPECT_FLOAT_EQ(eyes->Strength(), 0.75f);
  instance->Update(0.125f);
  // The remaining quarter takes another 0.125 s, not the full half second.
  EXPECT_EQ(FindRecord(instance->RenderInstances(), "eyes")->fade, 0.0f);
  // A fade-out that ends frees the record.
  instance->SetLayerEnabled(1, false, 0.5f);
  // The whole 0.5 s passes in one update, which brings the fade to its end.
  instance->Update(0.5f);
  EXPECT_EQ(RecordNames(instance->RenderInstances()), (Names{"shadow", "body"}));
  // Enabling a layer with a fade adds the records of its components fading in, in their place.
  instance->SetLayerEnabled(1, true, 0.5f);
  EXPECT_EQ(RecordNames(instance->RenderInstances()), (Names{"shadow", "eyes", "body"}));
  EXPECT_EQ(RecordFades(instance->RenderInstances()), (std::vector<float>{0.0f, 1.0f, 0.0f}));
  // Ids beyond the mask read as disabled and set nothing.
  instance->SetLayerEnabled(200, true, 0.0f);
  EXPECT_FALSE(instance->IsLayerEnabled(200));
}

TEST_F(AnimObjInstanceTest, TurningEndsACrossFadeAndRebuildsForTheDirection) {
  // A component is shown up to its last_dir. Raising it to 10 keeps the others visible in
  // directions 2 and 4 used below, so that just idle's "body" depends on the direction.
  for (Animation* animation : {p.idle, p.blink})
    for (Vyr::RenderComponent* component : animation->RenderComponents()) component->last_dir = 10;
  p.idle->RenderComponents()[0]->last_dir = 3;  // idle's "body" in directions 0 to 3
  // Leaving idle first is what lets the next line act, because setting the current animation again
  // changes nothing.
  instance->SetAnimation(p.blink, 1.0f, false);
  instance->SetAnimation(p.idle, 0.0f, false);
  instance->SetAnimation(p.blink, 1.0f, true);
  ASSERT_NE(instance->GetPreviousAnimation(), nullptr);
  // The direction decides which components have records at all. The list is built anew from blink
  // alone, at full strength, and the half-finished merge is dropped.
  instance->SetDirection(2);
  EXPECT_EQ(instance->GetPreviousAnimation(), nullptr);
  EXPECT_EQ(RecordNames(instance->RenderInstances()), (Names{"lid", "body"}));
  EXPECT_EQ(RecordFades(instance->RenderInstances()), (std::vector<float>{0.0f, 0.0f}));
  instance->SetAnimation(p.idle, 0.0f, false);
  instance->SetDirection(4);
  // Direction 4 lies past last_dir 3 of idle's "body", while "eyes" goes up to 10.
  EXPECT_EQ(RecordNames(instance->RenderInstances()), (Names{"eyes"}));
}

TEST_F(AnimObjInstanceTest, AnEditedObjectRebuildsItsRegisteredInstances) {
  StrongRef<AnimObjInstance> registered(new AnimObjInstance("editor"));
  // The object finds the group from the class of what is inserted, and putting an unbound instance
  // there also binds it.
  EXPECT_EQ(p.object->InsertObject(registered.Get()), AnimObj::INSTANCES);
  EXPECT_EQ(registered->GetAnimObj(), p.object);
  Portrait::Add(p.idle, "added", nullptr);
  // The new component is last in its group, so it comes first in the list.
  EXPECT_EQ(RecordNames(registered->RenderInstances()), (Names{"added", "eyes", "body"}));
  // Instances made by code keep their records.
  EXPECT_EQ(RecordNames(instance->RenderInstances()), (Names{"eyes", "body"}));
  // One bound elsewhere stays bound there, with a warning.
  Portrait other;
  StrongRef<AnimObjInstance> foreign(new AnimObjInstance("foreign"));
  // Binding before the insertion creates the conflict: the instance enters the group of one object
  // while it belongs to another.
  foreign->SetAnimObj(other.object);
  EXPECT_EQ(p.object->InsertObject(foreign.Get()), AnimObj::INSTANCES);
  EXPECT_EQ(foreign->GetAnimObj(), other.object);
  // The text has to match the logged message letter for letter, including its spelling.
  EXPECT_TRUE(log->Contains("AnimObj::InsertObject -> Instance assigned to another AnimObj insreted"));
  // Takes both instances out of the object's group before the local references and the second
  // portrait go out of scope.
  p.object->RemoveObject(registered.Get());
  p.object->RemoveObject(foreign.Get());
}

TEST_F(AnimObjInstanceTest, RenderPlacesTheDrawingAndRestoresTheTransform) {
  // A null animation is allowed and clears the list of records, in contrast to binding a null
  // object, which keeps them.
  instance->SetAnimation(nullptr, 0.0f, false);
  EXPECT_EQ(instance->GetCurrentAnimation(), nullptr);
  EXPECT_EQ(instance->RenderInstances(), nullptr);
  EXPECT_TRUE(Drawn().empty());
  instance->SetAnimationByName("blink", 0.0f, false);
  EXPECT_EQ(instance->GetCurrentAnimation(), p.blink);
  // A name that is not found leaves the current animation in place instead of clearing it.
  instance->SetAnimationByName("Blink", 0.0f, false);  // names are exact
  EXPECT_EQ(instance->GetCurrentAnimation(), p.blink);
  EXPECT_EQ(Drawn(), (Names{"render lid fade=0 t=0 w=1", "render body fade=0 t=0 w=1"}));
}

// ---- the saved record and the manager ----

class AnimObjManagerTest : public VyrTest::FreshRootTest {
 protected:
  void SetUp() override {
    FreshRootTest::SetUp();
    package = new VyrTest::MemoryPackage();
    root->InsertObject(package, Vyr::Root::PACKAGES);
    // The object serves to produce bytes. Its name "x" differs from the file name, so the tests
    // can tell which of the two a loaded object carries.
    StrongRef<AnimObj> object(new AnimObj("x"));
    auto* idle = new Animation("idle");
    auto* wave = new Animation("wave");
    object->InsertObject(idle, AnimObj::ANIMATIONS, 1);
    object->InsertObject(wave, AnimObj::ANIMATIONS, 1);
    auto* layer = new Vyr::AnimObjLayer("Character");
    object->InsertObject(layer, AnimObj::LAYERS, 1);
    layer->SetEnabledByDefault(true);
    auto* sprite = new Vyr::SpriteComponent("body");
    idle->InsertObject(sprite);
    layer->InsertObject(sprite, Vyr::AnimObjLayer::COMPONENTS, 1);
    auto* hand = new Vyr::SpriteComponent("hand");
    // The saved-record test turns the instance to direction 3, so "hand" must reach at least that
    // far. It is in no layer and does not depend on the mask.
    hand->last_dir = 5;
    wave->InsertObject(hand);
    package->Put("animations\\hero.anim", AnimTest::SaveObjectTree(object.Get()));
    // A valid tree whose root is of another class, as opposed to the next file, which is no tree
    // at all.
    StrongRef<Vyr::AnimObjLayer> notAnObject(new Vyr::AnimObjLayer("layer"));
    package->Put("animations\\layer.anim", AnimTest::SaveObjectTree(notAnObject.Get()));
    package->Put("animations\\broken.anim", std::string_view("not a tree"));
    // Drops whatever building and saving the trees has logged, since a test below expects an empty
    // log.
    log->Clear();
  }
  VyrTest::MemoryPackage* package = nullptr;
};

TEST_F(AnimObjManagerTest, EachFileIsLoadedOnceAndFoundByItsName) {
  AnimObjManager* manager = AnimObjManager::Instance();
  EXPECT_EQ(manager->GetName(), "AnimObjManager");
  EXPECT_EQ(AnimObjManager::Instance(), manager);
  // The class leads to its manager, which is how a resource list that names "AnimObj" ends up in
  // the same table.
  EXPECT_EQ(AnimObj::StaticClass()->GetResourceManager(), manager);
  AnimObj* first = manager->GetAnimObj("animations\\hero.anim", true);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetName(), "animations\\hero.anim");
  // The one reference belongs to the caller. The manager does not count one for its table entry.
  EXPECT_EQ(first->GetRefCount(), 1);
  EXPECT_EQ(manager->GetResource("animations\\hero.anim", true), first);
  EXPECT_EQ(first->GetRefCount(), 2);
  EXPECT_EQ(manager->GetAnimObj("animations\\hero.anim", false), first);
  // With false as the second argument the lookup adds no reference, so the caller has nothing to
  // release.
  EXPECT_EQ(first->GetRefCount(), 2);
  EXPECT_EQ(manager->FindObject("animations\\hero.anim"), first);
  // A resource list names the class.
  EXPECT_EQ(Vyr::ResListParser::ParseResourceList({"AnimObj: animations\\hero.anim"}, Vyr::ResourceTask::LOAD), 1);
  EXPECT_EQ(first->GetRefCount(), 3);
  EXPECT_EQ(log->lines, std::vector<std::string>{});
  EXPECT_FALSE(manager->ReloadResource(first));
  EXPECT_TRUE(log->Contains("Resource reload not supported on AnimObj objects..."));
  // Gives back the three references: from GetAnimObj, from GetResource and from the resource list.
  // With the last one the object leaves the manager's table.
  for (int i = 0; i < 3; ++i) first->Release();
  EXPECT_EQ(manager->GetResourceCount(), 0u);
}

TEST_F(AnimObjManagerTest, MissingAndForeignFilesGiveNothing) {
  AnimObjManager* manager = AnimObjManager::Instance();
  struct Case {
    const char* file;
    std::vector<std::string> warnings;
  } cases[] = {
      {"animations\\missing.anim",
       {"Could not open file animations\\missing.anim in any package",
        "AnimObj Resource <animations\\missing.anim> not found..."}},
      {"animations\\layer.anim", {"Could not load resource <animations\\layer.anim>..."}},
      {"animations\\broken.anim", {"Could not load resource <animations\\broken.anim>..."}},
  };
  for (const Case& c : cases) {
    log->Clear();
    EXPECT_EQ(manager->GetAnimObj(c.file, true), nullptr) << c.file;
    // A file that cannot be opened is reported as not found, while one that opens but yields no
    // animation object is reported as not loaded, whether its class or its content is wrong.
    for (const std::string& warning : c.warnings) EXPECT_TRUE(log->Contains(warning)) << warning;
  }
  log->Clear();
  // CreateInstance returns null when the object is not available and adds its own warning to the
  // one from the lookup.
  EXPECT_EQ(manager->CreateInstance("animations\\missing.anim", "i", 0, 0, 0), nullptr);
  EXPECT_TRUE(log->Contains("AnimObj Resource <animations\\missing.anim> not found..."));
  EXPECT_TRUE(log->Contains("AnimObjManager::CreateInstance -> Could not load resource: animations\\missing.anim"));
  // A failed load leaves no entry behind, so a later request for the same name starts from
  // nothing.
  EXPECT_EQ(manager->GetResourceCount(), 0u);
  // Only animation objects enter the table.
  StrongRef<Vyr::AnimObjLayer> layer(new Vyr::AnimObjLayer("animations\\layer.anim"));
  EXPECT_EQ(manager->InsertObject(layer.Get()), Vyr::VYR_GROUP_NONE);
  EXPECT_TRUE(log->Contains("Bad resource class"));
}

// The record stores the names of the object and the animation, and loading looks them up again.
// Binding resets some fields, so values read from the record survive only if binding does not
// touch them.
TEST_F(AnimObjManagerTest, TheSavedRecordBindsByNameAndRestartsTheDefaultAnimation) {
  StrongRef<AnimObjInstance> saved(
      AnimObjManager::Instance()->CreateInstance("animations\\hero.anim", "portrait", 10, 20, 30));
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->GetPosition(), (Vyr::Point3D<float>{10, 20, 30}));
  saved->SetAnimationByName("wave", 0.0f, false);
  saved->SetDirection(3);
  saved->play_mode = 2;
  saved->playing = true;
  saved->layer_mask = Vyr::LayerMask{};
  // Bit 70 is not among the object's default layers, so the check after loading can tell a
  // restored mask from a replaced one.
  saved->layer_mask.Set(70);
  saved->color = Vyr::Color(0x80402010u);
  saved->rotation = 0.5f;
  saved->scale = {2.0f, 3.0f};
  saved->playback_speed = 1.5f;
  saved->time = 0.75f;
  std::vector<uint8_t> bytes = AnimTest::SaveObjectTree(saved.Get());

  StrongRef<AnimObjInstance> back(new AnimObjInstance("back"));
  // The root record is read into the existing instance, so its prior state has to be overwritten
  // by the load.
  ASSERT_TRUE(AnimTest::LoadTree<AnimObjInstance>(bytes, back.Get()));
  EXPECT_EQ(back->GetAnimObj(), saved->GetAnimObj());
  // One reference each for the saved and the loaded instance. The name led to the object already
  // in the manager, and no second copy was made.
  EXPECT_EQ(back->GetAnimObj()->GetRefCount(), 2);
  EXPECT_EQ(back->GetCurrentAnimation()->GetName(), "wave");
  EXPECT_EQ(back->GetDirection(), 3);
  EXPECT_EQ(back->play_mode, 2);
  EXPECT_TRUE(back->playing);
  EXPECT_EQ(back->color, Vyr::Color(0x80402010u));
  EXPECT_FLOAT_EQ(back->rotation, 0.5f);
  EXPECT_EQ(back->scale, (Vyr::Point2D<float>{2.0f, 3.0f}));
  EXPECT_EQ(back->GetPosition(), (Vyr::Point3D<float>{10, 20, 30}));
  EXPECT_FLOAT_EQ(back->playback_speed, 1.5f);
  // Binding replaced the saved layers with the defaults and restarted the animation.
  EXPECT_EQ(back->layer_mask, back->GetAnimObj()->default_layer_mask);
  // The record held 0.75, but binding by name starts the animation from 0.
  EXPECT_EQ(back->time, 0.0f);
  // "hand" belongs to "wave" and is in no layer, so it is shown with the default mask and in
  // direction 3.
  EXPECT_EQ(RecordNames(back->RenderInstances()), (Names{"hand"}));
}

TEST_F(AnimObjManagerTest, AnUnboundInstancesRecordHoldsNeitherName) {
  StrongRef<AnimObjInstance> unbound(new AnimObjInstance("unbound"));
  unbound->time = 0.5f;
  const std::vector<uint8_t> bytes = AnimTest::SaveObjectTree(unbound.Get());
  // The record's data ends with the two clear flags.
  const std::vector<uint8_t> tail = {0x00, 0x00, 0x00, 0x3F, 0, 0};  // time 0.5, no object, no animation
  ASSERT_GE(bytes.size(), tail.size() + 4);
  // Four bytes of the tree follow the record's data and are stepped over. The size check above
  // keeps this iterator inside the buffer.
  EXPECT_TRUE(std::equal(tail.begin(), tail.end(), bytes.end() - 4 - static_cast<long>(tail.size())));

  StrongRef<AnimObjInstance> back(new AnimObjInstance("back"));
  ASSERT_TRUE(AnimTest::LoadTree<AnimObjInstance>(bytes, back.Get()));
  EXPECT_EQ(back->GetAnimObj(), nullptr);
  EXPECT_EQ(back->GetCurrentAnimation(), nullptr);
  // With no object to bind, nothing restarts the clock, and the saved time stays.
  EXPECT_FLOAT_EQ(back->time, 0.5f);

  // Version 1 stores one scale for both axes; other versions fail.
  using B = VyrTest::ByteBuilder;
  // Writes a record by hand in the order Serialize reads it. There are no field marks, so one
  // value too many or too few shifts everything behind it. The second scale value is left out on
  // request, and the two closing zero bytes say that no names follow.
  const auto record = [](uint8_t version, bool oneScale) {
    B b;
    b.U8(version).U16(0).U8(0).U8(1).U32(0).U32(0).U32(0).U32(0).U32(0xFFFFFFFFu).F32(0).F32(2.0f);
    if (!oneScale) b.F32(4.0f);
    b.F32(0).F32(0).F32(0).F32(1).F32(0).U8(0).U8(0);
    return b.data;
  };
  // Version 3 uses the layout of version 2, and version 0 that of version 1, so the failing rows
  // differ from a loading row in the version byte alone.
  struct Case {
    uint8_t version;
    bool oneScale;
    bool loads;
    Vyr::Point2D<float> scale;
  } cases[] = {{1, true, true, {2, 2}}, {2, false, true, {2, 4}}, {3, false, false, {}}, {0, true, false, {}}};
  for (const Case& c : cases) {
    StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile());
    file->Bytes() = record(c.version, c.oneScale);
    Vyr::StreamSerializator reader(file.Get(), true);
    StrongRef<AnimObjInstance> read(new AnimObjInstance("read"));
    EXPECT_EQ(read->Serialize(&reader), c.loads) << int(c.version);
    if (c.loads) {
      EXPECT_EQ(read->scale, c.scale) << int(c.version);
      // A new instance is not playing, so true must have come from the record.
      EXPECT_TRUE(read->playing);
    }
  }
}

}  // namespace
