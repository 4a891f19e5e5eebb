// The location actions that give artifacts: their offers drawn from the screen's context, their
// availability, what they push on the hero and the follow-up choices that complete them.
#include "game/rules/artifacts/absorb_energy.h"
#include "game/rules/artifacts/choose_rare_artifact.h"
#include "game/rules/artifacts/learn.h"
#include "game/rules/artifacts/location_artifact_actions.h"
#include "game/rules/artifacts/random_artifact.h"
#include "game/rules/artifacts/ritual.h"
#include "game/rules/artifacts/tinker.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/rules/run/add_artifact_event.h"
#include "game/rules/run/char_param_event.h"
#include "game/rules/run/remove_artifact_event.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_text_widget.h"
#include "game/screens/artifact_screens/location_windows.h"
#include "game/rules/run/location_screen.h"
#include "game/rules/content/artifact_instance.h"
#include "game/rules/content/param_objects.h"
#include "game/screens/run_screens/artifact_reward_widget.h"
#include "game/screens/run_screens/reward_layout.h"
#include "game/screens/services/duskvane_analytics_event.h"
#include "tests/game/rules/artifacts/noticed_screen.h"
#include "tests/game/rules/run/run_fixture.h"

namespace {

using LocationNoticesTest::NoticedScreen;
using Vyr::StrongRef;
using Names = std::vector<std::string>;
using namespace DskLocationActions;

// The artifact analytics the game object hands to its services, as "<artifact> <kind>".
class ArtifactAnalytics : public Vyr::Object {
  VYR_DECLARE_CLASS(ArtifactAnalytics)
 public:
  explicit ArtifactAnalytics(std::string name) : Object(std::move(name)) {}
  // Returns 1 for every event, recorded or not. The static_cast relies on the GetKind test before
  // it, so a branch for another kind must not reach it. A missing artifact class is written as
  // "(null)", which turns a bad event into a failed comparison instead of a crash.
  int ProcessEvent(Vyr::VyrEvent* event) override {
    if (DuskvaneAnalyticsEvent* e = AsAnalyticsEvent(event); e && e->GetKind() == DuskvaneAnalyticsEvent::ARTIFACT) {
      auto* artifact = static_cast<DuskvaneAnalyticsArtifactEvent*>(e);
      lines.push_back((artifact->artifactClass ? artifact->artifactClass->GetName() : "(null)") + " " +
                      std::to_string(artifact->kind));
    }
    return 1;
  }
  // Grows until a test clears it. Tests compare the whole list, so a report too many fails them
  // just as a missing one does.
  Names lines;
};

VYR_IMPLEMENT_CLASS(ArtifactAnalytics, "LocationArtifactTestAnalytics", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(ArtifactAnalytics, Vyr::Object))

class LocationArtifactActionsTest : public RunTest::RunFixture {
 protected:
  // The base runs first because the game object and NewSingle come from the fixture. The recorder
  // must be in the game before an action executes, or its reports are lost. The HP of 30 out of 30
  // is the starting point of the ritual's numbers further down.
  void SetUp() override {
    RunFixture::SetUp();
    recorder = new ArtifactAnalytics("artifact analytics");
    game->InsertObject(recorder.Get(), DuskvaneGame::ANALYTICS, 1);
    hero = NewSingle();
    hero->SetCharParam(CP_MAX_HP, 30);
    hero->SetCharParam(CP_CURRENT_HP, 30);
    hero->SetCharParam(CP_FLOOR, 3);
  }
  // Drops this fixture's own references before the base takes down what they were attached to.
  void TearDown() override {
    hero.Reset();
    recorder.Reset();
    RunFixture::TearDown();
  }

