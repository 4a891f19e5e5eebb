// The location screen on a small run world with a saving profile: which locations it offers in which
// slots, the offer kept in the hero and restored after a reload, choosing and paying with and without
// a follow-up window, teammates' notices, leaving for the next floor with its records, and the layout.
#include "game/rules/run/add_artifact_event.h"
#include "game/rules/run/adventure_selection_event.h"
#include "game/rules/run/char_param_event.h"
#include "game/rules/run/enter_location_event.h"
#include "game/rules/run/location_action_instance.h"
#include "game/rules/run/location_class_instance.h"
#include "game/screens/artifact_screens/location_gui.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/gui/events.h"
#include "game/rules/artifacts/alter_usable_location_option_count_behaviour.h"
#include "engine/gui/gui_text_widget.h"
#include "game/rules/artifacts/location_behaviours.h"
#include "game/screens/artifact_screens/location_option_button.h"
#include "game/screens/artifact_screens/location_widget.h"
#include "game/screens/artifact_screens/location_widgets.h"
#include "game/screens/artifact_screens/location_windows.h"
#include "game/screens/common/card_upgrade_frame.h"
#include "game/screens/common/cards_frame.h"
#include "game/screens/common/gui_navigator.h"
#include "game/screens/common/gui_screen_transition.h"
#include "game/screens/common/main_menu_gui.h"
#include "game/screens/common/tutorial_class.h"
#include "game/screens/common/tutorial_manager.h"
#include "game/screens/coop_screens/game_lobby_gui_single.h"
#include "game/rules/content/artifact_instance.h"
#include "game/rules/content/influence_events.h"
#include "game/rules/content/companion_class.h"
#include "game/rules/content/companion_manager.h"
#include "game/screens/battle_gui/widgets/message_box.h"
#include "game/screens/run_screens/reward_layout.h"
#include "game/screens/town/town.h"
#include "game/rules/coop_net/location_choice_controller.h"
#include "game/rules/run/character_instance_companion.h"
#include "game/rules/run/character_instance_multi_local.h"
#include "game/rules/run/character_instance_multi_remote.h"
#include "game/rules/run/character_instance_single.h"
#include "game/rules/run/character_variants.h"
#include "game/screens/common/game_common_gui.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/screens/services/duskvane_analytics_event.h"
#include "launcher/app/app.h"
#include "tests/engine/storage/memory_package.h"
#include "tests/game/rules/artifacts/offered_actions.h"
#include "tests/game/rules/run/persistence_fixture.h"
#include "tools/content_builder/dsk_adventure_frames.h"

namespace {

using Vyr::StrongRef;
using Names = std::vector<std::string>;

// The visit's analytics and achievement kinds as they reach the game object's services.
class VisitRecorder : public Vyr::Object {
 public:
  // The recorder keeps a reference to the caller's list, so that list must live longer than the
  // recorder. The fixture declares its two lists before its recorders, and members are destroyed
  // in reverse order.
  VisitRecorder(std::string name, Names& out) : Object(std::move(name)), lines(out) {}
  // Turns an event into one readable line, so that a test can compare a whole visit with a list of
  // strings. The answer is 1 whether or not a line was added: an analytics event of a kind not
  // listed here is taken without a trace.
  int ProcessEvent(Vyr::VyrEvent* event) override {
    if (DuskvaneAnalyticsEvent* e = AsAnalyticsEvent(event)) {
      if (e->GetKind() == DuskvaneAnalyticsEvent::LOCATION_ACTION) {
        auto* action = static_cast<DuskvaneAnalyticsLocationActionEvent*>(e);
        // The static casts in this chain rest on GetKind alone, so each branch must cast to the
        // class that belongs to the kind it has just compared.
        lines.push_back("action " + action->action->utfId + " " + std::to_string(action->kind));
      } else if (e->GetKind() == DuskvaneAnalyticsEvent::ARTIFACT) {
        auto* artifact = static_cast<DuskvaneAnalyticsArtifactEvent*>(e);
        lines.push_back("artifact " + artifact->artifactClass->GetName() + " " + std::to_string(artifact->kind));
      } else if (e->GetKind() == DuskvaneAnalyticsEvent::TIME) {
        auto* time = static_cast<DuskvaneAnalyticsTimeEvent*>(e);
        // The time is cut to whole seconds: 5.0 is written as 5, and 5.9 would be as well.
        lines.push_back("time " + time->id + " " + std::to_string(static_cast<int>(time->value)));
      }
      return 1;
    }
    // Event kinds are told apart by the address of their tag. The event may be cast to Vyr::Event
    // and its param read once this comparison holds.
    if (event->kind == &DskAchievementEvents::kTag) {
      const int32_t kind = static_cast<Vyr::Event*>(event)->param;
      // Other achievement kinds leave no line, so the lists the tests compare hold just the
      // entering (7) and the leaving (8) of a location.
      if (kind == DskAchievementEvents::KIND_ENTERED_ADVENTURE || kind == DskAchievementEvents::KIND_LEFT_ADVENTURE)
        lines.push_back("achievement " + std::to_string(kind));
    }
    return 1;
  }
  Names& lines;
};

// Shared world of the tests: a hero on floor 3 whose run map offers the inn and whose two spare
// maps offer the tower and the ruin. Tests name an option by column and index, so (0, 0) is the
// inn's exercise for 5 gems, (0, 2) its vault, (1, 1) the tower's lottery for 7 and (2, 1) the
// ruin's null action. Changing the order of options in SetUp changes what these pairs mean.
class LocationGUITest : public RunTest::PersistenceFixture {
 protected:
  // The order matters: the frame files go into the package before a test opens a screen, and the
  // locations are registered before the hero is started, because MapTo looks them up by name.
  void SetUp() override {
    PersistenceFixture::SetUp();
    package = new VyrTest::MemoryPackage("frames");
    root->InsertObject(package, Vyr::Root::PACKAGES);
    // One buffer serves all three builds. Its content is copied into the package's file table
    // before the next build fills it again.
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(Vyr::Content::BuildAdventureScreenFrame(bytes));
    package->files[DskLocationGUI::kFrameFile] = bytes;
    ASSERT_TRUE(Vyr::Content::BuildAdventureLocationFrame(bytes));
    package->files[DskLocationWidget::kFrameFile] = bytes;
    ASSERT_TRUE(Vyr::Content::BuildAdventureOptionButtonFrame(false, bytes));
    package->files[DskLocationOptionButton::kFrameFile] = bytes;
    // The game hands analytics to one group and achievements to the other.
    analyticsRecorder = new VisitRecorder("visit analytics", visitAnalytics);
    achievementRecorder = new VisitRecorder("visit achievements", visitAchievements);
    game->InsertObject(analyticsRecorder.Get(), DuskvaneGame::ANALYTICS, 1);
    // Achievements arrive through a callback instead of an object group, so the lambda hands them
    // to the second recorder by hand. It captures the fixture and reads the recorder at the time
    // of the call.
    achievements->onEvent = [this](DskAchievementEvents::AchievementEvent& event) {
      achievementRecorder->ProcessEvent(&event);
    };
    Card("strike", 3);
    BuildWorld();
    // The last number is the artifact's type. Two options of this world draw a common artifact,
    // the inn's peddler and the ruin's dig, so three artifacts of type 1 leave enough for two
    // different draws on one screen.
    Rare("rare_a", 2);
    Rare("rare_b", 3);
    Rare("common_a", 1);
    Rare("common_b", 1);
    Rare("common_c", 1);
    // Each option is given as its name, its action and its price. The inn has three options, the
    // tower two and the ruin four, which makes nine buttons and lets the tests see both a short
    // column and one longer than three.
    Loc("inn", {{"rest", "Exercise", 5}, {"peddler", "CommonArtifact", 0}, {"vault", "ChooseRareArtifact", 0}});
    Loc("tower", {{"climb", "Exercise", 0}, {"lottery", "RandomArtifact", 7}});
    Loc("ruin", {{"dig", "CommonArtifact", 0}, {"sleep", "NullAction", 0}, {"a", "Exercise", 0}, {"b", "Exercise", 0}});
    // This location stands on none of the started hero's maps, so a column showing it must come
    // from a teammate's claim.
    Loc("camp_site", {{"camp_rest", "Exercise", 0}});
    hero = StartedHero();
  }
  // Screens are released first because they were built on the hero. The reloaded heroes follow,
  // then the recorders, and the base fixture comes last because the objects released here were
  // made within its world.
  void TearDown() override {
    screens.clear();
    hero.Reset();
    companions.Reset();
    // SaveAndReload adds one group and one holder per call, so the same index names a pair in both
    // containers. Clear is given the holder of that group, which is why the holders are dropped
    // after the loop.
    for (size_t i = 0; i < holders_.size(); ++i) groups_[i].Clear(holders_[i].Get(), 0);
    holders_.clear();
    achievementRecorder.Reset();
    analyticsRecorder.Reset();
    PersistenceFixture::TearDown();
  }

