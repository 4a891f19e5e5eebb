// The reward screen on a small run world: opening records the visit and shows the summary; gemstones,
// an artifact, a card and a companion are taken and recorded; the card draw follows the seed, leaves
// status cards out and takes the boss's rarity bumps; the skip rule reaches the button; leaving opens
// the location screen for the hero through the navigator.
#include "game/screens/run_screens/reward_gui.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/hier_hierarchy_widget.h"
#include "engine/anim/hierarchy_manager.h"
#include "engine/fx/effect_inst_obj.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/storage/file.h"
#include "engine/storage/memory_file.h"
#include "engine/storage/random_engine.h"
#include "engine/storage/root.h"
#include "game/rules/artifacts/cant_skip_reward_behaviour.h"
#include "game/rules/artifacts/change_char_param_on_skipping_reward_behaviour.h"
#include "game/rules/artifacts/reward_behaviours.h"
#include "game/rules/content/artifact_instance.h"
#include "game/rules/content/character_look.h"
#include "game/rules/content/companion_class.h"
#include "game/rules/content/companion_floor_config.h"
#include "game/rules/content/companion_manager.h"
#include "game/rules/coop_net/lobby_connection.h"
#include "game/rules/run/add_artifact_event.h"
#include "game/rules/run/add_card_event.h"
#include "game/rules/run/alter_rewards_behaviour.h"
#include "game/rules/run/char_param_event.h"
#include "game/rules/run/character_instance_companion.h"
#include "game/rules/run/character_instance_multi_local.h"
#include "game/rules/run/character_instance_multi_remote.h"
#include "game/rules/run/character_instance_single.h"
#include "game/rules/run/character_variants.h"
#include "game/rules/run/enter_location_event.h"
#include "game/rules/run/on_reward_selected_behaviour.h"
#include "game/rules/run/run_hooks.h"
#include "game/screens/artifact_screens/location_gui.h"
#include "game/screens/artifact_screens/location_option_button.h"
#include "game/screens/artifact_screens/location_widget.h"
#include "game/screens/artifact_screens/location_widgets.h"
#include "game/screens/battle_gui/cards/card_widget.h"
#include "game/screens/battle_gui/widgets/message_box.h"
#include "game/screens/common/character_details_gui.h"
#include "game/screens/common/companion_retire_frame.h"
#include "game/screens/common/game_common_gui.h"
#include "game/screens/common/gui_navigator.h"
#include "game/screens/common/gui_screen_transition.h"
#include "game/screens/common/navigator.h"
#include "game/screens/core/lobby_connection_runner.h"
#include "game/screens/run_screens/battle_ended_frame.h"
#include "game/screens/run_screens/card_reward_widget.h"
#include "game/screens/run_screens/companion_reward_widget.h"
#include "game/screens/run_screens/reward_layout.h"
#include "game/screens/run_screens/reward_widget.h"
#include "game/screens/services/duskvane_analytics_event.h"
#include "launcher/app/app.h"
#include "launcher/gui/gui_utils.h"
#include "tests/engine/anim/hierarchy_fixture.h"
#include "tests/engine/storage/memory_package.h"
#include "tests/game/rules/artifacts/offered_actions.h"
#include "tests/game/rules/run/persistence_fixture.h"
#include "tools/content_builder/dsk_adventure_frames.h"
#include "tools/content_builder/dsk_character_create_content.h"
#include "tools/content_builder/dsk_content.h"
#include "tools/content_builder/dsk_reward_frames.h"
#include "tools/content_builder/dsk_reward_screen_content.h"

namespace {

using Vyr::StrongRef;

// Adds an artifact reward to the list, as a location's artifact behaviour would.
class AddArtifactReward : public DskAlterRewardsBehaviour {
 public:
  // The strong reference keeps the artifact class alive for as long as the behaviour exists, so a
  // test may pass a plain pointer and forget about it.
  AddArtifactReward(std::string name, DskArtifactClass* artifact)
      : DskAlterRewardsBehaviour(std::move(name)), offered(artifact) {}
  // Appends to the list instead of replacing it, so the rewards put there earlier keep their
  // indices. The artifact carrying this behaviour has to be on the hero before Open(), which is
  // when the screen gathers its rewards.
  void AlterRewards(DskCharacterInstanceBase*, std::vector<DskRewardOption>& rewards) override {
    DskRewardOption option;
    option.kind = RewardArtifact;
    option.amount = 1;
    // The content names what is handed over: taking this reward logs an artifact event for exactly
    // this class, which the test compares with it.
    option.content = offered.Get();
    rewards.push_back(std::move(option));
  }
  StrongRef<DskArtifactClass> offered;
};

// Counts the rewards its artifact hears of.
class HeardRewards : public DskOnRewardSelectedBehaviour {
 public:
  // Keeps a reference to the caller's vector, not a copy, so the test reads the result directly.
  // No reward may be selected once that vector has gone out of scope.
  explicit HeardRewards(std::vector<uint8_t>& out) : DskOnRewardSelectedBehaviour("heard"), kinds(out) {}
  // One entry per call, repeats included, so the vector's size shows whether a reward was
  // announced twice and not merely which kinds were.
  void OnRewardSelected(DskCharacterInstanceBase*, DskRewardOption option) override { kinds.push_back(option.kind); }
  std::vector<uint8_t>& kinds;
};

// The card analytics the game object's services receive, as "<card> <kind>".
class CardAnalytics : public Vyr::Object {
 public:
  CardAnalytics() : Object("card analytics") {}
  // The kind is checked before the downcast, because the static_cast verifies nothing itself; the
  // cast to an analytics event gives null for other events, which the condition filters out first.
  // The return value is 1 for recorded and ignored events alike, the value the reward screen also
  // gives for an event it passes on.
  int ProcessEvent(Vyr::VyrEvent* event) override {
    if (DuskvaneAnalyticsEvent* e = AsAnalyticsEvent(event); e && e->GetKind() == DuskvaneAnalyticsEvent::CARD) {
      auto* card = static_cast<DuskvaneAnalyticsCardEvent*>(e);
      // A line reads like "jab 0" or "parry 1". Plain strings let the test sort them and compare
      // the whole report at once, whatever order the cards were reported in.
      lines.push_back(card->cardClass->GetName() + " " + std::to_string(card->kind));
    }
    return 1;
  }
  std::vector<std::string> lines;
};

// Adds an artifact choice, which nothing offers a window for.
class AddArtifactChoice : public DskAlterRewardsBehaviour {
 public:
  AddArtifactChoice() : DskAlterRewardsBehaviour("adds choice") {}
  // The content stays unset, since there is no artifact to name. The reward exists to get a row on
  // the summary whose click leads nowhere.
  void AlterRewards(DskCharacterInstanceBase*, std::vector<DskRewardOption>& rewards) override {
    DskRewardOption option;
    option.kind = RewardArtifactChoice;
    option.amount = 1;
    rewards.push_back(std::move(option));
  }
};

// Tests follow one path through the helpers: prepare the hero with Floor(), GiveArtifact() or
// Companion(), call Open(), then Take() a reward. A choice reward puts up a window, found by
// Window(); its widgets come from Offers(), Choose() picks one, and the following screen Update()
// carries the choice out and removes the window. Pointers to offers and windows are plain ones and
// must not be used after that step unless the test holds a strong reference.
class RewardScreenTest : public RunTest::PersistenceFixture {
 protected:
  // The order matters: the package has to be in the root before a screen asks for its frames, and
  // the inn and the monsters have to exist before Floor() looks them up by name.
  void SetUp() override {
    PersistenceFixture::SetUp();
    package = new VyrTest::MemoryPackage("frames");
    // The member `package` is a plain pointer and holds no reference, so it is usable while the
    // root keeps the package. Later tests still add files through it.
    root->InsertObject(package, Vyr::Root::PACKAGES);
    // The builder's result and its output buffer arrive in one call. The buffer is bound by
    // reference, so it is read after the builder has run, whichever argument is evaluated first. A
    // failed ASSERT here returns from the lambda alone; SetUp() goes on with the next file.
    auto put = [this](const std::string& name, bool built, const std::vector<uint8_t>& bytes) {
      ASSERT_TRUE(built) << name;
      package->files[name] = bytes;
    };
    // One buffer serves all the builders, because `put` copies the bytes into the package before
    // the next call overwrites them.
    std::vector<uint8_t> bytes;
    using namespace Vyr::Content;
    // The flag given to most builders is false here, which makes the regular size. Large variants
    // are left out on purpose: the interface size tests build them with true and file them under
    // BigVariantName(), and one of them depends on the large companion layout being absent at
    // first.
    put(DskLocationGUI::kFrameFile, BuildAdventureScreenFrame(bytes), bytes);
    put(DskLocationWidget::kFrameFile, BuildAdventureLocationFrame(bytes), bytes);
    put(DskLocationOptionButton::kFrameFile, BuildAdventureOptionButtonFrame(false, bytes), bytes);
    put(DskRewardLayout::kBackgroundFile, BuildRewardBackground(bytes), bytes);
    put(DskRewardLayout::kCommonFile, BuildRewardCommon(false, bytes), bytes);
    put(DskBattleEndedFrame::kFrameFile, BuildRewardsSummaryFrame(false, bytes), bytes);
    put(DskRewardWidget::kRowFile, BuildRewardsSummaryRow(false, bytes), bytes);
    put(DskCompanionRewardWidget::kLayoutFile, BuildRewardCompanion(false, bytes), bytes);

    Card("strike", 3);
    struct Pool {
      const char* name;
      uint8_t rarity;
    };
    // Four cards of rarity 0, three of rarity 1 and two of rarity 2. Together with strike, the
    // lower two rarities hold 4 + 3 + 1 = 8 cards, the number the test with a pool too small
    // expects. Adding a card or changing a rarity here changes that result.
    for (const Pool& p : {Pool{"jab", 0}, Pool{"parry", 0}, Pool{"lunge", 0}, Pool{"feint", 0}, Pool{"cleave", 1},
                          Pool{"riposte", 1}, Pool{"bulwark", 1}, Pool{"smite", 2}, Pool{"judgement", 2}}) {
      DskCardClass* card = Card(p.name, 0);
      card->rarity = p.rarity;
    }
    // Heavier than everything else together: a draw that let status cards in would take it.
    DskCardClass* wound = Card("wound", 0);
    wound->type = DskCardClass::TYPE_STATUS;
    wound->weight = 1000;
    BuildWorld();
    // Floor() and MapOf() put this location on their paths by the name "inn", so it must be in
    // place before the Floor() call at the end of SetUp().
    locations->InsertObject(NewLocationWithActions("inn", {{"rest", "Exercise", 5}}), 0, 1);
    hero = NewSingle();
    ASSERT_TRUE(hero->ReInit());
    hero->creationTime = 1700000000;
    // The base of the leaving test's sum: 20 hit points less a penalty of 3 make 17.
    hero->SetCharParam(CP_CURRENT_HP, 20);
    // An ordinary monster on floor 2 gives the default list of a gemstone, a card choice and a
    // companion choice, at indices 0, 1 and 2. Several tests use these indices directly.
    Floor(2, "rat");
  }
  // Released from the dependent side down: the screen works on the hero, and the hero's party is
  // made from the companion classes. All of them go before the base class takes down the world
  // they were built on.
  void TearDown() override {
    screen.Reset();
    hero.Reset();
    companions.Reset();
    PersistenceFixture::TearDown();
  }