  // Creating an artifact here also puts it in the pool the actions draw from, so a test that
  // creates none gets empty offers. The type decides which actions may offer it, and visibility
  // matters when Learn looks for something to trade away.
  DskArtifactClass* Typed(const std::string& name, int32_t type, bool visible = true) {
    DskArtifactClass* artifact = Artifact(name);
    artifact->type = type;
    artifact->isVisible = visible;
    return artifact;
  }
  // The hero takes the artifact as a run event; its new instance.
  DskArtifactInstance* Own(DskArtifactClass* artifact) {
    // The id is taken before the event is built, since it is the only handle for finding the new
    // instance once the event has been applied.
    const uint16_t id = hero->GenerateArtifactInstanceId();
    hero->PushRunEvent(new DskAddArtifactEvent(artifact, std::string(), id));
    // Moves the cursor past the add event, so that Pushed reports only what the action under test
    // does. Events pushed earlier and not yet read are skipped as well.
    seen_ = hero->GetEventLog().size();
    return hero->FindArtifact(id);
  }
  // The run events pushed since the last call, as text.
  Names Pushed() {
    Names out;
    const DskRunEventList& events = hero->GetEventLog();
    // The cursor is a member, so each event is reported once and an empty result means that
    // nothing was pushed since the last read. It counts in the log of the current hero: a test
    // that replaces the hero has to set it again, as Own does, before reading.
    for (; seen_ < events.size(); ++seen_) {
      DskRunEvent* event = events[seen_].Get();
      if (auto* add = Vyr::Cast<DskAddArtifactEvent>(event))
        out.push_back("add " + add->artifactClass->GetName() + " '" + add->source + "'");
      else if (auto* remove = Vyr::Cast<DskRemoveArtifactEvent>(event))
        out.push_back("remove " + std::to_string(remove->instanceId) + " " + std::to_string(remove->kind));
      else if (auto* param = Vyr::Cast<DskCharParamEvent>(event))
        out.push_back("param " + std::to_string(param->param) + " " + std::to_string(param->change) + " " +
                      std::to_string(param->shown) + std::to_string(param->starting));
      else
        out.push_back(event->GetClass()->GetName());
    }
    return out;
  }
  // An item without an object becomes "-", which keeps an offer of one empty item apart from an
  // offer with no items at all.
  static Names ItemNames(const DskLocationItemList& items) {
    Names out;
    for (const DskLocationOptionObject& item : items) out.push_back(item.object ? item.object->GetName() : "-");
    return out;
  }
  // In these tests true means that the action finished at once, as Ritual, Learn and the fixed
  // artifacts do. False means either that a choice window has to be answered first or that there
  // was nothing to give; the log tells the two apart.
  bool Execute(DskLocationActionType& type, DskLocationItemList& items, IDskLocationScreen* screen = nullptr) {
    return type.Execute(hero.Get(), nullptr, items, screen);
  }
  // A context remembers what it has already offered. Reusing one therefore stands for a further
  // option of the same screen, while a new one stands for a new screen with its random engine
  // started from the seed.
  DskLocationGenerationContext Context(uint32_t seed = 7) { return DskLocationGenerationContext(hero.Get(), seed); }

  StrongRef<ArtifactAnalytics> recorder;
  StrongRef<DskCharacterInstanceSingle> hero;