  // Makes a visible artifact of the given type; despite the name it also makes the common ones,
  // which have type 1.
  DskArtifactClass* Rare(const std::string& name, int32_t type) {
    DskArtifactClass* artifact = Artifact(name);
    artifact->type = type;
    artifact->isVisible = true;
    return artifact;
  }
  // Registers the location with the manager, after which DskLocationManager::FindByName can return
  // it. A location has to pass through here before a map or a teammate's choice names it.
  DskLocationClass* Loc(const std::string& name, const std::vector<OfferedAction>& actions) {
    DskLocationClass* location = NewLocationWithActions(name, actions);
    locations->InsertObject(location, 0, 1);
    return location;
  }
  // Every floor of the map offers one path to that location, chosen.
  static void MapTo(DskRunMap& map, const std::string& location, int32_t floors = 12) {
    // The floor count decides where the map ends. Twelve covers the hero's floor 3 and the next
    // floor 4; tests pass 2 or 3 to cut the map off at or before the hero's floor. The location
    // must already be registered, as its class is looked up for each floor.
    std::vector<DskRunMapFloor> records(static_cast<size_t>(floors));
    for (DskRunMapFloor& record : records) {
      DskRunMapPath path;
      path.locationClass = DskLocationManager::FindByName(location);
      record.paths = {path};
      record.hasSelection = true;
    }
    // The records replace the map's earlier floors, so calling MapTo again on the same map can
    // shorten or lengthen it.
    map.TakeFloors(records);
  }
  // Builds a fresh hero on floor 3, with one location per map so that a column's name tells which
  // map it came from. Tests that change a hero for good, for example by a death, make their own
  // through this instead of sharing the fixture's.
  StrongRef<DskCharacterInstanceSingle> StartedHero() {
    StrongRef<DskCharacterInstanceSingle> made = NewSingle();
    // EXPECT is used because the ASSERT macros return without a value, which does not compile in a
    // function that returns one.
    EXPECT_TRUE(made->ReInit());
    made->creationTime = 1700000000;
    // Through the log, which a reloaded hero replays.
    made->PushRunEvent(new DskCharParamEvent(CP_FLOOR, 2, false, false));
    MapTo(made->GetRunMap(), "inn");
    // Spare map 0 supplies the first free column and spare map 1 the second, which gives the usual
    // order inn, tower, ruin.
    MapTo(made->GetAdventureMap(0), "tower");
    MapTo(made->GetAdventureMap(1), "ruin");
    return made;
  }
  // Builds a screen directly, without adding it to the application. The list keeps the reference,
  // so the returned pointer stays good until the list is cleared, even when the list grows. Tests
  // that go through the navigator call DskLocationGUI::Open instead.
  DskLocationGUI* Open(DskCharacterInstanceBase* who, float screenTime = 0) {
    screens.emplace_back(new DskLocationGUI(screenTime, who, nullptr, 0));
    return screens.back().Get();
  }
  // The locations' names in the order given.
  static Names LocationNames(const std::vector<StrongRef<DskLocationClassInstance>>& locations) {
    // A location instance without a class gives "-", so an empty slot shows up in the comparison
    // instead of crashing the test.
    Names names;
    for (const auto& location : locations)
      names.push_back(location->locationClass ? location->locationClass->GetName() : "-");
    return names;
  }
  // Unlike LocationNames this reads the class without a null check, so it is meant for screens
  // whose columns have all been given a location.
  static Names ColumnNames(DskLocationGUI* screen) {
    Names names;
    for (const auto& column : screen->GetColumns()) names.push_back(column->GetLocation()->locationClass->GetName());
    return names;
  }
  // Per option of every column: "<state> <price> <items>".
  static Names Offer(DskLocationGUI* screen) {
    // Lists the buttons column by column in option order, nine lines in the usual world. Equal
    // lists mean equal states, prices and drawn items, which makes this the measure of whether an
    // offer survived a reload.
    Names lines;
    for (const auto& column : screen->GetColumns())
      for (DskLocationOptionButton* button : column->GetOptionButtons()) {
        std::string line = std::to_string(button->GetState()) + " " + std::to_string(button->GetAction()->price);
        // An item without an object is written as "-", so the number of items stays visible in the
        // line.
        for (const DskLocationOptionObject& item : button->GetItems())
          line += " " + (item.object ? item.object->GetName() : std::string("-"));
        lines.push_back(line);
      }
    return lines;
  }
  // Both indexes start at zero and are not checked, so the column and option must exist on that
  // screen.
  DskLocationOptionButton* Button(DskLocationGUI* screen, size_t column, size_t option) {
    return screen->GetColumns()[column]->GetOptionButtons()[option];
  }
  // Sends the screen the event a column raises for a chosen option: the option's index as the
  // parameter and the column as the object. The screen's answer is handed back: the tests see 0
  // for an option that was started and 1 for one that is not available.
  int Choose(DskLocationGUI* screen, size_t column, size_t option) {
    Vyr::Event chosen(&DskLocationEventOptionChosen, static_cast<int32_t>(option), screen->GetColumns()[column].Get());
    return screen->ProcessEvent(&chosen);
  }
  int32_t Gems() const { return hero->GetCharParam(CP_GEMSTONES); }
  // A town with the camera frames the screen moves to.
  static StrongRef<DskTown> MakeTown() {
    // The frames get different positions, x 1000, 2000 and 3000, because x is raised before it is
    // used. The camera starts at "Select Char", so a later move to one of the middle frames shows
    // as a changed target.
    StrongRef<DskTown> town(new DskTown("town"));
    float x = 0;
    for (const char* name : {"Select Char", "Town Mid", "Town Mid 1610"}) {
      auto* frame = new EmwTownCameraFrame(name);
      frame->position = {x += 1000, 0, 0};
      town->InsertObject(frame, EmwTown::CAMERA_FRAMES, 1);
    }
    EmwTownCameraFrame* select = town->FindCameraFrame("Select Char");
    town->SetCameraFrames(select, select, true, 1.0f);
    return town;
  }
  // The adventure selections pushed so far, as "<location> <action type id>".
  Names Selections() const {
    // Reads the hero's event log and picks out the selections by cast. The second word is the
    // action's type id and not the option's name: choosing the inn's "rest" gives "inn exercise".
    Names names;
    for (const auto& event : hero->GetEventLog())
      if (auto* selection = Vyr::Cast<DskAdventureSelectionEvent>(event.Get()))
        names.push_back(selection->locationClass->GetName() + " " + selection->chosenAction);
    return names;
  }
  // Saves the hero, then reads every living hero of slot 3 back; the one read.
  DskCharacterInstanceBase* SaveAndReload() {
    // The hero that comes back is a new object beside the fixture's, so a test can compare the
    // two. It belongs to a group the fixture keeps, and the pointer is good until TearDown.
    // Anything a test changed on the hero is saved here first.
    hero->SaveContinuingRun();
    StrongRef<Vyr::DynGroupHelper<Vyr::Object>> holder(new Vyr::DynGroupHelper<Vyr::Object>("holder"));
    // Each call loads into a group of its own, so heroes read by an earlier call are not counted
    // with the new ones.
    auto& group = groups_.emplace_back();
    group.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES;
    holder->SetGroupCount(1);
    holder->SetGroup(0, &group);
    holders_.push_back(holder);
    DskLoaderSaver::LoadCharacters(holder.Get(), 0, 3);
    // Null stands for no hero read as well as for more than one, so callers assert on the pointer
    // before they use it.
    return group.Members().size() == 1 ? Vyr::Cast<DskCharacterInstanceBase>(group.Members()[0]) : nullptr;
  }

  // A knight squire joins the hero's party: its companion, or null with a failure.
  DskCharacterInstanceCompanion* AddSquire() {
    // The manager is kept in the fixture, so the companion's class stays registered after this
    // helper returns.
    companions = new DskCompanionManager("Companions");
    StrongRef<DskCompanionClass> squire(new DskCompanionClass("squire"));
    squire->className = "knight";
    companions->InsertObject(squire.Get(), DskCompanionClass::FLOORS, 1);
    // What goes in is a companion class, but what the party holds afterwards is an instance made
    // from it. That is why the result is read back from the party instead of reusing the squire.
    EXPECT_EQ(hero->InsertObject(squire.Get()), DskCharacterInstanceBase::PARTY);
    const std::vector<Vyr::Object*> party = hero->GetCompanions();
    return party.empty() ? nullptr : Vyr::Cast<DskCharacterInstanceCompanion>(party[0]);
  }

  VyrTest::MemoryPackage* package = nullptr;
  StrongRef<DskCompanionManager> companions;
  // Declared before the recorders, which refer to these lists until they are destroyed.
  Names visitAnalytics, visitAchievements;
  StrongRef<VisitRecorder> analyticsRecorder, achievementRecorder;
  StrongRef<DskCharacterInstanceSingle> hero;
  // Keeps the screens made by Open alive. A test whose hero or common GUI ends earlier than the
  // fixture has to clear this list itself.
  std::vector<StrongRef<DskLocationGUI>> screens;

