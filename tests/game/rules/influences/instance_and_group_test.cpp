// The influence instance base as the battle runs it (highlight pulses, Tick, removal at death,
// parameters, the state record) and its group (stacking, numbering, the sweep, decoding).
#include <gtest/gtest.h>

#include "game/rules/presentation/action_fx_delay_spawner.h"
#include "game/rules/content/influence_events.h"
#include "game/rules/board/sector_colors.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/monsters/monster_obj.h"
#include "tests/game/rules/influences/influence_fixture.h"

namespace InfluenceTest {
namespace {

using Vyr::StrongRef;

// Fixture whose "hook" class has multiplicity 2, the kind that stands beside its equals, so a test
// can push it several times and get separate instances. Tests obtain an instance in one of two
// ways: Push puts it into a group that Frame ticks and sweeps, while Make yields a loose one that
// a test inserts or drives itself.
class InfluenceBaseTest : public InfluenceFixture {
 protected:
  void SetUp() override {
    InfluenceFixture::SetUp();
    AddClass("hook", "HookInfluence", 2);
  }
  // Push hands back the instance base, so this goes up to Vyr::Object and from there down with
  // Vyr::Cast to reach what HookInfluence adds.
  static HookInfluence* Cast(DskInfluenceInstanceBase* instance) {
    return Vyr::Cast<HookInfluence>(static_cast<Vyr::Object*>(instance));
  }
};

// Counts the events an instance sends to its parents.
class Listener : public Vyr::DynGroupHelper<Vyr::Object> {
 public:
  Listener() : DynGroupHelper("listener") {
    SetGroupCount(1);
    children_.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES;
    SetGroup(0, &children_);
  }
  // The constructor registered the address of the member children_. A destructor body runs before
  // the members are destroyed, so the group is detached while children_ still exists; by the time
  // the base destructor runs it is already gone.
  ~Listener() override { RemoveAllGroups(true); }
  // Kinds are told apart by address, not by content. An event of another kind passes uncounted,
  // and the result is 1 either way.
  int ProcessEvent(Vyr::VyrEvent* event) override {
    if (event->kind == &InfluenceInstanceChanged) ++changed;
    if (event->kind == &InfluenceInstanceUsed) ++used;
    if (event->kind == &InfluenceGroupChanged) ++groupChanged;
    return 1;
  }
  int changed = 0, used = 0, groupChanged = 0;