  // The hero stands on `floor`, each floor up to it one chosen path to the inn against that monster.
  void Floor(int32_t floor, const std::string& monster) {
    // Sets the floor and fills the maps in one call, so the two cannot disagree. The maps get
    // twelve floors, which covers the floors 2 and 5 the tests stand on.
    hero->SetCharParam(CP_FLOOR, floor);
    // The run map and both adventure maps get the same records, so the monster behind the hero is
    // the same whichever of them is read.
    for (DskRunMap* map : {&hero->GetRunMap(), &hero->GetAdventureMap(0), &hero->GetAdventureMap(1)}) {
      std::vector<DskRunMapFloor> records(12);
      for (DskRunMapFloor& record : records) {
        DskRunMapPath path;
        path.locationClass = DskLocationManager::FindByName("inn");
        path.monsterClass = monsters->FindByName(monster.c_str());
        // With a single path per floor, index 0 is the one valid selection, and selectedPath can
        // stay at its default.
        record.paths = {path};
        // Marks the path as walked. A floor without this mark has no chosen monster to compare,
        // which is why the run map test skips such floors.
        record.hasSelection = true;
      }
      map->TakeFloors(records);
    }
  }
  // Every floor of the character's map one chosen path against that monster.
  void MapOf(DskCharacterInstanceBase* character, const std::string& monster) {
    // Unlike Floor(), this works for any character, fills just the run map and leaves CP_FLOOR
    // alone. The caller has to set the floor itself, as the party size test does for its leader.
    std::vector<DskRunMapFloor> records(12);
    for (DskRunMapFloor& record : records) {
      DskRunMapPath path;
      path.locationClass = DskLocationManager::FindByName("inn");
      path.monsterClass = monsters->FindByName(monster.c_str());
      record.paths = {path};
      record.hasSelection = true;
    }
    character->GetRunMap().TakeFloors(records);
  }
  // Each call makes a new screen and drops the fixture's reference to the former one, so pointers
  // from an earlier Open() are no longer good. The hero stays the same, which lets the seed tests
  // change its location record and open again.
  DskRewardGUI* Open() {
    screen = new DskRewardGUI(0, GAME_VARIANT_STANDARD);
    screen->Open(hero.Get());
    return screen.Get();
  }
  // Builds a class with this one behaviour and gives the hero an instance of it under a newly
  // generated id. Call it before Open(): the behaviours take part in building the reward list and
  // in the skip rule shown on the first summary.
  void GiveArtifact(const std::string& name, DskArtifactBehaviour* behaviour) {
    DskArtifactClass* cls = Artifact(name);
    cls->InsertObject(behaviour, DskArtifactClass::BEHAVIOURS, 1);
    hero->InsertObject(new DskArtifactInstance(cls, hero->GenerateArtifactInstanceId()),
                       DskCharacterInstanceBase::ARTIFACTS, 1);
  }
  // Filters the screen's controls by type and keeps their order, newest first, which Window()
  // relies on. The result is a snapshot: a later Update() may remove a control it points to.
  template <class T>
  std::vector<T*> ControlsOf() {
    std::vector<T*> found;
    for (Vyr::GUIWidget* widget : screen->Controls().Members())
      if (auto* cast = Vyr::Cast<T>(widget)) found.push_back(cast);
    return found;
  }
  // The window is dereferenced without a check, so it must not be null. Widgets of another type
  // are left out, so a card window asked for companions gives an empty list.
  template <class T>
  static std::vector<T*> Offers(DskRewardLayout* window) {
    std::vector<T*> offers;
    for (const auto& widget : window->GetChoiceWidgets())
      if (auto* cast = Vyr::Cast<T>(widget.Get())) offers.push_back(cast);
    return offers;
  }
  // Finds the first reward of a kind, which keeps tests independent of where an artifact's extra
  // reward lands. A missing kind marks the test as failed but still returns 0, so the caller
  // carries on with the first reward; look at this failure before those that follow it.
  size_t IndexOf(uint8_t kind) const {
    const auto& rewards = screen->GetRewards();
    for (size_t i = 0; i < rewards.size(); ++i)
      if (rewards[i].kind == kind) return i;
    ADD_FAILURE() << "no reward of kind " << int(kind);
    return 0;
  }
  // Calls the screen directly and not through a row's button, so a disabled button does not stop
  // it. The summary is asked for anew on each call, because the frame is a different one after a
  // choice window has closed.
  void Take(uint8_t kind) { screen->TakeReward(static_cast<int32_t>(IndexOf(kind)), screen->GetSummaryFrame()); }
  // The card reward and a companion ("squire", made unless told) taken through their choice
  // windows; the summary shows again.
  void TakeCardAndCompanion(bool makeCompanion = true) {
    // The ASSERTs in this helper return from the helper and not from the test, so callers wrap it
    // in ASSERT_NO_FATAL_FAILURE. The screen must be open and both rewards still on the list.
    Take(RewardCardChoice);
    ASSERT_FALSE(Offers<DskCardRewardWidget>(Window()).empty());
    Offers<DskCardRewardWidget>(Window())[0]->Choose();
    // Long enough for the chosen card's flight, after which the card is added and the window
    // closes. The companion choice below has no flight and is done after a step of 0.1.
    screen->Update(2.0f);
    // The candidates are gathered when the companion window opens, not when the screen does, so
    // making one this late is enough. Pass false when "squire" exists already, as in a loop over
    // cases, or a second class of the same name would be added.
    if (makeCompanion) Companion("squire");
    Take(RewardCompanionChoice);
    ASSERT_FALSE(Offers<DskCompanionRewardWidget>(Window()).empty());
    Offers<DskCompanionRewardWidget>(Window())[0]->Choose();
    screen->Update(0.1f);
  }
  // The open choice window (the newest control).
  DskRewardLayout* Window() {
    auto windows = ControlsOf<DskRewardLayout>();
    // Null means that no choice window is open; tests use this to check that one has closed.
    return windows.empty() ? nullptr : windows.front();
  }
  // Counts over the whole log, including what was logged before the visit. Tests therefore take
  // the count first and compare the difference.
  template <class Event>
  size_t CountEvents() const {
    return static_cast<size_t>(std::count_if(hero->GetEventLog().begin(), hero->GetEventLog().end(),
                                             [](const auto& e) { return Vyr::Cast<Event>(e.Get()) != nullptr; }));
  }
  // Keeps the order, so comparing two results compares the order of the draw too. A null entry
  // becomes "-", which shows a gap in the list as a failed comparison and not as a crash.
  static std::vector<std::string> Names(const std::vector<DskCardClass*>& cards) {
    std::vector<std::string> names;
    for (DskCardClass* card : cards) names.push_back(card ? card->GetName() : "-");
    return names;
  }
  // Creates the manager with the first companion, so a test that never calls this has no
  // candidates at all. The class is inserted into the manager, and the returned plain pointer is
  // good until `companions` is reset. Tests that loop over cases reset it to start again with an
  // empty set.
  DskCompanionClass* Companion(const std::string& name) {
    if (!companions) companions = new DskCompanionManager("Companions");
    auto* companion = new DskCompanionClass(name);
    companion->className = "knight";
    companion->look = "knight_default";
    companion->tormentRange = {0, 99};
    companions->InsertObject(companion, 0, 1);
    for (DskCompanionFloorConfig* floor : companion->Floors().Members()) floor->maxHp = 20;
    return companion;
  }

  VyrTest::MemoryPackage* package = nullptr;
  StrongRef<DskCharacterInstanceSingle> hero;
  StrongRef<DskRewardGUI> screen;
  StrongRef<DskCompanionManager> companions;
};

// The baseline for the other tests: the order of the three rewards, one enabled button per row and
// a skip button that is enabled because no artifact forbids it.
TEST_F(RewardScreenTest, OpeningRecordsTheVisitAndShowsOneRowPerRewardWithSkipAllowed) {
  Open();
  ASSERT_FALSE(hero->GetEventLog().empty());
  // The visit has to be the newest entry, so opening the screen must log nothing after it. The
  // cast gives null for any other event.
  auto* entered = Vyr::Cast<DskEnterLocationEvent>(hero->GetEventLog().back().Get());
  ASSERT_NE(entered, nullptr);
  EXPECT_EQ(entered->place, DskRewardGUI::kLocationKind);
  EXPECT_TRUE(screen->IsOpen());
  EXPECT_EQ(screen->GetCharacter(), hero.Get());
  // Floor 2 of a single-player run: a gemstone, three cards and a companion.
  const auto& rewards = screen->GetRewards();
  ASSERT_EQ(rewards.size(), 3u);
  EXPECT_EQ(rewards[0].kind, RewardGemstones);
  EXPECT_EQ(rewards[1].kind, RewardCardChoice);
  EXPECT_EQ(rewards[2].kind, RewardCompanionChoice);
  DskBattleEndedFrame* frame = screen->GetSummaryFrame();
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->GetName(), "Battle Ended Frame");
  ASSERT_EQ(frame->GetRowButtons().size(), 3u);
  for (const auto& button : frame->GetRowButtons()) {
    ASSERT_TRUE(button);
    EXPECT_TRUE(button->IsEnabled());
  }
  ASSERT_NE(frame->GetSkipButton(), nullptr);
  EXPECT_TRUE(frame->GetSkipButton()->IsEnabled());
  // The label while rewards remain; it becomes "rewards_summary_continue" once the last one is
  // taken.
  EXPECT_EQ(frame->GetSkipButton()->GetLabel(), "rewards_summary_skip");
  // The count begins at zero with the opening, so a single step of 0.5 reads back as 0.5. Leaving
  // hands this time on to the location screen.
  screen->Update(0.5f);
  EXPECT_FLOAT_EQ(screen->GetElapsedTime(), 0.5f);
}