 private:
  // Index in the hero's event log of the first event that Pushed has not reported yet.
  size_t seen_ = 0;
};

// The types are reached by their registered names alone, so a missing or renamed registration
// fails here although the classes still compile.
TEST_F(LocationArtifactActionsTest, EachTypeIsRegisteredUnderItsBareNameWithItsIdAndFlags) {
  struct Case {
    const char* name;
    const char* id;
    bool offersArtifacts, offersCards, revealsItems, paysOnStart;
  };
  const Case cases[] = {
      {"RandomArtifact", "random_artifact_any_rarity", true, false, false, true},
      {"ChooseRareArtifact", "choose_rare_artifact", true, false, false, false},
      {"Ritual", "ritual", true, false, false, false},
      {"Learn", "learn", true, false, true, false},
      {"AbsorbEnergy", "absorb_energy", true, false, true, false},
      {"Tinker", "tinker", true, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Vyr::Class* cls = Vyr::Class::FindClass(c.name);
    ASSERT_NE(cls, nullptr);
    EXPECT_TRUE(cls->IsKindOf(DskLocationActionType::StaticClass()));
    // The instance is held by a strong reference for the whole iteration, because the cast below
    // yields only a plain pointer into it.
    StrongRef<Vyr::Object> named(cls->CreateObjInstance("action"));
    auto* type = Vyr::Cast<DskLocationActionType>(named.Get());
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->GetName(), "action");
    EXPECT_STREQ(type->GetId(), c.id);
    EXPECT_EQ(type->OffersArtifacts(), c.offersArtifacts);
    EXPECT_EQ(type->OffersCards(), c.offersCards);
    // For ChooseRareArtifact the false holds only for a new object: executing it with a screen
    // turns the flag on, as a later test shows.
    EXPECT_EQ(type->RevealsItems(), c.revealsItems);
    EXPECT_EQ(type->PaysOnStart(), c.paysOnStart);
    // This way of creating takes no name, and the object must still come out usable under the name
    // "unnamed". The result is typed as the reference base, hence the static cast before the
    // checked one.
    StrongRef<Vyr::RefObj> unnamed(cls->CreateRefInstance());
    ASSERT_NE(Vyr::Cast<DskLocationActionType>(static_cast<Vyr::Object*>(unnamed.Get())), nullptr);
    EXPECT_EQ(static_cast<Vyr::Object*>(unnamed.Get())->GetName(), "unnamed");
  }
  // The two actions that give one fixed artifact share this base, which is why a failure of
  // AbsorbEnergy is logged under the name of AddArtifactBase in the last test.
  Vyr::Class* base = Vyr::Class::FindClass("AddArtifactBase");
  ASSERT_NE(base, nullptr);
  EXPECT_TRUE(base->IsAbstract());
  EXPECT_TRUE(Vyr::Class::FindClass("Tinker")->IsKindOf(base));
  EXPECT_TRUE(Vyr::Class::FindClass("AbsorbEnergy")->IsKindOf(base));
}

TEST_F(LocationArtifactActionsTest, TheTypePickFallsThroughToTypesThatHaveCandidates) {
  DskArtifactClass* legendary = Typed("legendary", 3);
  DskArtifactClass* odd = Typed("odd", 5);
  // Only one candidate has a type from 1 to 3, so whichever type a seed leads to first, the pick
  // has to end at that candidate. Type 5 must not be returned even as a last resort.
  for (uint32_t seed = 0; seed < 20; ++seed) {
    Vyr::RandomEngine engine(seed);
    EXPECT_EQ(PickArtifactByType({legendary, odd}, engine), legendary);
  }
  Vyr::RandomEngine engine(1);
  EXPECT_EQ(PickArtifactByType({}, engine), nullptr);
  EXPECT_EQ(PickArtifactByType({odd}, engine), nullptr) << "no candidate of types 1 to 3";
}

TEST_F(LocationArtifactActionsTest, RandomArtifactOffersEachArtifactOncePerScreenAndTheSameOfferFromOneSeed) {
  // The types run 1, 2, 3, 1, 2, 3, two artifacts of each. Six options can therefore be filled
  // only if the pick moves on to another type once one is used up.
  for (int i = 0; i < 6; ++i) Typed("artifact" + std::to_string(i), 1 + i % 3);
  RandomArtifact type("action");
  auto offer = [&](uint32_t seed) {
    // One context serves all the options of a pass. It carries the record of what was offered,
    // which is what prevents repeats; a new context for each option would allow them.
    DskLocationGenerationContext context = Context(seed);
    Names names;
    for (int option = 0; option < 6; ++option) {
      DskLocationItemList items = type.GenerateItems(context);
      EXPECT_EQ(items.size(), 1u);
      EXPECT_FALSE(items[0].firstFlag || items[0].secondFlag);
      EXPECT_TRUE(type.IsAvailable(hero.Get(), items));
      names.push_back(ItemNames(items)[0]);
    }
    // Every candidate was offered: the next option shows one empty item and cannot be chosen.
    DskLocationItemList empty = type.GenerateItems(context);
    // An exhausted pool still yields one item, only without an object. Availability therefore has
    // to look into the item and not at the length of the list.
    EXPECT_EQ(ItemNames(empty), Names{"-"});
    EXPECT_FALSE(type.IsAvailable(hero.Get(), empty));
    return names;
  };
  const Names first = offer(42);
  EXPECT_EQ(std::set<std::string>(first.begin(), first.end()).size(), 6u) << "never the same artifact twice";
  // The comparison includes the order: the same seed has to give the same artifact to the same
  // option, not just the same set.
  EXPECT_EQ(offer(42), first);
}

TEST_F(LocationArtifactActionsTest, OwnedArtifactsAreNotOfferedUnlessUsedOrLost) {
  DskArtifactClass* held = Typed("held", 1);
  // The held artifact is the only one in the pool, so owning it leaves nothing to offer.
  DskArtifactInstance* instance = Own(held);
  RandomArtifact type("action");
  DskLocationGenerationContext context = Context();
  EXPECT_EQ(ItemNames(type.GenerateItems(context)), Names{"-"});
  // The state is set directly, without a removal event. The instance stays on the hero, and its
  // state alone makes the artifact available as an offer again.
  instance->SetState(DskArtifactInstance::STATE_LOST);
  DskLocationGenerationContext again = Context();
  EXPECT_EQ(ItemNames(type.GenerateItems(again)), Names{"held"});
}

TEST_F(LocationArtifactActionsTest, RandomArtifactOpensItsWindowAndCompletesOnTheChoiceOrTheBackOut) {
  DskArtifactClass* charm = Typed("charm", 1);
  RandomArtifact type("action");
  DskLocationGenerationContext context = Context();
  DskLocationItemList items = type.GenerateItems(context);
  ASSERT_EQ(ItemNames(items), Names{"charm"});

  // No screen takes the window: a line, and the option waits as for an open window.
  EXPECT_FALSE(Execute(type, items));
  EXPECT_TRUE(log->Contains("RandomArtifact::Execute -> no location screen"));
  EXPECT_EQ(Pushed(), Names{});

  // `done` tells whether the screen is told that the option is complete, and `pushed` what the
  // hero receives. They are separate because declining completes the option without giving
  // anything. A null `line` means that the log is not checked.
  struct Case {
    const char* name;
    DskLocationAnswer answer;
    bool done;
    Names pushed;
    const char* line;
  };
  const Case cases[] = {
      {"declined", NoticedScreen::Left(), true, {}, "RandomArtifact::Finalize -> resigned"},
      {"taken", NoticedScreen::Artifact(charm), true, {"add charm ''"}, nullptr},
      {"chosen without an artifact", NoticedScreen::Artifact(nullptr), false, {},
       "RandomArtifact::Finalize -> no artifact to add"},
      {"another window's answer", NoticedScreen::Cards({}), false, {}, "RandomArtifact::Finalize -> unexpected answer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log->Clear();
    recorder->lines.clear();
    // Each case gets its own screen, so there is exactly one window to answer and the completed
    // list starts empty. The hero is shared: after "taken" he owns the charm, and the window still
    // opens for the later cases because Execute goes by the generated items and does not check
    // ownership again.
    NoticedScreen screen;
    EXPECT_FALSE(Execute(type, items, &screen));
    ASSERT_EQ(screen.artifactChoices.size(), 1u);
    // True here means that the answer was delivered, not that it was accepted: it is also returned
    // for the two answers that Finalize rejects with a log line.
    EXPECT_TRUE(screen.Answer(c.answer));
    EXPECT_EQ(screen.completed.size(), c.done ? 1u : 0u);
    EXPECT_EQ(Pushed(), c.pushed);
    // A report goes with an artifact that was really added; a declined or rejected answer must
    // leave the list empty.
    EXPECT_EQ(recorder->lines, c.pushed.empty() ? Names{} : Names{"charm 2"});
    if (c.line) {
      EXPECT_TRUE(log->Contains(c.line));
    }
  }

  // One item without an object, the same shape that GenerateItems gives for an exhausted pool.
  // Execute has to notice the empty object, since the list itself is not empty.
  DskLocationItemList none(1);
  log->Clear();
  EXPECT_FALSE(Execute(type, none));
  EXPECT_TRUE(log->Contains("RandomArtifact::Execute -> no available artifacts"));
  EXPECT_EQ(Pushed(), Names{});
}

TEST_F(LocationArtifactActionsTest, TheRandomArtifactWindowOffersTheArtifactWithItsDeclineButton) {
  DskArtifactClass* charm = Typed("charm", 1);
  // The request fills in only its artifacts and leaves the message and the decline label at their
  // defaults. One artifact in the request must give one choice widget and mark the layout as a
  // single-artifact window.
  StrongRef<DskRewardLayout> layout = DskLocationWindows::MakeArtifactChoiceLayout({{charm}});
  EXPECT_EQ(layout->GetName(), "Card Reward");
  EXPECT_TRUE(layout->IsSingleArtifact());
  ASSERT_EQ(layout->GetChoiceWidgets().size(), 1u);
  EXPECT_EQ(Vyr::Cast<DskArtifactRewardWidget>(layout->GetChoiceWidgets()[0].Get())->GetArtifact(), charm);
}

TEST_F(LocationArtifactActionsTest, TheRandomArtifactOfferAsksToTakeItAndMayBeDeclinedWhileTheRareChoiceMayNot) {
  DskArtifactClass* charm = Typed("charm", 1);
  // The item is built by hand and handed to both actions, so the differences between the two
  // requests come from the actions and not from their offers.
  DskLocationItemList items(1);
  items[0].object = charm;
  NoticedScreen screen;
  RandomArtifact random("action");
  ChooseRareArtifact rare("action");
  EXPECT_FALSE(random.Execute(hero.Get(), nullptr, items, &screen));
  EXPECT_FALSE(rare.Execute(hero.Get(), nullptr, items, &screen));
  // Requests are kept in the order of execution: index 0 belongs to the random artifact, index 1
  // to the rare choice.
  ASSERT_EQ(screen.artifactChoices.size(), 2u);
  EXPECT_TRUE(screen.cardWindows.empty());
  EXPECT_EQ(screen.strangers, 0);
  const DskArtifactChoiceRequest& offered = screen.artifactChoices[0].request;
  EXPECT_EQ(offered.artifacts, std::vector<DskArtifactClass*>{charm});
  EXPECT_EQ(offered.message, "adventure_location_snatch_confirm_msg");
  EXPECT_EQ(offered.declineLabel, "adventure_location_dont_take");
  // The rare choice sends no message of its own, and so the window built from it below must not
  // show the texts of the offer.
  EXPECT_TRUE(screen.artifactChoices[1].request.message.empty());

  // The screens' reward windows for them.
  StrongRef<DskRewardLayout> offerWindow = DskLocationWindows::MakeArtifactChoiceLayout(offered);
  StrongRef<DskRewardLayout> choiceWindow =
      DskLocationWindows::MakeArtifactChoiceLayout(screen.artifactChoices[1].request);
  DskRewardLayout* offer = offerWindow.Get();
  ASSERT_EQ(offer->GetChoiceWidgets().size(), 1u);
  EXPECT_EQ(Vyr::Cast<DskArtifactRewardWidget>(offer->GetChoiceWidgets()[0].Get())->GetArtifact(), charm);
  EXPECT_EQ(offer->GetMessage()->GetLabel(), "adventure_location_snatch_confirm_msg");
  EXPECT_EQ(offer->GetBackButton()->GetLabel(), "adventure_location_dont_take");

  DskRewardLayout* choice = choiceWindow.Get();
  EXPECT_EQ(choice->GetName(), "Card Reward");
  EXPECT_NE(choice->GetMessage()->GetLabel(), "adventure_location_snatch_confirm_msg") << "no offer to decline";
  EXPECT_NE(choice->GetBackButton()->GetLabel(), "adventure_location_dont_take");
}

// The pool is shared by the cases and grows from two to three to five eligible artifacts, so the
// order of the cases matters. The type 1 artifact is in it throughout and must never be offered.
TEST_F(LocationArtifactActionsTest, ChooseRareArtifactOffersUpToThreeOfTypesTwoAndThree) {
  ChooseRareArtifact type("action");
  Typed("common", 1);
  Typed("rare_a", 2);
  Typed("rare_b", 3);

  struct Case {
    const char* name;
    std::vector<std::pair<std::string, int32_t>> more;
    size_t count;
    bool inOrder;
  };
  const Case cases[] = {
      {"two: both, in candidate order", {}, 2, true},
      {"three: all, in candidate order without a draw", {{"rare_c", 2}}, 3, true},
      {"five: three drawn", {{"rare_d", 3}, {"rare_e", 2}}, 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& [name, artifactType] : c.more) Typed(name, artifactType);
    DskLocationGenerationContext context = Context(3);
    // A copy of the engine taken before generating. If it still equals the context's engine
    // afterwards, no number was drawn, which is required while there are no more candidates than
    // places: a draw would shift every later random result of the screen.
    const Vyr::RandomEngine before = context.random;
    DskLocationItemList items = type.GenerateItems(context);
    const Names names = ItemNames(items);
    ASSERT_EQ(names.size(), c.count);
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), c.count);
    for (const std::string& name : names) EXPECT_NE(name, "common");
    for (const DskLocationOptionObject& item : items) EXPECT_FALSE(item.firstFlag || item.secondFlag);
    if (c.inOrder) {
      // Candidate order here is the order in which the test created the artifacts.
      const Names expected = c.count == 2 ? Names{"rare_a", "rare_b"} : Names{"rare_a", "rare_b", "rare_c"};
      EXPECT_EQ(names, expected);
      EXPECT_TRUE(context.random == before) << "no number drawn";
    }
    // Each offered artifact has to be noted in the context, since a further option of the same
    // screen leaves out what is listed there.
    EXPECT_EQ(context.offeredArtifacts.size(), c.count);
    EXPECT_TRUE(type.IsAvailable(hero.Get(), items));
    DskLocationGenerationContext again = Context(3);
    EXPECT_EQ(ItemNames(type.GenerateItems(again)), names) << "one seed, one offer";
  }
  // A second option of the screen offers what the first left.
  DskLocationGenerationContext context = Context();
  // The first call takes three of the five rare artifacts, which leaves 5 - 3 = 2 for the second.
  // It must offer those two and not fill up with repeats.
  type.GenerateItems(context);
  EXPECT_EQ(type.GenerateItems(context).size(), 2u) << "two of the five rare artifacts left";
}