 private:
  Vyr::StdVectorDynGroup<Vyr::Object> children_;
};

// The steps of 0.06 pin the pulse length between 0.06 and 0.12 seconds: one step must leave the
// pulse running and two must end it. The listener then sees two events in all, one when the pulse
// starts and one when it ends.
TEST_F(InfluenceBaseTest, CounterAndActivePulseTellTheParentsOnlyOfChanges) {
  StrongRef<HookInfluence> instance = Make<HookInfluence>("hook");
  StrongRef<Listener> listener(new Listener);
  listener->InsertObject(instance.Get());

  // Cleared first, so that the IsDirty check below speaks only for SetCounter being given the
  // value the instance already holds.
  instance->SetDirty(false);
  instance->SetCounter(instance->GetCounter());
  EXPECT_EQ(listener->changed, 0);
  EXPECT_FALSE(instance->IsDirty());

  instance->SetActive(true);
  instance->UpdateHighlight(0.06f);
  instance->SetActive(true);  // restarts the pulse, no second event
  EXPECT_EQ(listener->changed, 1);
  EXPECT_FLOAT_EQ(instance->GetHighlightTime(), DskInfluenceInstanceBase::kHighlightTime);
  // This step shows that the restart took effect: without it 0.12 seconds would have passed since
  // the first SetActive, and the pulse would already be over here.
  instance->UpdateHighlight(0.06f);
  EXPECT_TRUE(instance->GetActive());
  instance->UpdateHighlight(0.06f);
  EXPECT_FALSE(instance->GetActive());
  EXPECT_EQ(listener->changed, 2);
  // An update after the pulse has ended must not report the end a second time.
  instance->UpdateHighlight(0.06f);
  EXPECT_EQ(listener->changed, 2);
}

TEST_F(InfluenceBaseTest, AForcedActiveInfluencePulsesWithoutEvents) {
  StrongRef<HookInfluence> instance = Make<HookInfluence>("hook");
  StrongRef<Listener> listener(new Listener);
  listener->InsertObject(instance.Get());
  instance->forcedActive = true;
  instance->SetActive(true);
  EXPECT_TRUE(instance->GetActive());
  // Five steps of 0.07 add up to 0.35 seconds, well past an ordinary pulse, yet the highlight time
  // has to stay above zero for as long as the influence is forced.
  for (int frame = 0; frame < 5; ++frame) {
    instance->UpdateHighlight(0.07f);
    EXPECT_GT(instance->GetHighlightTime(), 0.0f) << frame;
  }
  instance->forcedActive = false;
  // With the force gone, this call does not begin a fresh pulse: the highlight time drops to zero
  // and the influence goes inactive, still without an event to the parents.
  instance->SetActive(true);
  EXPECT_FLOAT_EQ(instance->GetHighlightTime(), 0.0f);
  EXPECT_FALSE(instance->GetActive());
  EXPECT_EQ(listener->changed, 0);
}

TEST_F(InfluenceBaseTest, RemovedAtDeathFollowsTheOwnerOnlyWhenTheClassSaysSo) {
  // Both classes have multiplicity 2, so the three pushes of "mortal" do not merge. The second
  // argument of Push selects the group: true puts the instance into the global one, otherwise it
  // goes to the hero's.
  DskInfluenceClass* mortal = AddClass("mortal", "HookInfluence", 2);
  DskInfluenceClass* lasting = AddClass("lasting", "HookInfluence", 2);
  lasting->removedAtDeath = false;
  ASSERT_TRUE(mortal->removedAtDeath);
  Push("mortal");
  Push("lasting");
  Push("mortal", true, 0u);   // bound to no figure: nothing to lose
  Push("mortal", true, 150u);  // bound to a figure the arena does not have
  // One tick with the hero alive separates the two global instances: the one bound to 150 is swept
  // because its owner cannot be found, the one bound to 0 stays. The hero's two are untouched.
  Frame(0.016f);
  EXPECT_EQ(HeroGroup()->Influences().size(), 2u);
  EXPECT_EQ(GlobalGroup()->Influences().size(), 1u);

  // The hero counts as dead by its state here, while the monster in the next test dies by its hit
  // points reaching 0. Both lead to the same removal on the next Frame.
  figure->state = DskCharacterObj::kStateDead;
  Frame(0.016f);
  ASSERT_EQ(HeroGroup()->Influences().size(), 1u);
  EXPECT_EQ(HeroGroup()->Influences()[0]->GetName(), "lasting");
}

TEST_F(InfluenceBaseTest, AMonstersInfluenceMirrorsItsHighlightFlag) {
  StrongRef<DskMonsterObj> monster = DskMonsterObj::CreateOn(*arena, 0, 0);
  HookInfluence* influence = Cast(Push("hook", true, monster->id));
  Frame(0.016f);
  EXPECT_FALSE(influence->GetActive());
  monster->flags |= EmwDungObj::FLAG_DRAW_ON_TOP;
  // Twenty frames of 0.016 make 0.32 seconds, longer than a single pulse lasts, so staying active
  // to the end shows that the flag is followed on each frame and not just once when it is set.
  for (int frame = 0; frame < 20; ++frame) {
    Frame(0.016f);
    EXPECT_TRUE(influence->GetActive()) << frame;
  }
  monster->flags &= ~EmwDungObj::FLAG_DRAW_ON_TOP;
  Frame(0.016f);
  EXPECT_FALSE(influence->GetActive());
  monster->hitPoints = 0;
  // The sweep in this Frame may release the instance, so the test looks only at the group
  // afterwards and no longer uses the influence pointer.
  Frame(0.016f);
  EXPECT_TRUE(GlobalGroup()->Influences().empty());
}

// While its widget is hovered an influence outlines its owner: a monster in red, a hero in the
// highlight of its sector colour; the entries lapse soon after the hover ends.
TEST_F(InfluenceBaseTest, AHoveredInfluenceOutlinesItsOwner) {
  StrongRef<DskMonsterObj> monster = DskMonsterObj::CreateOn(*arena, 0, 0);
  monster->hitPoints = 10;
  HookInfluence* onMonster = Cast(Push("hook", true, monster->id));
  HookInfluence* onHero = Cast(Push("hook"));
  Frame(0.016f);
  EXPECT_EQ(monster->outlines.Find(0), nullptr);
  EXPECT_EQ(figure->outlines.Find(0), nullptr);

  Vyr::Event begin(&InfluenceHoverBegin, 0, nullptr);
  onMonster->ProcessEvent(&begin);
  onHero->ProcessEvent(&begin);
  // Each round lets the influence tick and then ages the outlines by 0.05 seconds, so the entries
  // must hold out against repeated ageing while the hover lasts. The extra Frame after the loop
  // renews them once more before they are read.
  for (int frame = 0; frame < 3; ++frame) {
    Frame(0.016f);
    monster->outlines.Update(0.05f, nullptr);
    figure->outlines.Update(0.05f, nullptr);
  }
  Frame(0.016f);
  ASSERT_NE(monster->outlines.Find(0), nullptr);
  // Read as alpha, red, green and blue this is an opaque red of 200, 20, 20. The hero's colour is
  // instead computed by the helper from the sector colour, so it follows any change to that rule.
  EXPECT_EQ(monster->outlines.Find(0)->color.argb, 0xFFC81414u);
  EXPECT_TRUE(monster->outlines.active);
  ASSERT_NE(figure->outlines.Find(0), nullptr);
  EXPECT_EQ(figure->outlines.Find(0)->color.argb, DskSectorColorHelper::GetHighlightColor(0xFF45723F));

  Vyr::Event end(&InfluenceHoverEnd, 0, nullptr);
  onMonster->ProcessEvent(&end);
  onHero->ProcessEvent(&end);
  // The tick after the hover's end must no longer renew the entries; only then can the 0.2 seconds
  // of ageing that follow remove them.
  Frame(0.016f);
  monster->outlines.Update(0.2f, nullptr);
  figure->outlines.Update(0.2f, nullptr);
  EXPECT_EQ(monster->outlines.Find(0), nullptr);
  EXPECT_EQ(figure->outlines.Find(0), nullptr);
}

TEST_F(InfluenceBaseTest, EffectsPlayOnTheOwnerTheTargetsAndTowardsThem) {
  // Delayed effects wait on the board's grid.
  arena->AllocateGrid(4, 4);
  DskInfluenceClass* cls = AddClass("shiny", "HookInfluence");
  // Builds an effect that records its spawns as text and files it under one group of the class.
  // The effects belong to the class, so the instances of "shiny" made below share the recorders,
  // and their spawn lists grow across the whole test.
  auto effect = [&](DskInfluenceClass::Group group, bool dependent, float delay) {
    auto* made = new RecordingEffect("fx");
    made->dependent = dependent;
    made->delay = delay;
    cls->InsertObject(made, group, 1);
    return made;
  };
  RecordingEffect* plain = effect(DskInfluenceClass::EFFECTS_ON_OWNER, false, 0.0f);
  RecordingEffect* bound = effect(DskInfluenceClass::EFFECTS_ON_OWNER, true, 0.0f);
  RecordingEffect* later = effect(DskInfluenceClass::EFFECTS_ON_OWNER, true, 0.5f);
  RecordingEffect* onTarget = effect(DskInfluenceClass::EFFECTS_ON_TARGET, false, 0.0f);
  RecordingEffect* towards = effect(DskInfluenceClass::EFFECTS_TOWARDS_TARGET, false, 0.0f);
  StrongRef<Hero> otherHero(new Hero("other"));
  StrongRef<DskCharacterObj> other = arena->CreateCharacterObj(otherHero.Get());
  // The two positions differ in both coordinates, so the text recorded for the effect towards the
  // target, "towards 110,-30", can only have come from the target's place and not from the hero's.
  figure->x = 10;
  figure->y = 20;
  other->x = 110;
  other->y = -30;
  const std::string hero = std::to_string(figure->id), target = std::to_string(other->id);

  // The dependent owner effects spawn once, on the first tick; a delayed one waits on the board
  // for its delay, bound to the influence.
  HookInfluence* influence = Cast(Push("shiny"));
  EXPECT_TRUE(influence->AreOwnerEffectsPending());
  Frame(0.016f);
  // The second Frame is there to catch a repeat: the undelayed dependent effect must still have a
  // single spawn after it.
  Frame(0.016f);
  EXPECT_FALSE(influence->AreOwnerEffectsPending());
  EXPECT_EQ(bound->spawns, (std::vector<std::string>{"bound on " + hero}));
  EXPECT_TRUE(later->spawns.empty()) << "still waiting";
  // The board's spawners stepped as the board steps its objects.
  auto waitFor = [&](RecordingEffect* effect, size_t count) {
    // Sixty frames of 0.016 give 0.96 seconds, enough for the 0.5 second delay, which needs 32 of
    // them. The bound also ends the wait when the spawn never comes, and the caller's check then
    // decides.
    for (int i = 0; i < 60 && effect->spawns.size() < count; ++i) {
      Frame(0.016f);
      // The spawners are gathered with strong references before any is stepped, so a spawner that
      // leaves its cell or is released during its own update cannot break the walk along
      // nextInCell.
      std::vector<StrongRef<DskActionFXDelaySpawner>> spawners;
      for (int cx = 0; cx < arena->GetGridWidth(); ++cx)
        for (int cy = 0; cy < arena->GetGridHeight(); ++cy)
          for (EmwDungObj* o = arena->GetCell(cx, cy)->objects; o; o = o->nextInCell)
            if (auto* spawner = Vyr::Cast<DskActionFXDelaySpawner>(o)) spawners.emplace_back(spawner);
      for (auto& spawner : spawners) spawner->UpdateObj(0.016f, arena.Get());
    }
  };
  waitFor(later, 1);
  EXPECT_EQ(later->spawns, (std::vector<std::string>{"bound on " + hero}));
  EXPECT_EQ(bound->spawns.size(), 1u);
  EXPECT_TRUE(plain->spawns.empty());

  // Triggering plays the independent owner effects alone. The dependent ones belong to the tick,
  // which is why "bound" stays at one spawn here and "plain" had none until now.
  influence->TriggerOwnerEffects(arena.Get());
  EXPECT_EQ(plain->spawns, (std::vector<std::string>{"on " + hero}));
  EXPECT_EQ(bound->spawns.size(), 1u);
  // The null entry in the target list is passed over: each of the two target effects records one
  // spawn, for the real target.
  influence->TriggerTargetEffects(arena.Get(), {other.Get(), nullptr});
  EXPECT_EQ(onTarget->spawns, (std::vector<std::string>{"on " + target}));
  EXPECT_EQ(towards->spawns, (std::vector<std::string>{"from " + hero + " towards 110,-30"}));

  // Without an owner nothing is spawned and the lack is logged; a dead owner gets only the delayed.
  StrongRef<HookInfluence> orphan = Make<HookInfluence>("shiny", 150u);
  orphan->TriggerOwnerEffects(arena.Get());
  orphan->AddDependentOwnerEffects(arena.Get());
  EXPECT_EQ(plain->spawns.size(), 1u);
  EXPECT_TRUE(log->Contains("TriggerOwnerEffects -> Cannot trigger owner effect, owner not found"));
  EXPECT_TRUE(log->Contains("AddDependentOwnerEffects -> Cannot trigger owner effect, owner not found"));
  // The delayed one is set on its way whatever the owner's state; it spawns if the influence lasts.
  const auto aliveState = figure->state;
  figure->state = DskCharacterObj::kStateDead;
  influence->AddDependentOwnerEffects(arena.Get());
  // The state is restored before waitFor runs its frames. The class is removed at its owner's
  // death, so a tick with the hero still dead would take the influence away and the delayed effect
  // with it.
  figure->state = aliveState;
  EXPECT_EQ(bound->spawns.size(), 1u);
  EXPECT_EQ(later->spawns.size(), 1u);
  waitFor(later, 2);
  EXPECT_EQ(later->spawns, (std::vector<std::string>{"bound on " + hero, "bound on " + hero}));

  // A delayed effect whose influence ends before its time spawns nothing bound to it.
  HookInfluence* brief = Cast(Push("shiny"));
  Frame(0.016f);
  // One Frame has set the delayed effect of this instance on its way. The count is taken now, so
  // that the loop below looks just at spawns recorded after the influence was removed.
  const size_t before = later->spawns.size();
  HeroGroup()->RemoveInfluence(brief);
  waitFor(later, before + 1);
  // Having nothing new passes as well; what is ruled out is an entry reading "bound", which would
  // tie an effect to an influence that has already left.
  for (const std::string& spawn : std::vector<std::string>(later->spawns.begin() + before, later->spawns.end()))
    EXPECT_EQ(spawn.find("bound"), std::string::npos) << spawn;
}

TEST_F(InfluenceBaseTest, ParametersAreFoundByTheirExactName) {
  DskInfluenceClass* cls = AddClass("params", "HookInfluence");
  auto* damage = new ParamObjectInt("Damage");
  damage->value = 7;
  cls->InsertObject(damage, DskInfluenceClass::PARAMS, 1);
  StrongRef<HookInfluence> instance = Make<HookInfluence>("params");
  EXPECT_EQ(instance->GetParamInt("Damage", 3), 7);
  EXPECT_FALSE(log->Contains("params -> Param not found"));
  // The names differ from "Damage" by case, by a trailing space or by being a mere prefix. Each
  // must yield the caller's default of 3, and the log is cleared per name so that an earlier
  // message cannot satisfy the check.
  for (const char* name : {"damage", "Damage ", "Dam", "DAMAGE"}) {
    SCOPED_TRACE(name);
    log->Clear();
    EXPECT_EQ(instance->GetParamInt(name, 3), 3);
    EXPECT_TRUE(log->Contains("params -> Param not found"));
  }
  // A parameter of that name but another kind is not found either.
  log->Clear();
  // The default is false on purpose: had the stored 7 been converted to a bool, the answer would
  // be true.
  EXPECT_FALSE(instance->GetParamBool("Damage", false));
  EXPECT_TRUE(log->Contains("params -> Param not found"));
}

TEST_F(InfluenceBaseTest, TheStateRecordRoundTripsAndAFailedWriteIsReported) {
  StrongRef<HookInfluence> instance = Make<HookInfluence>("hook");
  instance->SetInstanceId(4);
  // A negative value shows that the sign survives the four bytes the counter takes in the record.
  instance->SetCounter(-6);
  StrongRef<Vyr::VectorFile> plain(new Vyr::VectorFile);
  ASSERT_TRUE(instance->EncodeState(plain.Get()));
  // name length, "hook", id, linked id, counter, anchor flag
  EXPECT_EQ(plain->Bytes().size(), 4u + 4u + 12u + 1u);
  instance->SetAnchorPoint({12.5f, -3.0f});
  StrongRef<Vyr::VectorFile> anchored(new Vyr::VectorFile);
  ASSERT_TRUE(instance->EncodeState(anchored.Get()));
  // The flag byte is in both; the anchor adds its two floats.
  EXPECT_EQ(anchored->Bytes().size(), plain->Bytes().size() + 8u);

  // The copy starts with a different linked id, 9, so finding the hero's id after decoding proves
  // that the record replaced it. The file must be rewound first, because writing left its position
  // at the end.
  StrongRef<HookInfluence> copy = Make<HookInfluence>("hook", 9u);
  anchored->Seek(0, Vyr::File::SEEK_FROM_START);
  ASSERT_TRUE(copy->DecodeState(anchored.Get()));
  EXPECT_EQ(copy->GetInstanceId(), 4u);
  EXPECT_EQ(copy->GetLinkedCharacterId(), figure->id);
  EXPECT_EQ(copy->GetCounter(), -6);
  ASSERT_TRUE(copy->HasAnchorPoint());
  EXPECT_FLOAT_EQ(copy->GetAnchorPoint().x, 12.5f);
  EXPECT_FLOAT_EQ(copy->GetAnchorPoint().y, -3.0f);

  // Every write that can fail stops the record and is reported.
  for (int room : {0, 3, 8, 12, 20, 21, 25}) {
    SCOPED_TRACE(room);
    log->Clear();
    // The offsets are 0 for the name's length, 4 for the name, 8 for the id, 12 for the linked id,
    // 16 for the counter, 20 for the flag and 21 for the anchor. Room for 21 bytes therefore fails
    // only at the anchor, and 25 ends between its two floats.
    TightFile tight(room);
    EXPECT_FALSE(instance->EncodeState(&tight));
    EXPECT_TRUE(log->Contains("DskInfluenceInstanceBase::EncodeState -> write failed"));
  }
  // The counterpart to the loop: with room for exactly the 29 bytes the write succeeds, so the
  // failures above come from the missing room alone.
  TightFile exact(int(anchored->Bytes().size()));
  EXPECT_TRUE(instance->EncodeState(&exact));
}

TEST_F(InfluenceBaseTest, AFailedWriteInTheSyncBodySendsNothing) {
  Push("hook");
  StrongRef<Vyr::VectorFile> whole(new Vyr::VectorFile);
  ASSERT_TRUE(influences->EncodeInstance(whole.Get()));
  // Cuts the body at every third byte below its full size, so the failing write falls in different
  // fields, from the very first one to near the end.
  for (int room = 0; room < int(whole->Bytes().size()); room += 3) {
    SCOPED_TRACE(room);
    TightFile tight(room);
    EXPECT_FALSE(influences->EncodeInstance(&tight));
  }
  EXPECT_TRUE(log->Contains("DskInfluenceController::EncodeInstance -> write failed, nothing is sent"));
}

// ---- groups ----

TEST_F(InfluenceBaseTest, MultiplicityDecidesWhetherAPushStacksIsDroppedOrStandsBeside) {
  AddClass("single", "HookInfluence", 0, 2);
  AddClass("stacking", "HookInfluence", 1, 2);
  AddClass("multiple", "HookInfluence", 2, 2);

  DskInfluenceInstanceBase* single = Push("single");
  Push("single", false, 77u);
  DskInfluenceInstanceBase* stacking = Push("stacking");
  Push("stacking", false, 78u);
  Push("multiple");
  Push("multiple");
  Push("multiple");

  std::vector<std::string> names;
  for (DskInfluenceInstanceBase* instance : HeroGroup()->Influences()) names.push_back(instance->GetName());
  EXPECT_EQ(names, (std::vector<std::string>{"single", "stacking", "multiple", "multiple", "multiple"}));
  // The dropped push changes neither counter nor link. The stacked one adds its 2 to the existing
  // 2 and also hands the instance over to the character of the later push, 78.
  EXPECT_EQ(single->GetCounter(), 2);
  EXPECT_EQ(single->GetLinkedCharacterId(), figure->id);
  EXPECT_EQ(stacking->GetCounter(), 4);
  EXPECT_EQ(stacking->GetLinkedCharacterId(), 78u);
  // Seven pushes use up five numbers: the dropped and the stacked one take none. Ids follow the
  // order of arrival and not the position, which is why the instance put in front below gets 6.
  EXPECT_EQ(HeroGroup()->GetInfluenceIds(), (std::vector<uint32_t>{1, 2, 3, 4, 5}));

  // Put first, it runs first.
  StrongRef<DskInfluenceInstanceBase> front = Make("multiple");
  HeroGroup()->AddInfluence(front.Get(), 0);
  EXPECT_EQ(HeroGroup()->Influences()[0], front.Get());
  EXPECT_EQ(front->GetInstanceId(), 6u);
}

TEST_F(InfluenceBaseTest, TheSweepTellsAnInfluenceBeforeItGoesAndTheParentsOnce) {
  StrongRef<Listener> listener(new Listener);
  StrongRef<DskInfluenceGroup> group(new DskInfluenceGroup());
  listener->InsertObject(group.Get());
  // Needed for the sweep to act at all; a group that is run elsewhere keeps its marked instances,
  // as the next test shows.
  group->SetExecutedLocally(true);
  std::vector<StrongRef<HookInfluence>> made;
  for (int i = 0; i < 3; ++i) {
    // The strong references kept in this vector let the test read what the removed instances
    // received after the group has let go of them.
    made.push_back(Make<HookInfluence>("hook"));
    group->AddInfluence(made.back().Get(), 1);
  }
  int changes = 0;
  // Returns the group events since the previous call. The first call below throws away those
  // caused by adding the three instances.
  auto count = [&] {
    int before = changes;
    changes = listener->groupChanged;
    return changes - before;
  };
  count();
  group->RemoveFinished(battle.Get());
  EXPECT_EQ(count(), 0);
  made[0]->MarkForRemoval();
  made[2]->MarkForRemoval();
  group->RemoveFinished(battle.Get());
  EXPECT_EQ(count(), 1);
  ASSERT_EQ(group->Influences().size(), 1u);
  EXPECT_EQ(group->Influences()[0], made[1].Get());
  for (int gone : {0, 2}) {
    ASSERT_EQ(made[gone]->received.size(), 1u) << gone;
    EXPECT_EQ(made[gone]->received[0], &InfluenceInstanceRemoved);
    // The event has to arrive while the instance is still listed, so that its handler can still
    // work with the group.
    EXPECT_TRUE(made[gone]->inGroupWhenReceived[0]);
  }
  EXPECT_TRUE(made[1]->received.empty());
}

TEST_F(InfluenceBaseTest, AGroupRunElsewhereIsNotSwept) {
  HookInfluence* marked = Cast(Push("hook"));
  HeroGroup()->SetExecutedLocally(false);
  marked->MarkForRemoval();
  Frame(0.016f);
  EXPECT_EQ(HeroGroup()->Influences().size(), 1u);
}

// A group sync body: per record its id and, when `state` holds one, the class and state record.
struct Record {
  uint32_t id;
  // Null writes a state byte of 0 and ends the record after the id, which is enough for an
  // instance the reader already holds.
  const char* behaviour = nullptr;
  const char* influence = "hook";
  int32_t counter = 1;
};
// Writes the count, then for each record its id and state byte, and where there is state the
// behaviour class, the influence name, the id again, a linked id of 1, the counter and an anchor
// flag of 0. The file comes back rewound, ready for Decode.
StrongRef<Vyr::VectorFile> Body(const std::vector<Record>& records) {
  StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
  auto u32 = [&](uint32_t v) { file->WriteU32Array(&v, 1); };
  auto byte = [&](uint8_t v) { file->Write(&v, 1); };
  u32(uint32_t(records.size()));
  for (const Record& r : records) {
    u32(r.id);
    byte(r.behaviour ? 1 : 0);
    if (!r.behaviour) continue;
    file->WriteString(r.behaviour);
    file->WriteString(r.influence);
    u32(r.id);
    u32(1);
    u32(uint32_t(r.counter));
    byte(0);
  }
  file->Seek(0, Vyr::File::SEEK_FROM_START);
  return file;
}

TEST_F(InfluenceBaseTest, DecodingKeepsIdsUniqueSignalsReordersAndStopsAtAnUnreadableRecord) {
  StrongRef<Listener> listener(new Listener);
  StrongRef<DskInfluenceGroup> group(new DskInfluenceGroup());
  listener->InsertObject(group.Get());

  ASSERT_TRUE(group->Decode(Body({{7, "HookInfluence"}, {3, "HookInfluence"}}).Get()));
  EXPECT_EQ(listener->groupChanged, 1);
  // Numbering goes on above the largest id present, never repeating one.
  for (int i = 0; i < 2; ++i) {
    StrongRef<DskInfluenceInstanceBase> pushed = Make("hook");
    // The 1 appends at the end and is not an index: as an index it would give 7, 9, 8, 3 and not
    // the 7, 3, 8, 9 expected below.
    group->AddInfluence(pushed.Get(), 1);
  }
  EXPECT_EQ(group->GetInfluenceIds(), (std::vector<uint32_t>{7, 3, 8, 9}));

  // The same ids in another order: nothing added or removed, still a change.
  listener->groupChanged = 0;
  ASSERT_TRUE(group->Decode(Body({{3}, {7}, {8}, {9}}).Get()));
  EXPECT_EQ(listener->groupChanged, 1);
  listener->groupChanged = 0;
  // The group still lists 7, 3, 8, 9 in the checks that follow, so a message in that order is no
  // change, even right after one in another order.
  ASSERT_TRUE(group->Decode(Body({{7}, {3}, {8}, {9}}).Get()));
  EXPECT_EQ(listener->groupChanged, 0);

  // A record of a class this program cannot make leaves its state unread: the read stops there and
  // nothing is removed for the records it could not read.
  for (const char* behaviour : {"NoSuchInfluence", "DskInfluenceInstanceBase", "DskInfluenceClass"}) {
    SCOPED_TRACE(behaviour);
    log->Clear();
    listener->groupChanged = 0;
    // The first record is valid and would set the counter of instance 7 to 5. That it stays 1
    // shows that records take effect only once the whole message has been read.
    EXPECT_FALSE(group->Decode(Body({{7, "HookInfluence", "hook", 5}, {12, behaviour}}).Get()));
    EXPECT_EQ(group->GetInfluenceIds(), (std::vector<uint32_t>{7, 3, 8, 9}));
    EXPECT_EQ(group->Influences()[0]->GetCounter(), 1) << "the record read before the refusal changed nothing";
    EXPECT_EQ(listener->groupChanged, 0);
    EXPECT_TRUE(log->Contains("is not an influence class, message dropped"));
  }
  // An influence class the manager does not know fails the state.
  log->Clear();
  EXPECT_FALSE(group->Decode(Body({{13, "HookInfluence", "no_such_influence"}}).Get()));
  EXPECT_EQ(group->GetInfluenceIds(), (std::vector<uint32_t>{7, 3, 8, 9}));
  EXPECT_TRUE(log->Contains("DskInfluenceInstanceBase::DecodeState -> class is nullptr"));

  // A record for an instance of another class or influence than the one it updates is refused, and
  // so is the whole message around it.
  AddClass("hook2", "HookInfluence", 2);
  // The cases open with a valid record that raises a counter to 5, so a partly applied message
  // would show. "hook2" is registered just above so that the second case fails on the mismatch and
  // not on an unknown name.
  struct Refused {
    const char* label;
    std::vector<Record> records;
    const char* line;
    uint32_t count = 0;  // when not 0, the count the message claims
  } refused[] = {
      {"another class", {{7, "HookInfluence", "hook", 5}, {3, "DskInspireInfluence", "hook"}},
       "instance 3 is a <HookInfluence>, not a <DskInspireInfluence>: message dropped"},
      {"another influence", {{7, "HookInfluence", "hook", 5}, {3, "HookInfluence", "hook2"}},
       "a record of 'hook2' for an instance of 'hook'"},
      {"a message that ends inside its third instance", {{7, "HookInfluence", "hook", 5}, {3, "HookInfluence", "hook", 5}},
       "message ends inside instance 2", 3},
  };
  for (const Refused& r : refused) {
    SCOPED_TRACE(r.label);
    log->Clear();
    listener->groupChanged = 0;
    StrongRef<Vyr::VectorFile> body = Body(r.records);
    if (r.count) {
      // Body returns the file at its start, so this overwrites the count of 2 with 3 and leaves
      // the records alone. The reader then runs out of bytes at index 2, its third instance.
      body->WriteU32Array(&r.count, 1);
      body->Seek(0, Vyr::File::SEEK_FROM_START);
    }
    EXPECT_FALSE(group->Decode(body.Get()));
    EXPECT_TRUE(log->Contains(r.line)) << r.line;
    EXPECT_EQ(group->GetInfluenceIds(), (std::vector<uint32_t>{7, 3, 8, 9}));
    for (DskInfluenceInstanceBase* instance : group->Influences()) {
      EXPECT_EQ(instance->GetCounter(), 1);
      EXPECT_EQ(instance->GetInfluenceClassName(), "hook");
      EXPECT_EQ(instance->GetName(), "hook");
    }
    EXPECT_EQ(listener->groupChanged, 0);
  }
}

}  // namespace
}  // namespace InfluenceTest