// A row's tooltip is a string id the row, a plain widget showing its texts as they are, shows looked up.
TEST_F(RewardScreenTest, ARowsTooltipShowsTheTextOfItsStringId) {
  const std::string strings = "rewards_summary_tooltip_boss_gemstone = \"A slain boss leaves three gemstones.\"\n";
  Vyr::StrongRef<Vyr::File> file(new Vyr::MemoryFile(strings.data(), static_cast<int>(strings.size()), nullptr));
  // The table has to know the id before the row's tooltip is asked for. A result above 0 shows
  // that the line was parsed; otherwise the comparison below would fail for a reason unrelated to
  // the row.
  ASSERT_GT(Vyr::Root::Get()->GetStringTable().Load(file.Get()), 0);
  Open();
  DskBattleEndedFrame* frame = screen->GetSummaryFrame();
  ASSERT_NE(frame, nullptr);
  DskRewardOption gems;
  gems.amount = 3;
  gems.tooltip = "rewards_summary_tooltip_boss_gemstone";
  // Replaces the rows that Open() made: three were there, and the expected list below has a single
  // tooltip, so a leftover row would be noticed.
  frame->SetRewards({gems});
  std::vector<std::string> shown;
  for (Vyr::GUIWidget* row : frame->GetRewardsList()->Widgets().Members())
    if (Vyr::Cast<DskRewardWidget>(row)) shown.push_back(row->GetDisplayTooltip());
  EXPECT_EQ(shown, (std::vector<std::string>{"A slain boss leaves three gemstones."}));
}

// Covers a reward that needs no window: the amount is added, the row is disabled in place and the
// artifacts hear of it once.
TEST_F(RewardScreenTest, GemstonesAreAddedAtOnceTheSameSummaryStaysWithTheRowDisabled) {
  std::vector<uint8_t> heard;
  GiveArtifact("ledger", new HeardRewards(heard));
  hero->SetCharParam(CP_GEMSTONES, 4);
  Open();
  DskBattleEndedFrame* frame = screen->GetSummaryFrame();
  // The row's click goes through the frame to the screen.
  Vyr::Event click(&Vyr::GUIEventActivated, 1, frame->GetRowButtons()[0].Get());
  // A row's event id is its index plus one, so id 1 is row 0; id 0 belongs to the skip button. A
  // result of 0 means the frame handled the click.
  EXPECT_EQ(frame->ProcessEvent(&click), 0);
  // Four gemstones before the click and one from an ordinary floor make 5.
  EXPECT_EQ(hero->GetCharParam(CP_GEMSTONES), 5);
  EXPECT_TRUE(screen->GetRewards()[0].taken);
  // The pointer is the same as before: for a reward taken at once the frame is updated and not
  // replaced, unlike after a choice window.
  EXPECT_EQ(screen->GetSummaryFrame(), frame);
  EXPECT_FALSE(frame->GetRowButtons()[0]->IsEnabled());
  EXPECT_TRUE(frame->GetRowButtons()[1]->IsEnabled());
  EXPECT_EQ(heard, std::vector<uint8_t>{RewardGemstones});
  // Asked again, nothing more is added.
  screen->TakeReward(0, frame);
  EXPECT_EQ(hero->GetCharParam(CP_GEMSTONES), 5);
  EXPECT_EQ(heard.size(), 1u);
}

// The artifact that offers the prize and the prize itself are two classes, so the logged event
// proves that the reward's content was given and not another copy of "patron".
TEST_F(RewardScreenTest, AnArtifactRewardIsAddedAtOnceWithAFreshInstance) {
  DskArtifactClass* prize = Artifact("prize");
  GiveArtifact("patron", new AddArtifactReward("adds", prize));
  Open();
  // Taken after the setup, so an event logged for "patron" cannot be mistaken for the one the
  // reward causes.
  const size_t artifactsBefore = CountEvents<DskAddArtifactEvent>();
  Take(RewardArtifact);
  ASSERT_EQ(CountEvents<DskAddArtifactEvent>(), artifactsBefore + 1);
  auto* added = Vyr::Cast<DskAddArtifactEvent>(hero->GetEventLog().back().Get());
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->artifactClass.Get(), prize);
  EXPECT_TRUE(added->source.empty());
  EXPECT_TRUE(screen->GetRewards()[IndexOf(RewardArtifact)].taken);
}

// A row whose reward has no window must not lose the player's summary: the frame may not begin to
// fade, and the reward stays open for another try.
TEST_F(RewardScreenTest, ARewardNothingTakesKeepsTheSummaryWithItsRowOpen) {
  GiveArtifact("riddle", new AddArtifactChoice);
  Open();
  DskBattleEndedFrame* frame = screen->GetSummaryFrame();
  const size_t row = IndexOf(RewardArtifactChoice);
  // The row's index plus one again, because the extra reward stands behind the default ones and
  // its position is looked up.
  Vyr::Event click(&Vyr::GUIEventActivated, static_cast<int32_t>(row) + 1, frame->GetRowButtons()[row].Get());
  EXPECT_EQ(frame->ProcessEvent(&click), 0);
  // Five steps of 0.2 make one second, the same time in which the summary fades away and is
  // removed once a card window has opened. A fade begun by mistake would therefore show in the
  // checks below.
  for (int i = 0; i < 5; ++i) screen->Update(0.2f);
  EXPECT_EQ(screen->GetSummaryFrame(), frame);
  EXPECT_EQ(ControlsOf<DskBattleEndedFrame>().size(), 1u);
  EXPECT_TRUE(frame->GetRowButtons()[row]->IsEnabled());
  EXPECT_FALSE(screen->GetRewards()[row].taken);
  EXPECT_EQ(Window(), nullptr);
}

// Follows one card choice from the window to the deck. The order of the steps is the point:
// reports go out at the choice, the card is added after the flight, and the summary returns with
// the row closed.
TEST_F(RewardScreenTest, TheCardWindowOffersThreeCardsAndTheChosenOneJoinsTheDeckAfterItsFlight) {
  StrongRef<CardAnalytics> cardAnalytics(new CardAnalytics);
  // Has to be in place before the choice, since the reports are sent while Choose() runs and are
  // checked right after it.
  game->InsertObject(cardAnalytics.Get(), DuskvaneGame::ANALYTICS, 1);
  Open();
  Take(RewardCardChoice);
  DskRewardLayout* window = Window();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->GetName(), "Card Reward");
  EXPECT_EQ(window->GetTitle()->GetLabel(), "rewards_spec_title_card");
  EXPECT_EQ(window->GetMessage()->GetLabel(), "rewards_spec_msg_card");
  EXPECT_EQ(window->GetBackButton()->GetEventId(), DskRewardLayout::kCardBackId);
  // The window remembers which reward it was opened for; the card choice is the second on the
  // list. That index is how the choice finds its way back to the right reward.
  EXPECT_EQ(window->GetRewardIndex(), 1);
  std::vector<DskCardRewardWidget*> offers = Offers<DskCardRewardWidget>(window);
  ASSERT_EQ(offers.size(), 3u);
  std::set<std::string> names;
  for (DskCardRewardWidget* offer : offers) {
    ASSERT_NE(offer->GetCard(), nullptr);
    names.insert(offer->GetCard()->GetName());
    EXPECT_NE(offer->GetCard()->type, DskCardClass::TYPE_STATUS);
    EXPECT_LT(offer->GetCard()->rarity, 2) << "the floor's weights never give rarity 2";
  }
  EXPECT_EQ(names.size(), 3u) << "no card twice";
  // Hotkeys follow the position, counted from '1', so the third offer answers to '3'.
  EXPECT_EQ(offers[0]->GetHotkey(), '1');
  EXPECT_EQ(offers[2]->GetHotkey(), '3');

  // Kept before the choice, because the widgets go away with the window while the card class
  // stays.
  DskCardClass* chosen = offers[1]->GetCard();
  const size_t cardsBefore = CountEvents<DskAddCardEvent>();
  offers[1]->Choose();
  EXPECT_FALSE(offers[0]->IsOfferEnabled()) << "the other cards stop reacting";
  // Each offered card is reported once: 0 for the one taken, 1 for the others.
  std::vector<std::string> expected;
  for (DskCardRewardWidget* offer : offers)
    expected.push_back(offer->GetCard()->GetName() + (offer == offers[1] ? " 0" : " 1"));
  std::sort(expected.begin(), expected.end());
  std::sort(cardAnalytics->lines.begin(), cardAnalytics->lines.end());
  EXPECT_EQ(cardAnalytics->lines, expected);
  // A second choice during the flight must change nothing; the checks below still expect the card
  // of offers[1].
  offers[0]->Choose();
  // Steps the window alone. Even after a whole second no card has joined the deck; that happens in
  // the screen's own update below.
  window->UpdateWidget(1.0f, {0, 0, 0});
  EXPECT_EQ(CountEvents<DskAddCardEvent>(), cardsBefore) << "the choice waits for the flight";
  screen->Update(0.6f);
  ASSERT_EQ(CountEvents<DskAddCardEvent>(), cardsBefore + 1);
  auto* added = Vyr::Cast<DskAddCardEvent>(hero->GetEventLog().back().Get());
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->cardClass.Get(), chosen);
  const DskRewardOption& reward = screen->GetRewards()[1];
  EXPECT_TRUE(reward.taken);
  // For a choice reward the content is filled in when it is taken, and names the card that was
  // picked.
  EXPECT_EQ(reward.content.Get(), chosen);
  EXPECT_EQ(Window(), nullptr);
  DskBattleEndedFrame* summary = screen->GetSummaryFrame();
  ASSERT_NE(summary, nullptr);
  EXPECT_FALSE(summary->GetRowButtons()[1]->IsEnabled());
}

// A way out without a choice must leave everything as it was: the reward untaken, its row enabled,
// and a single summary on the screen.
TEST_F(RewardScreenTest, BackingOutOfTheCardWindowLeavesTheRewardUntakenAndTheSummaryReturns) {
  Open();
  Take(RewardCardChoice);
  DskRewardLayout* window = Window();
  ASSERT_NE(window, nullptr);
  // The summary fades out under the window and leaves the screen by itself.
  for (int i = 0; i < 5; ++i) screen->Update(0.2f);
  EXPECT_TRUE(ControlsOf<DskBattleEndedFrame>().empty());
  ASSERT_EQ(Window(), window);
  // Asks for the window to close with nothing picked. The window is removed in the screen's next
  // update, so the pointer must not be used after that.
  window->CloseWithoutChoice();
  screen->Update(0.1f);
  EXPECT_EQ(Window(), nullptr);
  EXPECT_FALSE(screen->GetRewards()[1].taken);
  DskBattleEndedFrame* second = screen->GetSummaryFrame();
  ASSERT_NE(second, nullptr);
  // Compares the whole list, which shows both that a summary came back and that the faded one did
  // not stay beside it.
  EXPECT_EQ(ControlsOf<DskBattleEndedFrame>(), std::vector<DskBattleEndedFrame*>{second});
  EXPECT_TRUE(second->GetRowButtons()[1]->IsEnabled());
}