TEST_F(LocationArtifactActionsTest, ChooseRareArtifactCompletesOnlyOnAnArtifactAndRevealsItsItemsOnceOpened) {
  DskArtifactClass* rare = Typed("rare", 2);
  ChooseRareArtifact type("action");
  // A list without items, as opposed to one empty item. Both the availability check and Execute
  // must cope with it.
  DskLocationItemList none;
  EXPECT_FALSE(type.IsAvailable(hero.Get(), none));
  EXPECT_FALSE(Execute(type, none));
  EXPECT_TRUE(log->Contains("ChooseRareArtifact::Execute -> no available artifacts"));
  EXPECT_FALSE(type.RevealsItems());

  DskLocationGenerationContext context = Context();
  DskLocationItemList items = type.GenerateItems(context);
  NoticedScreen screen;
  EXPECT_FALSE(Execute(type, items, &screen));
  // The flag changes when the window is opened, not when an artifact is chosen. It belongs to the
  // action object, so this action reveals its items even while the option is still unpaid.
  EXPECT_TRUE(type.RevealsItems());
  EXPECT_EQ(Pushed(), Names{});
  ASSERT_EQ(screen.artifactChoices.size(), 1u);
  EXPECT_EQ(screen.artifactChoices[0].request.artifacts, std::vector<DskArtifactClass*>{rare});

  // Execute left a line earlier in this test, and the next check demands an empty log.
  log->Clear();
  // Leaving the window without a pick leaves the option open and unpaid, without a line.
  EXPECT_TRUE(screen.Answer(NoticedScreen::Left()));
  EXPECT_TRUE(log->lines.empty());
  EXPECT_TRUE(screen.Answer(NoticedScreen::Artifact(nullptr)));
  EXPECT_TRUE(log->Contains("ChooseRareArtifact::Finalize -> no artifact to add"));
  EXPECT_EQ(Pushed(), Names{});
  EXPECT_EQ(recorder->lines, Names{});
  EXPECT_TRUE(screen.completed.empty());

  // The same screen is answered for the third time. Neither leaving nor a pick without an artifact
  // closed the option, so a valid pick must still complete it, with exactly one completion, one
  // add event and one report.
  EXPECT_TRUE(screen.Answer(NoticedScreen::Artifact(rare)));
  EXPECT_EQ(screen.completed, std::vector<DskLocationActionType*>{&type});
  EXPECT_EQ(Pushed(), Names{"add rare ''"});
  EXPECT_EQ(recorder->lines, Names{"rare 2"});
}

