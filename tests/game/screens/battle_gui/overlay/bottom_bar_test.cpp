/*
 * Drives one bottom bar through refreshes, updates, clicks and events, and reads the results back
 * from its sections. Refresh builds or refills the sections from the hero and party, choosing
 * between run values and battle values. Update then moves the sections and polls hand sizes, and
 * ProcessEvent passes network and run news on to the section concerned. Sections are reached only
 * after a first Refresh, since that call creates them. The bar hangs under a recording sink, so a
 * request that a click sends upwards can be inspected there.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/gui/gui_button.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "game/screens/battle_gui/widgets/artifact_grid.h"
#include "game/screens/battle_gui/widgets/artifact_widget.h"
#include "game/screens/battle_gui/widgets/artifact_widgets.h"
#include "game/screens/artifact_screens/location_gui.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/content/artifact_class.h"
#include "game/rules/content/artifact_instance.h"
#include "game/rules/content/character_look.h"
#include "game/rules/run/remove_artifact_event.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/screens/battle_gui/battle/end_turn_button.h"
#include "game/screens/battle_gui/overlay/bottom_bar_events.h"
#include "game/screens/common/communication_center.h"
#include "game/screens/common/communication_gui_model.h"
#include "game/rules/run/character_lobby_component.h"
#include "game/rules/run/character_instance_companion.h"
#include "game/rules/run/character_instance_multi_local.h"
#include "game/rules/run/character_instance_multi_remote.h"
#include "game/rules/run/character_instance_single.h"
#include "game/rules/run/character_variants.h"
#include "game/screens/battle_gui/widgets/paper_widget.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/screens/common/navigator.h"
#include "launcher/gui/gui_utils.h"
#include "tests/game/screens/battle_gui/overlay/bottom_bar_fixture.h"
#include "tests/support/scratch_folder.h"
#include "tools/content_builder/dsk_adventure_frames.h"
#include "tools/content_builder/dsk_round_widgets.h"

namespace {

using BottomBarTest::BottomBarFixture;
using BottomBarTest::EventSink;
using Vyr::StrongRef;

// Starts each test with a hero at 30 of 50 health and 12 gems, on the single-player lobby screen.
// No refresh happens here, so a test can still change the hero, party, mode or screen before the
// first sections are built.
class BottomBarBarTest : public BottomBarFixture {
 protected:
  void SetUp() override {
    BottomBarFixture::SetUp();
    // A failed ASSERT in the base SetUp only leaves that function. Without this check the bar
    // would be built on a half-prepared fixture.
    if (HasFatalFailure()) return;
    sink = new EventSink();
    bar = new DskGameBottomBar(DskGameBottomBar::kInstanceName);
    // The sink becomes the bar's parent, so events the bar sends up end in its seen list.
    sink->InsertObject(bar.Get(), 0);
    hero = new DskCharacterInstanceSingle("hero");
    hero->SetCharParam(CP_MAX_HP, 50);
    hero->SetCharParam(CP_CURRENT_HP, 30);
    hero->SetCharParam(CP_GEMSTONES, 12);
    bar->SetCharacter(hero.Get());
    bar->screenId = SCREEN_GAME_LOBBY_SINGLE;
  }
  // The references are dropped by hand because members outlive TearDown, and these objects must go
  // while the base fixture still stands. The bar goes first, as it points at the hero and sits in
  // the sink.
  void TearDown() override {
    bar.Reset();
    sink.Reset();
    hero.Reset();
    BottomBarFixture::TearDown();
  }
  // The index follows build order, not screen order: 0 is the local hero in the middle, 1 the left
  // section, 2 the right one. The pointer is borrowed and may be stale after a refresh that
  // rebuilds.
  DskGameBottomBarSection* Section(size_t index) { return bar->Sections().Members().at(index); }
  // Gives the hero a battle component with those values.
  DskCharacterDungeonComponent* AddComponent(int16_t hp, int16_t maxHp) {
    auto* component = new DskCharacterDungeonComponent("Dungeon Component");
    component->hitPoints = hp;
    component->maxHitPoints = maxHp;
    // The hero's component group holds the object from here on; the caller gets a plain pointer
    // and must not delete it.
    hero->InsertObject(component, DskCharacterInstanceBase::COMPONENTS, 1);
    return component;
  }

  StrongRef<EventSink> sink;
  StrongRef<DskGameBottomBar> bar;
  StrongRef<DskCharacterInstanceSingle> hero;
};

// The widths fill a 1920 pixel row with gaps of 2: the left slot covers 0 to 542, the middle 544
// to 1376, the right 1378 to 1920.
TEST_F(BottomBarBarTest, LaysTheLocalSectionInTheMiddleAndEmptySlotsBesideIt) {
  bar->Refresh(DskGameBottomBar::REFRESH_AUTO, false);
  ASSERT_EQ(bar->Sections().Size(), 3u);
  struct Expected {
    float x, width;
    int32_t order, teammate;
  };
  // Rows are in build order, so the local section comes first although its order from the left is
  // 1. Both side slots carry teammate 1, the local section 0.
  const Expected expected[] = {{544, 832, 1, 0}, {0, 542, 0, 1}, {1378, 542, 2, 1}};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FLOAT_EQ(Section(i)->GetPosition().x, expected[i].x);
    EXPECT_FLOAT_EQ(Section(i)->GetSize().x, expected[i].width);
    EXPECT_FLOAT_EQ(Section(i)->GetPanel()->GetSize().x, expected[i].width) << "the panel follows the section";
    EXPECT_EQ(Section(i)->order, expected[i].order);
    EXPECT_EQ(Section(i)->teammate, expected[i].teammate);
    // Y grows downwards, so a top edge at 1080 minus the height puts the section's lower edge
    // exactly on the screen's bottom.
    EXPECT_FLOAT_EQ(Section(i)->GetPosition().y, 1080 - Section(i)->GetSize().y);
  }
  ASSERT_EQ(bar->GetSectionList().size(), 1u) << "empty slots are not listed";
  EXPECT_EQ(bar->FindSection(hero.Get()), Section(0));
  for (size_t i : {1u, 2u}) {
    EXPECT_EQ(Section(i)->GetPanel()->innerColour.argb, 0xFF505050u) << "dim grey";
    EXPECT_EQ(Section(i)->GetRoot()->FindObject("avatar_btn"), nullptr);
    EXPECT_EQ(Section(i)->GetRoot()->FindObject("hp"), nullptr);
  }
  EXPECT_EQ(Section(1)->GetSeparator()->GetSpriteId(), 440u);
  EXPECT_EQ(Section(2)->GetSeparator()->GetSpriteId(), 439u);
  EXPECT_EQ(Section(0)->GetText("hp/value")->GetLabel(), "30");
  EXPECT_EQ(Section(0)->GetText("hp/detailed_value")->GetLabel(), "30/50");
  EXPECT_EQ(Section(0)->GetText("gems/value")->GetLabel(), "12");
  // A part missing from the frame file would be created on the fly and still take its label, so
  // the checks above could pass without it. The log line is what gives such a replacement away.
  EXPECT_FALSE(log->Contains("not found, creating")) << "the built frame has every part";
}

// What the screens place above the bar, at the heights their layouts give (the location's way down
// 170 above the bottom, the end-turn button 160 above it), ends above every panel it lies over, the
// panel's paper rim included: the bar is drawn over the screens and would hide it and take its clicks.
TEST_F(BottomBarBarTest, TheWayDownAndTheEndTurnButtonStandClearAboveThePanels) {
  // The rim is added on both sides in the overlap check and above the panel in the height check.
  constexpr float kRim = 10, kEndTurnFromBottom = 160;
  bar->Refresh(DskGameBottomBar::REFRESH_AUTO, false);
  ASSERT_EQ(bar->Sections().Size(), 3u);
  std::vector<uint8_t> bytes;
  // The frame is generated in memory and put into the package under the name the screen loads, so
  // the test measures the layout the content builder really produces.
  ASSERT_TRUE(Vyr::Content::BuildAdventureScreenFrame(bytes));
  package->Put(DskLocationGUI::kFrameFile, bytes);
  // This builder writes to disk instead of memory, so its output goes through a scratch folder and
  // is then copied into the package.
  const std::filesystem::path folder = VyrTest::MakeScratchFolder("round_widgets_content");
  std::string error;
  ASSERT_TRUE(Vyr::Content::BuildDskRoundWidgetContent(folder.string(), error)) << error;
  std::ifstream in(folder / "frames" / "battle_gui" / "end_turn_button.vyr", std::ios::binary);
  ASSERT_TRUE(in.good());
  package->Put(DskEndTurnButton::kFrameFile,
               std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));

  // Describes one widget above the bar: the file to load, the child to measure, and its distance
  // from the screen's bottom.
  struct Placed {
    const char *what, *file, *child;
    bool rootMoves;  // the screen moves the file's root (else the child itself)
    float fromBottom;
  };
  for (const Placed& p : {Placed{"way down", DskLocationGUI::kFrameFile, DskLocationGUI::kGoDownName, false,
                                 DskLocationGUI::kGoDownFromBottom},
                          Placed{"end turn", DskEndTurnButton::kFrameFile, "Button", true, kEndTurnFromBottom}}) {
    SCOPED_TRACE(p.what);
    // The loader hands over a reference, which AdoptRef takes without adding another, so the
    // widget tree is released at the end of each pass.
    StrongRef<Vyr::GUIWidget> root = Vyr::AdoptRef(DskGUIHelpers::LoadVyrFile(p.file));
    ASSERT_TRUE(root);
    auto* child = Vyr::Cast<Vyr::GUIWidget>(root->FindObject(p.child, nullptr, Vyr::VYR_GROUP_MULTIPLE));
    ASSERT_TRUE(child);
    const float left = root->GetPosition().x + child->GetPosition().x, right = left + child->GetSize().x;
    // If the screen moves the child itself, its y from the file is replaced and does not count:
    // 170 from the bottom gives a top of 910. If the screen moves the root, the child's own y
    // still adds to it: 160 gives 920 plus that y.
    const float top = 1080 - p.fromBottom + (p.rootMoves ? child->GetPosition().y : 0);
    const float bottom = top + child->GetSize().y;
    EXPECT_GT(child->GetSize().y, 0);
    size_t under = 0;
    for (DskGameBottomBarSection* section : bar->Sections().Members()) {
      const float x = section->GetPosition().x;
      // Skips sections the widget does not lie over, with the rim counted. For the middle section
      // at 544 with width 832, a widget ending at 534 or starting at 1386 is already clear,
      // because touching edges do not overlap.
      if (right + kRim <= x || left >= x + section->GetSize().x + kRim) continue;
      ++under;
      EXPECT_LE(bottom, section->GetPosition().y - kRim) << "over the section at x " << x;
    }
    // If the overlap check skipped each section, the loop would pass without comparing anything;
    // at least one real comparison is required.
    EXPECT_GE(under, 1u);
  }
  std::filesystem::remove_all(folder);
}

TEST_F(BottomBarBarTest, DrawingShowsTheLocalHeartAndNoneInEmptySlots) {
  bar->Refresh(DskGameBottomBar::REFRESH_AUTO, false);
  bar->Update(0.0f);
  // Clears what was recorded while refreshing and updating, so the quads counted below come from
  // this one Render call.
  device->ClearLog();
  EXPECT_EQ(bar->Render(0.0f), 1);
  std::vector<int32_t> hearts;
  for (const SheetQuad& q : DrawnSheetQuads(atlas.Get(), 817))
    if (q.sprite >= 817) hearts.push_back(q.sprite);
  // One health widget draws the pair 817 and 818. A widget left in an empty slot would add further
  // entries to the list.
  EXPECT_EQ(hearts, (std::vector<int32_t>{817, 818})) << "the empty slots gave up their health widgets";
}

// Outside a battle a changed party leads to new sections; during a battle the same kind of change
// must not.
TEST_F(BottomBarBarTest, ACompanionGetsTheLeftSectionAndAChangedPartyRebuilds) {
  bar->Refresh(DskGameBottomBar::REFRESH_AUTO, false);
  StrongRef<DskCharacterInstanceCompanion> squire(new DskCharacterInstanceCompanion("squire"));
  hero->InsertObject(squire.Get(), DskCharacterInstanceBase::PARTY, 1);
  bar->Refresh(DskGameBottomBar::REFRESH_RUN, false);
  // The count stays at three because the companion takes over the left slot, while the list of
  // occupied sections grows from one to two.
  ASSERT_EQ(bar->Sections().Size(), 3u);
  ASSERT_EQ(bar->GetSectionList().size(), 2u);
  EXPECT_EQ(bar->FindSection(squire.Get()), Section(1));
  EXPECT_NE(Section(1)->GetRoot()->FindObject("avatar_btn"), nullptr);

  // During a battle the sections stay as they are.
  bar->screenId = SCREEN_BATTLE_SINGLE;
  // The local reference keeps the companion alive after it leaves the party, so the section that
  // stays can still refer to it.
  hero->RemoveObject(squire.Get(), DskCharacterInstanceBase::PARTY);
  DskGameBottomBarSection* before = Section(1);
  bar->Refresh(DskGameBottomBar::REFRESH_AUTO, false);
  EXPECT_EQ(Section(1), before);
}

// An invalidated bar builds new sections at its next refresh outside a battle, once, even for an
// unchanged party.
TEST_F(BottomBarBarTest, AnInvalidatedBarRebuildsItsSectionsAtTheNextRefreshOutsideABattle) {
  bar->Refresh(DskGameBottomBar::REFRESH_AUTO, false);
  // Holding a reference keeps the old section's memory in use. A new section therefore cannot land
  // at the same address, which makes the pointer comparisons below reliable.
  StrongRef<DskGameBottomBarSection> first(Section(0));
  bar->screenId = SCREEN_BATTLE_SINGLE;
  // The request is made during the battle, so it has to survive the refresh that follows and wait
  // for the first one in the lobby.
  bar->Invalidate();
  bar->Refresh(DskGameBottomBar::REFRESH_AUTO, false);
  EXPECT_EQ(Section(0), first.Get()) << "a battle keeps its sections";
  EXPECT_TRUE(bar->IsRebuildRequested());
  bar->screenId = SCREEN_GAME_LOBBY_SINGLE;
  bar->Refresh(DskGameBottomBar::REFRESH_AUTO, false);
  EXPECT_NE(Section(0), first.Get());
  EXPECT_FALSE(bar->IsRebuildRequested());
  StrongRef<DskGameBottomBarSection> rebuilt(Section(0));
  bar->Refresh(DskGameBottomBar::REFRESH_AUTO, false);
  // The party did not change either time, so a request that was not cleared would show up here as
  // yet another new section.
  EXPECT_EQ(Section(0), rebuilt.Get()) << "rebuilt once";
}

// A forced refresh gives each section its hero's portrait: the default avatar texture's first sprite
// for a hero without a look, the look's own texture and sprite for a companion, and nothing for a
// sprite the texture's table lacks.
TEST_F(BottomBarBarTest, AForcedRefreshGivesEachSectionItsHerosPortrait) {
  // A sheet of 128-pixel pictures side by side; its first sprite is the whole sheet.
  auto avatarSheet = [](const char* name, int sprites) {
    StrongRef<Vyr::Texture> sheet(new Vyr::Texture(name));
    // EXPECT is used because ASSERT returns without a value, which does not compile in a function
    // that returns a sheet.
    EXPECT_TRUE(sheet->CreateEmpty(128 * sprites, 128));
    // Sprite 0 exists from the start, so the loop begins at 1. With three sprites it adds 128 to
    // 256 as sprite 1 and 256 to 384 as sprite 2; with one sprite it adds nothing.
    for (int i = 1; i < sprites; ++i) sheet->AddSprite(i * 128, 0, i * 128 + 128, 128);
    // Registering the sheet lets a look, which holds just a texture name, be resolved to this very
    // object.
    Vyr::TextureManager::Get()->InsertObject(sheet.Get());
    return sheet;
  };
  StrongRef<Vyr::Texture> standIn = avatarSheet(DskCharacterLook::kDefaultAvatarTexture, 1);
  StrongRef<Vyr::Texture> squires = avatarSheet("textures\\avatar_03.tex", 3);
  StrongRef<DskCharacterInstanceCompanion> squire(new DskCharacterInstanceCompanion("squire"));
  StrongRef<DskCharacterLook> look(new DskCharacterLook("squire_look"));
  look->textureOverride = "textures\\avatar_03.tex";
  // Sprite 2 is the last one in a sheet of three, the highest number that still gives a picture.
  look->defaultAvatar = 2;
  squire->SetLook(look.Get());
  hero->InsertObject(squire.Get(), DskCharacterInstanceBase::PARTY, 1);
  bar->Refresh(DskGameBottomBar::REFRESH_RUN, true);
  ASSERT_EQ(bar->GetSectionList().size(), 2u);
  Vyr::GUISpriteWidget* own = bar->FindSection(hero.Get())->GetPortraitImage();
  EXPECT_EQ(own->GetTexture(), standIn.Get());
  EXPECT_EQ(own->GetSpriteId(), 0u);
  Vyr::GUISpriteWidget* companion = bar->FindSection(squire.Get())->GetPortraitImage();
  EXPECT_EQ(companion->GetTexture(), squires.Get());
  EXPECT_EQ(companion->GetSpriteId(), 2u);

  // One past the last sprite. The party is unchanged, so the new value also shows that a forced
  // refresh reads the look again. The texture itself must be dropped, not only the sprite number.
  look->defaultAvatar = 3;
  bar->Refresh(DskGameBottomBar::REFRESH_RUN, true);
  EXPECT_EQ(bar->FindSection(squire.Get())->GetPortraitImage()->GetTexture(), nullptr)
      << "no drawing past the sheet";
}

TEST_F(BottomBarBarTest, TheModeAndScreenChooseBetweenBattleAndRunHealth) {
  // The battle values 7/20 differ from the run values 30/50, so the label tells which source was
  // read.
  AddComponent(7, 20);
  struct Case {
    int32_t screen, mode;
    const char* shown;
  };
  // The last row gives battle values in the lobby because this hero has a component. With the same
  // mode and screen but no component, the first layout test gets 30/50.
  const Case cases[] = {
      {SCREEN_BATTLE_SINGLE, DskGameBottomBar::REFRESH_RUN, "7/20"},  // run mode becomes battle mode in battle
      {SCREEN_BATTLE_SINGLE, DskGameBottomBar::REFRESH_AUTO, "7/20"},
      {SCREEN_GAME_LOBBY_SINGLE, DskGameBottomBar::REFRESH_RUN, "30/50"},
      {SCREEN_GAME_LOBBY_SINGLE, DskGameBottomBar::REFRESH_AUTO, "7/20"},
  };
  // Builds the sections once before the loop, so the label can be blanked before the first case.
  bar->Refresh(DskGameBottomBar::REFRESH_RUN, false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    // Two neighbouring cases expect the same text. Without blanking, a refresh that wrote nothing
    // would pass on the label left by the case before.
    Section(0)->GetText("hp/detailed_value")->SetLabel("");
    bar->screenId = c.screen;
    bar->Refresh(c.mode, false);
    EXPECT_EQ(Section(0)->GetText("hp/detailed_value")->GetLabel(), c.shown);
  }
}

// With no component there is nothing to read in battle mode, so label and stored health keep 30.
// Falling back to the run value would show 10.
TEST_F(BottomBarBarTest, BattleModeWithoutAComponentLeavesTheValues) {
  bar->Refresh(DskGameBottomBar::REFRESH_RUN, false);
  hero->SetCharParam(CP_CURRENT_HP, 10);
  bar->Refresh(DskGameBottomBar::REFRESH_BATTLE, false);
  EXPECT_EQ(Section(0)->GetText("hp/value")->GetLabel(), "30");
  EXPECT_EQ(Section(0)->health, 30);
}

TEST_F(BottomBarBarTest, PortraitAndCommunicationClicksBecomeRequests) {
  bar->Refresh(DskGameBottomBar::REFRESH_AUTO, false);
  DskGameBottomBarSection* section = Section(0);
  ASSERT_TRUE(section->GetCommunicationButton()->IsEnabled()) << "a single-player hero may talk";
  EXPECT_FALSE(section->GetMuteButton()->IsEnabled());

  // Sends the event a click would cause, straight to the button, so no cursor or layout is
  // involved.
  EXPECT_EQ(section->GetPortraitButton()->SendWidgetEvent(&Vyr::GUIEventActivated), 0);
  ASSERT_EQ(sink->seen.size(), 1u);
  EXPECT_EQ(sink->seen[0].kind, &DskEventOpenCharacterDetails::kKind);
  // The request names the hero as its sender, not the button, so the receiver knows whose details
  // to open.
  EXPECT_EQ(sink->seen[0].sender, hero.Get());

  // Removes the portrait's request so that the size check counts the communication click alone.
  sink->seen.clear();
  section->GetCommunicationButton()->SendWidgetEvent(&Vyr::GUIEventActivated);
  ASSERT_EQ(sink->seen.size(), 1u);
  EXPECT_EQ(sink->seen[0].kind, &DskEventCommunication::kKind);
  EXPECT_EQ(sink->seen[0].param, DskEventCommunication::TOGGLE_MENU) << "it opens or closes the menu";
  EXPECT_EQ(sink->seen[0].itemSender, nullptr);
}

TEST_F(BottomBarBarTest, HitTestingFollowsTheShownFlagAndTheGrownRectangle) {
  bar->Refresh(DskGameBottomBar::REFRESH_AUTO, false);
  const Vyr::GUIRect r = Section(0)->GetRect({0, 0, 0});
  // The point is 2 pixels left of the section and 5 below its top. It stays put for the next two
  // checks, so only the shown flag changes between them.
  SetCursor(static_cast<int>(r.left) - 2, static_cast<int>(r.top) + 5);
  EXPECT_FALSE(bar->HitTestSections()) << "hidden";
  bar->SetShown(true);
  EXPECT_TRUE(bar->HitTestSections()) << "2 px outside still counts";
  // Three pixels above the top is past the tolerance, even though the x position is well inside.
  SetCursor(static_cast<int>(r.left) + 10, static_cast<int>(r.top) - 3);
  EXPECT_FALSE(bar->HitTestSections());
  // Now the point lies inside the section on both axes, so only the notice that the cursor left
  // the window can make the answer false.
  SetCursor(static_cast<int>(r.left) + 10, static_cast<int>(r.top) + 10);
  root->OnAppEvent(Vyr::Root::APP_CURSOR_OVER_WINDOW, 0, 0);
  EXPECT_FALSE(bar->HitTestSections()) << "the cursor left the window";
}

TEST_F(BottomBarBarTest, TheBarSlidesInAndOut) {
  bar->Refresh(DskGameBottomBar::REFRESH_AUTO, false);
  const float home = 1080 - Section(0)->GetSize().y;
  // A refresh places the sections at their home position. It takes an update, even one of zero
  // seconds, to apply the 250 pixel offset of a hidden bar.
  bar->Update(0.0f);
  EXPECT_FLOAT_EQ(Section(0)->GetPosition().y, home + 250) << "hidden below its place";
  bar->SetShown(true);
  // A quarter of a second covers 125 of the 250 pixels. The full second that follows would go far
  // past the rest, so ending exactly at home shows that the slide stops there.
  bar->Update(0.25f);
  EXPECT_FLOAT_EQ(Section(0)->GetPosition().y, home + 125);
  bar->Update(1.0f);
  EXPECT_FLOAT_EQ(Section(0)->GetPosition().y, home);
  // Empty slots take part too: the flag must reach the side sections as well as the hero's.
  for (DskGameBottomBarSection* section : bar->Sections().Members()) EXPECT_TRUE(section->shown);
}

TEST_F(BottomBarBarTest, ConnectionEventsReachTheSectionOfThatPlayer) {
  StrongRef<DskCharacterInstanceMultiLocal> local(new DskCharacterInstanceMultiLocal("local"));
  StrongRef<DskCharacterInstanceMultiRemote> mate(
      DskCharacterInstanceMultiRemote::CreateForPlayer(Vyr::VariantId(uint64_t{9})));
  local->InsertObject(mate.Get(), DskCharacterInstanceBase::PARTY, 1);
  // Replaces the single-player hero before any section exists, so the first refresh builds from
  // the multiplayer party.
  bar->SetCharacter(local.Get());
  bar->Refresh(DskGameBottomBar::REFRESH_AUTO, false);
  DskGameBottomBarSection* section = bar->FindSection(mate.Get());
  ASSERT_NE(section, nullptr);
  EXPECT_TRUE(section->GetMuteButton()->IsEnabled()) << "a remote player can be muted";
  EXPECT_FALSE(section->GetCommunicationButton()->IsEnabled());

  // A second object for player 9, not the one in the party. The section must be found by player
  // id, because comparing pointers would miss it.
  StrongRef<DskCharacterInstanceMultiRemote> samePlayer(
      DskCharacterInstanceMultiRemote::CreateForPlayer(Vyr::VariantId(uint64_t{9})));
  // The 0 means the connection is gone; the 1 in the state event below means a poor link.
  DskEventRemoteConnectionChanged lost(samePlayer.Get(), 0);
  EXPECT_EQ(bar->ProcessEvent(&lost), 1);
  EXPECT_FALSE(section->connected);
  DskEventRemoteConnectionState poor(samePlayer.Get(), 1);
  bar->ProcessEvent(&poor);
  EXPECT_EQ(section->connectionState, 1);
  // The events only store flags on the section. A widget update, here with no time passing, turns
  // them into colour and overlay.
  section->UpdateWidget(0.0f, {0, 0, 0});
  EXPECT_EQ(section->GetPortraitImage()->GetColor().argb, 0xFF404040u) << "disconnected wins over a poor link";
  EXPECT_EQ(section->GetDisconnectOverlay()->GetSpriteId(), 442u);
  // The poor link is still stored, so restoring the connection alone uncovers its look: a lighter
  // grey and a different overlay sprite.
  section->connected = true;
  section->UpdateWidget(0.0f, {0, 0, 0});
  EXPECT_EQ(section->GetPortraitImage()->GetColor().argb, 0xFF808080u);
  EXPECT_EQ(section->GetDisconnectOverlay()->GetSpriteId(), 210u);
  StrongRef<DskCharacterInstanceMultiRemote> stranger(
      DskCharacterInstanceMultiRemote::CreateForPlayer(Vyr::VariantId(uint64_t{10})));
  // Reports player 10 as disconnected while the section is marked connected, so a wrong match
  // would flip the flag.
  DskEventRemoteConnectionChanged other(stranger.Get(), 0);
  bar->ProcessEvent(&other);
  EXPECT_TRUE(section->connected) << "another player's news changes nothing here";
}

TEST_F(BottomBarBarTest, CoopTicksAndHandSizesComeFromTheBattleOrTheLobby) {
  StrongRef<DskCharacterInstanceMultiLocal> local(new DskCharacterInstanceMultiLocal("local"));
  StrongRef<DskCharacterInstanceMultiRemote> mate(
      DskCharacterInstanceMultiRemote::CreateForPlayer(Vyr::VariantId(uint64_t{9})));
  local->InsertObject(mate.Get(), DskCharacterInstanceBase::PARTY, 1);
  bar->SetCharacter(local.Get());
  bar->Refresh(DskGameBottomBar::REFRESH_RUN, false);
  DskGameBottomBarSection* mateSection = bar->FindSection(mate.Get());
  ASSERT_NE(mateSection, nullptr);

  // On the party screen the tick is the lobby's ready flag.
  auto* lobby = Vyr::Cast<DskCharacterLobbyComponent>(
      mate->FindObject(nullptr, DskCharacterLobbyComponent::StaticClass(), DskCharacterInstanceBase::COMPONENTS));
  // The test adds no lobby component itself; a remote hero made by CreateForPlayer must already
  // carry one.
  ASSERT_NE(lobby, nullptr);
  lobby->SetReady(true);
  bar->Refresh(DskGameBottomBar::REFRESH_RUN, false);
  EXPECT_TRUE(mateSection->tick);

  // In battle the tick is the turn-done flag and the hand size the peer's reported one.
  auto* mateComponent = new DskCharacterDungeonComponent("Dungeon Component");
  mate->InsertObject(mateComponent, DskCharacterInstanceBase::COMPONENTS, 1);
  // For a remote hero this is the hand size its peer reported, as the cards themselves are not
  // held here.
  mateComponent->syncedValue = 4;
  auto* localComponent = new DskCharacterDungeonComponent("Dungeon Component");
  local->InsertObject(localComponent, DskCharacterInstanceBase::COMPONENTS, 1);
  bar->screenId = SCREEN_BATTLE_MULTI;
  bar->Refresh(DskGameBottomBar::REFRESH_AUTO, false);
  // The lobby flag is still set to ready, so a false tick proves that the battle component is now
  // the source.
  EXPECT_FALSE(mateSection->tick);
  EXPECT_EQ(mateSection->GetText("cards/value")->GetLabel(), "4");

  // The poll every half second skips the remote hero: its count comes with the refreshes.
  mateComponent->syncedValue = 7;
  localComponent->syncedValue = 2;
  // 0.6 seconds is just beyond the half-second interval, so one poll is due. Both counts changed
  // above, yet only the local label may follow.
  bar->Update(0.6f);
  EXPECT_EQ(mateSection->GetText("cards/value")->GetLabel(), "4");
  EXPECT_EQ(bar->FindSection(local.Get())->GetText("cards/value")->GetLabel(), "2");
}

TEST_F(BottomBarBarTest, ArtifactRemovalsOnlySelectArtifactsTheHeroLists) {
  StrongRef<DskArtifactClass> ring(new DskArtifactClass("ring"));
  ring->isVisible = true;
  ring->spriteId = 5;
  // The second argument, 3, is the id that removal events refer to; it is unrelated to the sprite
  // id 5.
  hero->InsertObject(new DskArtifactInstance(ring.Get(), 3), DskCharacterInstanceBase::ARTIFACTS, 1);
  bar->Refresh(DskGameBottomBar::REFRESH_AUTO, false);
  bar->Update(0.0f);
  DskArtifactGrid* grid = Section(0)->GetArtifactGrid();
  ASSERT_NE(grid, nullptr);
  ASSERT_EQ(grid->ArtifactWidgets().size(), 1u);
  DskArtifactWidget* widget = grid->ArtifactWidgets()[0];
  // Set by hand to skip the appearing animation, so that a later change of state can only come
  // from a removal event.
  widget->animState = DskArtifactWidget::SHOWN;

  // A peer's event naming an id the hero does not list leaves the grid alone.
  StrongRef<DskRunEvent> unknown(new DskRemoveArtifactEvent(7, DskRemoveArtifactEvent::LOSE));
  // Wraps the run event with the hero it happened to, which is how the bar picks the section to
  // tell.
  DskCharacterRunEventPushedEvent pushedUnknown(hero.Get(), unknown.Get());
  bar->ProcessEvent(&pushedUnknown);
  EXPECT_EQ(widget->animState, DskArtifactWidget::SHOWN);

  StrongRef<DskRunEvent> lost(new DskRemoveArtifactEvent(3, DskRemoveArtifactEvent::LOSE));
  DskCharacterRunEventPushedEvent pushed(hero.Get(), lost.Get());
  bar->ProcessEvent(&pushed);
  // The widget is not removed at once: it enters its disappearing animation, and the event only
  // starts that.
  EXPECT_EQ(widget->animState, DskArtifactWidget::DISAPPEARING);
}

}  // namespace