// The cards must depend on the seed and nothing else, so that a visit reopened later offers the
// same ones.
TEST_F(RewardScreenTest, TheSameSeedGivesTheSameCardsAndAStoredSeedIsUsed) {
  // The pending mark and the seed form the stored visit; with both set, the screen takes over 4242
  // as its seed, as the check after Open() shows.
  hero->locationState.pending = 1;
  hero->locationState.seed = 4242;
  Open();
  EXPECT_EQ(screen->GetSeed(), 4242u);
  const auto first = Names(screen->BuildCardChoices(screen->GetRewards()[1]));
  ASSERT_EQ(first.size(), 3u);
  Open();
  EXPECT_EQ(Names(screen->BuildCardChoices(screen->GetRewards()[1])), first);
  // Holds complete lists, so two draws with the same cards in another order count as different.
  // The test asks for more than one distinct list out of six, not for six, because two seeds may
  // happen to give the same cards.
  std::set<std::vector<std::string>> seen;
  for (int32_t seed : {1, 2, 3, 4, 5, 6}) {
    hero->locationState.seed = seed;
    Open();
    seen.insert(Names(screen->BuildCardChoices(screen->GetRewards()[1])));
  }
  EXPECT_GT(seen.size(), 1u) << "the seed steers the draw";
}

// Uses rewards made by hand: BuildCardChoices() works from the reward it is given, which need not
// be on the screen's list.
TEST_F(RewardScreenTest, ForcedRaritiesComeFirstAndAPoolTooSmallGivesFewerCards) {
  Open();
  DskRewardOption reward;
  reward.kind = RewardCardChoice;
  reward.amount = 3;
  // Rarity 2 has no weight on this floor, so a card of rarity 2 in the first place can have come
  // from the forced entry alone. The remaining two places are drawn as usual.
  reward.forcedRarities = {2};
  std::vector<DskCardClass*> cards = screen->BuildCardChoices(reward);
  ASSERT_EQ(cards.size(), 3u);
  EXPECT_EQ(cards[0]->rarity, 2);
  reward.forcedRarities.clear();
  // More than the pool can give. The draw must end when the cards run out and may neither repeat
  // one nor leave empty places.
  reward.amount = 30;
  cards = screen->BuildCardChoices(reward);
  // Every card of rarity 0 and 1 (the starting card too), no status card: rarity 2 weighs nothing.
  EXPECT_EQ(cards.size(), 8u);
}

// The unlock is decided by experience with the class. The companion score is set far above the
// limit to show that it does not count.
TEST_F(RewardScreenTest, ACardAboveTheClasssExperienceIsNotOfferedWhateverItsCompanionScore) {
  cards->FindCardClass("jab")->unlockExp = 50;
  Open();
  DskRewardOption reward;
  reward.kind = RewardCardChoice;
  // Asking for more cards than there are brings the whole pool into the result, so a missing "jab"
  // means it is locked and not that the draw passed it by.
  reward.amount = 30;
  auto offered = [&] {
    const auto names = Names(screen->BuildCardChoices(reward));
    return std::find(names.begin(), names.end(), "jab") != names.end();
  };
  game->GetClassProgress("knight").companionScore = 100;
  EXPECT_FALSE(offered());
  // Exactly the required 50, so the limit itself is enough. The screen is not opened again: the
  // progress is read on each draw.
  game->GetClassProgress("knight").experience = 50;
  EXPECT_TRUE(offered());
}

// Checks the count on one open screen while the map and the party change under it. DefeatedBoss()
// must therefore look at the present state and keep no answer from the opening.
TEST_F(RewardScreenTest, ABossBumpsTwoStepsForAHeroAloneAndThreeWithACompanion) {
  Floor(5, "rat_king");
  Open();
  EXPECT_EQ(screen->DefeatedBoss(), 2);
  // A boss leaves three gemstones where an ordinary monster leaves one. This list was built at
  // Open() with the boss in place, before the map is changed below.
  EXPECT_EQ(screen->GetRewards()[0].amount, 3);
  Floor(5, "rat");
  EXPECT_EQ(screen->DefeatedBoss(), 0);
  Floor(5, "rat_king");
  DskCompanionClass* squire = Companion("squire");
  // A companion class is inserted, and the hero makes an instance of it for the party; the return
  // value names the group it went to. The instance is then read back from the companions.
  ASSERT_EQ(hero->InsertObject(squire), DskCharacterInstanceBase::PARTY);
  auto* companion = Vyr::Cast<DskCharacterInstanceCompanion>(hero->GetCompanions().at(0));
  ASSERT_NE(companion, nullptr);
  {
    // The companion has a run map of its own, which must show the boss as well. It is filled like
    // the hero's, with one chosen path on each of twelve floors.
    std::vector<DskRunMapFloor> records(12);
    for (DskRunMapFloor& record : records) {
      DskRunMapPath path;
      path.monsterClass = monsters->FindByName("rat_king");
      record.paths = {path};
      record.hasSelection = true;
    }
    companion->GetRunMap().TakeFloors(records);
  }
  EXPECT_EQ(screen->GetCharacters().size(), 2u);
  EXPECT_EQ(screen->DefeatedBoss(), 3);
}

// Checks the replacement step alone, without a screen. Cards must come from the pool, rise by one
// rarity at a time and never appear twice.
TEST_F(RewardScreenTest, RarityBumpsRaiseOfferedCardsOneStepFromThePool) {
  auto card = [this](const std::string& name) { return cards->FindCardClass(name.c_str()); };
  struct Case {
    const char* name;
    std::vector<std::string> choices;
    uint8_t bumps;
    std::vector<std::string> pool;
    // The expected rise of the summed rarity. A sum is used because the random engine decides
    // which card is replaced, while the total is the same for each possible pick.
    int32_t raisedBy;
  };
  // Traced for the first case: three commons sum to 0, two bumps each raise something by one step,
  // and the sum is 2. In the fourth, cleave is the one card of rarity 1; after it replaces a
  // common, the second bump finds nothing to use, so the rise is 1. In the last, cleave becomes
  // smite on the first bump, and the second finds a card that can rise no further.
  const std::vector<Case> cases = {
      {"two bumps on commons", {"jab", "parry", "lunge"}, 2, {"cleave", "riposte", "smite"}, 2},
      {"a legendary is never bumped", {"smite", "judgement"}, 3, {"cleave"}, 0},
      {"nothing of the target rarity", {"jab", "parry"}, 2, {"feint"}, 0},
      {"one rare left for two commons", {"jab", "parry"}, 2, {"cleave"}, 1},
      {"a card replaced goes back for a later bump", {"cleave"}, 2, {"smite"}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<DskCardClass*> choices, pool;
    int32_t before = 0, after = 0;
    for (const std::string& name : c.choices) {
      choices.push_back(card(name));
      before += choices.back()->rarity;
    }
    for (const std::string& name : c.pool) pool.push_back(card(name));
    // Changes `choices` in place and keeps its length. The fixed seed makes the picks repeatable
    // from run to run.
    DskRewardGUI::ModifyCardRarities(choices, c.bumps, pool, Vyr::RandomEngine(7));
    ASSERT_EQ(choices.size(), c.choices.size());
    for (DskCardClass* chosen : choices) after += chosen->rarity;
    EXPECT_EQ(after - before, c.raisedBy);
    // Equal sizes mean that no card stands in two places, which would happen if a card taken from
    // the pool could be used again.
    std::set<DskCardClass*> distinct(choices.begin(), choices.end());
    EXPECT_EQ(distinct.size(), choices.size());
  }
}

// The companion path beside the card one: no flight, and the instance shown in the offer is what
// joins the party.
TEST_F(RewardScreenTest, AChosenCompanionJoinsTheHerosPartyAndMarksTheReward) {
  Companion("squire");
  Companion("archer");
  Open();
  Take(RewardCompanionChoice);
  DskRewardLayout* window = Window();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->GetTitle()->GetLabel(), "rewards_spec_title_companion");
  EXPECT_EQ(window->GetBackButton()->GetEventId(), DskRewardLayout::kCompanionBackId);
  std::vector<DskCompanionRewardWidget*> offers = Offers<DskCompanionRewardWidget>(window);
  ASSERT_EQ(offers.size(), 2u);
  ASSERT_NE(offers[0]->GetCompanionInstance(), nullptr);
  EXPECT_EQ(offers[0]->GetHotkey(), '1');
  // Read before the choice, since the window takes the offers with it when it closes; the class
  // itself lives on in the manager.
  DskCompanionClass* chosen = offers[0]->GetCompanionClass();
  offers[0]->Choose();
  screen->Update(0.1f);
  ASSERT_EQ(hero->GetCompanions().size(), 1u);
  auto* joined = Vyr::Cast<DskCharacterInstanceCompanion>(hero->GetCompanions()[0]);
  ASSERT_NE(joined, nullptr);
  EXPECT_EQ(joined->GetCompanionClass(), chosen);
  const DskRewardOption& reward = screen->GetRewards()[IndexOf(RewardCompanionChoice)];
  EXPECT_TRUE(reward.taken);
  EXPECT_EQ(reward.content.Get(), chosen);
  ASSERT_NE(screen->GetSummaryFrame(), nullptr);
}

// Companions already in the party are left out of the candidates, as long as at least three others
// remain.
TEST_F(RewardScreenTest, OfMoreThanThreeCandidatesThoseTheHeroHasGoFirstButNeverBelowThree) {
  struct Case {
    std::vector<std::string> all;
    std::vector<std::string> owned;
    bool ownedOffered;
  };
  // Four with one owned leaves three, so the owned one goes. Three with one owned would leave two,
  // so it stays. Five with two owned leaves three, so both go. In each case three are offered.
  for (const Case& c : {Case{{"squire", "archer", "healer", "scout"}, {"squire"}, false},
                        Case{{"squire", "archer", "healer"}, {"squire"}, true},
                        Case{{"squire", "archer", "healer", "scout", "monk"}, {"squire", "archer"}, false}}) {
    SCOPED_TRACE(c.all.size());
    // Each case starts with no companion classes and a new hero; otherwise names would exist twice
    // and the party of the previous case would count as owned. The new hero needs its map again as
    // well, hence the Floor() call.
    companions.Reset();
    hero = NewSingle();
    ASSERT_TRUE(hero->ReInit());
    Floor(2, "rat");
    for (const std::string& name : c.all) Companion(name);
    for (const std::string& name : c.owned)
      ASSERT_EQ(hero->InsertObject(companions->FindByName(name)), DskCharacterInstanceBase::PARTY);
    Open();
    Take(RewardCompanionChoice);
    std::vector<DskCompanionRewardWidget*> offers = Offers<DskCompanionRewardWidget>(Window());
    ASSERT_EQ(offers.size(), 3u);
    bool ownedOffered = false;
    for (DskCompanionRewardWidget* offer : offers)
      for (const std::string& name : c.owned) ownedOffered |= offer->GetCompanionClass()->GetName() == name;
    EXPECT_EQ(ownedOffered, c.ownedOffered);
  }
}