TEST_F(LocationArtifactActionsTest, RitualCostsPermanentHpByTheArtifactsType) {
  struct Case {
    int32_t type;
    int32_t loss;
  };
  // The loss is twice the type for types 1 to 3, so type 3 costs 6. Any other type tried here
  // costs nothing, on either side of that range.
  for (const Case& c : {Case{1, 2}, Case{2, 4}, Case{3, 6}, Case{0, 0}, Case{4, 0}, Case{7, 0}})
    EXPECT_EQ(Ritual::HpLoss(c.type), c.loss) << c.type;

  Ritual type("action");
  DskLocationGenerationContext empty = Context();
  DskLocationItemList nothing = type.GenerateItems(empty);
  // Ritual offers a pair, the price first and the artifact second. Without a candidate both places
  // stay but are empty, so the price is not shown for an artifact that does not exist.
  ASSERT_EQ(nothing.size(), 2u);
  EXPECT_EQ(ItemNames(nothing), (Names{"-", "-"}));
  EXPECT_FALSE(type.IsAvailable(hero.Get(), nothing));
  EXPECT_FALSE(Execute(type, nothing));
  EXPECT_TRUE(log->Contains("Ritual::Execute -> no artifact"));
  EXPECT_EQ(Pushed(), Names{});

  Typed("idol", 3);
  DskLocationGenerationContext context = Context();
  DskLocationItemList items = type.GenerateItems(context);
  ASSERT_EQ(ItemNames(items), (Names{"Hp loss", "idol"}));
  for (const DskLocationOptionObject& item : items) EXPECT_TRUE(item.firstFlag && item.secondFlag);
  EXPECT_EQ(Vyr::Cast<ParamObjectInt>(items[0].object.Get())->value, 6);

  // Available only while the loss stays below the current HP.
  hero->SetCharParam(CP_CURRENT_HP, 6);
  // A loss of 6 from 6 HP would leave 0, so the option is closed. The items were generated at 30
  // HP: availability reads the hero's HP at the time of the call and not at the time of the offer.
  EXPECT_FALSE(type.IsAvailable(hero.Get(), items));
  hero->SetCharParam(CP_CURRENT_HP, 7);
  EXPECT_TRUE(type.IsAvailable(hero.Get(), items));

  EXPECT_TRUE(Execute(type, items));
  // The price is paid before the artifact arrives, and both HP parameters fall by 6: the current
  // HP from 7 to 1, the maximum from 30 to 24.
  EXPECT_EQ(Pushed(), (Names{"param 1 -6 00", "param 2 -6 10", "add idol ''"}));
  EXPECT_EQ(hero->GetCharParam(CP_CURRENT_HP), 1);
  EXPECT_EQ(hero->GetCharParam(CP_MAX_HP), 24);
  EXPECT_EQ(recorder->lines, Names{}) << "the ritual reports nothing";
}

