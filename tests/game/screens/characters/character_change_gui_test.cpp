// The co-op hero change screen on stand-in parties of one process: which saved heroes it offers, the party's
// torment and floor line, the endless create button, the waiting popup's outcomes and the way back to the party
// screen with the new hero.
#include "game/screens/characters/character_change_gui.h"

#include "game/screens/common/main_menu_gui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gui/events.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_scrollbar.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/storage/file.h"
#include "engine/storage/memory_file.h"
#include "engine/storage/input_state.h"
#include "engine/storage/root.h"
#include "game/screens/characters/character_create_gui.h"
#include "game/screens/characters/character_details_frame.h"
#include "game/screens/characters/character_details_multi_frame.h"
#include "game/screens/characters/character_select_list.h"
#include "game/screens/characters/character_slot_widget.h"
#include "game/screens/characters/select_character_frame.h"
#include "game/rules/coop_net/change_character_controller.h"
#include "game/screens/common/acknowledge_popup_widget.h"
#include "game/screens/coop_screens/game_lobby_gui_multi.h"
#include "game/screens/core/lobby_connection_runner.h"
#include "game/rules/run/character_variants.h"
#include "game/rules/run/loader_saver.h"
#include "game/rules/run/run_events.h"
#include "game/rules/run/character_instance_multi_local.h"
#include "game/rules/run/char_param_event.h"
#include "game/rules/run/enter_location_event.h"
#include "game/screens/common/main_menu.h"
#include "game/rules/run/torment_class.h"
#include "game/rules/run/torment_instance.h"
#include "launcher/app/app.h"
#include "tests/game/rules/coop_net/party_fixture.h"
#include "tests/engine/storage/memory_package.h"
#include "tools/content_builder/dsk_character_change_content.h"
#include "tools/content_builder/dsk_character_details_content.h"
#include "tools/content_builder/dsk_character_select_content.h"
#include "tools/content_builder/dsk_game_window_frames.h"

