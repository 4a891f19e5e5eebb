// The single-player character select screen over a temporary profile: which heroes it lists and in
// which order, what it does with unusable files, and the ways off it (create, play, back).
#include "game/screens/characters/character_select_gui.h"
#include "game/screens/characters/character_select_gui_base.h"
#include "game/screens/characters/character_select_gui_single.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/gui/events.h"
#include "engine/storage/file.h"
#include "game/screens/artifact_screens/location_gui.h"
#include "game/screens/characters/character_details_base_frame.h"
#include "game/screens/characters/character_details_single_frame.h"
#include "game/screens/characters/character_select_list_item_widget.h"
#include "game/screens/common/main_menu_gui.h"
#include "game/screens/coop_screens/game_lobby_gui.h"
#include "game/screens/run_screens/reward_gui.h"
#include "game/screens/run_screens/run_summary_gui.h"
#include "game/screens/battle_gui/portrait/character_widget.h"
#include "game/screens/common/retire_character_frame.h"
#include "game/screens/town/town.h"
#include "game/screens/town/town_char_billboard.h"
#include "game/rules/content/companion_class.h"
#include "game/rules/run/character_instance_companion.h"
#include "launcher/core/mod_config.h"
#include "tests/game/screens/characters/character_select_fixture.h"

namespace {

using CharacterSelectTest::Fixture;

// Heroes saved with WriteHero must be in the profile before Open() or ReloadCharacters(), since
// the list is built from what those calls read. A hero that never touches the disk goes into the
// CHARACTERS group instead and appears after RefreshCharacterList(). Clicks, keys and events queue
// transitions on the navigator, so a case that checks where the player ends up has to pump it, by
// RunTransitions() or by exact Update() steps when the timing matters.
class CharacterSelectScreenTest : public Fixture {
 protected:
  std::vector<DskCharacterSelectListItemWidget*> Items() { return screen->GetSelectFrame()->GetList()->Items(); }
  // Reads the list as numbers. The cases give their heroes different floors, so the result shows
  // both which heroes are listed and in which order: heroes on floors 2, 7 and 4 listed as {7, 4,
  // 2} are sorted and complete.
  std::vector<int32_t> Floors() {
    std::vector<int32_t> floors;
    for (DskCharacterSelectListItemWidget* item : Items()) floors.push_back(item->GetCharacter()->GetCharParam(CP_FLOOR));
    return floors;
  }
  // Runs the navigator until its queue is empty (at most ten steps of `dt`).
  void RunTransitions(float dt = 0.35f) {
    // Both conditions are needed, because a transition can still be running when nothing waits
    // behind it. With the default step the cap stands for 3.5 seconds; a transition that never
    // ends then fails the caller's expectations instead of hanging the test.
    for (int i = 0; i < 10 && (navigator->GetActiveTransition() || navigator->GetQueuedCount() > 0); ++i)
      navigator->Update(dt);
  }
};

TEST_F(CharacterSelectScreenTest, IsBuiltFromTheSampleFilesWithoutPlaceholders) {
  Open();
  // This log text is taken as the sign that a placeholder was made for a missing sample. It must
  // stay in step with the message that is really logged, or the check passes without testing
  // anything. The number of log lines is printed on failure.
  EXPECT_FALSE(log->Contains("not found, creating")) << log->lines.size();
  EXPECT_EQ(screen->GetName(), "Character Select");
  EXPECT_EQ(screen->GetBackButton()->GetEventId(), DskCharacterSelectGUISingle::BACK);
  EXPECT_EQ(screen->GetMenuButton()->GetEventId(), DskCharacterSelectGUISingle::MENU);
  EXPECT_EQ(screen->GetPlayButton()->GetEventId(), DskCharacterSelectGUISingle::PLAY);
  EXPECT_NE(screen->GetSelectFrame()->GetCreateButton(), nullptr);
  // Placed for the 1920 by 1080 screen.
  EXPECT_EQ(screen->GetSelectFrame()->GetPosition().x, 75);
  // The height is a fraction of the screen, 0.14 * 1080 = 151.2, so it is compared as a float,
  // while the positions around it are whole pixels.
  EXPECT_FLOAT_EQ(screen->GetSelectFrame()->GetPosition().y, 0.14f * 1080);
  EXPECT_EQ(screen->GetPlayButton()->GetPosition().y, 1080 - 100);
  EXPECT_EQ(screen->GetFloatingElements()->GetSize().x, 1920);
}

TEST_F(CharacterSelectScreenTest, TheScreenTellsTheAnalyticsItsGameMode) {
  Open();
  // Lets go of the first screen before the second is opened, so that the two modes come from two
  // separate screens.
  screen.Reset();
  Open(GAME_VARIANT_ENDLESS);
  EXPECT_EQ(analytics->Count("game mode"), 2u);
  // The second line from the end must belong to the first screen and the last to the endless one.
  // Anything else reported after the first mode line would shift these positions and fail the
  // check.
  EXPECT_EQ(analytics->lines[analytics->lines.size() - 2], "game mode 0");
  EXPECT_EQ(analytics->lines.back(), "game mode 4");
}

TEST_F(CharacterSelectScreenTest, WithNoSavedHeroOnlyCreationIsOffered) {
  Open();
  Settle();
  DskSelectCharacterFrame* frame = screen->GetSelectFrame();
  EXPECT_TRUE(Items().empty());
  EXPECT_EQ(screen->GetSelectedCharacter(), nullptr);
  EXPECT_FALSE(screen->GetPlayButton()->IsEnabled());
  EXPECT_FALSE(frame->GetSelectAllCheckbox()->IsEnabled());
  EXPECT_EQ(frame->ContentHeight(), 0);
  // The scroll bar is hidden by moving it to another x, not by removing it, so the position is
  // what tells whether the player sees it.
  EXPECT_EQ(frame->GetScrollbar()->GetPosition().x, DskSelectCharacterFrame::kScrollbarHiddenX);
  DskCharacterDetailsSingleFrame* details = screen->GetDetailsFrame();
  EXPECT_EQ(details->GetLabel(), "no_character_details_label");
  EXPECT_EQ(details->GetHpValue()->GetLabel(), "-");
  EXPECT_FALSE(details->GetCardsButton()->IsEnabled());
  EXPECT_FALSE(details->GetRetireButton()->IsEnabled());

  // Enter without a hero plays nothing: it presses Create, the one thing offered (the frame's own
  // tests click the button).
  root->OnAppEvent(Vyr::Root::APP_KEY_DOWN, 13, 0);
  Frame();
  EXPECT_TRUE(screen->IsLeaving());
  ASSERT_EQ(navigator->GetQueuedCount(), 1u);
  RunTransitions();
  EXPECT_EQ(navigator->GetCurrentScreen(), SCREEN_CHARACTER_CREATE);
  EXPECT_FALSE(InApp(screen.Get()));
}

TEST_F(CharacterSelectScreenTest, ListsTheSavedHeroesMostRecentlySavedFirst) {
  // The file names and the times disagree on purpose. By name the floors would read 2, 7, 4, or 4,
  // 7, 2 backwards; by the time in the last argument, newest first, they read 7, 4, 2.
  WriteHero(Hero(2).Get(), "20240101120000", 1700000100);
  WriteHero(Hero(7).Get(), "20240101120001", 1700000300);
  WriteHero(Hero(4).Get(), "20240101120002", 1700000200);
  Open();
  EXPECT_EQ(Floors(), (std::vector<int32_t>{7, 4, 2}));
  // Copies the widget pointers once. They stay usable for the checks below because nothing
  // rebuilds the list before the reload further down.
  std::vector<DskCharacterSelectListItemWidget*> items = Items();
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0]->GetClassNameText()->GetLabel(), "Knight");
  EXPECT_EQ(items[0]->GetFloorValue()->GetLabel(), "7");
  EXPECT_EQ(items[0]->GetChasmValue()->GetLabel(), "0");
  EXPECT_EQ(items[0]->GetCharacter()->saveId, "20240101120001");
  // The first is selected and the items stand one below the other.
  EXPECT_TRUE(items[0]->IsSelected());
  EXPECT_FALSE(items[1]->IsSelected());
  EXPECT_EQ(screen->GetSelectedCharacter(), items[0]->GetCharacter());
  // The step from one item to the next is the item's own height plus a gap of 10, so a change of
  // the item's size does not break this check but a change of the gap does.
  EXPECT_EQ(items[1]->GetPosition().y - items[0]->GetPosition().y, items[0]->GetSize().y + 10);
  EXPECT_TRUE(screen->GetPlayButton()->IsEnabled());
  EXPECT_FALSE(screen->GetSelectFrame()->GetScrollbar()->IsEnabled());

  // Reloading twice shows each hero once.
  screen->ReloadCharacters();
  screen->ReloadCharacters();
  EXPECT_EQ(Floors(), (std::vector<int32_t>{7, 4, 2}));
  // The group behind the list is counted as well as the widgets: heroes left over from an earlier
  // load would double the group even if the list were rebuilt correctly.
  EXPECT_EQ(screen->Characters().size(), 3u);
}