 private:
  // A deque keeps its elements in place when it grows at the end. The holders store the address of
  // their group, so a vector, which may move its elements, would leave them pointing at freed
  // memory after a second reload.
  std::deque<Vyr::StdVectorDynGroup<Vyr::Object, 0>> groups_;
  std::vector<StrongRef<Vyr::DynGroupHelper<Vyr::Object>>> holders_;
};

// ---- which locations, in which slots ----

TEST_F(LocationGUITest, AHeroAloneGetsItsFloorsLocationAndOneFromEachSpareMap) {
  // The inn comes from the run map at the hero's floor, the tower and the ruin from spare maps 0
  // and 1.
  EXPECT_EQ(LocationNames(DskLocationGUI::GetLocations(hero.Get())), (Names{"inn", "tower", "ruin"}));
  for (const auto& location : DskLocationGUI::GetLocations(hero.Get())) EXPECT_EQ(location->singlePlayer, 1);
  // The own location belongs to the hero; the spare ones to nobody.
  const auto locations = DskLocationGUI::GetLocations(hero.Get());
  EXPECT_EQ(locations[0]->owner.Get(), hero.Get());
  EXPECT_EQ(locations[1]->owner.Get(), nullptr);

  // Spare floors beyond a short map take its last floor, with a warning.
  MapTo(hero->GetAdventureMap(0), "tower", 2);
  EXPECT_EQ(LocationNames(DskLocationGUI::GetLocations(hero.Get())), (Names{"inn", "tower", "ruin"}));
  // The names are the same as before the map was cut, since both of its floors offer the tower.
  // The warning is what shows that the last floor was used in place of floor 3.
  EXPECT_TRUE(log->Contains("DskLocationGUI::GetLocations: empty slot location floor out of bounds"));
}

TEST_F(LocationGUITest, ADeathSinceTheLastBattleOffersTheCampAndTeammatesTakeTheSlotsTheyClaim) {
  // The order of the log entries decides: a battle followed by a death gives the camp, and one
  // more battle entered after the death gives the inn again. The map is the same in both checks.
  hero->PushEnterLocationEvent(DskEnterLocationEvent::DUNGEON);
  hero->PushMarkerRunEvent("Character Death");
  EXPECT_EQ(LocationNames(DskLocationGUI::GetLocations(hero.Get())).front(), "camp");
  hero->PushEnterLocationEvent(DskEnterLocationEvent::DUNGEON);
  EXPECT_EQ(LocationNames(DskLocationGUI::GetLocations(hero.Get())).front(), "inn") << "a battle since";

  struct Case {
    const char* name;
    std::vector<uint16_t> slots;
    Names expected;
  };
  // The hero takes the first slot no teammate claims, unplaced teammates come next and spare maps
  // fill the rest. With slots {1, 0} camp_site claims slot 1 and ruin slot 0, so the hero's inn is
  // left with slot 2 and no spare location fits. Slot 7 lies outside the three, so that teammate
  // waits until the inn stands in slot 0 and gets slot 1.
  const Case cases[] = {
      {"a teammate in slot 0 goes first", {0}, {"camp_site", "inn", "tower"}},
      {"slot 2 leaves 0 and 1 to the others", {2}, {"inn", "tower", "camp_site"}},
      {"a slot outside the party is no claim", {7}, {"inn", "camp_site", "tower"}},
      {"two teammates fill the screen", {1, 0}, {"ruin", "camp_site", "inn"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The choices stay in the hero between cases and would otherwise add up.
    hero->teammatePathChoices.clear();
    for (size_t i = 0; i < c.slots.size(); ++i) {
      DskTeammatePathChoice choice;
      // The first teammate gets camp_site and the second ruin, so the expected names show which of
      // them landed in which slot.
      choice.locationClass = DskLocationManager::FindByName(i == 0 ? "camp_site" : "ruin");
      choice.floor = 3;
      choice.barSlot = c.slots[i];
      hero->teammatePathChoices.push_back(choice);
    }
    EXPECT_EQ(LocationNames(DskLocationGUI::GetLocations(hero.Get())), c.expected);
  }
}

// As the party leaves for a battle, each teammate's choice of its floor is kept for the location screen after it: a
// living teammate's chosen path, the camp for one that died since its last battle, each column owned by its player.
TEST_F(LocationGUITest, ThePartyLeavingForABattleGivesEachTeammateItsColumn) {
  Loc("camp", {{"camp_rest", "Exercise", 0}});
  StrongRef<DskCharacterInstanceMultiLocal> local(new DskCharacterInstanceMultiLocal("local"));
  local->SetCharacterClass(knight.Get());
  // The local hero stands on floor 2 while the first member stands on floor 3, so reading the
  // wrong character's floor would show in the first member's choice.
  local->SetCharParam(CP_FLOOR, 2);
  MapTo(local->GetRunMap(), "inn");
  struct Member {
    uint64_t player;
    int32_t floor;
    bool died;
  };
  // Player 77 is alive on floor 3 and should bring its chosen path; player 88 died on floor 2 and
  // should bring the camp, although its map has a chosen path as well.
  const Member members[] = {{77, 3, false}, {88, 2, true}};
  std::vector<StrongRef<DskCharacterInstanceMultiRemote>> remotes;
  for (const Member& m : members) {
    remotes.emplace_back(DskCharacterInstanceMultiRemote::CreateForPlayer(Vyr::VariantId(m.player)));
    DskCharacterInstanceMultiRemote* remote = remotes.back().Get();
    remote->SetCharacterClass(knight.Get());
    remote->SetCharParam(CP_FLOOR, m.floor);
    // Each of the four floors offers the tower first and the ruin second. Just the entry at the
    // member's floor, index 2 for floor 3, has a selection, so "ruin" proves that both the right
    // floor and the selected path were read.
    std::vector<DskRunMapFloor> floors(4);
    for (size_t i = 0; i < floors.size(); ++i) {
      DskRunMapPath tower, ruin;
      tower.locationClass = DskLocationManager::FindByName("tower");
      ruin.locationClass = DskLocationManager::FindByName("ruin");
      floors[i].paths = {tower, ruin};
    }
    // The second path chosen on the member's floor only.
    floors[static_cast<size_t>(m.floor - 1)].selectedPath = 1;
    floors[static_cast<size_t>(m.floor - 1)].hasSelection = true;
    remote->GetRunMap().TakeFloors(floors);
    if (m.died) {
      // The battle is logged before the death, which makes the death one that happened since the
      // last battle.
      remote->PushEnterLocationEvent(DskEnterLocationEvent::DUNGEON);
      remote->PushMarkerRunEvent("Character Death");
    }
    local->InsertObject(remote, DskCharacterInstanceBase::PARTY, 1);
  }
  // A choice list left from an earlier battle is replaced, not added to.
  local->teammatePathChoices.resize(5);
  // This needs the members to be in the party already, with their floors, maps and logs set. Its
  // result is the list GetLocations reads further down.
  local->RebuildPartyLocations();
  ASSERT_EQ(local->teammatePathChoices.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(members[i].player);
    const DskTeammatePathChoice& choice = local->teammatePathChoices[i];
    ASSERT_NE(choice.locationClass.Get(), nullptr);
    EXPECT_EQ(choice.locationClass->GetName(), members[i].died ? "camp" : "ruin");
    EXPECT_EQ(choice.floor, members[i].floor);
    EXPECT_EQ(choice.playerId, Vyr::VariantId(members[i].player));
    // The largest 16-bit value lies outside the three slots, so it claims none, and GetLocations
    // places these teammates in the order of the list.
    EXPECT_EQ(choice.barSlot, uint16_t(0xFFFF)) << "no bottom bar, no section";
  }
  const std::vector<StrongRef<DskLocationClassInstance>> columns = DskLocationGUI::GetLocations(local.Get());
  // The local hero and two teammates fill the three columns, so the spare maps, which this test
  // leaves unset, are not needed.
  EXPECT_EQ(LocationNames(columns), (Names{"inn", "ruin", "camp"}));
  ASSERT_EQ(columns.size(), 3u);
  EXPECT_EQ(columns[0]->owner.Get(), local.Get());
  // The choice stores a player id, not a character. The owner is the party member found for that
  // id.
  EXPECT_EQ(columns[1]->owner.Get(), remotes[0].Get());
  EXPECT_EQ(columns[2]->owner.Get(), remotes[1].Get());
  // The members are taken out while both sides still exist: the list of remotes is declared after
  // the local hero and would therefore be destroyed before it.
  for (auto& remote : remotes) local->RemoveObject(remote.Get());
}

// ---- building, keeping and restoring the offer ----

TEST_F(LocationGUITest, TheOfferIsBuiltOnceKeptInTheHeroAndRestoredAfterAReloadWithoutANewSeed) {
  DskLocationGUI* screen = Open(hero.Get());
  EXPECT_EQ(ColumnNames(screen), (Names{"inn", "tower", "ruin"}));
  EXPECT_EQ(hero->locationState.pending, 2);
  ASSERT_EQ(hero->locationState.widgetStates.size(), 3u);
  // The records stand in column order, so index 1 belongs to the tower.
  EXPECT_EQ(hero->locationState.widgetStates[1].locationName, "tower");
  const Names offer = Offer(screen);
  // Two common artifacts are drawn, never the same one twice on one screen.
  EXPECT_NE(Button(screen, 0, 1)->GetItems()[0].object.Get(), Button(screen, 2, 0)->GetItems()[0].object.Get());
  EXPECT_EQ(Button(screen, 0, 0)->GetAction()->price, 5);

  // Change the offer and quit: using the exercise pays, closes the inn (one use) and saves.
  hero->SetCharParam(CP_GEMSTONES, 20);
  EXPECT_EQ(Choose(screen, 0, 0), 0);
  // Choosing asks for a refresh and Update carries it out, so the offer is read after this step.
  screen->Update(0.1f);
  const Names used = Offer(screen);
  EXPECT_NE(used, offer);
  // Taken after the choice, just before saving, so the later comparison covers the reload and the
  // reopening alone.
  const int32_t seed = hero->locationState.seed;

  DskCharacterInstanceBase* reloaded = SaveAndReload();
  ASSERT_NE(reloaded, nullptr);
  EXPECT_EQ(reloaded->locationState.pending, 2);
  // The first screen is still open on the old hero. The two share no hero object, so an equal
  // offer must come from what was saved.
  DskLocationGUI* again = Open(reloaded);
  EXPECT_EQ(ColumnNames(again), (Names{"inn", "tower", "ruin"}));
  EXPECT_EQ(Offer(again), used);
  // The use made before saving counts after the reload too: the inn allows one, and it is spent.
  EXPECT_EQ(again->GetColumns()[0]->GetRemainingUses(), 0);
  EXPECT_EQ(reloaded->locationState.seed, seed) << "a restored offer draws no new seed";
}

TEST_F(LocationGUITest, ARecordThatNoLongerFitsItsLocationIsOfferedAnew) {
  Open(hero.Get());
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas below capture nothing.
    void (*damage)(DskLocationWidgetState&);
  };
  const Case cases[] = {
      {"location gone", [](DskLocationWidgetState& record) { record.locationName = "gone"; }},
      {"one option short", [](DskLocationWidgetState& record) { record.optionStates.pop_back(); }},
      {"prices short", [](DskLocationWidgetState& record) { record.optionPrices.clear(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Works on a copy of the hero's current record. Opening the screen in the previous case wrote
    // a whole record again, so each case has exactly one kind of damage.
    std::vector<DskLocationWidgetState> records = hero->locationState.widgetStates;
    c.damage(records[0]);
    // The phase 2 and the old seed are kept, so the screen finds a stored offer to restore and the
    // damaged entry is all that differs.
    hero->locationState.Set(2, records, hero->locationState.seed);
    DskLocationGUI* screen = Open(hero.Get());
    EXPECT_EQ(ColumnNames(screen), (Names{"inn", "tower", "ruin"}));
    EXPECT_EQ(hero->locationState.widgetStates[0].locationName, "inn");
    // The inn has three options and so three prices, also in the case that cleared them.
    EXPECT_EQ(hero->locationState.widgetStates[0].optionPrices.size(), 3u);
  }
}

TEST_F(LocationGUITest, UsableOptionCountsAndDigitHotkeys) {
  DskArtifactClass* bag = Artifact("bag");
  // Two behaviours on one artifact add up: a column allows one use by itself, and 1 + 1 + 2 gives
  // the 4 expected below.
  for (int32_t amount : {1, 2}) {
    auto* behaviour = new DskAlterUsableLocationOptionCountBehaviour("more");
    behaviour->change = static_cast<int16_t>(amount);
    bag->InsertObject(behaviour, DskArtifactClass::BEHAVIOURS, 1);
  }
  // The artifact is added before the screen is opened, so the columns are built with the raised
  // count.
  hero->PushRunEvent(new DskAddArtifactEvent(bag, std::string(), hero->GenerateArtifactInstanceId()));
  DskLocationGUI* screen = Open(hero.Get());
  for (const auto& column : screen->GetColumns()) EXPECT_EQ(column->GetUsableOptionCount(), 4);
  // The columns' event ids run 201, 202, 203 from left to right.
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(screen->GetColumns()[i]->GetEventId(), 201 + static_cast<int32_t>(i));

  // Each column has three digits reserved, however many options it shows: option o of column c
  // gets 3 * c + o + 1, both counted from zero. The tower's second option is 3 + 1 + 1 = 5, the
  // digit 6 stays unused and the ruin begins at 7.
  std::vector<int32_t> keys;
  for (const auto& column : screen->GetColumns())
    for (DskLocationOptionButton* button : column->GetOptionButtons()) keys.push_back(button->hotkey);
  // inn 1-3, tower 4-5, ruin 7-9 and no key for its fourth option.
  EXPECT_EQ(keys, (std::vector<int32_t>{'1', '2', '3', '4', '5', '7', '8', '9', 0}));
}

TEST_F(LocationGUITest, TutorialsPointAtTheSecondColumnAtADeathAndElseAtCardUpgrades) {
  // This location offers a card upgrade. It is put on spare map 0 below, so it becomes the second
  // column, and that is where the card tutorial has to point.
  Loc("forge_hall", {{"temper", "Refine", 0}});
  StrongRef<DskTutorialManager> tutorials(new DskTutorialManager("Tutorials"));
  for (const char* name : {"after_death", "locations", "card_transform"})
    tutorials->InsertObject(new DskTutorialClass(name), DskTutorialManager::CONTEXTUAL, 1);
  game->GetDuskvaneData().tutorialsOn = true;
  // Writes each queued tutorial with its position cut to whole units, in queue order, so one
  // comparison covers which tutorials came, where and in what order.
  auto queued = [](DskGameCommonGUI* gui) {
    Names lines;
    for (const TutorialQueueEntry& entry : gui->GetTutorialQueue())
      lines.push_back(entry.tutorial->GetName() + " " + std::to_string(static_cast<int>(entry.position.x)) + "," +
                      std::to_string(static_cast<int>(entry.position.y)));
    return lines;
  };
  struct Case {
    const char* name;
    bool died, locationsSeen;
    Names expected;
  };
  // Columns 634 wide at x 4, 643 and 1282, y 87; the tutorial stands 60 right and 110 down.
  const Case cases[] = {
      {"first visit", false, false, {"locations 703,197"}},
      {"after a death", true, false, {"after_death 64,197", "locations 703,197"}},
      {"nothing else queued", false, true, {"card_transform 703,197"}},
  };
  // The first column gives 4 + 60 = 64 and the second 643 + 60 = 703, both at 87 + 110 = 197. The
  // card tutorial comes when "locations" has been seen already; in the other two cases the queue
  // holds something else and the card tutorial stays out.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new common GUI for each case starts with an empty queue. The list of seen tutorials lives
    // in the game's data instead and has to be cleared by hand.
    StrongRef<DskGameCommonGUI> gui(new DskGameCommonGUI(DskGameCommonGUI::kInstanceName));
    game->GetDuskvaneData().tutorialsSeen.clear();
    if (c.locationsSeen) game->GetDuskvaneData().tutorialsSeen.insert("locations");
    // A hero of its own for each case, so the logged death of the second case does not reach the
    // third.
    StrongRef<DskCharacterInstanceSingle> visitor = StartedHero();
    MapTo(visitor->GetAdventureMap(0), "forge_hall");
    if (c.died) visitor->PushMarkerRunEvent("Character Death");
    Open(visitor.Get());
    EXPECT_EQ(queued(gui.Get()), c.expected);
    // The visitor and the GUI end with this pass of the loop, so the screen built on them is
    // released here and not in TearDown.
    screens.clear();
  }
}

// ---- choosing and paying ----

TEST_F(LocationGUITest, AnOptionDoneAtOncePaysMarksRecordsAndTellsTheParents) {
  hero->SetCharParam(CP_GEMSTONES, 12);
  DskLocationGUI* screen = Open(hero.Get());
  StrongRef<DskLocationChoiceController> teammates(new DskLocationChoiceController("choices"));
  hero->InsertObject(teammates.Get(), DskCharacterInstanceBase::COMPONENTS, 1);

  EXPECT_EQ(Choose(screen, 0, 0), 0);
  // 12 gems less the price of 5.
  EXPECT_EQ(Gems(), 7);
  EXPECT_EQ(Button(screen, 0, 0)->GetState(), DskLocationOptionButton::STATE_USED);
  EXPECT_EQ(Selections(), Names{"inn exercise"});
  EXPECT_TRUE(screen->IsRefreshRequested());
  // The refresh is what the request above was waiting for; after it the request is gone and the
  // hero's record shows the option as used.
  screen->Update(0.1f);
  EXPECT_FALSE(screen->IsRefreshRequested());
  EXPECT_EQ(hero->locationState.widgetStates[0].optionStates[0], DskLocationOptionButton::STATE_USED);

  // An option that cannot be afforded or used changes nothing.
  hero->SetCharParam(CP_GEMSTONES, 0);
  // The null action costs nothing, so having no gems is not what stops it.
  EXPECT_EQ(Choose(screen, 2, 1), 1) << "the null action is never available";
  EXPECT_EQ(Selections(), Names{"inn exercise"});
  log->Clear();
  // An option event that names no column cannot be matched to an option. The screen logs this and
  // answers 0, the same value as for a started option, so the log is what tells the two apart.
  Vyr::Event stray(&DskLocationEventOptionChosen, 0, nullptr);
  EXPECT_EQ(screen->ProcessEvent(&stray), 0);
  EXPECT_TRUE(log->Contains("DskLocationGUI: logic error"));
}

TEST_F(LocationGUITest, AWindowOptionPaysOnlyOnItsResultAndOnlyOnce) {
  hero->SetCharParam(CP_GEMSTONES, 30);
  DskLocationGUI* screen = Open(hero.Get());
  DskLocationOptionButton* vault = Button(screen, 0, 2);
  // The vault is free in this world. With a price of 4 the gems show at which moment it is paid.
  vault->GetAction()->price = 4;
  EXPECT_EQ(Choose(screen, 0, 2), 0);
  EXPECT_EQ(Gems(), 30) << "nothing paid before the window's result";
  EXPECT_EQ(screen->GetPendingOption(), vault->GetAction());
  std::vector<Vyr::Object*> controls;
  // The window is not handed out by the screen directly, so it is looked for by type among the
  // screen's controls.
  screen->EnumObjects(DskLocationGUI::CONTROLS, controls);
  DskRewardLayout* window = nullptr;
  for (Vyr::Object* control : controls)
    if (auto* layout = Vyr::Cast<DskRewardLayout>(control)) window = layout;
  ASSERT_NE(window, nullptr) << "the reward window stands on the screen";

  // Backing out leaves the option open and unpaid.
  Vyr::Event back(&DskGUIEventCardChosen, 0, nullptr);
  screen->ProcessEvent(&back);
  EXPECT_EQ(Gems(), 30);
  EXPECT_EQ(vault->GetState(), DskLocationOptionButton::STATE_AVAILABLE);

  DskArtifactClass* rare = DskArtifactManager::FindArtifactClass("rare_a");
  Vyr::Event picked(&DskGUIEventArtifactChosen, 0, rare);
  // The pick is accepted without choosing the option a second time: backing out left it pending.
  // The price is paid now, 30 - 4 = 26.
  screen->ProcessEvent(&picked);
  EXPECT_EQ(Gems(), 26);
  EXPECT_EQ(vault->GetState(), DskLocationOptionButton::STATE_USED);
  EXPECT_EQ(Selections(), Names{"inn choose_rare_artifact"});
  EXPECT_EQ(screen->GetPendingOption(), nullptr);
  // A late second result completes nothing.
  screen->ProcessEvent(&picked);
  EXPECT_EQ(Gems(), 26);
  EXPECT_EQ(Selections(), Names{"inn choose_rare_artifact"});
}

TEST_F(LocationGUITest, AnOptionThatPaysOnStartIsPaidAndUsedAtOnceAndRecordedOnItsResult) {
  hero->SetCharParam(CP_GEMSTONES, 30);
  DskLocationGUI* screen = Open(hero.Get());
  EXPECT_EQ(Choose(screen, 1, 1), 0);
  // 30 - 7 = 23 while the window is still open. The log has no selection yet, since that is
  // written when the window answers.
  EXPECT_EQ(Gems(), 23);
  EXPECT_EQ(Button(screen, 1, 1)->GetState(), DskLocationOptionButton::STATE_USED);
  EXPECT_EQ(Selections(), Names{});
  Vyr::Event back(&DskGUIEventCardChosen, 0, nullptr);
  // For the vault leaving the window meant no choice was made. Here the option is already paid, so
  // leaving completes it and writes the selection.
  screen->ProcessEvent(&back);
  EXPECT_EQ(Gems(), 23) << "paid once";
  EXPECT_EQ(Selections(), Names{"tower random_artifact_any_rarity"});
}

// What a window's result event answers the option that opened it.
TEST_F(LocationGUITest, AWindowsResultEventIsTheAnswerOfItsOption) {
  DskArtifactClass* rare = DskArtifactManager::FindArtifactClass("rare_a");
  ASSERT_NE(rare, nullptr);
  // A plain object that is neither an artifact nor a card, used to see what an event carrying the
  // wrong kind of object gives.
  Vyr::Object other("other");
  StrongRef<DskCardClass> upgrade(new DskCardClass("upgrade"));
  DskCardUpgradeChosenEvent upgraded(0, nullptr);
  upgraded.chosenClass = upgrade.Get();
  // Its chosen class stays unset, which stands for leaving the upgrade window without a choice.
  DskCardUpgradeChosenEvent leftUpgrade(0, nullptr);
  DskCardsSelectedEvent selected(0, nullptr);
  // An entry without a card. It has to stay in the answer, so the count remains 1 instead of
  // dropping to 0.
  selected.cards.emplace_back(nullptr);
  // For events that give no answer the loop ends before the remaining fields are compared, so the
  // values in those rows have no effect.
  struct Case {
    const char* name;
    const Vyr::Event* event;
    bool answers;
    DskLocationAnswer::Kind kind;
    DskArtifactClass* artifact;
    DskCardClass* upgrade;
    size_t cards;
  };
  const Vyr::Event taken(&DskGUIEventArtifactChosen, 0, rare);
  const Vyr::Event notAnArtifact(&DskGUIEventArtifactChosen, 0, &other);
  const Vyr::Event backedOut(&DskGUIEventCardChosen, 0, nullptr);
  const Vyr::Event cardReward(&DskGUIEventCardChosen, 0, &other);
  const Vyr::Event activated(&Vyr::GUIEventActivated, 0, nullptr);
  const Case cases[] = {
      {"an artifact taken", &taken, true, DskLocationAnswer::ARTIFACT_CHOSEN, rare, nullptr, 0},
      {"a pick naming no artifact", &notAnArtifact, true, DskLocationAnswer::ARTIFACT_CHOSEN, nullptr, nullptr, 0},
      {"the reward window left", &backedOut, true, DskLocationAnswer::LEFT, nullptr, nullptr, 0},
      {"a card reward's card", &cardReward, false, DskLocationAnswer::LEFT, nullptr, nullptr, 0},
      {"an upgrade chosen", &upgraded, true, DskLocationAnswer::UPGRADE_CHOSEN, nullptr, upgrade.Get(), 0},
      {"the upgrade window left", &leftUpgrade, true, DskLocationAnswer::LEFT, nullptr, nullptr, 0},
      {"cards chosen, one without a card", &selected, true, DskLocationAnswer::CARDS_CHOSEN, nullptr, nullptr, 1},
      {"another event", &activated, false, DskLocationAnswer::LEFT, nullptr, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Needs neither a screen nor a window: the answer is worked out from the event alone. An empty
    // result means that the event is no window's result, which differs from the answer LEFT.
    const std::optional<DskLocationAnswer> answer = DskLocationWindows::AnswerOf(*c.event);
    ASSERT_EQ(answer.has_value(), c.answers);
    if (!answer) continue;
    EXPECT_EQ(answer->kind, c.kind);
    EXPECT_EQ(answer->artifact, c.artifact);
    EXPECT_EQ(answer->upgrade, c.upgrade);
    // Compares with that many null cards, which covers the length of the list and its content
    // together.
    EXPECT_EQ(answer->cards, std::vector<DskCardInstance*>(c.cards, nullptr));
  }
}

TEST_F(LocationGUITest, ATeammatesNoticeShowsItsAvatarOnThatOptionOnly) {
  StrongRef<DskCharacterInstanceMultiLocal> local(new DskCharacterInstanceMultiLocal("local"));
  local->SetCharacterClass(knight.Get());
  MapTo(local->GetRunMap(), "inn");
  MapTo(local->GetAdventureMap(0), "tower");
  MapTo(local->GetAdventureMap(1), "ruin");
  const Vyr::VariantId mateId(uint64_t{9});
  StrongRef<DskCharacterInstanceMultiRemote> mate(DskCharacterInstanceMultiRemote::CreateForPlayer(mateId));
  local->InsertObject(mate.Get(), DskCharacterInstanceBase::PARTY, 1);
  DskTeammatePathChoice choice;
  choice.locationClass = DskLocationManager::FindByName("camp_site");
  choice.floor = 3;
  // Claims the first slot, so the teammate's camp_site is column 0 and the local hero's inn moves
  // to the right.
  choice.barSlot = 0;
  choice.playerId = mateId;
  local->teammatePathChoices.push_back(choice);
  local->SetCharParam(CP_FLOOR, 3);
  DskLocationGUI* screen = Open(local.Get());
  ASSERT_EQ(screen->GetColumns()[0]->GetLocation()->owner.Get(), mate.Get());

  // Counts anew at each call, so the same lambda serves before and after the notices.
  auto icons = [&] { return Button(screen, 0, 0)->GetPlayerIcons()->Widgets().Members().size(); };
  const size_t before = icons();
  // Three notices, of which one may add an icon to the first column's option: an index beyond the
  // single option of camp_site, one that names the local hero first, and one that names the
  // teammate in both places.
  DskLocationEventOptionUsed outside(5, mate.Get(), mate.Get());
  DskLocationEventOptionUsed own(0, local.Get(), mate.Get());
  DskLocationEventOptionUsed used(0, mate.Get(), mate.Get());
  screen->ProcessEvent(&outside);
  screen->ProcessEvent(&own);
  EXPECT_EQ(icons(), before);
  screen->ProcessEvent(&used);
  EXPECT_EQ(icons(), before + 1);
}

// ---- leaving ----

TEST_F(LocationGUITest, LeavingOnceRecordsTheVisitRaisesTheFloorClearsTheOfferAndOpensThePartyScreen) {
  OrvApp* app = new OrvApp("Duskvane");
  root->InsertObject(app);
  hero->SetCharParam(CP_GEMSTONES, 6);
  // Drops what was recorded before the screen opened, so the lists below belong to this visit.
  visitAchievements.clear();
  // The screen starts with 2 seconds already counted. The 3 seconds of the later Update make the 5
  // expected in the hero and in the analytics.
  DskLocationGUI* screen = Open(hero.Get(), 2.0f);
  app->InsertObject(screen);
  EXPECT_EQ(visitAchievements, Names{"achievement 7"});
  // Pays 5 of the 6 gems. The options left behind are still judged by the 6 gems held on arrival,
  // not by the 1 that remains.
  Choose(screen, 0, 0);
  screen->Update(3.0f);
  visitAnalytics.clear();

  // Enter while a text field holds the input leaves nothing.
  root->GetInputState().keys[13] = Vyr::KEY_PRESSED;
  root->GetInputState().blocked = 1;
  // An update of zero seconds reads the input without adding to the visit's time.
  screen->Update(0);
  EXPECT_FALSE(screen->IsLeaving());
  root->GetInputState().blocked = 0;

  Vyr::Event click(&Vyr::GUIEventActivated, DskLocationGUI::kGoDownEventId, screen->GetGoDownButton());
  StrongRef<DskLocationGUI> held(screen);
  EXPECT_EQ(screen->ProcessEvent(&click), 0);
  // The click has already started the leaving. This second call must not raise the floor, record
  // the visit or open the party screen again.
  screen->Leave();
  EXPECT_EQ(hero->GetCharParam(CP_FLOOR), 4) << "one floor for two leaves";
  EXPECT_EQ(hero->locationState.pending, 0);
  EXPECT_TRUE(hero->locationState.widgetStates.empty());
  EXPECT_FLOAT_EQ(hero->locationTime, 5.0f);
  // Taken; not taken but affordable with the 6 gems at the start, with the artifacts seen; the lottery
  // (7) was too dear and the rare vault's offer was never opened.
  const Names expected = {"action rest 0",
                          "action peddler 1",
                          "artifact " + Button(screen, 0, 1)->GetItems()[0].object->GetName() + " 3",
                          "action vault 1",
                          "action climb 1",
                          "action dig 1",
                          "artifact " + Button(screen, 2, 0)->GetItems()[0].object->GetName() + " 3",
                          "action sleep 1",
                          "action a 1",
                          "action b 1",
                          "time floorData:floor_3:adventuretime: 5"};
  // The order counts: columns from left to right, options from top to bottom, the artifacts an
  // option showed right after its own line, and the time last. The time is filed under floor 3,
  // the floor being left, although the hero stands on 4 by now.
  EXPECT_EQ(visitAnalytics, expected);
  EXPECT_EQ(visitAchievements, (Names{"achievement 7", "achievement 8"}));

  // No navigator exists in this test, so the party screen has replaced the location screen as soon
  // as Leave returns, with no fade to wait for.
  std::vector<Vyr::Object*> members;
  app->EnumObjects(0, members);
  bool party = false, stays = false;
  for (Vyr::Object* member : members) {
    party |= Vyr::Cast<DskGameLobbyGUISingle>(member) != nullptr;
    stays |= member == screen;
  }
  EXPECT_TRUE(party);
  EXPECT_FALSE(stays);
  // Read back from the save: the run goes on from floor 4 and no offer is waiting.
  DskCharacterInstanceBase* reloaded = SaveAndReload();
  ASSERT_NE(reloaded, nullptr);
  EXPECT_EQ(reloaded->GetCharParam(CP_FLOOR), 4);
  EXPECT_EQ(reloaded->locationState.pending, 0);
  root->RemoveObject(app);
}

TEST_F(LocationGUITest, ThroughTheNavigatorTheFloorRisesAsTheFadeStartsAndThePartyScreenComesAtItsSwitch) {
  DskCharacterInstanceCompanion* companion = AddSquire();
  ASSERT_NE(companion, nullptr);
  // The companion begins on the hero's floor; the check after leaving shows that it rises with the
  // hero.
  ASSERT_EQ(companion->GetCharParam(CP_FLOOR), 3);

  OrvApp* app = new OrvApp("Duskvane");
  root->InsertObject(app);
  StrongRef<DskTown> town = MakeTown();
  StrongRef<DskGUINavigator> navigator(new DskGUINavigator("Navigator"));
  // Brings the navigator to the location screen first, because the transition made by Leave has to
  // start from there. An update of zero seconds is enough for that.
  StrongRef<DskGUIScreenTransition> arrive(new DskGUIScreenTransition(SCREEN_LAUNCHER, SCREEN_LOCATION));
  navigator->QueueTransition(arrive.Get());
  navigator->Update(0.0f);
  ASSERT_EQ(navigator->GetCurrentScreen(), SCREEN_LOCATION);
  StrongRef<DskLocationGUI> screen(DskLocationGUI::Open(0, hero.Get(), nullptr, 0));
  EXPECT_EQ(DskLocationChoiceController::FindLocationScreen(), screen.Get()) << "teammates' notices find it";
  screen->Leave();
  ASSERT_EQ(navigator->GetQueuedCount(), 1u);
  // Leave put the transition in the queue; this starts it without letting time pass. What is
  // checked up to the loop is therefore the state at the beginning of the fade.
  navigator->Update(0.0f);
  auto* transition = dynamic_cast<DskGUIScreenTransition*>(navigator->GetActiveTransition());
  ASSERT_NE(transition, nullptr);
  EXPECT_EQ(transition->GetFromScreen(), SCREEN_LOCATION);
  EXPECT_EQ(transition->GetToScreen(), SCREEN_GAME_LOBBY_SINGLE);
  EXPECT_FLOAT_EQ(transition->fadeOutTime, 0.6f);
  EXPECT_FLOAT_EQ(transition->fadeInTime, 0.6f);
  EXPECT_EQ(hero->GetCharParam(CP_FLOOR), 4);
  EXPECT_EQ(companion->GetCharParam(CP_FLOOR), 4);
  EXPECT_EQ(town->GetTargetFrame(), town->FindCameraFrame(IsNarrowAspectRatio() ? "Town Mid 1610" : "Town Mid"))
      << "the town's camera goes back to the middle as the fade starts";
  // The location screen stays under the application while it fades out and goes at the switch.
  EXPECT_EQ(app->FindObject(DskLocationGUI::kInstanceName, DskLocationGUI::StaticClass()), screen.Get());
  // Steps of 0.35 seconds carry the navigator through both fades of 0.6. The limit of ten steps
  // ends the loop should a transition never finish, and the checks after it then fail.
  for (int i = 0; i < 10 && (navigator->GetActiveTransition() || navigator->GetQueuedCount() > 0); ++i)
    navigator->Update(0.35f);
  EXPECT_EQ(navigator->GetCurrentScreen(), SCREEN_GAME_LOBBY_SINGLE);
  EXPECT_EQ(app->FindObject(DskLocationGUI::kInstanceName, DskLocationGUI::StaticClass()), nullptr);
  auto* party = Vyr::Cast<DskGameLobbyGUISingle>(app->FindObject("Game Lobby", DskGameLobbyGUISingle::StaticClass()));
  ASSERT_NE(party, nullptr);
  EXPECT_EQ(party->GetHero(), hero.Get());
  navigator.Reset();
  root->RemoveObject(app);
}

// Enter belongs to an option's window while one is open: the reward window on the screen, or the
// upgrade window in the overlay.
TEST_F(LocationGUITest, EnterLeavesOnlyWhileNoOptionWindowIsOpen) {
  OrvApp* app = new OrvApp("Duskvane");
  root->InsertObject(app);
  hero->SetCharParam(CP_GEMSTONES, 30);
  StrongRef<DskLocationGUI> screen(Open(hero.Get()));
  app->InsertObject(screen.Get());
  // One press of Enter: key down, one update of zero seconds, key up. Releasing it keeps a press
  // from counting again at the next update.
  auto pressEnter = [&] {
    root->GetInputState().keys[13] = Vyr::KEY_PRESSED;
    screen->Update(0);
    root->GetInputState().keys[13] = 0;
  };
  ASSERT_EQ(Choose(screen.Get(), 1, 1), 0) << "the lottery pays on start and opens its reward window";
  std::vector<Vyr::Object*> controls;
  screen->EnumObjects(DskLocationGUI::CONTROLS, controls);
  // The newest window stands first among the controls, so the front one is the reward window.
  StrongRef<DskRewardLayout> window(Vyr::Cast<DskRewardLayout>(controls.front()));
  ASSERT_NE(window.Get(), nullptr);
  pressEnter();
  EXPECT_FALSE(screen->IsLeaving()) << "the paid choice is still open";
  screen->RemoveObject(window.Get());

  // The upgrade window hangs under the overlay and not under the screen, so looking through the
  // screen's own controls would not find it.
  StrongRef<Vyr::GUIWidget> overlay(new Vyr::GUIWidget("overlay"));
  StrongRef<DskCardUpgradeFrame> upgrade(new DskCardUpgradeFrame(DskCardUpgradeFrame::MODE_UPGRADE));
  overlay->InsertObject(upgrade.Get());
  ASSERT_EQ(upgrade->GetParentCount(), 1u);
  // Tells the screen which window to watch. Once the window has been taken out of the overlay
  // Enter works again, without any result event being sent.
  screen->ObserveUpgradeWindow(upgrade.Get());
  pressEnter();
  EXPECT_FALSE(screen->IsLeaving());
  overlay->RemoveObject(upgrade.Get());
  pressEnter();
  EXPECT_TRUE(screen->IsLeaving());
  EXPECT_EQ(hero->GetCharParam(CP_FLOOR), 4);
  root->RemoveObject(app);
}

// The application and the common GUI, where the notices of a run that cannot go on are shown, around
// a location screen the navigator has arrived at.
class RunNoticeTest : public LocationGUITest {
 protected:
  // The base fixture comes first, as the application goes under its root. The navigator arrives at
  // the location screen here, but the screen itself is opened by each test.
  void SetUp() override {
    LocationGUITest::SetUp();
    app = new OrvApp("Duskvane");
    root->InsertObject(app);
    common = new DskGameCommonGUI(DskGameCommonGUI::kInstanceName);
    navigator = new DskGUINavigator("Navigator");
    StrongRef<DskGUIScreenTransition> arrive(new DskGUIScreenTransition(SCREEN_LAUNCHER, SCREEN_LOCATION));
    navigator->QueueTransition(arrive.Get());
    navigator->Update(0.0f);
  }
  // Takes down in the opposite order to SetUp, with the base fixture last.
  void TearDown() override {
    navigator.Reset();
    common.Reset();
    root->RemoveObject(app);
    LocationGUITest::TearDown();
  }
  // The notice the common GUI shows, if any.
  DskMessageBox* ShownNotice() {
    std::vector<Vyr::Object*> elements;
    common->EnumObjects(DskGameCommonGUI::GUI_ELEMENTS, elements);
    DskMessageBox* shown = nullptr;
    for (Vyr::Object* element : elements)
      if (auto* box = Vyr::Cast<DskMessageBox>(element)) {
        // A second box is reported as a failure but does not end the search, and the last one
        // found is returned.
        EXPECT_EQ(shown, nullptr) << "one notice at a time";
        shown = box;
      }
    return shown;
  }
  Vyr::Object* Find(const char* name, const Vyr::Class* cls) { return app->FindObject(name, cls); }

  // A plain pointer: the root holds the application from SetUp until TearDown removes it.
  OrvApp* app = nullptr;
  StrongRef<DskGameCommonGUI> common;
  StrongRef<DskGUINavigator> navigator;
};

// Leaving for a floor the run's map has no paths for would raise and save the floor, then find no party
// screen to open: the hero stays instead, with its floor, its offer and its save as they were, and the
// player is told why.
TEST_F(RunNoticeTest, AHeroWhoseNextFloorHasNoPathsStaysWithItsOfferAndIsToldWhy) {
  hero->SetCharParam(CP_GEMSTONES, 6);
  StrongRef<DskLocationGUI> screen(DskLocationGUI::Open(0, hero.Get(), nullptr, 0));
  // One option is used before the attempt to leave, so the offer that has to stay differs from a
  // freshly built one.
  Choose(screen.Get(), 0, 0);
  screen->Update(0);
  // The map ends at the current floor.
  MapTo(hero->GetRunMap(), "inn", 3);
  // Taken after the map was cut to three floors. The hero stands on floor 3, so floor 4, the next
  // one, has no paths.
  const Names offer = Offer(screen.Get());
  const uint8_t phase = hero->locationState.pending;
  ASSERT_NE(phase, 0);

  Vyr::Event click(&Vyr::GUIEventActivated, DskLocationGUI::kGoDownEventId, screen->GetGoDownButton());
  screen->ProcessEvent(&click);
  EXPECT_TRUE(log->Contains("has no run map for floor 4; the hero stays"));
  DskMessageBox* notice = ShownNotice();
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(screen->GetOpenNotice(), notice);
  EXPECT_EQ(notice->GetLabel(), "msg_tit_info");
  EXPECT_EQ(notice->GetDescription()->GetLabel(), DskLocationGUI::kNoWayDownText);
  EXPECT_TRUE(notice->GetDescription()->GetUseTable());
  // The notice can just be accepted; there is nothing to choose, so the cancel button is hidden.
  EXPECT_TRUE(notice->IsShown(notice->GetAcceptButton()));
  EXPECT_FALSE(notice->IsShown(notice->GetCancelButton()));
  // Another click or Enter while it is shown is no new try.
  screen->ProcessEvent(&click);
  root->GetInputState().keys[13] = Vyr::KEY_PRESSED;
  screen->Update(0);
  root->GetInputState().keys[13] = 0;
  EXPECT_EQ(ShownNotice(), notice);

  EXPECT_FALSE(screen->IsLeaving());
  // The visit goes on, so its time keeps counting.
  EXPECT_TRUE(screen->IsTimerRunning());
  EXPECT_EQ(navigator->GetQueuedCount(), 0u);
  EXPECT_EQ(navigator->GetActiveTransition(), nullptr);
  EXPECT_EQ(Find(DskLocationGUI::kInstanceName, DskLocationGUI::StaticClass()), screen.Get());
  EXPECT_EQ(hero->GetCharParam(CP_FLOOR), 3);
  EXPECT_EQ(Offer(screen.Get()), offer);
  DskCharacterInstanceBase* reloaded = SaveAndReload();
  ASSERT_NE(reloaded, nullptr);
  EXPECT_EQ(reloaded->GetCharParam(CP_FLOOR), 3);
  EXPECT_EQ(reloaded->locationState.pending, phase) << "resumed, the run comes back to this offer";

  // Answered, the notice goes; with the floor's paths back the hero leaves.
  notice->Accept();
  // Accepting begins the closing, and the common GUI's updates finish it. At most twenty steps of
  // 0.1 seconds are given.
  for (int i = 0; i < 20 && screen->GetOpenNotice(); ++i) common->Update(0.1f);
  EXPECT_EQ(screen->GetOpenNotice(), nullptr);
  // The default twelve floors include floor 4 again, so the same screen can now be left in the
  // normal way.
  MapTo(hero->GetRunMap(), "inn");
  screen->Leave();
  EXPECT_TRUE(screen->IsLeaving());
  for (int i = 0; i < 10 && (navigator->GetActiveTransition() || navigator->GetQueuedCount() > 0); ++i)
    navigator->Update(0.35f);
  EXPECT_EQ(hero->GetCharParam(CP_FLOOR), 4);
  EXPECT_NE(Find("Game Lobby", DskGameLobbyGUISingle::StaticClass()), nullptr);
}

// A party screen that refuses the hero after the floor rose (an endless map, which the rise may have
// grown, is only checked there) takes the player to the main menu through the navigator, told why; the
// location screen stays until the menu comes, and the notice stays over the menu.
TEST_F(RunNoticeTest, WithoutAPartyScreenTheMainMenuReplacesTheLocationScreenUnderTheNotice) {
  // For an endless run the missing floor does not stop the leaving, so the screen goes and the
  // party screen is the one to refuse.
  hero->gameVariant = GAME_VARIANT_ENDLESS;
  StrongRef<DskLocationGUI> screen(DskLocationGUI::Open(0, hero.Get(), nullptr, 0));
  // The map loses the floors from the current one on.
  MapTo(hero->GetRunMap(), "inn", 2);
  screen->Leave();
  EXPECT_TRUE(screen->IsLeaving());
  bool sawScreenAtParty = false;
  // Two transitions follow one another here, to the party screen and on to the main menu, so twice
  // as many steps are allowed as for a single one.
  for (int i = 0; i < 20 && (navigator->GetActiveTransition() || navigator->GetQueuedCount() > 0); ++i) {
    navigator->Update(0.35f);
    // Looks at the moment between the two fades: the navigator is at the party screen, which could
    // not be built, and the location screen must still be there.
    if (navigator->GetCurrentScreen() == SCREEN_GAME_LOBBY_SINGLE)
      sawScreenAtParty |= Find(DskLocationGUI::kInstanceName, DskLocationGUI::StaticClass()) == screen.Get();
  }
  EXPECT_TRUE(log->Contains("the party screen could not be built"));
  EXPECT_TRUE(sawScreenAtParty) << "no bare town between the two fades";
  EXPECT_EQ(navigator->GetCurrentScreen(), SCREEN_MAIN_MENU);
  EXPECT_EQ(Find(DskLocationGUI::kInstanceName, DskLocationGUI::StaticClass()), nullptr);
  EXPECT_EQ(Find("Game Lobby", DskGameLobbyGUISingle::StaticClass()), nullptr);
  EXPECT_NE(Find("Main Menu", DskMainMenuGUI::StaticClass()), nullptr);
  DskMessageBox* notice = ShownNotice();
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->GetLabel(), "msg_tit_info");
  EXPECT_EQ(notice->GetDescription()->GetLabel(), DskLocationGUI::kRunHaltedText);
  EXPECT_EQ(hero->GetCharParam(CP_FLOOR), 4) << "the run is kept at its new floor";
}

// ---- teammates' columns ----

// A single-player hero's companion leaves for the battle from the party screen with its chosen path:
// the location screen after that battle gives it a column, owned by nobody as no player stands behind it.
TEST_F(LocationGUITest, ACompanionsChosenPathBecomesItsColumnAfterTheBattleThePartyScreenStarts) {
  DskCharacterInstanceCompanion* companion = AddSquire();
  ASSERT_NE(companion, nullptr);
  // The companion chooses by its own run map. camp_site is on none of the hero's maps, so the
  // column can be traced back to the companion.
  MapTo(companion->GetRunMap(), "camp_site");

  OrvApp* app = new OrvApp("Duskvane");
  root->InsertObject(app);
  StrongRef<DskGUINavigator> navigator(new DskGUINavigator("Navigator"));
  StrongRef<DskGameLobbyGUISingle> party(new DskGameLobbyGUISingle("Game Lobby", 0, 0));
  ASSERT_TRUE(party->Init(hero.Get()));
  // Starting the battle is what writes the teammates' choices into the hero, and the checks below
  // read them from there.
  ASSERT_TRUE(party->Play());
  ASSERT_EQ(hero->teammatePathChoices.size(), 1u);
  EXPECT_EQ(hero->teammatePathChoices[0].floor, 3);

  // After the battle, and with the hero saved and read back.
  for (DskCharacterInstanceBase* who : {static_cast<DskCharacterInstanceBase*>(hero.Get()), SaveAndReload()}) {
    ASSERT_NE(who, nullptr);
    DskLocationGUI* screen = Open(who);
    // The hero's inn and the companion's camp_site take two columns, which leaves one for spare
    // map 0.
    EXPECT_EQ(ColumnNames(screen), (Names{"inn", "camp_site", "tower"}));
    ASSERT_EQ(screen->GetColumns().size(), 3u);
    EXPECT_EQ(screen->GetColumns()[0]->GetLocation()->owner.Get(), who);
    EXPECT_EQ(screen->GetColumns()[1]->GetLocation()->owner.Get(), nullptr);
  }
  navigator.Reset();
  party.Reset();
  root->RemoveObject(app);
}

// A save may list more teammates than a party holds, each a column of its own: the first two are kept,
// and the screen keeps its three columns.
TEST_F(LocationGUITest, ASaveListingMoreTeammatesThanAPartyHoldsKeepsTheFirstTwo) {
  // The first two names differ from each other and from the two that follow, so keeping the wrong
  // entries would show in the names.
  for (const char* name : {"camp_site", "ruin", "tower", "inn", "camp_site"}) {
    DskTeammatePathChoice choice;
    choice.locationClass = DskLocationManager::FindByName(name);
    choice.floor = 3;
    choice.barSlot = 0xFFFF;
    hero->teammatePathChoices.push_back(choice);
  }
  DskCharacterInstanceBase* reloaded = SaveAndReload();
  ASSERT_NE(reloaded, nullptr);
  Names kept;
  for (const DskTeammatePathChoice& choice : reloaded->teammatePathChoices) kept.push_back(choice.locationClass->GetName());
  // A party of three is the hero and two teammates, so two of the five entries remain, in saved
  // order.
  EXPECT_EQ(kept, (Names{"camp_site", "ruin"}));
  EXPECT_TRUE(log->Contains("5 teammate path choices for a party of 3"));
  EXPECT_EQ(reloaded->GetCharParam(CP_FLOOR), 3) << "the rest of the record reads on";
  // No slot is claimed, so the hero's inn comes first and the two teammates follow; the spare maps
  // are not used.
  EXPECT_EQ(ColumnNames(Open(reloaded)), (Names{"inn", "camp_site", "ruin"}));
}

// ---- layout ----

// The controls are drawn from the last to the first: a window an option opens stands first, drawn
// over the columns and the frame and updated, so answering the input, before them.
TEST_F(LocationGUITest, AWindowAnOptionOpensIsDrawnOverTheColumnsAndTheFrame) {
  hero->SetCharParam(CP_GEMSTONES, 30);
  DskLocationGUI* screen = Open(hero.Get());
  Button(screen, 0, 2)->GetAction()->price = 4;
  ASSERT_EQ(Choose(screen, 0, 2), 0);
  std::vector<Vyr::Object*> controls;
  screen->EnumObjects(DskLocationGUI::CONTROLS, controls);
  // The window is an additional control beside the columns. The check also makes sure that front()
  // has something to return.
  ASSERT_GT(controls.size(), screen->GetColumns().size());
  EXPECT_NE(Vyr::Cast<DskRewardLayout>(controls.front()), nullptr) << controls.front()->GetName();

  StrongRef<DskCardsFrame> cards(new DskCardsFrame("Cards"));
  screen->ShowCardWindow(cards.Get());
  // Emptied before the list is read again, so that the positions 0 and 1 below are those of the
  // new order.
  controls.clear();
  screen->EnumObjects(DskLocationGUI::CONTROLS, controls);
  EXPECT_EQ(controls.front(), cards.Get());
  EXPECT_NE(Vyr::Cast<DskRewardLayout>(controls[1]), nullptr) << "the older window under the newer";
}

TEST_F(LocationGUITest, ColumnsStandSideBySideBelowTheBarsAndTheButtonAboveTheBottom) {
  struct Case {
    int32_t width, height;
    float top, buttonY;
  };
  // The distances from the edges change with the screen size: the button's y is 1080 - 170 = 910
  // in the first case and 800 - 180 = 620 in the second.
  for (const Case& c : {Case{1920, 1080, 87, 1080 - 170}, Case{1280, 800, 130, 800 - 180}}) {
    SCOPED_TRACE(c.width);
    Vyr::GraphicsSettings settings = root->GetSettings();
    settings.width = c.width;
    settings.height = c.height;
    // The design size is set to the same values as the screen size, so the expected positions can
    // be given directly in the units of that screen.
    settings.designWidth = c.width;
    settings.designHeight = c.height;
    ASSERT_TRUE(root->VyrInit(settings));
    // Both passes use the same hero, so the second screen takes over the offer of the first and
    // differs in its layout.
    DskLocationGUI* screen = Open(hero.Get());
    float x = 4;
    for (const auto& column : screen->GetColumns()) {
      EXPECT_EQ(column->GetPosition(), (Vyr::Point3D<float>{x, c.top, 0}));
      // The next column begins 5 units after the measured width of this one. With columns of 634
      // that gives 4, then 4 + 634 + 5 = 643, then 1282.
      x += column->GetSize().x + 5;
    }
    EXPECT_EQ(screen->GetGoDownButton()->GetPosition().y, c.buttonY);
  }
}

}  // namespace