namespace CoopTest {
namespace {

// Drives the hero change screen for one member of a party whose players run in one process, each
// with its own connection and its own copies of the others' heroes. A typical test forms the
// party, saves some heroes, opens the screen and then works it through key state, events or direct
// calls. Code that acts for a player is wrapped in As, and FramesUntil lets the other members
// answer. Changes of screen take effect while RunNavigator runs, after which AppScreens tells
// which screens the application holds. Heroes must be saved before the screen is opened, since the
// list is made at that point.
constexpr int kEnter = 13;

// Adds to the party fixture the screen's content files, its texts, an application to hold screens,
// and helpers that save heroes and open the screen. The input state and the string table it
// changes belong to the root.
class CharacterChangeTest : public PartyFixture {
 protected:
  void SetUp() override {
    PartyFixture::SetUp();
    if (HasFatalFailure()) return;
    // The screen's own files, so that its lists and popup pass their events on as in the game.
    auto* package = new VyrTest::MemoryPackage("change files");
    // The package enters the root empty and is filled by the loop below; the root's group keeps
    // the raw pointer valid until then.
    Vyr::Root::Get()->InsertObject(package, Vyr::Root::PACKAGES);
    using Builder = bool (*)(std::vector<uint8_t>&);
    // The table holds plain function pointers that take just the output buffer. Builders that need
    // a further argument, or do not match that type, are wrapped in lambdas without captures,
    // which convert to such pointers.
    const std::pair<const char*, Builder> files[] = {
        {Vyr::Content::kCharacterChangeFloating, &Vyr::Content::BuildCharacterChangeFloating},
        {Vyr::Content::kCharacterSelectFrame, &Vyr::Content::BuildCharacterSelectFrame},
        {Vyr::Content::kCharacterListItem, [](std::vector<uint8_t>& out) {
           return Vyr::Content::BuildCharacterListItem(out);
         }},
        {Vyr::Content::kCharacterDetailsMulti, [](std::vector<uint8_t>& out) {
           return Vyr::Content::BuildCharacterDetailsFrame(true, out);
         }},
        {Vyr::Content::kAcknowledgePopupFrame, [](std::vector<uint8_t>& out) {
           return Vyr::Content::BuildAcknowledgePopupFrame(false, out);
         }},
    };
    for (const auto& [name, build] : files) {
      std::vector<uint8_t> bytes;
      ASSERT_TRUE(build(bytes)) << name;
      package->Put(name, bytes);
    }
    const std::string texts = Vyr::Content::DskCharacterChangeTexts();
    // The file is given a pointer into `texts`, so that string has to stay alive until Load has
    // finished.
    Vyr::StrongRef<Vyr::File> file(new Vyr::MemoryFile(texts.data(), static_cast<int>(texts.size()), nullptr));
    Vyr::Root::Get()->GetStringTable().Load(file.Get());
    app = new OrvApp("Duskvane");
    Vyr::Root::Get()->InsertObject(app.Get());
  }
  void TearDown() override {
    // The fixture's own reference to the screen goes first, while the connection and the
    // application still exist.
    screen.Reset();
    // Releases Enter for whatever uses this root's input state next, since a test may end with the
    // key still held.
    Vyr::Root::Get()->GetInputState().keys[kEnter] = 0;
    if (app) {
      app->RemoveAllGroups(true);
      Vyr::Root::Get()->RemoveObject(app.Get());
      app.Reset();
    }
    PartyFixture::TearDown();
  }
  // Saves `count` more co-op heroes of the class for the player, on that floor, in the variant's slots.
  void SaveHeroes(Member& owner, int count, const std::string& className = "rogue", int32_t floor = 3,
                  int32_t variant = GAME_VARIANT_STANDARD) {
    // A count of 0 saves nothing and just waits for the save thread. Endless heroes go into slot
    // 9, others into slot 1.
    for (int i = 0; i < count; ++i) {
      Vyr::StrongRef<DskCharacterInstanceMultiLocal> hero;
      As(owner, [&] { hero = Living(className, floor, variant); });
      ASSERT_TRUE(DskLoaderSaver::SaveCharacter(hero.Get(), variant == GAME_VARIANT_ENDLESS ? 9 : 1, NextSaveId()));
    }
    // Saving finishes on another thread; a screen opened before it is done could miss the newest
    // heroes.
    saves->WaitForSaveThread();
  }
  // Counts upwards from a fixed number, so ids are unique within a test and predictable: the first
  // is 20240101000000, the second 20240101000001. Each test starts again at the first.
  std::string NextSaveId() { return std::to_string(20240101000000ll + saved_++); }
  // A hero as a run leaves it: its hit points through the run log.
  Vyr::StrongRef<DskCharacterInstanceMultiLocal> Living(const std::string& className, int32_t floor,
                                                        int32_t variant = GAME_VARIANT_STANDARD) {
    Vyr::StrongRef<DskCharacterInstanceMultiLocal> hero = Hero(className, floor, {}, variant);
    // The maximum is logged before the current value, both as 60, so the hero is at full health.
    for (uint8_t param : {CP_MAX_HP, CP_CURRENT_HP}) {
      Vyr::StrongRef<DskCharParamEvent> start(new DskCharParamEvent(param, 60, false, true));
      hero->PushRunEvent(start.Get());
    }
    return hero;
  }
  // The member's change screen over the member's connection, as the party screen opens it.
  DskCharacterChangeGUI* Open(Member& member, int32_t variant = GAME_VARIANT_STANDARD) {
    // Takes away the runner an earlier Open in the same test may have left, before showing the
    // connection again.
    DskLobbyConnectionRunner::Hide(member.connection.Get());
    DskLobbyConnectionRunner::Show(member.connection.Get());
    // Must come after Show, because the constructor looks for the connection there. The assignment
    // also drops the previous screen, so a pointer from an earlier Open must not be used any more.
    As(member, [&] { screen = new DskCharacterChangeGUI(1, variant); });
    GoToScreen(SCREEN_CHARACTER_CHANGE);
    // The pointer is borrowed from `screen`. The screen is not in the application yet; tests that
    // follow a change of screen insert it themselves.
    return screen.Get();
  }
  // Gives "(none)" when the text widget has been removed, so a comparison fails with a readable
  // message instead of reading through null.
  std::string Description() const {
    Vyr::GUITextWidget* text = screen->GetDescription();
    return text ? text->GetLabel() : "(none)";
  }
  // The hero of one member as another member's connection knows it. It is a separate object from
  // the owner's hero, so changing it alters what the viewer sees. It can be null while the viewer
  // has no copy.
  DskCharacterInstanceBase* RemoteCopy(Member& viewer, Member& of) {
    return viewer.connection->FindCharacterInstance(of.Id());
  }
  // Makes an instance of the torment class with an id drawn from the hero itself, and adds it to
  // the hero's torments.
  static void GiveTorment(DskCharacterInstanceBase* hero, DskTormentClass* torment) {
    hero->InsertObject(new DskTormentInstance(torment, static_cast<int16_t>(hero->GenerateTormentInstanceId())),
                       DskCharacterInstanceBase::TORMENTS, 1);
  }
  template <class T>
  std::vector<T*> AppScreens() {
    // Looks at the application's active layers alone. The pointers found are borrowed: a screen
    // that will leave the application during the test needs a StrongRef to stay usable.
    std::vector<Vyr::Object*> objects;
    app->EnumObjects(Vyr::App::ACTIVE_LAYERS, objects);
    std::vector<T*> found;
    for (Vyr::Object* object : objects)
      if (auto* s = Vyr::Cast<T>(object)) found.push_back(s);
    return found;
  }