TEST_F(CharacterSelectScreenTest, DamagedAndOversizedFilesAreSkippedWithALogLine) {
  auto hero = Hero(3);
  WriteHero(hero.Get(), "20240101120000", 1700000100);
  // The unusable files are made from a real saved hero, so each differs from a good file in one
  // way. The assertion that follows matters, because indexing into an empty vector below would be
  // undefined.
  std::vector<uint8_t> bytes = ReadFile("slot_3/20240101120000.dat");
  ASSERT_FALSE(bytes.empty());
  std::vector<uint8_t> damaged = bytes;
  // XOR with a non-zero mask changes the byte whatever its value was. The length stays the same,
  // so the file looks complete and is expected to fail on its checksum.
  damaged[damaged.size() / 2] ^= 0x5A;
  WriteFile("slot_3/20240101120001.dat", damaged);
  // Keeps the first third of the bytes, as a file whose writing stopped early would look.
  std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<long>(bytes.size() / 3));
  WriteFile("slot_3/20240101120002.dat", cut);
  // Larger than any file is read whole: refused before a byte of it is read.
  WriteFile("slot_3/20240101120003.dat", {1, 2, 3});
  // Growing a file this way pads it with zeros, so the test needs no buffer of that size. One byte
  // over the limit is the smallest size that must be refused, and the cast before the addition
  // keeps the sum from overflowing a narrower type.
  std::filesystem::resize_file(Files() / "slot_3/20240101120003.dat", std::uintmax_t(Vyr::kMaxWholeFileBytes) + 1);

  Open();
  ASSERT_EQ(Items().size(), 1u);
  EXPECT_EQ(Items()[0]->GetCharacter()->saveId, "20240101120000");
  // One good file and three bad ones. The shortened file has no log line of its own checked here,
  // so this count is what proves that it was noticed too.
  EXPECT_TRUE(log->Contains("DskLoaderSaver -> Loaded 1 characters, failed to load 3"));
  EXPECT_TRUE(log->Contains("checksum mismatch in file 20240101120001.dat"));
  EXPECT_TRUE(log->Contains("failed to open file 20240101120003.dat"));
  EXPECT_TRUE(screen->GetPlayButton()->IsEnabled());
}