TEST_F(LocationArtifactActionsTest, LearnTradesAVisibleOwnedArtifactForANewOne) {
  // The lamp is the only artifact that can be given away: the hidden one is owned too but does not
  // qualify. Book and scroll are the two that can be received.
  DskArtifactInstance* lamp = Own(Typed("lamp", 1));
  Own(Typed("hidden", 1, false));
  Typed("book", 2);
  Typed("scroll", 2);
  Learn type("action");

  DskLocationGenerationContext context = Context();
  DskLocationItemList items = type.GenerateItems(context);
  const Names offered = ItemNames(items);
  ASSERT_EQ(offered.size(), 2u);
  // The first item is what the hero gives and the second what he gets.
  EXPECT_EQ(offered[0], "lamp") << "the hidden artifact is never traded";
  // Which of the two comes up depends on the draw, so the checks below use the offered name
  // instead of a fixed one.
  EXPECT_TRUE(offered[1] == "book" || offered[1] == "scroll") << offered[1];
  for (const DskLocationOptionObject& item : items) EXPECT_TRUE(item.firstFlag && item.secondFlag);
  EXPECT_TRUE(type.IsAvailable(hero.Get(), items));
  // A second option of the screen has a new artifact left but nothing to give for it: the one owned
  // artifact is already on offer, and trading it twice would give two artifacts for one.
  DskLocationItemList second = type.GenerateItems(context);
  EXPECT_EQ(ItemNames(second), (Names{"-", "-"}));
  EXPECT_FALSE(type.IsAvailable(hero.Get(), second));

  EXPECT_TRUE(Execute(type, items));
  // The new artifact is added before the old one is removed. The removal names the instance by its
  // id, because a class name would not tell which copy goes.
  EXPECT_EQ(Pushed(), (Names{"add " + offered[1] + " ''", "remove " + std::to_string(lamp->GetId()) + " 0"}));
  EXPECT_EQ(recorder->lines, Names{offered[1] + " 2"});
  // Removal marks the instance as lost and keeps it on the hero, so the pointer can still be read
  // here.
  EXPECT_EQ(lamp->GetState(), DskArtifactInstance::STATE_LOST);
}