// With two companions in the party a third cannot simply join. The offer opens a retire frame and
// waits for its answer; the test goes through rejecting, a retirement that does not concern the
// offer, and a confirmed one.
TEST_F(RewardScreenTest, AThirdCompanionWaitsForTheRetireFrameWhereRejectingKeepsTheOfferAndRetiringTakesIt) {
  std::vector<std::pair<std::string, std::vector<uint8_t>>> files;
  ASSERT_TRUE(Vyr::Content::BuildCharacterCreateFiles(files));
  // The builder makes all the files of the character creation screen; the retire frame's is the
  // one needed here.
  for (const auto& [name, bytes] : files)
    if (name == DskCompanionRetireFrame::kFrameFile) package->files[name] = bytes;
  // The retire frame is placed in this common interface and not in the reward screen, so it must
  // exist before the offer is chosen.
  StrongRef<DskGameCommonGUI> common(new DskGameCommonGUI(DskGameCommonGUI::kInstanceName));
  DskCompanionClass* squire = Companion("squire");
  DskCompanionClass* archer = Companion("archer");
  Companion("healer");
  ASSERT_EQ(hero->InsertObject(squire), DskCharacterInstanceBase::PARTY);
  ASSERT_EQ(hero->InsertObject(archer), DskCharacterInstanceBase::PARTY);
  // The party in its original order, to prove later that nothing changed and to name who was
  // retired.
  const std::vector<Vyr::Object*> before = hero->GetCompanions();
  Open();
  Take(RewardCompanionChoice);
  std::vector<DskCompanionRewardWidget*> offers = Offers<DskCompanionRewardWidget>(Window());
  auto healer = std::find_if(offers.begin(), offers.end(),
                             [](DskCompanionRewardWidget* o) { return o->GetCompanionClass()->GetName() == "healer"; });
  ASSERT_NE(healer, offers.end());
  // Holds the offer beyond the life of its window, since it is still asked for its companion after
  // the window has closed.
  StrongRef<DskCompanionRewardWidget> offer(*healer);
  auto retireFrames = [&] {
    std::vector<Vyr::Object*> frames;
    common->EnumObjects(Vyr::GUIWidget::WIDGETS, frames);
    return std::count_if(frames.begin(), frames.end(),
                         [](Vyr::Object* o) { return Vyr::Cast<DskCompanionRetireFrame>(o) != nullptr; });
  };

  offer->Choose();
  DskCompanionRetireFrame* frame = offer->GetRetireFrame();
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->GetName(), "retire frame");
  // The frame's places 0 and 1 show the present companions in party order; place 2 shows the
  // newcomer.
  EXPECT_EQ(frame->GetCompanion(0), before[0]);
  EXPECT_EQ(frame->GetCompanion(1), before[1]);
  EXPECT_EQ(frame->GetCompanion(2), offer->GetCompanionInstance());
  offer->Choose();
  EXPECT_EQ(retireFrames(), 1) << "a second press opens no second frame";
  EXPECT_EQ(hero->GetCompanions(), before);
  EXPECT_FALSE(screen->GetRewards()[IndexOf(RewardCompanionChoice)].taken);

  // The offer's own hotkey does nothing while the frame decides (its "1" retires there).
  root->GetInputState().keys['1'] = Vyr::KEY_PRESSED;
  // The key is pressed in the shared input state, which the frame and the offer both read. Were
  // the offer to act on it too, one press would both retire and choose.
  EXPECT_EQ(offer->UpdateWidget(0.016f, {0, 0, 0}), 1);
  // Set back by hand, as no input update runs here to do it; a key left pressed would reach the
  // later steps.
  root->GetInputState().keys['1'] = 0;

  Vyr::Event reject(&Vyr::GUIEventActivated, DskCompanionRetireFrame::REJECT, frame->GetActionButton(2));
  EXPECT_EQ(frame->ProcessEvent(&reject), 0);
  EXPECT_EQ(frame->GetState(), Vyr::GUIFrame::DISAPPEARING);
  // Takes the frame away at once in place of stepping through its fade. The offer must notice that
  // its frame is gone, or it could not open another.
  common->RemoveObject(frame);
  ASSERT_EQ(offer->GetRetireFrame(), nullptr) << "once gone, the offer can be taken again";
  EXPECT_EQ(hero->GetCompanions(), before);
  EXPECT_FALSE(screen->GetRewards()[IndexOf(RewardCompanionChoice)].taken);
  EXPECT_NE(Window(), nullptr) << "rejecting leaves the offer window open";

  // A retirement announced by some other frame completes nothing.
  StrongRef<DskCompanionRetireFrame> stranger(new DskCompanionRetireFrame("retire frame"));
  // The stranger has the same name as the real frame and announces a companion that is in the
  // party. What sets it apart is its identity, so the offer has to compare the sender and not its
  // name.
  DskCompanionRetired foreign(Vyr::Cast<DskCharacterInstanceCompanion>(before[0]), stranger.Get());
  // A result other than 0 means the offer did not take the event.
  EXPECT_NE(offer->ProcessEvent(&foreign), 0);
  EXPECT_FALSE(screen->GetRewards()[IndexOf(RewardCompanionChoice)].taken);

  offer->Choose();
  frame = offer->GetRetireFrame();
  ASSERT_NE(frame, nullptr);
  // Asking to retire place 0 puts up a confirmation first; the party changes after Accept().
  frame->ConfirmRetire(0);
  ASSERT_NE(frame->GetConfirmBox(), nullptr);
  frame->GetConfirmBox()->Accept();
  screen->Update(0.1f);
  const std::vector<Vyr::Object*> after = hero->GetCompanions();
  ASSERT_EQ(after.size(), 2u);
  // Compared as sets, because the rule is who is in the party and not at which place the newcomer
  // stands.
  EXPECT_EQ(std::set<Vyr::Object*>(after.begin(), after.end()),
            (std::set<Vyr::Object*>{before[1], offer->GetCompanionInstance()}));
  EXPECT_TRUE(screen->GetRewards()[IndexOf(RewardCompanionChoice)].taken);
  std::vector<Vyr::Object*> past;
  // The retired companion is moved to a group of its own and not dropped, so the hero still knows
  // of it.
  hero->EnumObjects(DskCharacterInstanceBase::PAST_COMPANIONS, past);
  EXPECT_EQ(past, std::vector<Vyr::Object*>{before[0]});
  // Empties the common interface before its reference goes, so no widget of this test is left in
  // it.
  common->RemoveAllGroups(true);
}

TEST_F(RewardScreenTest, TheOfferedCompanionsRunMapTakesTheHerosPathsAndItsFigureFacesThePointer) {
  constexpr const char* kFigure = "hier\\companion.hier";
  StrongRef<Vyr::HierHierarchy> figureFile(AnimTest::MakeFigure(kFigure));
  // The strong reference above counts for itself, so the reference MakeFigure() handed over is
  // given back here.
  figureFile->Release();
  ASSERT_EQ(Vyr::HierarchyManager::Get()->InsertObject(figureFile.Get()), 0);
  DskCharacterLook* look = Companion("squire")->GetCharacterLook();
  ASSERT_NE(look, nullptr);
  // Set before the window opens, because the offer builds its figure from the look when it is
  // made.
  look->dungHierarchy = kFigure;
  Open();
  Take(RewardCompanionChoice);
  std::vector<DskCompanionRewardWidget*> offers = Offers<DskCompanionRewardWidget>(Window());
  ASSERT_EQ(offers.size(), 1u);
  DskCompanionRewardWidget* offer = offers[0];
  DskCharacterInstanceCompanion* companion = offer->GetCompanionInstance();
  ASSERT_NE(companion, nullptr);
  // Offered, it walks the hero's paths already.
  {
    const std::vector<DskRunMapFloor>& mine = hero->GetRunMap().Floors();
    const std::vector<DskRunMapFloor>& offered = companion->GetRunMap().Floors();
    ASSERT_FALSE(mine.empty());
    ASSERT_FALSE(offered.empty());
    // Counts the floors that were compared. Floors without a selection are skipped, and without
    // the final check a loop that skipped every one would pass unnoticed.
    size_t compared = 0;
    for (size_t i = 0; i < std::min(mine.size(), offered.size()); ++i) {
      if (!mine[i].hasSelection || !offered[i].hasSelection) continue;
      ++compared;
      EXPECT_EQ(offered[i].paths[offered[i].selectedPath].monsterClass.Get(),
                mine[i].paths[mine[i].selectedPath].monsterClass.Get())
          << i;
    }
    EXPECT_GT(compared, 0u);
  }
  // The companion went its own way on every floor; the sync puts it on the hero's paths.
  DskRunMapFloor astray;
  // A path with neither a monster nor a location, so each match found after the sync must come
  // from the hero's map.
  astray.paths = {DskRunMapPath{}};
  astray.hasSelection = true;
  std::vector<DskRunMapFloor>& theirs = companion->GetRunMap().Floors();
  theirs.assign(hero->GetRunMap().Floors().size(), astray);
  ASSERT_FALSE(theirs.empty());
  offer->SyncRunMap();
  const std::vector<DskRunMapFloor>& mine = hero->GetRunMap().Floors();
  for (size_t i = 0; i < std::min(mine.size(), theirs.size()); ++i) {
    // The companion's floors have one path each, hence index 0, while the hero's are read through
    // the selected index.
    EXPECT_EQ(theirs[i].paths[0].monsterClass.Get(), mine[i].paths[mine[i].selectedPath].monsterClass.Get()) << i;
    EXPECT_EQ(theirs[i].paths[0].locationClass.Get(), mine[i].paths[mine[i].selectedPath].locationClass.Get()) << i;
  }

  Vyr::HierHierarchyWidget* figure = offer->GetHierarchy();
  ASSERT_NE(figure, nullptr) << "the layout's figure";
  const Vyr::Point3D<float> at = figure->GetAbsolutePosition();
  struct Case {
    float dx, dy;
    int32_t direction;
  };
  // The pointer is put 80 away from the figure along one axis at a time: along y the figure takes
  // direction 10, along x direction 6.
  for (const Case& c : {Case{0, 80, 10}, Case{80, 0, 6}}) {
    root->GetInputState().cursorX = static_cast<int32_t>(at.x + c.dx);
    root->GetInputState().cursorY = static_cast<int32_t>(at.y + c.dy);
    offer->UpdateWidget(0.016f, {0, 0, 0});
    EXPECT_EQ(figure->GetDirection(), c.direction);
  }
  // The manager is shared and not part of the fixture, so the figure is removed for the tests that
  // follow.
  Vyr::HierarchyManager::Get()->RemoveObject(figureFile.Get());
}