TEST_F(CharacterSelectScreenTest, AHeroWithoutAnyStarterLookIsDroppedAndAMissingLookIsMended) {
  auto plain = Hero(2);
  WriteHero(plain.Get(), "20240101120000", 1700000100);
  auto lost = Hero(5);
  // Saves a hero with no look at all, which the load has to repair or reject.
  lost->SetLook(nullptr);
  WriteHero(lost.Get(), "20240101120001", 1700000200);
  Open();
  ASSERT_EQ(Items().size(), 2u);
  // The hero without a look has the later time and therefore comes first. It was given the default
  // knight look, which at this point still counts as a starter look.
  EXPECT_EQ(Items()[0]->GetCharacter()->GetLook(), knightDefault.Get());
  EXPECT_TRUE(log->Contains("character 20240101120001 got its look changed"));

  // With this rarity the look no longer counts as a starter look, so nothing is left to mend with.
  // The hero on floor 2 already wears it and stays listed: rarity matters when a look has to be
  // found, not for one already worn. The other hero fails on reload because the mended look was
  // not written back to its file.
  knightDefault->rarity = 1;
  log->Clear();
  screen->ReloadCharacters();
  EXPECT_EQ(Floors(), (std::vector<int32_t>{2}));
  EXPECT_TRUE(log->Contains("character 20240101120001 has wrong outfit and no starter look could be found"));
}

TEST_F(CharacterSelectScreenTest, EnterPlaysTheSelectedHeroOnceAndNotDuringATransition) {
  WriteHero(Hero(1).Get(), "20240101120000", 1700000100);
  Open();
  Settle();
  ASSERT_NE(screen->GetSelectedCharacter(), nullptr);

  // Input blocked (as a running transition does): nothing happens.
  root->OnAppEvent(Vyr::Root::APP_KEY_DOWN, 13, 0);
  root->GetInputState().blocked = 1;
  // The block must be gone before the second key press below. With this flag set, the input
  // updates that follow lift it.
  root->GetInputState().autoUnblock = 1;
  // A strong reference keeps the screen alive through the two direct calls, whatever they release.
  // The handler is called without a Frame() in between, so it meets the block exactly as it was
  // set above.
  Vyr::StrongRef<DskCharacterSelectGUISingle> held(screen);
  held->UpdatePlayButton();
  held->HandleEnterKey();
  EXPECT_EQ(navigator->GetQueuedCount(), 0u);
  root->GetInputState().Update(0.1f);
  // The key has to be released first: a key that stays down does not count as a new press, as the
  // later part of this case shows.
  root->OnAppEvent(Vyr::Root::APP_KEY_UP, 13, 0);
  root->GetInputState().Update(0.1f);

  // The same key as before, now with input open. The press takes effect in the following frame and
  // queues exactly one transition.
  root->OnAppEvent(Vyr::Root::APP_KEY_DOWN, 13, 0);
  Frame();
  EXPECT_TRUE(screen->IsLeaving());
  ASSERT_EQ(navigator->GetQueuedCount(), 1u);
  // Held down, the key does not press again; the button is off while the screen leaves.
  Frame();
  EXPECT_FALSE(screen->GetPlayButton()->IsEnabled());
  root->OnAppEvent(Vyr::Root::APP_KEY_UP, 13, 0);
  root->OnAppEvent(Vyr::Root::APP_KEY_DOWN, 13, 0);
  Frame();
  // A fresh press does not queue a second transition either. The screen is already leaving and its
  // Play button is off, so one hero cannot be started twice.
  EXPECT_EQ(navigator->GetQueuedCount(), 1u);
}

TEST_F(CharacterSelectScreenTest, ThePadPressesOnlyEnabledButtons) {
  Open();
  // The pad code knows the screen through an interface, reached by a run-time cast from the object
  // base. A null result would mean that the screen does not offer that interface.
  ICharacterSelectGUI* pad = Vyr::Cast<ICharacterSelectGUI>(static_cast<Vyr::Object*>(screen.Get()));
  ASSERT_NE(pad, nullptr);
  ASSERT_EQ(pad->GetPadButtons().size(), 1u);
  EXPECT_EQ(pad->GetPadButtons()[0].Get(), screen->GetPlayButton());
  EXPECT_EQ(pad->GetBackButton(), screen->GetBackButton());
  // No hero is saved, so Play is disabled and the press must be ignored. Back is enabled, and the
  // same kind of call then queues its transition, which shows that the first press was refused and
  // not merely lost.
  pad->PressPlay();
  EXPECT_EQ(navigator->GetQueuedCount(), 0u);
  pad->PressBack();
  EXPECT_EQ(navigator->GetQueuedCount(), 1u);
  EXPECT_TRUE(screen->IsLeaving());
}