TEST_F(LocationArtifactActionsTest, LearnChoosesAgainWhenItsOwnedArtifactIsGone) {
  struct Case {
    const char* name;
    bool loseLamp;
    bool ownSecond;
    Names after;
  };
  const Case cases[] = {
      {"kept while owned", false, true, {"lamp", "book"}},
      {"another owned artifact once the first is lost", true, true, {"flask", "book"}},
      {"nothing to trade: unavailable", true, false, {"-", "-"}},
  };
  // Types 4: neither comes up as a new artifact once lost, so the new one stays "book".
  DskArtifactClass* lampClass = Typed("lamp", 4);
  DskArtifactClass* flaskClass = Typed("flask", 4);
  Typed("book", 2);
  int heroes = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new hero for each case, so that artifacts gained or lost in one case do not reach the
    // next. The artifact classes are shared by all of them.
    hero = NewSingle("hero" + std::to_string(++heroes));
    DskArtifactInstance* lamp = Own(lampClass);
    Learn type("action");
    DskLocationGenerationContext context = Context();
    DskLocationItemList items = type.GenerateItems(context);
    ASSERT_EQ(ItemNames(items), (Names{"lamp", "book"}));
    // The flask arrives after the offer was made. The first case thereby shows that Refresh leaves
    // a trade alone while its artifact is still owned, even when another one could now be drawn.
    if (c.ownSecond) Own(flaskClass);
    if (c.loseLamp) hero->PushRunEvent(new DskRemoveArtifactEvent(static_cast<uint16_t>(lamp->GetId()), 0));
    // Refresh gets a new context and changes the items in place. Only the given artifact may be
    // replaced; when there is nothing to trade, the new one is taken out as well, so that it
    // cannot be had for free.
    DskLocationGenerationContext refresh = Context();
    type.Refresh(refresh, items);
    EXPECT_EQ(ItemNames(items), c.after);
    EXPECT_EQ(type.IsAvailable(hero.Get(), items), c.after[0] != "-");
    if (c.after[0] == "-") {
      log->Clear();
      EXPECT_FALSE(Execute(type, items));
      EXPECT_TRUE(log->Contains("Learn::Execute -> no artifact to trade"));
    }
  }
}