// No companion class is made here, so there is not even a manager. The window must open all the
// same and offer a way back.
TEST_F(RewardScreenTest, WithoutCandidatesTheCompanionWindowOffersNothingButItsBackButton) {
  Open();
  Take(RewardCompanionChoice);
  DskRewardLayout* window = Window();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->GetChoiceWidgets().empty());
  Vyr::Event back(&Vyr::GUIEventActivated, DskRewardLayout::kCompanionBackId, window->GetBackButton());
  EXPECT_EQ(window->ProcessEvent(&back), 0);
  screen->Update(0.1f);
  EXPECT_FALSE(screen->GetRewards()[IndexOf(RewardCompanionChoice)].taken);
  EXPECT_EQ(Window(), nullptr);
}

// The skip button follows the demanded kind and not the number of rewards left.
TEST_F(RewardScreenTest, ADemandedCardRewardKeepsSkipDisabledUntilItIsTaken) {
  auto* demand = new DskCantSkipRewardBehaviour("demand");
  demand->type = RewardCardChoice;
  GiveArtifact("oath", demand);
  Open();
  EXPECT_FALSE(screen->CanSkipRewards());
  EXPECT_FALSE(screen->GetSummaryFrame()->GetSkipButton()->IsEnabled());
  // Taking a reward of another kind must not lift the demand.
  Take(RewardGemstones);
  EXPECT_FALSE(screen->GetSummaryFrame()->GetSkipButton()->IsEnabled());
  Take(RewardCardChoice);
  Offers<DskCardRewardWidget>(Window())[0]->Choose();
  // Steps past the card's flight; until the card is really taken the demand stands.
  screen->Update(2.0f);
  EXPECT_TRUE(screen->CanSkipRewards());
  EXPECT_TRUE(screen->GetSummaryFrame()->GetSkipButton()->IsEnabled());
}

// The last reward, of whatever kind, changes the label; here it is the companion.
TEST_F(RewardScreenTest, AllTakenTurnsTheSkipButtonIntoContinue) {
  Open();
  Take(RewardGemstones);
  // An ASSERT that fails in the helper ends the helper alone; this wrapper ends the test too,
  // before a half-finished state is examined.
  ASSERT_NO_FATAL_FAILURE(TakeCardAndCompanion());
  DskBattleEndedFrame* frame = screen->GetSummaryFrame();
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->GetSkipButton()->GetLabel(), "rewards_summary_continue");
}

// A double click whose first click takes the last reward turns Skip Rewards into Continue; where
// Continue then stands under the pointer, the second press of that double click does not leave the
// rewards. A click of its own does, and so does a quick click on Continue away from the first one.
TEST_F(RewardScreenTest, TheSecondPressOfADoubleClickDoesNotPressTheContinueItsFirstClickBrought) {
  root->OnAppEvent(Vyr::Root::APP_CURSOR_OVER_WINDOW, 1, 0);
  // Active, so that its steps count down the double-click time.
  root->OnAppEvent(Vyr::Root::APP_ACTIVATE, 1, 0);
  // Made once for both cases, which is why the helper in the loop is told not to make it again.
  Companion("squire");
  const struct {
    const char* label;
    int32_t moveBy;  // the pointer's move between the two quick clicks
    bool secondLeaves;
  } cases[] = {
      {"a double click in one place", 0, false},
      {"a quick second click elsewhere on Continue", 60, true},
  };
  Vyr::InputState& input = root->GetInputState();
  // The middle of a widget in screen coordinates, so the row and the skip button can be compared
  // although they have different parents.
  const auto centre = [](Vyr::GUIWidget* widget) {
    const Vyr::Point2D<float> size = widget->GetSize();
    return widget->GetAbsolutePosition() + Vyr::Point3D<float>{size.x / 2, size.y / 2, 0};
  };
  // A click of the left button; true when its press was the second of a double click.
  const auto click = [&] {
    // One click is a press, a step, a release and another step. Two calls in a row put their
    // presses 0.1 seconds apart, well inside the time for a double click.
    root->OnAppEvent(Vyr::Root::APP_KEY_DOWN, 1, 0);
    // Read right after the press and before any update, because the input's own update moves the
    // key states on.
    const bool second = input.keys[Vyr::InputState::kLeftDoubleClick] & Vyr::KEY_PRESSED;
    // The screen goes first, so that it still sees the press; the input update after it ends the
    // frame.
    screen->Update(0.05f);
    input.Update(0.05f);
    root->OnAppEvent(Vyr::Root::APP_KEY_UP, 1, 0);
    screen->Update(0.05f);
    input.Update(0.05f);
    return second;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    Open();
    ASSERT_NO_FATAL_FAILURE(TakeCardAndCompanion(false));
    DskBattleEndedFrame* frame = screen->GetSummaryFrame();
    ASSERT_NE(frame, nullptr);
    // Keeps the frame valid for the checks at the end of the case, after the screen has begun to
    // leave.
    StrongRef<DskBattleEndedFrame> held(frame);
    // Past its fade-in, its buttons ready, the last double click long over; the gemstones are the
    // one reward left.
    frame->SetState(Vyr::GUIFrame::OPEN);
    // Far from every button, so nothing is hovered or pressed during the waiting steps.
    input.cursorX = input.cursorY = -5000;
    // Ten steps of 0.1 make a full second, long enough for a double click of the previous case to
    // be over. The root is stepped too, since it counts that time.
    for (int i = 0; i < 10; ++i) {
      root->Update(0.1f);
      screen->Update(0.1f);
      input.Update(0.1f);
    }
    Vyr::GUIButton* row = frame->GetRowButtons()[IndexOf(RewardGemstones)].Get();
    Vyr::GUIButton* skip = frame->GetSkipButton();
    ASSERT_EQ(skip->GetLabel(), "rewards_summary_skip");
    // The bottom button laid over the row, as a longer list than the frame has room for puts it.
    auto* bottom = Vyr::Cast<Vyr::GUIWidget>(GUIUtils::FindByPath(frame, "Bottom"));
    ASSERT_NE(bottom, nullptr);
    // Taken before the bottom part is moved. Moving it by the distance between the two centres
    // puts the skip button's centre exactly on the row's.
    const Vyr::Point3D<float> target = centre(row);
    bottom->SetPosition(bottom->GetPosition() + (target - centre(skip)));
    input.cursorX = static_cast<int32_t>(target.x);
    input.cursorY = static_cast<int32_t>(target.y);
    const int32_t gems = hero->GetCharParam(CP_GEMSTONES);

    // A single press, so the answer is false; it reaches the row although the skip button lies at
    // the same place.
    EXPECT_FALSE(click());
    EXPECT_EQ(hero->GetCharParam(CP_GEMSTONES), gems + 1) << "the first click took the gemstone";
    // Taking the reward refreshes the frame, so the position is checked again: if the button had
    // moved away, the second click would miss it and prove nothing.
    ASSERT_EQ(centre(skip).x, target.x) << "Continue stands under the pointer";
    ASSERT_EQ(centre(skip).y, target.y);
    EXPECT_EQ(skip->GetLabel(), "rewards_summary_continue");
    EXPECT_FALSE(screen->IsLeaving());
    // Zero in the first case. In the second, 60 is far enough from the first press to count as
    // another place and still on the button.
    input.cursorX += c.moveBy;
    EXPECT_TRUE(click()) << "within the double-click time";
    EXPECT_EQ(screen->IsLeaving(), c.secondLeaves);
    if (!c.secondLeaves) {
      EXPECT_TRUE(skip->IsEnabled());
      // The double click has been used up, so this press is judged as an ordinary one.
      click();
      EXPECT_TRUE(screen->IsLeaving()) << "a click of its own presses Continue";
    }
    // Still a single gemstone: none of the later clicks reached the row again.
    EXPECT_EQ(hero->GetCharParam(CP_GEMSTONES), gems + 1);
  }
}

// Keys are written into the input state by hand and stay pressed until the test clears them, as no
// input update runs here. Each UpdateWidget() call stands for one frame.
TEST_F(RewardScreenTest, SummaryKeysTakeARowOnceAndEnterSkipsButNotWhileInputIsBlocked) {
  Open();
  DskBattleEndedFrame* frame = screen->GetSummaryFrame();
  StrongRef<DskBattleEndedFrame> held(frame);
  const int32_t gems = hero->GetCharParam(CP_GEMSTONES);
  Vyr::InputState& input = root->GetInputState();
  input.keys['1'] = Vyr::KEY_PRESSED;
  // While input is blocked the pressed key must be ignored. The first call below therefore takes
  // nothing, though the key is already down.
  input.blocked = 1;
  frame->UpdateWidget(0, {0, 0, 0});
  EXPECT_FALSE(screen->GetRewards()[0].taken);
  input.blocked = 0;
  // Two updates with the key still down: the first takes the row, the second must find it already
  // taken.
  frame->UpdateWidget(0, {0, 0, 0});
  frame->UpdateWidget(0, {0, 0, 0});
  EXPECT_TRUE(screen->GetRewards()[0].taken);
  EXPECT_EQ(hero->GetCharParam(CP_GEMSTONES), gems + 1) << "one gemstone for two presses";
  input.keys['1'] = 0;
  // A new frame: the press that took the row blocked only its own.
  input.blocked = 0;
  // Key 13 is Enter, which stands for the skip button and obeys its state; hence the check that
  // the button is enabled before the update.
  input.keys[13] = Vyr::KEY_PRESSED;
  ASSERT_TRUE(frame->GetSkipButton()->IsEnabled());
  frame->UpdateWidget(0, {0, 0, 0});
  EXPECT_TRUE(screen->IsLeaving());
  EXPECT_FALSE(frame->GetSkipButton()->IsEnabled());
  input.keys[13] = 0;
}