TEST_F(CharacterSelectScreenTest, PlayGoesToThePartyScreenAfterTheDelay) {
  WriteHero(Hero(1).Get(), "20240101120000", 1700000100);
  Open();
  Settle();
  ClickAt(Middle(screen->GetPlayButton()));
  ASSERT_EQ(navigator->GetQueuedCount(), 1u);
  navigator->Update(0.0f);  // started: the list closes, the buttons leave
  auto* transition = dynamic_cast<DskGUIScreenTransition*>(navigator->GetActiveTransition());
  ASSERT_NE(transition, nullptr);
  EXPECT_EQ(transition->GetToScreen(), SCREEN_GAME_LOBBY_SINGLE);
  EXPECT_EQ(transition->fade, FADE_TIMED);
  EXPECT_FLOAT_EQ(transition->fadeOutTime, 0.6f);
  // The floating elements are detached as soon as the transition starts, but the screen itself
  // stays in the application until the fade-out is over.
  EXPECT_EQ(screen->GetFloatingElements()->GetParentCount(), 0u);
  EXPECT_TRUE(InApp(screen.Get()));
  // The two steps lie on either side of the 0.6 second fade-out: after 0.5 the screen is still
  // there, after 0.7 in total it is gone.
  navigator->Update(0.5f);
  EXPECT_TRUE(InApp(screen.Get()));
  navigator->Update(0.2f);
  EXPECT_FALSE(InApp(screen.Get()));
  RunTransitions();
  EXPECT_EQ(navigator->GetCurrentScreen(), SCREEN_GAME_LOBBY_SINGLE);
}

TEST_F(CharacterSelectScreenTest, AHeroLeftOnTheLocationScreenContinuesThereAndNotOnThePartyScreen) {
  auto hero = Hero(3);
  // The pending state is set before the hero is written, so it must survive saving and loading for
  // the button below to offer the location.
  hero->locationState.pending = 2;
  WriteHero(hero.Get(), "20240101120000", 1700000100);
  Open();
  Settle();
  ASSERT_EQ(screen->GetPlayButton()->GetEventId(), DskCharacterSelectGUISingle::PLAY_LOCATION);
  ClickAt(Middle(screen->GetPlayButton()));
  RunTransitions();
  EXPECT_EQ(navigator->GetCurrentScreen(), SCREEN_LOCATION);
  std::vector<Vyr::Object*> members;
  // The active layers are searched as a whole, because a party screen left behind would not show
  // in the navigator's current screen number.
  app->EnumObjects(Vyr::App::ACTIVE_LAYERS, members);
  DskLocationGUI* locations = nullptr;
  for (Vyr::Object* member : members) {
    EXPECT_EQ(Vyr::Cast<DskGameLobbyGUI>(member), nullptr) << "the party screen made way";
    EXPECT_NE(member, screen.Get());
    if (auto* found = Vyr::Cast<DskLocationGUI>(member)) locations = found;
  }
  ASSERT_NE(locations, nullptr);
  ASSERT_NE(locations->GetHero(), nullptr);
  // The screen works on the hero read from the file, which is a different object from the one
  // created above, so the two are matched by save id and not by pointer.
  EXPECT_EQ(locations->GetHero()->GetSaveId(), "20240101120000");
  EXPECT_EQ(locations->GetColumns().size(), 3u);
}

TEST_F(CharacterSelectScreenTest, ThePlayButtonFollowsTheSelectedHero) {
  Open();
  DskSelectCharacterFrame* frame = screen->GetSelectFrame();
  // A pending value of 0 gives the plain Play button, 1 the reward and 2 the location. A hero from
  // the earlier endless mode gets the retire button instead, though its pending value is 0 as
  // well.
  struct Case {
    uint8_t pending;
    bool legacy;
    int32_t id;
    const char* label;
  } cases[] = {
      {0, false, DskCharacterSelectGUISingle::PLAY, "char_sel_sngl_play_btn"},
      {1, false, DskCharacterSelectGUISingle::PLAY_REWARD, "char_sel_reward_btn"},
      {2, false, DskCharacterSelectGUISingle::PLAY_LOCATION, "char_sel_loc_btn"},
      {0, true, DskCharacterSelectGUISingle::RETIRE_LEGACY, "char_sel_legacy_retire_btn"},
  };
  // Each case's hero alone in the list, selected; the list does not hold its heroes.
  std::vector<Vyr::StrongRef<DskCharacterInstanceSingle>> heroes;
  for (const Case& c : cases) {
    auto hero = heroes.emplace_back(Hero());
    hero->locationState.pending = c.pending;
    hero->earlierEndless = c.legacy;
    frame->GetList()->Clear();
    // Adds the hero straight to the list frame and not to the screen's groups. That is enough to
    // choose the button's event and label, but not to enable it, as the end of this case checks.
    frame->AddCharacter(hero.Get());
    screen->UpdatePlayButton();
    EXPECT_EQ(screen->GetPlayButton()->GetEventId(), c.id) << c.label;
    EXPECT_EQ(screen->GetPlayButton()->GetLabel(), c.label);
    // The icon is always there and is switched by its alpha: 0 for a hero that can be used, 255
    // for one that cannot. The expectation asks the same rule function as the game, so the two
    // cannot drift apart.
    EXPECT_EQ(frame->GetList()->Items()[0]->GetRewardsIcon()->GetColor().a(), DskIsHeroUsable(hero.Get()) ? 0 : 255);
  }
  EXPECT_EQ(screen->GetPlayButton()->GetTooltipText(), "char_sel_legacy_retire_tooltip");
  // A hero that can play after the legacy one: the retire tooltip leaves the button.
  frame->GetList()->Clear();
  // The first case's hero has nothing pending and is not a legacy one, so each trace of the legacy
  // button has to be undone.
  frame->AddCharacter(heroes.front().Get());
  screen->UpdatePlayButton();
  EXPECT_EQ(screen->GetPlayButton()->GetEventId(), DskCharacterSelectGUISingle::PLAY);
  EXPECT_EQ(screen->GetPlayButton()->GetTooltipText(), "");
  // No hero in the groups: the button is off whatever the list shows.
  EXPECT_FALSE(screen->GetPlayButton()->IsEnabled());
  // The heroes belong to the local vector and go at the end of this body, while the screen lives
  // on in the fixture. Emptying the list keeps its items from pointing at destroyed heroes.
  frame->GetList()->Clear();
}