TEST_F(LocationArtifactActionsTest, LearnWithoutANewArtifactOrAnOwnedOneOffersNothing) {
  Learn type("action");
  DskLocationGenerationContext context = Context();
  EXPECT_EQ(ItemNames(type.GenerateItems(context)), (Names{"-", "-"})) << "nothing owned";
  Own(Typed("lamp", 1));
  // The lamp is now owned and is the only artifact in existence, so it cannot also serve as the
  // new one. One half of a trade is not enough: both places stay empty.
  DskLocationGenerationContext again = Context();
  EXPECT_EQ(ItemNames(type.GenerateItems(again)), (Names{"-", "-"})) << "nothing to learn";
}

TEST_F(LocationArtifactActionsTest, FixedArtifactsComeByNameWithTheirParameter) {
  AbsorbEnergy absorb("action");
  DskLocationItemList none;
  // Available without any items and before its artifact exists: the artifact is looked up by name
  // when the action executes, and a failed lookup is logged there and pushes nothing.
  EXPECT_TRUE(absorb.IsAvailable(hero.Get(), none));
  EXPECT_FALSE(Execute(absorb, none));
  EXPECT_TRUE(log->Contains("AddArtifactBase::Execute -> no artifact 'glowing_crystal_self'"));
  EXPECT_EQ(Pushed(), Names{});
  EXPECT_EQ(recorder->lines, Names{});

  // Type 4 lies outside the types that the random picks accept, but these actions go by name and
  // take it all the same.
  Typed("glowing_crystal_self", 4);
  Typed("tinker", 4);
  EXPECT_TRUE(Execute(absorb, none));
  EXPECT_EQ(Pushed(), Names{"add glowing_crystal_self ''"});
  EXPECT_EQ(recorder->lines, Names{"glowing_crystal_self 2"});

  Tinker tinker("action");
  struct Case {
    const char* name;
    // Cards stay in the pool from case to case. In the last case "curse" and "relic" are still
    // there, and "ward" must be chosen because its rarity of 0 is the only eligible one.
    std::vector<std::pair<const char*, uint8_t>> influences;  // name, rarity
    std::set<std::string> parameters;
  };
  const Case cases[] = {
      {"no influence card in the pool", {}, {""}},
      {"only rarities 3 and 4", {{"curse", 3}, {"relic", 4}}, {""}},
      {"one eligible", {{"ward", 0}}, {"ward"}},
  };
  // A card of another type is in the pool throughout and must never become the parameter.
  Card("strike", 0)->type = DskCardClass::TYPE_ATTACK;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& [name, rarity] : c.influences) {
      DskCardClass* card = Card(name, 0);
      card->type = DskCardClass::TYPE_INFLUENCE;
      card->rarity = rarity;
    }
    DskLocationGenerationContext context = Context();
    DskLocationItemList items = tinker.GenerateItems(context);
    ASSERT_EQ(items.size(), 1u);
    // The item has an object even when no card qualifies; only its name is empty then.
    // Availability therefore depends on the name.
    ASSERT_NE(items[0].object.Get(), nullptr);
    EXPECT_FALSE(items[0].firstFlag || items[0].secondFlag);
    EXPECT_TRUE(c.parameters.count(items[0].object->GetName())) << items[0].object->GetName();
    // Offered only with a card to make the trinket from.
    EXPECT_EQ(tinker.IsAvailable(nullptr, items), !items[0].object->GetName().empty());
    // Execute does not repeat the availability check: with an empty parameter it still gives the
    // artifact. Keeping such an option closed is up to the caller, through IsAvailable.
    EXPECT_TRUE(Execute(tinker, items));
    // The name of the offered card travels in the source field of the add event, which is how the
    // new artifact learns its parameter.
    EXPECT_EQ(Pushed(), Names{"add tinker '" + items[0].object->GetName() + "'"});
  }
}

}  // namespace