// Covers the whole way out: the skip click, the artifacts' reaction to what was left, one queued
// transition, and the location screen taking over the hero.
TEST_F(RewardScreenTest, LeavingLetsTheArtifactsSeeTheListAndOpensTheLocationScreenForTheHero) {
  using Skip = DskChangeCharParamOnSkippingRewardBehaviour;
  auto* penalty = new Skip("penalty");
  penalty->rewardKind = RewardCardChoice;
  penalty->param = CP_CURRENT_HP;
  penalty->change = -3;
  GiveArtifact("toll", penalty);
  OrvApp* app = new OrvApp("Duskvane");
  root->InsertObject(app);
  StrongRef<DskGUINavigator> navigator(new DskGUINavigator("Navigator"));
  // Tells the navigator that the reward screen is the current one; leaving then starts from
  // SCREEN_BATTLE_REWARD, as checked below. The update with no time just starts the queued
  // transition.
  StrongRef<DskGUIScreenTransition> arrive(new DskGUIScreenTransition(SCREEN_LAUNCHER, SCREEN_BATTLE_REWARD));
  navigator->QueueTransition(arrive.Get());
  navigator->Update(0.0f);
  StrongRef<DskRewardGUI> shown = DskRewardGUI::Show(0, GAME_VARIANT_STANDARD, hero.Get());
  EXPECT_EQ(app->FindObject(DskRewardGUI::kInstanceName, DskRewardGUI::StaticClass()), shown.Get());
  // Gives the screen an elapsed time that can be recognised again on the location screen.
  shown->Update(1.5f);

  Vyr::Event skip(&Vyr::GUIEventActivated, 0, shown->GetSummaryFrame()->GetSkipButton());
  EXPECT_EQ(shown->GetSummaryFrame()->ProcessEvent(&skip), 0);
  EXPECT_TRUE(shown->IsLeaving());
  // 20 hit points less 3 for the card reward left behind; the untaken gemstone and companion cost
  // nothing.
  EXPECT_EQ(hero->GetCharParam(CP_CURRENT_HP), 17) << "the card reward was left";
  // Asks to leave a second time. Neither a second penalty nor a second transition may come of it.
  shown->LeaveRewards();
  ASSERT_EQ(navigator->GetQueuedCount(), 1u) << "one transition for two leaves";
  navigator->Update(0.0f);
  auto* transition = dynamic_cast<DskGUIScreenTransition*>(navigator->GetActiveTransition());
  ASSERT_NE(transition, nullptr);
  EXPECT_EQ(transition->GetFromScreen(), SCREEN_BATTLE_REWARD);
  EXPECT_EQ(transition->GetToScreen(), SCREEN_LOCATION);
  EXPECT_EQ(transition->fade, FADE_OVERLAY);
  EXPECT_FLOAT_EQ(transition->fadeOutTime, 0.6f);
  EXPECT_FLOAT_EQ(transition->fadeInTime, 0.6f);
  // Both fades together take 1.2 seconds, so a few steps of 0.35 are enough. The limit of ten
  // keeps the test from running forever if the transition never ends.
  for (int i = 0; i < 10 && (navigator->GetActiveTransition() || navigator->GetQueuedCount() > 0); ++i)
    navigator->Update(0.35f);
  EXPECT_EQ(navigator->GetCurrentScreen(), SCREEN_LOCATION);
  EXPECT_EQ(app->FindObject(DskRewardGUI::kInstanceName, DskRewardGUI::StaticClass()), nullptr);
  auto* location =
      Vyr::Cast<DskLocationGUI>(app->FindObject(DskLocationGUI::kInstanceName, DskLocationGUI::StaticClass()));
  ASSERT_NE(location, nullptr);
  EXPECT_EQ(location->GetHero(), hero.Get());
  // At least, and not exactly, 1.5: the new screen may have counted time of its own by now.
  EXPECT_GE(location->GetScreenTime(), 1.5f) << "the time on the reward screen goes on";
  navigator.Reset();
  root->RemoveObject(app);
}

// The boss bumps by party: a hero alone or with one companion or teammate counts 2, larger parties 1
// each; without a boss nothing.
TEST_F(RewardScreenTest, BossBumpsByPartyKindAndSize) {
  struct Case {
    const char* name;
    bool coop;
    // The members beside the leader, so the screen is expected to find one character more than
    // this.
    int members;
    const char* monster;
    uint8_t bumps;
  };
  // The results do not grow evenly: 2 for one character, 3 for two and 4 for four. An ordinary
  // monster gives 0 for a party of any size.
  for (const Case& c : {Case{"alone, no boss", false, 0, "rat", 0}, Case{"alone, boss", false, 0, "rat_king", 2},
                        Case{"with a companion", false, 1, "rat_king", 3}, Case{"co-op alone", true, 0, "rat_king", 2},
                        Case{"co-op of two", true, 1, "rat_king", 3}, Case{"co-op of four", true, 3, "rat_king", 4},
                        Case{"co-op of four, no boss", true, 3, "rat", 0}}) {
    SCOPED_TRACE(c.name);
    StrongRef<DskCharacterInstanceBase> leader;
    if (c.coop) {
      StrongRef<DskCharacterInstanceMultiLocal> local(new DskCharacterInstanceMultiLocal("local"));
      local->SetCharacterClass(knight.Get());
      for (int i = 0; i < c.members; ++i) {
        StrongRef<DskCharacterInstanceMultiRemote> mate(new DskCharacterInstanceMultiRemote("mate"));
        mate->SetCharacterClass(knight.Get());
        // Each teammate has a map of its own, so each gets the same monster as the leader.
        MapOf(mate.Get(), c.monster);
        ASSERT_EQ(local->InsertObject(mate.Get(), DskCharacterInstanceBase::PARTY, 1), DskCharacterInstanceBase::PARTY);
      }
      // The leader's reference keeps the character alive when `local` leaves its scope at the end
      // of this branch.
      leader = local.Get();
    } else {
      StrongRef<DskCharacterInstanceSingle> single = NewSingle("single");
      ASSERT_TRUE(single->ReInit());
      if (c.members > 0) {
        ASSERT_EQ(single->InsertObject(Companion("squire")), DskCharacterInstanceBase::PARTY);
        MapOf(Vyr::Cast<DskCharacterInstanceBase>(single->GetCompanions().at(0)), c.monster);
      }
      leader = single.Get();
    }
    leader->SetCharParam(CP_FLOOR, 5);
    MapOf(leader.Get(), c.monster);
    screen = new DskRewardGUI(0, GAME_VARIANT_STANDARD);
    screen->Open(leader.Get());
    EXPECT_EQ(screen->GetCharacters().size(), static_cast<size_t>(1 + c.members));
    EXPECT_EQ(screen->DefeatedBoss(), c.bumps);
    screen.Reset();
    // The next case may make "squire" again, so the classes are cleared away after the screen that
    // used them.
    companions.Reset();
  }
}

// Other code may read the log as the story of the run, so the visit has to come first and each
// reward after it in the order of taking.
TEST_F(RewardScreenTest, RunEventsFollowTheVisitInOrder) {
  const size_t before = hero->GetEventLog().size();
  Open();
  Take(RewardGemstones);
  Take(RewardCardChoice);
  std::vector<DskCardRewardWidget*> offers = Offers<DskCardRewardWidget>(Window());
  ASSERT_FALSE(offers.empty());
  // The window, and its offers with it, go once the card is taken.
  auto* const chosen = offers[0]->GetCard();
  offers[0]->Choose();
  // A single step just past the delay, long enough for the card to be added and logged.
  screen->Update(DskRewardLayout::kCardCloseDelay + 0.1f);
  const DskRunEventList& log = hero->GetEventLog();
  // Exactly three entries: the visit, the gemstone and the card. Anything logged besides would
  // fail here before the entries are looked at.
  ASSERT_EQ(log.size(), before + 3);
  auto* entered = Vyr::Cast<DskEnterLocationEvent>(log[before].Get());
  ASSERT_NE(entered, nullptr);
  EXPECT_EQ(entered->place, DskRewardGUI::kLocationKind);
  auto* gems = Vyr::Cast<DskCharParamEvent>(log[before + 1].Get());
  ASSERT_NE(gems, nullptr);
  EXPECT_EQ(gems->param, CP_GEMSTONES);
  // The event carries the difference and not the new total.
  EXPECT_EQ(gems->change, 1);
  EXPECT_TRUE(gems->shown);
  EXPECT_FALSE(gems->starting);
  auto* card = Vyr::Cast<DskAddCardEvent>(log[before + 2].Get());
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->cardClass.Get(), chosen);
}

// The index rule of the shuffles, written out: R is taken when R / b < 4294967295 / b or when
// 4294967295 mod b = b - 1, and the index is R mod b; the engine's draw must agree, redraws included.
TEST_F(RewardScreenTest, ShuffleIndicesFollowTheAcceptanceRuleOnASteppedGenerator) {
  auto byRule = [](Vyr::RandomEngine& engine, uint32_t bound) {
    constexpr uint32_t kMax = 4294967295u;
    for (;;) {
      const uint32_t r = engine.Next();
      // Refusing the highest draws keeps each index equally likely. For a bound of 7, 4294967295 /
      // 7 is 613566756 with remainder 3, so draws from 4294967292 up, four of them, are refused.
      // For 8 the remainder is 7, the bound less one; the range divides evenly and nothing is
      // refused.
      if (r / bound < kMax / bound || kMax % bound == bound - 1) return r % bound;
    }
  };
  // A bound just above 2^31 refuses about half of the draws, so the redraw is exercised.
  for (uint32_t bound : {2u, 3u, 7u, 8u, 1u << 31, (1u << 31) + 1, 4000000000u}) {
    // Two generators from the same seed: one goes through the engine's function, the other through
    // the rule written out here.
    Vyr::RandomEngine engine(12345), stepped(12345);
    for (int i = 0; i < 200; ++i) {
      ASSERT_EQ(Vyr::UniformBelow(engine, bound), byRule(stepped, bound)) << bound << " draw " << i;
      // Equal indices alone could hide an extra draw. Comparing the generators' states shows a
      // difference at once, before it shifts later results.
      ASSERT_EQ(engine, stepped) << "both took the same number of outputs";
    }
  }
  // The shuffle: positions 1 to n - 1 each swapped with an index drawn in [0, t].
  for (uint32_t seed : {1u, 666u, 4242u}) {
    std::vector<int> shuffled = {0, 1, 2, 3, 4, 5, 6, 7, 8}, expected = shuffled;
    Vyr::RandomEngine engine(seed), stepped(seed);
    Vyr::Shuffle(engine, shuffled.begin(), shuffled.end());
    for (uint32_t t = 1; t < expected.size(); ++t) {
      // The bound is t + 1, so t itself can be drawn; the element then stays where it is. For nine
      // elements t runs from 1 to 8.
      const uint32_t o = byRule(stepped, t + 1);
      if (o != t) std::swap(expected[t], expected[o]);
    }
    EXPECT_EQ(shuffled, expected) << seed;
  }
}