TEST_F(CharacterSelectScreenTest, RetiringAScoredOldHeroGoesToItsRunSummary) {
  Open();
  Vyr::StrongRef<DskCharacterInstanceSingle> hero(Hero());
  hero->earlierEndless = true;
  hero->battleTime = 20;
  // Gives the hero experience, and with it a run worth a summary. The case about the retire prompt
  // shows the other path, where a hero without experience simply leaves the list.
  Push(hero.Get(), CP_XP, 40);
  // Inserting into the group does not by itself show the hero. The refresh that follows builds the
  // list from the group and selects its first entry, which the retire event then acts on.
  screen->InsertObject(hero.Get(), DskCharacterSelectGUIBase::CHARACTERS, 1);
  screen->RefreshCharacterList();
  ASSERT_EQ(screen->GetSelectedCharacter(), hero.Get());
  // The event goes directly to the screen, with no button behind it and no prompt in between.
  Vyr::Event retire(&Vyr::GUIEventActivated, DskCharacterSelectGUISingle::RETIRE_LEGACY, nullptr);
  screen->ProcessEvent(&retire);
  EXPECT_TRUE(screen->IsLeaving());
  RunTransitions();
  EXPECT_EQ(navigator->GetCurrentScreen(), SCREEN_BATTLE_SUMMARY);
  EXPECT_FALSE(InApp(screen.Get()));
  // A null name leaves the class as the sole thing to match.
  auto* summary = Vyr::Cast<DskRunSummaryGUI>(app->FindObject(nullptr, DskRunSummaryGUI::StaticClass()));
  ASSERT_NE(summary, nullptr);
  EXPECT_EQ(summary->GetInfo().character.Get(), hero.Get());
  EXPECT_EQ(summary->GetInfo().defeated, 1) << "a retired hero counts as defeated";
}

TEST_F(CharacterSelectScreenTest, MoreThanNineHeroesTurnTheScrollBarOn) {
  Open();
  std::vector<Vyr::StrongRef<DskCharacterInstanceSingle>> heroes;
  // Tests both sides of the limit on one screen. The second pass adds a single hero to the nine
  // already there, so the bar has to switch on during a refresh and not just when the screen is
  // built.
  for (size_t count : {9u, 10u}) {
    while (heroes.size() < count) {
      heroes.push_back(Hero(static_cast<int32_t>(heroes.size()) + 1));
      screen->InsertObject(heroes.back().Get(), DskCharacterSelectGUIBase::CHARACTERS, 1);
    }
    screen->RefreshCharacterList();
    DskSelectCharacterFrame* frame = screen->GetSelectFrame();
    EXPECT_EQ(Items().size(), count);
    EXPECT_EQ(frame->GetScrollbar()->IsEnabled(), count > 9) << count;
    EXPECT_EQ(frame->GetScrollbar()->GetPosition().x,
              count > 9 ? DskSelectCharacterFrame::kScrollbarShownX : DskSelectCharacterFrame::kScrollbarHiddenX);
    EXPECT_EQ(frame->GetScrollbar()->GetPosition().y, DskSelectCharacterFrame::kScrollbarY);
    EXPECT_TRUE(Items()[0]->IsSelected());
  }
}

TEST_F(CharacterSelectScreenTest, AHeroAtAPendingRewardBuildsThePartyScreenAndGoesOnWithoutDelay) {
  auto hero = Hero(2);
  // A pending value of 1 stands for a reward that still has to be collected.
  hero->locationState.pending = 1;
  WriteHero(hero.Get(), "20240101120000", 1700000100);
  Open();
  Settle();
  ASSERT_EQ(screen->GetPlayButton()->GetEventId(), DskCharacterSelectGUISingle::PLAY_REWARD);
  ClickAt(Middle(screen->GetPlayButton()));
  // Two transitions are queued by one click: first to the party screen, then from there to the
  // reward. Their order matters because the reward is opened from the party screen.
  ASSERT_EQ(navigator->GetQueuedCount(), 2u);
  navigator->Update(0.0f);
  auto* lobby = dynamic_cast<DskGUIScreenTransition*>(navigator->GetActiveTransition());
  // Without a delay the first transition ends at once, and the reward follows from the party screen.
  EXPECT_EQ(lobby, nullptr);
  EXPECT_EQ(navigator->GetCurrentScreen(), SCREEN_GAME_LOBBY_SINGLE);
  EXPECT_FALSE(InApp(screen.Get()));
  RunTransitions();
  EXPECT_EQ(navigator->GetCurrentScreen(), SCREEN_BATTLE_REWARD);
  EXPECT_FALSE(log->Contains("Invalid transition"));
  // The reward screen is open for the hero, not merely made.
  auto* rewards = Vyr::Cast<DskRewardGUI>(app->FindObject(DskRewardGUI::kInstanceName, DskRewardGUI::StaticClass()));
  ASSERT_NE(rewards, nullptr);
  // Stops here if no hero arrived, since front() on an empty vector is undefined.
  ASSERT_FALSE(rewards->GetCharacters().empty());
  EXPECT_EQ(rewards->GetCharacters().front()->GetName(), hero->GetName());
}