  Vyr::StrongRef<OrvApp> app;
  // Keeps the opened screen alive outside the application, so tests can still use it after the
  // navigator has removed it.
  Vyr::StrongRef<DskCharacterChangeGUI> screen;
  // How many ids NextSaveId has handed out in this test.
  int saved_ = 0;
};

TEST_F(CharacterChangeTest, MoreThanEightOfferedHeroesScrollAndNoneLeavesSelectDisabled) {
  ASSERT_NO_FATAL_FAILURE(FormParty());
  Member& a = members[0];
  struct Case {
    // Heroes added in this step, on top of those already saved: 0, then 0 + 8 = 8, then 8 + 1 = 9.
    // The second field is the running total the list has to show.
    int more;
    size_t offered;
    bool scrolls;
  };
  // The player's saved heroes grow from none to eight and nine.
  for (const Case& c : {Case{0, 0, false}, Case{8, 8, false}, Case{1, 9, true}}) {
    SCOPED_TRACE(c.offered);
    SaveHeroes(a, c.more);
    DskCharacterChangeGUI* change = Open(a);
    EXPECT_EQ(change->GetSelectFrame()->GetList()->Items().size(), c.offered);
    // Eight entries fit without scrolling; the ninth is the first to need the scrollbar.
    EXPECT_EQ(change->GetSelectFrame()->GetScrollbar()->IsEnabled(), c.scrolls);
    EXPECT_EQ(change->GetSelectButton()->IsEnabled(), c.offered > 0);
    EXPECT_EQ(change->IsDetailsShown(), c.offered > 0);
    EXPECT_EQ(change->GetDetailsFrame()->GetRetireButton(), nullptr);
  }
}

TEST_F(CharacterChangeTest, EnterStartsAChangeOnlyWhileSelectIsEnabled) {
  ASSERT_NO_FATAL_FAILURE(FormParty());
  Member& a = members[0];
  Vyr::InputState& input = Vyr::Root::Get()->GetInputState();
  // Enter once the frames have grown in (they hold the input while they do), as the root starts a new frame.
  auto pressEnter = [&](DskCharacterChangeGUI* change) {
    // The key is up while the frames grow, so none of those twenty updates can take it for a
    // press.
    input.keys[kEnter] = 0;
    As(a, [&] {
      for (int i = 0; i < 20; ++i) change->Update(0.1f);
    });
    // Lifts the hold the growing frames put on the input; without this the press below would not
    // reach the screen.
    input.blocked = 0;
    // Marks the key as newly pressed as well as held, as in the first frame of a real press.
    input.keys[kEnter] = Vyr::KEY_PRESSED | Vyr::KEY_HELD;
    int result = -1;
    As(a, [&] { result = change->Update(0.05f); });
    return result;
  };
  DskCharacterChangeGUI* change = Open(a);
  ASSERT_FALSE(change->GetSelectButton()->IsEnabled());
  // With no saved hero Select is disabled, so Enter must neither open the popup nor start the
  // controller.
  pressEnter(change);
  EXPECT_EQ(change->GetWaitPopup(), nullptr);
  EXPECT_EQ(change->GetController()->GetState(), CHANGE_IDLE);
  SaveHeroes(a, 1);
  // The first screen was opened without heroes, so a new one is needed to offer the hero just
  // saved.
  change = Open(a);
  ASSERT_TRUE(change->GetSelectButton()->IsEnabled());
  EXPECT_EQ(pressEnter(change), 0);
  EXPECT_NE(change->GetWaitPopup(), nullptr);
  EXPECT_EQ(change->GetController()->GetState(), CHANGE_WAITING_FOR_ANSWERS);
  EXPECT_FALSE(change->GetSelectButton()->IsEnabled()) << "a second change cannot start while one waits";
  DskAcknowledgePopupWidget* popup = change->GetWaitPopup();
  pressEnter(change);
  // The same pointer shows that a second Enter neither replaced the waiting popup nor closed it.
  EXPECT_EQ(change->GetWaitPopup(), popup);
}

// Without a lobby connection there is no party to go back to: Back leaves for the main menu.
TEST_F(CharacterChangeTest, BackWithoutAConnectionLeavesForTheMainMenu) {
  ASSERT_NO_FATAL_FAILURE(FormParty());
  Member& a = members[0];
  SaveHeroes(a, 1);
  DskCharacterChangeGUI* change = Open(a);
  // With the runner gone, the screen built next finds no connection; the log line below confirms
  // that this path was taken.
  DskLobbyConnectionRunner::Hide(a.connection.Get());
  As(a, [&] { screen = new DskCharacterChangeGUI(1, GAME_VARIANT_STANDARD); });
  change = screen.Get();
  EXPECT_TRUE(log->Contains("DskCharacterChangeGUI -> no lobby connection"));
  // The screen has to be in the application for its departure to be visible to AppScreens.
  app->InsertObject(change);
  As(a, [&] {
    change->PressBack();
    // PressBack asks for the change of screen, and the navigator carries it out, so both run as
    // the same player.
    RunNavigator(1.0f);
  });
  EXPECT_TRUE(AppScreens<DskGameLobbyGUIMulti>().empty());
  EXPECT_EQ(AppScreens<DskMainMenuGUI>().size(), 1u);
  EXPECT_TRUE(AppScreens<DskCharacterChangeGUI>().empty());
}

TEST_F(CharacterChangeTest, TheHeroInUseAndOnesWithAPendingScreenAreNotOffered) {
  ASSERT_NO_FATAL_FAILURE(FormParty());
  Member& a = members[0];
  SaveHeroes(a, 1);
  // The first id NextSaveId gives in a test, which SaveHeroes has just used.
  const std::string offered = "20240101000000";
  // The hero in use, saved as well, and a hero saved with its rewards still to show.
  a.hero->saveId = NextSaveId();
  ASSERT_TRUE(DskLoaderSaver::SaveCharacter(a.hero.Get(), 1, a.hero->saveId));
  Vyr::StrongRef<DskCharacterInstanceMultiLocal> pending;
  As(a, [&] { pending = Living("mage", 3); });
  // Has to be set before saving, since the screen judges the hero by what was loaded from its
  // save.
  pending->locationState.pending = 1;
  ASSERT_TRUE(DskLoaderSaver::SaveCharacter(pending.Get(), 1, NextSaveId()));
  saves->WaitForSaveThread();
  DskCharacterChangeGUI* change = Open(a);
  // The three saves are loaded, and the filter works on the list: of the ordinary hero, the one in
  // use and the one with a pending screen, the first remains.
  EXPECT_EQ(change->Characters().size(), 3u);
  ASSERT_EQ(change->GetSelectFrame()->GetList()->Items().size(), 1u);
  // Nothing was clicked: the one hero offered is selected on opening.
  EXPECT_EQ(change->GetSelectedCharacter()->GetSaveId(), offered);
}

TEST_F(CharacterChangeTest, TheDescriptionNamesTheTormentLevelsThePartyTakes) {
  ASSERT_NO_FATAL_FAILURE(FormParty(true));
  Member& a = members[0];
  DskTormentClass* six = Torment("six", 6);
  DskTormentClass* ten = Torment("ten", 10);
  Torment("four", 4);
  Torment("more ten", 10);
  // 6 + 10 + 4 + 10 = 30 points in the whole set, including the torments nobody is given.
  ASSERT_EQ(torments->GetTotalTormentPoints(), 30);
  DskCharacterChangeGUI* change = Open(a);
  As(a, [&] { change->Update(0.05f); });
  EXPECT_EQ(Description(), "The party takes heroes of torment level 0.") << "everybody at 0 points";
  // The torments go on A's copies of the others, because the screen works from the party as A sees
  // it. A's own hero stays at 0 and does not pull the range down, as it is the one being replaced.
  GiveTorment(RemoteCopy(a, members[1]), six);
  GiveTorment(RemoteCopy(a, members[2]), ten);
  As(a, [&] { change->Update(0.05f); });
  // The line is refreshed by Update. The numbers fit a reach of 4 points either way: 2 to 10 for
  // the member at 6 and 6 to 14 for the one at 10, which overlap at 6 to 10.
  EXPECT_EQ(Description(), "The party takes heroes of torment levels 6 to 10.");
  const DskCharacterChangeGUI::Range range = change->ComputeTormentRange();
  EXPECT_EQ(range.low, 6);
  EXPECT_EQ(range.high, 10);
}

TEST_F(CharacterChangeTest, EndlessNamesTheFloorsAndLocksCreationAboveFloorOne) {
  ASSERT_NO_FATAL_FAILURE(FormParty(true, 3, [](Member& m) { m.hero->gameVariant = GAME_VARIANT_ENDLESS; }));
  Member& a = members[0];
  // Floors 3 and 9 leave 5 to 7 in common: the expected line fits a reach of 4 floors, up to 7
  // from the first and down to 5 from the second.
  RemoteCopy(a, members[1])->SetCharParam(CP_FLOOR, 3);
  RemoteCopy(a, members[2])->SetCharParam(CP_FLOOR, 9);
  DskCharacterChangeGUI* change = Open(a, GAME_VARIANT_ENDLESS);
  As(a, [&] { change->Update(0.05f); });
  EXPECT_EQ(Description(), "The party takes heroes on floors 5 to 7.");
  Vyr::GUIButton* create = change->GetSelectFrame()->GetCreateButton();
  ASSERT_NE(create, nullptr);
  // A new hero would start on floor 1, below the lowest floor the party takes, so Create is locked
  // and its tooltip gives the reason.
  EXPECT_FALSE(create->IsEnabled());
  EXPECT_EQ(create->GetDisplayTooltip(), "A new hero starts on floor 1, and the party takes heroes from floor 5 on.");
}

TEST_F(CharacterChangeTest, AloneInEndlessThereIsNoDescriptionNoSeparatorAndCreationStaysAsItIs) {
  Member& a = AddMember("knight");
  a.hero->gameVariant = GAME_VARIANT_ENDLESS;
  ASSERT_NO_FATAL_FAILURE(Host(a, 1, 1));
  DskCharacterChangeGUI* change = Open(a, GAME_VARIANT_ENDLESS);
  // Both widgets exist right after opening. Checking that first shows that it is the Update below
  // that removes them when there is no other member to match.
  ASSERT_NE(change->GetDescription(), nullptr);
  ASSERT_NE(change->GetSeparator(), nullptr);
  As(a, [&] { change->Update(0.05f); });
  EXPECT_EQ(change->GetDescription(), nullptr);
  EXPECT_EQ(change->GetSeparator(), nullptr);
  EXPECT_TRUE(change->GetSelectFrame()->GetCreateButton()->IsEnabled());
  EXPECT_EQ(change->GetSelectFrame()->GetCreateButton()->GetTooltipText(), "");
}

TEST_F(CharacterChangeTest, ARefusalShowsItsTextAndThePopupsButtonGoesBackToThePartyWithTheOldHero) {
  ASSERT_NO_FATAL_FAILURE(FormParty());
  Member& a = members[0];
  Member& b = members[1];
  SaveHeroes(a, 1);
  DskCharacterChangeGUI* change = Open(a);
  ASSERT_TRUE(change->GetSelectButton()->IsEnabled());
  // B's game has moved on to another variant since: it refuses the hero.
  b.hero->gameVariant = GAME_VARIANT_ENDLESS;
  // Pressing Play opens the popup and starts waiting at once; B's answer comes later, when frames
  // are run.
  As(a, [&] { change->PressPlay(); });
  ASSERT_NE(change->GetWaitPopup(), nullptr);
  EXPECT_EQ(change->GetController()->GetState(), CHANGE_WAITING_FOR_ANSWERS);
  // Runs the party's frames so that the request can reach B and the refusal can come back.
  ASSERT_TRUE(FramesUntil([&] { return change->GetController()->GetState() == CHANGE_FAILED; }, 0.05f, 40));
  // The controller has failed by now, but the popup's text changes when the screen is next
  // updated.
  As(a, [&] { change->Update(0.05f); });
  EXPECT_EQ(change->GetWaitPopup()->GetText()->GetLabel(),
            Vyr::Root::Get()->GetStringTable().GetString("change_character_rejected"));
  // Stands for a press on the popup's button, sent straight to the screen.
  Vyr::Event acknowledged(&DskAcknowledgedEvent, 0, nullptr);
  app->InsertObject(change);
  As(a, [&] {
    EXPECT_EQ(change->ProcessEvent(&acknowledged), 0);
    RunNavigator(1.0f);
  });
  const std::vector<DskGameLobbyGUIMulti*> parties = AppScreens<DskGameLobbyGUIMulti>();
  ASSERT_EQ(parties.size(), 1u);
  // The same hero object as before the attempt, so the refusal left the player's hero in place.
  EXPECT_EQ(parties[0]->GetHero(), a.hero.Get());
  EXPECT_TRUE(AppScreens<DskCharacterChangeGUI>().empty());
  for (DskGameLobbyGUIMulti* party : parties) app->RemoveObject(party);
}

// Create leaves for hero creation with the party's torment range, and creation's Back returns to a change screen.
TEST_F(CharacterChangeTest, CreationOpensWithThePartysTormentRangeAndComesBackToTheChangeScreen) {
  ASSERT_NO_FATAL_FAILURE(FormParty());
  Member& a = members[0];
  // B's hero carries 8 points, while the second torment is given to nobody and just raises the
  // total to 8 + 20 = 28.
  GiveTorment(RemoteCopy(a, members[1]), Torment("eight", 8));
  Torment("twenty", 20);
  DskCharacterChangeGUI* change = Open(a);
  app->InsertObject(change);
  // The event the select frame's Create button leads to, with that frame as its sender.
  Vyr::Event create(&DskCreateCharacterRequestedEvent, 0, change->GetSelectFrame());
  As(a, [&] {
    EXPECT_EQ(change->ProcessEvent(&create), 0);
    RunNavigator(1.0f);
  });
  EXPECT_TRUE(AppScreens<DskCharacterChangeGUI>().empty());
  const std::vector<DskCharacterCreateGUI*> creations = AppScreens<DskCharacterCreateGUI>();
  ASSERT_EQ(creations.size(), 1u);
  // Leaving takes the creation screen out of the application, so a reference of the test's own
  // keeps it valid through that call.
  Vyr::StrongRef<DskCharacterCreateGUI> creation(creations[0]);
  EXPECT_EQ(creation->GetReturnScreen(), SCREEN_CHARACTER_CHANGE);
  // The party's member at 8 of 28 points takes heroes of 4 to 12.
  EXPECT_TRUE(creation->HasTormentRequirement());
  EXPECT_EQ(creation->GetMinTormentPoints(), 4u);
  EXPECT_EQ(creation->GetMaxTormentPoints(), 12u);
  As(a, [&] {
    creation->Leave();
    RunNavigator(1.0f);
  });
  EXPECT_TRUE(AppScreens<DskCharacterCreateGUI>().empty());
  const std::vector<DskCharacterChangeGUI*> back = AppScreens<DskCharacterChangeGUI>();
  ASSERT_EQ(back.size(), 1u);
  // The new change screen has found the player's connection again through the runner, which stayed
  // in place during creation.
  EXPECT_EQ(back[0]->GetConnection(), a.connection.Get());
  app->RemoveObject(back[0]);
}

// The whole road on two stand-in players: the party screen's change button, the change screen, every member's
// answer, and the party screen again with the new hero in the local place on both games.
TEST_F(CharacterChangeTest, AnAcceptedChangeReachesThePartyScreenWithTheNewHero) {
  ASSERT_NO_FATAL_FAILURE(FormParty());
  Member& a = members[0];
  Member& b = members[1];
  SaveHeroes(a, 1, "rogue");
  DskLobbyConnectionRunner::Show(a.connection.Get());
  Vyr::StrongRef<DskGameLobbyGUIMulti> party(new DskGameLobbyGUIMulti("Game Lobby", 1, GAME_VARIANT_STANDARD));
  // The ASSERT inside the lambda returns from the lambda, not from the test.
  As(a, [&] { ASSERT_TRUE(party->Init(a.connection.Get())); });
  app->InsertObject(party.Get());
  GoToScreen(SCREEN_GAME_LOBBY_MULTI);
  // The middle place belongs to the local hero, so its change button is the one that counts.
  DskCharacterSlotWidget* slot = party->GetSlot(1);
  Vyr::Event change(&Vyr::GUIEventActivated, DskGameLobbyGUIMulti::CHANGE_CHARACTER, slot);
  As(a, [&] {
    party->ProcessEvent(&change);
    RunNavigator(1.0f);
  });
  // An empty optional would fail too: the hero must have recorded that it went to the change
  // screen.
  EXPECT_EQ(a.hero->GetLastEnteredLocation(), std::optional<uint8_t>(DskEnterLocationEvent::CHARACTER_CHANGE));
  ASSERT_TRUE(AppScreens<DskGameLobbyGUIMulti>().empty()) << "the party screen made way";
  const std::vector<DskCharacterChangeGUI*> opened = AppScreens<DskCharacterChangeGUI>();
  ASSERT_EQ(opened.size(), 1u);
  // Held by the test, because an accepted change removes this screen while its controller is still
  // being read.
  Vyr::StrongRef<DskCharacterChangeGUI> changeScreen(opened[0]);
  // Lets go of the first party screen, so the one found at the end is a new one built around the
  // new hero.
  party.Reset();
  ASSERT_EQ(changeScreen->GetSelectFrame()->GetList()->Items().size(), 1u);
  // Keeps the chosen hero for the comparisons made after the change screen has left the
  // application.
  Vyr::StrongRef<DskCharacterInstanceBase> chosen(changeScreen->GetSelectedCharacter());
  As(a, [&] { changeScreen->PressPlay(); });
  DskChangeCharacterController* controller = changeScreen->GetController();
  ASSERT_TRUE(FramesUntil([&] { return controller->GetState() == CHANGE_ACCEPTED; }, 0.05f, 40));
  As(a, [&] {
    // This update notices the accepted change and asks for the party screen; the navigator then
    // swaps the two.
    changeScreen->Update(0.05f);
    RunNavigator(1.0f);
  });
  EXPECT_TRUE(AppScreens<DskCharacterChangeGUI>().empty());
  const std::vector<DskGameLobbyGUIMulti*> parties = AppScreens<DskGameLobbyGUIMulti>();
  ASSERT_EQ(parties.size(), 1u);
  EXPECT_EQ(parties[0]->GetHero(), chosen.Get());
  EXPECT_EQ(parties[0]->GetSlot(1)->GetCharacter(), chosen.Get()) << "the middle place shows the new hero";
  // B holds its own copy of the new hero, so the class is compared instead of the pointer. The
  // copy may be missing for some frames while it is being exchanged, hence the check for null.
  ASSERT_TRUE(FramesUntil([&] {
    DskCharacterInstanceBase* seen = RemoteCopy(b, a);
    return seen && seen->GetCharacterClass() == chosen->GetCharacterClass();
  }));
  for (DskGameLobbyGUIMulti* screen : parties) app->RemoveObject(screen);
}

}  // namespace
}  // namespace CoopTest