// The lobby connection has to outlive the change of screen, as the party depends on it, while
// other active layers are cleared away.
TEST_F(RewardScreenTest, LeavingKeepsTheLobbyConnectionAndRemovesTheOtherLayers) {
  OrvApp* app = new OrvApp("Duskvane");
  root->InsertObject(app);
  StrongRef<DskLobbyConnection> lobby(new DskLobbyConnection());
  StrongRef<DskLobbyConnectionRunner> runner(new DskLobbyConnectionRunner(lobby.Get()));
  StrongRef<Vyr::AppObject> other(new Vyr::AppObject("battle leftovers"));
  app->InsertObject(runner.Get(), Vyr::App::ACTIVE_LAYERS);
  app->InsertObject(other.Get(), Vyr::App::ACTIVE_LAYERS);
  StrongRef<DskRewardGUI> shown = DskRewardGUI::Show(0, GAME_VARIANT_STANDARD, hero.Get());
  // Called directly, without a navigator or a fade, so the layers can be checked right afterwards.
  shown->TransitionToLocation();
  std::vector<Vyr::Object*> active;
  app->EnumObjects(Vyr::App::ACTIVE_LAYERS, active);
  auto has = [&active](Vyr::Object* object) { return std::find(active.begin(), active.end(), object) != active.end(); };
  EXPECT_TRUE(has(runner.Get()));
  EXPECT_FALSE(has(other.Get()));
  EXPECT_FALSE(has(shown.Get()));
  auto* location =
      Vyr::Cast<DskLocationGUI>(app->FindObject(DskLocationGUI::kInstanceName, DskLocationGUI::StaticClass()));
  ASSERT_NE(location, nullptr);
  EXPECT_TRUE(has(location));
  EXPECT_EQ(location->GetLobbyConnection(), lobby.Get()) << "the location screen serves the party the runner steps";
  root->RemoveObject(app);
}

// The widgets stand alone here, with no screen or window: the glow depends on the card given to
// SetCard().
TEST_F(RewardScreenTest, ALegendaryCardGlowsUntilItIsTaken) {
  StrongRef<DskCardRewardWidget> legendary(new DskCardRewardWidget("card"));
  legendary->SetCard(cards->FindCardClass("smite"));
  StrongRef<DskCardRewardWidget> common(new DskCardRewardWidget("card"));
  common->SetCard(cards->FindCardClass("jab"));
  ASSERT_NE(legendary->GetCardView(), nullptr);
  EXPECT_NE(legendary->GetCardView()->FindObject(DskCardRewardWidget::kLegendaryEffectName, nullptr, CardWidget::EFFECTS),
            nullptr);
  EXPECT_EQ(common->GetCardView()->FindObject(DskCardRewardWidget::kLegendaryEffectName, nullptr, CardWidget::EFFECTS),
            nullptr);
  legendary->Choose();
  // The effect may be gone already after the choice; if it is still there, it must at least have
  // been stopped and be fading out.
  if (Vyr::EffectInstObj* glow = legendary->GetLegendaryGlow()) { EXPECT_TRUE(glow->IsStopped()); }
}

// Looking at an offered companion must have no effect on the party, and the details must show the
// very instance on offer.
TEST_F(RewardScreenTest, TheCompanionDetailsButtonOpensTheOfferedCompanionsDetails) {
  StrongRef<DskGameCommonGUI> common(new DskGameCommonGUI(DskGameCommonGUI::kInstanceName));
  // Creating the object makes it the one Instance() finds, which is how the offer reaches it.
  ASSERT_EQ(DskGameCommonGUI::Instance(), common.Get());
  Companion("squire");
  Open();
  Take(RewardCompanionChoice);
  std::vector<DskCompanionRewardWidget*> offers = Offers<DskCompanionRewardWidget>(Window());
  ASSERT_EQ(offers.size(), 1u);
  ASSERT_EQ(offers[0]->GetDetailsButton()->GetEventId(), DskCompanionRewardWidget::kDetailsButtonId);
  Vyr::Event pressed(&Vyr::GUIEventActivated, DskCompanionRewardWidget::kDetailsButtonId, offers[0]->GetDetailsButton());
  EXPECT_EQ(offers[0]->ProcessEvent(&pressed), 0);
  EXPECT_EQ(offers[0]->UpdateWidget(0.016f, {0, 0, 0}), 0);
  // Clears the block by hand, as no input update runs here, so the common interface starts its
  // step with free input.
  root->GetInputState().blocked = 0;
  common->Update(0);
  auto* details =
      Vyr::Cast<DskCharacterDetailsGUI>(common->FindObject(nullptr, DskCharacterDetailsGUI::StaticClass()));
  ASSERT_NE(details, nullptr);
  EXPECT_EQ(details->GetCurrent(), offers[0]->GetCompanionInstance());
  EXPECT_EQ(hero->GetCompanions().size(), 0u) << "looking is not taking";
  common->RemoveAllGroups(true);
}

}  // namespace

namespace {

// The rebuild happens while the screen is open, so it must keep the frame object and the state of
// its rows and change the layout alone.
TEST_F(RewardScreenTest, AnInterfaceSizeChangeRebuildsTheSummaryFromTheLargeFrameWithTheSameRows) {
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(Vyr::Content::BuildRewardsSummaryFrame(true, bytes));
  package->files[Vyr::Content::BigVariantName(DskBattleEndedFrame::kFrameFile, ".proto_frm")] = bytes;
  ASSERT_TRUE(Vyr::Content::BuildRewardsSummaryRow(true, bytes));
  package->files[Vyr::Content::BigVariantName(DskRewardWidget::kRowFile, ".vyr")] = bytes;
  Open();
  Take(RewardGemstones);
  DskBattleEndedFrame* frame = screen->GetSummaryFrame();
  ASSERT_NE(frame, nullptr);
  // A copy of the size, taken before the change, since the same frame object is rebuilt below.
  const Vyr::Point2D<float> regular = frame->GetSize();
  const size_t rows = frame->GetRowButtons().size();
  // The value 2 selects the large files. The change has no effect on an open frame until the event
  // is sent.
  game->GetDuskvaneData().settings.CurrentProfile().textUiSize = 2;
  Vyr::Event changed(&OrvEventUISettingsChanged, 0, nullptr);
  EXPECT_EQ(screen->ProcessEvent(&changed), 1) << "the screen passes it on";
  EXPECT_EQ(screen->GetSummaryFrame(), frame) << "the same frame, rebuilt";
  EXPECT_NE(frame->GetSize().x, regular.x) << "from the large frame file";
  ASSERT_EQ(frame->GetRowButtons().size(), rows);
  EXPECT_FALSE(frame->GetRowButtons()[IndexOf(RewardGemstones)]->IsEnabled()) << "the taken row stays taken";
  EXPECT_TRUE(frame->GetRowButtons()[IndexOf(RewardCardChoice)]->IsEnabled());
  ASSERT_NE(frame->GetSkipButton(), nullptr);
  EXPECT_EQ(frame->GetSkipButton()->GetLabel(), "rewards_summary_skip");
  // Set back at the end, so the large size does not stay in the settings.
  game->GetDuskvaneData().settings.CurrentProfile().textUiSize = 0;
}

TEST_F(RewardScreenTest, TheLargeCompanionLayoutFallsBackToTheRegularOneWithALogLine) {
  game->GetDuskvaneData().settings.CurrentProfile().textUiSize = 2;
  // Cleared so that the line searched for below can come from this load alone.
  log->Clear();
  // The package has just the regular layout at this point, so the large size has to fall back to
  // it. Its width serves as the measure for the large one.
  StrongRef<DskCompanionRewardWidget> fallback(new DskCompanionRewardWidget("companion"));
  const float regularWidth = fallback->GetSize().x;
  EXPECT_GT(regularWidth, 0) << "the regular layout is loaded";
  EXPECT_TRUE(std::any_of(log->lines.begin(), log->lines.end(), [](const std::string& line) {
    return line.find("DskGUIHelpers::LoadVyrFile -> .big file missing for frames\\rewards\\companion.vyr -> Fallback "
                     "to regular file") != std::string::npos;
  }));
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(Vyr::Content::BuildRewardCompanion(true, bytes));
  package->files[Vyr::Content::BigVariantName(DskCompanionRewardWidget::kLayoutFile, ".vyr")] = bytes;
  // The file was added after the first attempt failed, so the lookup has to be made anew for each
  // widget and must not remember the miss.
  StrongRef<DskCompanionRewardWidget> large(new DskCompanionRewardWidget("companion"));
  EXPECT_GT(large->GetSize().x, regularWidth) << "the large layout when present";
  game->GetDuskvaneData().settings.CurrentProfile().textUiSize = 0;
}

}  // namespace

namespace {

// The end of the battle stored the visit's seed in the hero's location record: the hero saved at the
// reward and loaded again (as the select screen reopens it) is offered the same cards in the same order.
TEST_F(RewardScreenTest, AHeroSavedAtTheRewardIsOfferedTheSameCardsAfterLoading) {
  // The same pair of values the end of a battle leaves behind; both have to survive saving for the
  // draw to be repeated.
  hero->locationState.pending = 1;
  hero->locationState.seed = 777;
  // Opens a screen of its own for the given character, so the hero and its loaded copy go through
  // the same steps. Without a window the result is an empty list.
  auto offered = [this](DskCharacterInstanceBase* who) {
    screen = new DskRewardGUI(0, GAME_VARIANT_STANDARD);
    screen->Open(who);
    Take(RewardCardChoice);
    std::vector<std::string> names;
    if (DskRewardLayout* window = Window())
      for (DskCardRewardWidget* offer : Offers<DskCardRewardWidget>(window)) names.push_back(offer->GetCard()->GetName());
    return names;
  };
  const std::vector<std::string> before = offered(hero.Get());
  // Guards the comparison at the end: two empty lists would be equal too.
  ASSERT_EQ(before.size(), 3u);
  StrongRef<DskCharacterInstanceBase> loaded = RoundTrip(hero.Get());
  ASSERT_NE(loaded.Get(), nullptr);
  EXPECT_EQ(loaded->locationState.pending, 1);
  // Compares names and not pointers, and in order, so the same cards in other places would fail.
  EXPECT_EQ(offered(loaded.Get()), before);
}

}  // namespace

namespace {

// The announcement goes through the common interface, so it has to exist and know the character
// before the card is taken.
TEST_F(RewardScreenTest, AChosenCardIsAnnouncedThroughTheCommonOverlaysCommunication) {
  StrongRef<DskGameCommonGUI> common(new DskGameCommonGUI(DskGameCommonGUI::kInstanceName));
  common->InsertObject(hero.Get(), DskGameCommonGUI::CHARACTER);
  ASSERT_EQ(common->GetCharacter(), hero.Get());
  Open();
  Take(RewardCardChoice);
  std::vector<DskCardRewardWidget*> offers = Offers<DskCardRewardWidget>(Window());
  ASSERT_FALSE(offers.empty());
  const std::string chosen = offers[0]->GetCard()->GetName();
  offers[0]->Choose();
  screen->Update(DskRewardLayout::kCardCloseDelay + 0.1f);
  const auto& queue = common->GetCommunicationCenter().GetQueue();
  // One message for one card: the offers that were not chosen are not announced.
  ASSERT_EQ(queue.size(), 1u);
  EXPECT_EQ(queue[0].text, chosen);
  common->RemoveAllGroups(true);
}

}  // namespace