TEST_F(CharacterSelectScreenTest, AChangedInterfaceRebuildsTheScreenWithTheSameHeroes) {
  WriteHero(Hero(2).Get(), "20240101120000", 1700000100);
  WriteHero(Hero(3).Get(), "20240101120001", 1700000200);
  Open();
  // Kept just to compare addresses. The event below replaces the frame, so nothing may be read
  // through this pointer afterwards.
  DskSelectCharacterFrame* before = screen->GetSelectFrame();
  Vyr::Event changed(&OrvEventUISettingsChanged, 0, nullptr);
  screen->ProcessEvent(&changed);
  EXPECT_NE(screen->GetSelectFrame(), before);
  EXPECT_EQ(Floors(), (std::vector<int32_t>{3, 2}));
  std::vector<Vyr::Object*> controls;
  screen->EnumObjects(DskCharacterSelectGUIBase::CONTROLS, controls);
  // The rebuild must take the old controls out before it adds new ones; any left behind would
  // raise this count above three.
  EXPECT_EQ(controls.size(), 3u) << "the buttons, the list and the details, once each";
  EXPECT_EQ(screen->GetDetailsFrame()->GetFloorValue()->GetLabel(), "3");
  EXPECT_EQ(screen->GetPlayButton()->GetEventId(), DskCharacterSelectGUISingle::PLAY);
}

TEST_F(CharacterSelectScreenTest, BackReturnsToTheMainMenu) {
  Open();
  Settle();
  ClickAt(Middle(screen->GetBackButton()));
  // The screen counts as leaving from the click on, while the current screen changes when the
  // transitions have run.
  EXPECT_TRUE(screen->IsLeaving());
  RunTransitions();
  EXPECT_EQ(navigator->GetCurrentScreen(), SCREEN_MAIN_MENU);
  EXPECT_FALSE(InApp(screen.Get()));
  EXPECT_NE(app->FindObject("Main Menu", DskMainMenuGUI::StaticClass()), nullptr);
}

TEST_F(CharacterSelectScreenTest, TheEndlessScreenListsTheEndlessSlotsAndDropsEmptyOldHeroes) {
  auto endless = Hero(3);
  endless->gameVariant = GAME_VARIANT_ENDLESS;
  // The last argument is the slot kind. Endless heroes are kept in kind 11 and their older ones in
  // kind 7; without the argument the file lands in slot_3, the standard kind.
  WriteHero(endless.Get(), "20240101120000", 1700000100, 11);
  auto old = Hero(6);
  old->gameVariant = GAME_VARIANT_ENDLESS;
  // Experience marks the old hero as played. The next one, in the same slot kind but without any,
  // is the empty old hero that must be dropped.
  Push(old.Get(), CP_XP, 40);
  WriteHero(old.Get(), "20240101120001", 1700000200, 7);
  auto unplayed = Hero(1);
  unplayed->gameVariant = GAME_VARIANT_ENDLESS;
  WriteHero(unplayed.Get(), "20240101120002", 1700000300, 7);
  // A standard hero with the newest time of all. It must not appear, because the endless screen
  // does not read its slot kind.
  WriteHero(Hero(9).Get(), "20240101120003", 1700000400, 3);
  Open(GAME_VARIANT_ENDLESS);
  ASSERT_EQ(screen->Characters().size(), 1u);
  EXPECT_EQ(screen->Characters()[0]->saveId, "20240101120000");
  ASSERT_EQ(screen->LegacyCharacters().size(), 1u);
  EXPECT_EQ(screen->LegacyCharacters()[0]->saveId, "20240101120001");
  // The main kind first, then the old heroes.
  EXPECT_EQ(Floors(), (std::vector<int32_t>{3, 6}));
  // An endless hero shows no torment points.
  EXPECT_EQ(Items()[0]->GetChasmValue()->GetParentCount(), 0u);
}

TEST_F(CharacterSelectScreenTest, TheDetailsAndTheTownFollowTheSelectedHero) {
  // Nothing hands the town to the screen. It is built before Open() so that it already exists when
  // the first hero is selected.
  Vyr::StrongRef<DskTown> town(new DskTown("town"));
  auto* billboard = new DskTownCharBillboard(DskTown::kCharactersBillboard);
  for (int i = 0; i < 3; ++i)
    billboard->InsertObject(new DskCharacterWidget("hero_" + std::to_string(i)), DskTownCharBillboard::WIDGETS, 1);
  town->InsertObject(billboard, EmwTown::BILLBOARDS, 1);
  // The figure's animation comes from the hero's look, so the look needs a path that can be
  // recognised below.
  knightDefault->animObj = "knight.anim";
  WriteHero(Hero(2).Get(), "20240101120000", 1700000100);
  WriteHero(Hero(5).Get(), "20240101120001", 1700000200);
  Open();
  Settle();
  const std::vector<DskCharacterWidget*>& figures = billboard->Widgets();
  ASSERT_EQ(figures.size(), 3u);
  EXPECT_EQ(screen->GetDetailsFrame()->GetFloorValue()->GetLabel(), "5");
  EXPECT_EQ(figures[0]->GetRequestedPath(), "knight.anim");
  EXPECT_EQ(figures[0]->currentState, 0);
  // The billboard has three figures, but this screen selects one hero, so the second figure must
  // request nothing.
  EXPECT_EQ(figures[1]->GetRequestedPath(), "");
  // The details panel stands on the right.
  EXPECT_EQ(screen->GetDetailsFrame()->GetPosition().x, 1920 - screen->GetDetailsFrame()->GetSize().x - 75);

  ClickAt(Middle(Items()[1]->GetInteractionFrame()));
  ASSERT_EQ(screen->GetSelectedCharacter(), Items()[1]->GetCharacter());
  EXPECT_EQ(screen->GetDetailsFrame()->GetFloorValue()->GetLabel(), "2");
}

TEST_F(CharacterSelectScreenTest, TheRetireButtonAsksFirstAndOnlyOkRetires) {
  WriteHero(Hero(2).Get(), "20240101120000", 1700000100);
  WriteHero(Hero(5).Get(), "20240101120001", 1700000200);
  Open();
  Settle();
  // Looks the prompt up anew on each call, since each retire request makes its own, and gives null
  // when none is open.
  auto prompt = [this] {
    return Vyr::Cast<DskRetireCharacterFrame>(
        screen->FindObject(nullptr, DskRetireCharacterFrame::StaticClass(), DskCharacterSelectGUIBase::CONTROLS));
  };
  Vyr::Event retire(&Vyr::GUIEventActivated, DskCharacterDetailsBaseFrame::RETIRE, nullptr);
  screen->GetDetailsFrame()->ProcessEvent(&retire);
  DskRetireCharacterFrame* asked = prompt();
  ASSERT_NE(asked, nullptr);
  EXPECT_EQ(asked->GetName(), "Retire");
  // Cancelled: both heroes stay.
  Vyr::Event cancel(&Vyr::GUIEventActivated, DskRetireCharacterFrame::CANCEL, asked->GetCancelButton());
  asked->ProcessEvent(&cancel);
  EXPECT_EQ(Floors(), (std::vector<int32_t>{5, 2}));
  // The prompt is taken away by hand. Otherwise the next search could find the cancelled one in
  // place of the new.
  screen->RemoveObject(asked, DskCharacterSelectGUIBase::CONTROLS);

  // Confirmed: a hero without experience simply leaves the list, and its file goes.
  screen->GetDetailsFrame()->ProcessEvent(&retire);
  ASSERT_NE(prompt(), nullptr);
  prompt()->Confirm();
  EXPECT_EQ(Floors(), (std::vector<int32_t>{2}));
  EXPECT_FALSE(screen->IsLeaving());
  EXPECT_EQ(screen->GetDetailsFrame()->GetFloorValue()->GetLabel(), "2");
  // This is the file of the hero on floor 5, which was first in the list and so selected. Reading
  // no bytes back stands for the deleted file.
  EXPECT_TRUE(ReadFile("slot_3/20240101120001.dat").empty());
  screen->RemoveObject(prompt(), DskCharacterSelectGUIBase::CONTROLS);

  // Without a selected hero nothing is asked.
  screen->GetSelectFrame()->GetList()->Clear();
  log->Clear();
  screen->GetDetailsFrame()->ProcessEvent(&retire);
  EXPECT_TRUE(log->Contains("CharacterSelectGUISingle -> no character selected for retirement"));
  EXPECT_EQ(prompt(), nullptr);
}

TEST_F(CharacterSelectScreenTest, EachModeAndVariantListsItsSlotKindsAndNamesItsGameMode) {
  // A legacy kind of 0 means that there is none, as in the standard variants. Modes 1 and 2 share
  // slot kind 1 but still report different game modes, 1 and 6.
  struct Case {
    int32_t mode, variant;
    int main, legacy, gameMode;
  } cases[] = {{0, GAME_VARIANT_STANDARD, 3, 0, 0},
               {0, GAME_VARIANT_ENDLESS, 11, 7, 4},
               {1, GAME_VARIANT_STANDARD, 1, 0, 1},
               {1, GAME_VARIANT_ENDLESS, 9, 5, 5},
               {2, GAME_VARIANT_STANDARD, 1, 0, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + " " + std::to_string(c.variant));
    EXPECT_EQ(DskCharacterSelectGUIBase::MainSlotKind(c.mode, c.variant), c.main);
    EXPECT_EQ(DskCharacterSelectGUIBase::LegacySlotKind(c.mode, c.variant), c.legacy);
    // Building the screen is enough to send the mode; it is never opened here.
    screen = new DskCharacterSelectGUISingle(c.mode, c.variant);
    EXPECT_EQ(analytics->lines.back(), "game mode " + std::to_string(c.gameMode));
  }
  // The registry's screen sends nothing.
  const size_t sent = analytics->lines.size();
  screen = new DskCharacterSelectGUISingle("unnamed");
  // The number of lines is compared because the last line would still be the previous case's and
  // would prove nothing.
  EXPECT_EQ(analytics->lines.size(), sent);
}

TEST_F(CharacterSelectScreenTest, AShortOrBrokenRunMapIsRegeneratedAndEndlessMapsReachFourFloorsAhead) {
  // On floor 5 the 12 visible floors are enough, so the map is replaced just when it is broken. On
  // endless floor 20 the map has to reach 20 + 4 = 24, so the 12 floors are too few and it is
  // regenerated though intact.
  struct Case {
    int32_t floor, variant;
    bool broken, regenerated;
    int32_t floors;
  } cases[] = {
      {5, GAME_VARIANT_STANDARD, false, false, 12},
      {5, GAME_VARIANT_STANDARD, true, true, 12},
      {20, GAME_VARIANT_ENDLESS, false, true, 24},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.floor) + (c.broken ? " broken" : ""));
    screen = new DskCharacterSelectGUISingle(DskCharacterSelectGUIBase::SINGLE_PLAYER, c.variant);
    auto hero = Hero(c.floor);
    hero->gameVariant = c.variant;
    ASSERT_EQ(hero->GetRunMap().GetVisibleCount(), 12);
    // One path without a location class is enough to make the whole map count as broken.
    if (c.broken) hero->GetRunMap().GetFloor(3)->paths[0].locationClass = nullptr;
    log->Clear();
    screen->CheckCharacterMap(hero.Get());
    EXPECT_EQ(log->Contains("Reinitializing map for"), c.regenerated);
    EXPECT_EQ(hero->GetRunMap().GetVisibleCount(), c.floors);
    // Checked in each case: the path emptied above must have a class again, and an untouched map
    // must still have its own.
    EXPECT_NE(hero->GetRunMap().GetFloor(3)->paths[0].locationClass.Get(), nullptr);
  }
}

TEST_F(CharacterSelectScreenTest, CompanionsWithoutAClassOrAnyStarterLookAreDropped) {
  Open();
  auto hero = Hero();
  Vyr::StrongRef<DskCompanionClass> cls(new DskCompanionClass("squire"));
  Vyr::StrongRef<DskCharacterInstanceCompanion> classless(new DskCharacterInstanceCompanion("classless"));
  Vyr::StrongRef<DskCharacterInstanceCompanion> dressed(new DskCharacterInstanceCompanion("dressed"));
  dressed->SetCompanionClass(cls.Get());
  dressed->SetLook(knightDefault.Get());
  Vyr::StrongRef<DskCharacterInstanceCompanion> bare(new DskCharacterInstanceCompanion("bare"));
  // Having a companion class takes this one past the check that drops the classless companion, so
  // it is the search for a look that fails.
  bare->SetCompanionClass(cls.Get());
  bare->SetCharacterClass(knight.Get());
  for (DskCharacterInstanceCompanion* companion : {classless.Get(), dressed.Get(), bare.Get()})
    hero->InsertObject(companion, DskCharacterInstanceBase::PAST_COMPANIONS, 1);
  knightDefault->rarity = 1;  // no starter look left for the bare one
  screen->CheckCharacterCompanions(hero.Get());
  std::vector<Vyr::Object*> past;
  hero->EnumObjects(DskCharacterInstanceBase::PAST_COMPANIONS, past);
  // The companion that stays was inserted between the two that go, so a removal that upset the
  // walk over the group would show here. It also keeps its look although that look is no longer a
  // starter one.
  EXPECT_EQ(past, (std::vector<Vyr::Object*>{dressed.Get()}));
  EXPECT_TRUE(log->Contains("companion was of nullptr for character"));
  EXPECT_TRUE(log->Contains("no starter look for companion found, removing from character"));
}

TEST_F(CharacterSelectScreenTest, WithoutFadesBackAndTheLocationSwitchAtOnce) {
  // With fades off, an update of zero seconds is enough to finish a transition, which is what the
  // checks below rely on.
  DuskvaneConfig::Instance()->skipFadeTransitions = 1;
  Open();
  screen->ReturnToMainMenu();
  navigator->Update(0.0f);
  EXPECT_EQ(navigator->GetCurrentScreen(), SCREEN_MAIN_MENU);
  auto hero = Hero(3);
  auto* lobby = new DskGUIScreenTransition(SCREEN_MAIN_MENU, SCREEN_GAME_LOBBY_SINGLE);
  // The navigator may drop a transition once it has finished; this reference keeps the object
  // alive until the end of the case.
  Vyr::StrongRef<DskGUIScreenTransition> held(lobby);
  navigator->QueueTransition(lobby);
  navigator->Update(0.0f);
  // The navigator has just reached the party screen, and the switch to the location is made from
  // there.
  screen->OpenLocationScreen(hero.Get());
  navigator->Update(0.0f);
  EXPECT_EQ(navigator->GetCurrentScreen(), SCREEN_LOCATION);
  // The configuration is shared by the whole process, so later tests would run without fades if
  // this were not put back. The checks above do not stop the test when they fail, so this line is
  // still reached.
  DuskvaneConfig::Instance()->skipFadeTransitions = 0;
}

}  // namespace
