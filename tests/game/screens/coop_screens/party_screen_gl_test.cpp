// Both party screens drawn for real on the OpenGL device (SDL's offscreen driver) from the built content, at both
// screen sizes: the single-player screen with the hero and a companion, and the co-op screen with the local hero,
// one member and an open slot. With VYR_TEST_TMP set the frames are written out as PNG files for a reader to look at.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gui/gui_button.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "game/screens/characters/character_slot_widget.h"
#include "engine/render/texture.h"
#include "engine/gui/events.h"
#include "engine/text/font_manager.h"
#include "game/rules/coop_net/lobby_connection.h"
#include "game/rules/coop_net/lobby_slots.h"
#include "game/screens/characters/lobby_player_banner_widget.h"
#include "game/screens/coop_screens/game_lobby_gui_multi.h"
#include "game/screens/coop_screens/game_lobby_gui_single.h"
#include "launcher/app/app.h"
#include "launcher/gui/gui_utils.h"
#include "game/rules/content/companion_class.h"
#include "game/rules/content/monster_class.h"
#include "game/rules/content/monster_manager.h"
#include "game/rules/run/character_instance_companion.h"
#include "game/rules/run/character_instance_multi_local.h"
#include "game/rules/run/character_instance_multi_remote.h"
#include "game/rules/run/character_instance_single.h"
#include "game/rules/run/character_variants.h"
#include "game/rules/run/enter_location_event.h"
#include "game/rules/run/run_map.h"
#include "tests/game/rules/battle/sample_battle.h"
#include "tests/game/screens/common/built_windows_gl.h"

#if defined(__SANITIZE_ADDRESS__)
// LeakSanitizer's tracer faults at this binary's exit while the OpenGL driver's threads end.
extern "C" int __lsan_is_turned_off() { return 1; }
#endif

namespace {

using Vyr::StrongRef;

// The size is a template parameter so that each of the two screen sizes becomes a test suite of
// its own through the aliases below. The drawing helpers take the test as a template argument and
// so serve both.
template <uint32_t W, uint32_t H>
class PartyScreenGl : public WindowShots::BuiltWindowsGl<W, H> {
 public:
  PartyScreenGl() : WindowShots::BuiltWindowsGl<W, H>("party_screen_gl") {}
};

using PartyScreenGl1080 = PartyScreenGl<1920, 1080>;
using PartyScreenGl720 = PartyScreenGl<1280, 720>;

// A sample hero of that kind on floor 3 of a map of two paths per floor, its colour set.
template <class Hero>
StrongRef<Hero> MakeHero(const std::string& name, uint32_t colour) {
  // Works for any hero type with this constructor, so the single-player, companion, local and
  // remote heroes share one set-up.
  StrongRef<Hero> hero(new Hero(name));
  SampleBattle::SetUpSampleHero(hero.Get(), 3);
  // Without a monster manager, both classes stay null and the floors are still built with two
  // paths each.
  DskMonsterManager* monsters = DskMonsterManager::Instance();
  DskMonsterClass* rat = monsters ? monsters->FindByName(Vyr::Content::kSampleMonsterRat) : nullptr;
  DskMonsterClass* ghoul = monsters ? monsters->FindByName(Vyr::Content::kSampleMonsterGhoul) : nullptr;
  std::vector<DskRunMapFloor> floors(12);
  for (DskRunMapFloor& floor : floors) {
    floor.tileset = Vyr::Content::kSampleTileset;
    floor.paths.resize(2);
    floor.paths[0].monsterClass = rat;
    floor.paths[1].monsterClass = ghoul;
  }
  // The floors are filled completely before they are handed over, and the vector is not read again
  // afterwards.
  hero->GetRunMap().TakeFloors(floors);
  hero->SetSectorColor(colour);
  return hero;
}

// The slot's widgets stay on the design screen, and the banner draws.
template <class Test>
void ExpectSlotDrawn(Test& t, const Vyr::RgbaImage& image, DskCharacterSlotWidget* slot) {
  // A failed assertion leaves only this helper, so a caller carries on with its remaining checks
  // after a missing slot.
  ASSERT_NE(slot, nullptr);
  const Vyr::Point3D<float> at = slot->GetAbsolutePosition();
  // The limits are those of the 1920 wide design screen, also when the frame is rendered at 1280
  // by 720: widget positions do not shrink with the output.
  EXPECT_GE(at.x, 0);
  EXPECT_LE(at.x + slot->GetSize().x, 1920);
  // A slot without a banner passes without a word, so a test that needs a banner has to ask for it
  // on its own, as the companion check does with its flag.
  if (DskLobbyPlayerBannerWidget* banner = slot->GetBanner()) {
    EXPECT_TRUE(banner->IsLoaded());
    EXPECT_GT(t.Drawn(image, at.x, at.y, at.x + slot->GetSize().x, at.y + slot->GetSize().y), 200)
        << "the banner of " << slot->GetCharacter()->GetName() << " is drawn";
  }
}

template <class Test>
void ShowSinglePlayerParty(Test& t) {
  StrongRef<DskCharacterInstanceSingle> hero = MakeHero<DskCharacterInstanceSingle>("hero", 0xFFA43E3Eu);
  StrongRef<DskCharacterInstanceCompanion> squire = MakeHero<DskCharacterInstanceCompanion>("squire", 0xFF3B63B3u);
  StrongRef<DskCompanionClass> moth(new DskCompanionClass(Vyr::Content::kSampleCompanion));
  squire->SetCompanionClass(moth.Get());
  // The companion joins the hero's party before Init, because the screen is given only the hero
  // and finds the rest of the party through it.
  hero->InsertObject(squire.Get(), DskCharacterInstanceBase::PARTY, 1);
  StrongRef<DskGameLobbyGUISingle> screen(new DskGameLobbyGUISingle("Lobby"));
  ASSERT_TRUE(screen->Init(hero.Get()));
  // Five steps of a thirtieth of a second let the screen settle for about 0.17 seconds before the
  // picture is taken.
  for (int i = 0; i < 5; ++i) screen->Update(1.0f / 30);
  const Vyr::RgbaImage image = t.ShootScreen(screen.Get(), "party_single");
  ExpectSlotDrawn(t, image, screen->GetSlot(0));
  ExpectSlotDrawn(t, image, screen->GetSlot(1));
  // Hero and companion take two of the three places, and in a single-player game the remaining one
  // is locked instead of open.
  EXPECT_EQ(screen->GetSlot(2)->GetEmptyState(), SLOT_CLOSED_LOCKED);
  // The companion's banner names the companion, not the hero class whose cards it plays.
  bool named = false;
  // The test does not assume which of the two places the companion got: it looks for the slot that
  // holds it. The flag then fails the test if neither did, where the loop alone would pass without
  // comparing anything.
  for (int i = 0; i < 2; ++i) {
    DskLobbyPlayerBannerWidget* banner = screen->GetSlot(i)->GetBanner();
    if (!banner || screen->GetSlot(i)->GetCharacter() != squire.Get()) continue;
    EXPECT_EQ(banner->GetClassText()->GetLabel(), "Moth Squire");
    named = true;
  }
  EXPECT_TRUE(named) << "the companion has a banner";
  Vyr::GUIWidget* ready = screen->GetReadyButton();
  // The same kind of drawn count as for the banners, over the button's own rectangle and with a
  // lower bar of 20.
  EXPECT_GT(t.Drawn(image, ready->GetPosition().x, ready->GetPosition().y, ready->GetPosition().x + ready->GetSize().x,
                    ready->GetPosition().y + ready->GetSize().y),
            20);
}

// Every widget a slot binds is in the built layouts: none was made up in place of a missing one.
void ExpectNoWidgetMadeUp(const std::vector<std::string>& lines) {
  // Relies on the wording of the log line written when a widget is made up. If that wording
  // changes, this check passes without testing anything.
  for (const std::string& line : lines) EXPECT_EQ(line.find("-> not found, creating"), std::string::npos) << line;
}

template <class Test>
void ShowCoopParty(Test& t) {
  // The connection is made without a multiplayer object: the party is put together by hand below
  // and nothing is sent.
  StrongRef<DskLobbyConnection> connection(new DskLobbyConnection());
  StrongRef<DskCharacterInstanceMultiLocal> local = MakeHero<DskCharacterInstanceMultiLocal>("local", 0xFFA43E3Eu);
  StrongRef<DskCharacterInstanceMultiRemote> remote = MakeHero<DskCharacterInstanceMultiRemote>("member", 0xFF45723Fu);
  // This last entered location is what the slot later reports as "lobby_choosing_rewards".
  remote->PushEnterLocationEvent(DskEnterLocationEvent::PRIZE_SELECT);
  connection->InsertObject(local.Get(), DskLobbyConnection::LOCAL_INSTANCE, 1);
  connection->InsertObject(remote.Get(), DskLobbyConnection::REMOTE_INSTANCES, 1);
  // The member now has two parents, the connection and the local hero's party. Both links have to
  // be undone at the end.
  local->InsertObject(remote.Get(), DskCharacterInstanceBase::PARTY, 1);
  DskLobbySlots& slots = connection->GetSlots();
  // The slots are filled directly, since no lobby is there to hand them out. The heroes have to
  // match those inserted into the connection above.
  slots.slots[0] = DskLobbySlot{SLOT_OCCUPIED, false, local.Get()};
  slots.slots[1] = DskLobbySlot{SLOT_OCCUPIED, false, remote.Get()};
  slots.slots[2] = DskLobbySlot{SLOT_OPEN, false, nullptr};
  StrongRef<DskGameLobbyGUIMulti> screen(new DskGameLobbyGUIMulti("Lobby"));
  ASSERT_TRUE(screen->Init(connection.Get()));
  for (int i = 0; i < 5; ++i) screen->Update(1.0f / 30);
  const Vyr::RgbaImage image = t.ShootScreen(screen.Get(), "party_coop");
  // Places on screen differ from connection slots: the local hero of slot 0 stands in the middle
  // at place 1, the member of slot 1 goes left to place 0, and the open slot 2 stays on the right.
  EXPECT_EQ(screen->GetSlot(0)->GetCharacter(), remote.Get());
  EXPECT_EQ(screen->GetSlot(0)->GetStatusText(), "lobby_choosing_rewards");
  EXPECT_EQ(screen->GetSlot(1)->GetCharacter(), local.Get());
  EXPECT_EQ(screen->GetSlot(2)->GetEmptyState(), SLOT_OPEN);
  ExpectSlotDrawn(t, image, screen->GetSlot(0));
  ExpectSlotDrawn(t, image, screen->GetSlot(1));
  // The screen goes first, while the connection and heroes it was bound to are still whole. Then
  // the member leaves the party and the connection drops its groups.
  screen.Reset();
  local->RemoveObject(remote.Get(), DskCharacterInstanceBase::PARTY);
  connection->RemoveAllGroups(true);
}

// The buttons take the party font, and the larger one once the large interface is chosen: the slots' own buttons too.
TEST_F(PartyScreenGl1080, TheButtonFontsFollowTheInterfaceSizeIntoTheSlots) {
  Vyr::FontManager* fonts = Vyr::FontManager::Get();
  ASSERT_NE(fonts, nullptr);
  // Both fonts are fetched once and compared by pointer below, so the test relies on the manager
  // giving out the same object for the same name.
  Vyr::Font* normal = fonts->GetFont(DskGameLobbyGUI::kButtonFont, false);
  Vyr::Font* large = fonts->GetFont(DskGameLobbyGUI::kLargeButtonFont, false);
  ASSERT_NE(normal, nullptr);
  ASSERT_NE(large, nullptr);
  StrongRef<DskGameLobbyGUIMulti> screen(new DskGameLobbyGUIMulti("Lobby"));
  // An open place is one that offers buttons; without this state there might be none to check.
  screen->GetSlot(0)->SetEmptyState(SLOT_OPEN, false);
  // Collects the buttons afresh at each call, so a pass sees those present after the event and not
  // ones gathered before it. Parts without a child named "buttons" are skipped.
  auto slotButtons = [&] {
    std::vector<Vyr::GUIButton*> buttons;
    std::vector<Vyr::Object*> parts;
    screen->GetSlot(0)->EnumObjects(Vyr::GUIWidget::WIDGETS, parts);
    for (Vyr::Object* part : parts)
      if (Vyr::Object* row = GUIUtils::FindByPath(part, "buttons")) {
        std::vector<Vyr::Object*> members;
        row->EnumObjects(Vyr::GUIWidget::WIDGETS, members);
        for (Vyr::Object* member : members)
          if (auto* button = Vyr::Cast<Vyr::GUIButton>(member)) buttons.push_back(button);
      }
    return buttons;
  };
  // Guards the loop below, which would pass without checking anything if no button were found.
  ASSERT_FALSE(slotButtons().empty());
  // Large first, then back to normal, so both directions of the change are covered and the last
  // pass leaves the setting at 0.
  for (uint8_t chosen : {uint8_t(2), uint8_t(0)}) {
    SCOPED_TRACE(int(chosen));
    SetTextSize(chosen);
    // Setting the size does not tell the screen by itself here: the event is what makes it fetch
    // its fonts again.
    Vyr::Event changed(&OrvEventUISettingsChanged, 0, nullptr);
    screen->ProcessEvent(&changed);
    Vyr::Font* expected = chosen == 2 ? large : normal;
    EXPECT_EQ(Vyr::Cast<Vyr::GUIButton>(screen->GetLeaveButton())->GetFont(), expected);
    for (Vyr::GUIButton* button : slotButtons()) EXPECT_EQ(button->GetFont(), expected) << button->GetName();
  }
}

// A searching place turns its wait ring: the picture is the interface atlas's, with art of its own.
TEST_F(PartyScreenGl1080, ASearchingPlaceShowsItsConnectingRingFromTheBuiltAtlas) {
  StrongRef<DskGameLobbyGUIMulti> screen(new DskGameLobbyGUIMulti("Lobby"));
  // The same place goes through the three searching states in turn, so each pass also covers the
  // change from one to the next.
  for (uint8_t state : {SLOT_OPEN_FRIENDS_ONLY, SLOT_OPEN, SLOT_RESERVED}) {
    SCOPED_TRACE(int(state));
    DskCharacterSlotWidget* slot = screen->GetSlot(0);
    slot->SetEmptyState(state, false);
    Vyr::GUISpriteWidget* icon = nullptr;
    std::vector<Vyr::Object*> parts;
    slot->EnumObjects(Vyr::GUIWidget::WIDGETS, parts);
    for (Vyr::Object* part : parts)
      if (auto* found = Vyr::Cast<Vyr::GUISpriteWidget>(GUIUtils::FindByPath(part, "Connecting icon"))) icon = found;
    ASSERT_NE(icon, nullptr);
    Vyr::Texture* texture = icon->GetTexture();
    ASSERT_NE(texture, nullptr);
    // The null texture is what a missing picture would fall back to, so a non-null pointer alone
    // proves nothing.
    EXPECT_NE(texture, Vyr::Texture::PeekNullTexture());
    EXPECT_EQ(texture->GetName(), "textures\\dsk_gui.tex");
    // The sprite number is checked against the count before it is used, as GetSprite is called
    // with it on the next line.
    ASSERT_LT(icon->GetSpriteId(), texture->GetSpriteCount());
    EXPECT_GT(texture->GetSprite(icon->GetSpriteId()).width, 0);
    // Half a second of updating is enough to move the ring away from its starting angle of zero.
    slot->UpdateWidget(0.5f, {});
    EXPECT_NE(icon->GetRotation(), 0.0f) << "the ring turns";
  }
}

TEST_F(PartyScreenGl1080, TheSinglePlayerPartyWithACompanion) { ShowSinglePlayerParty(*this); }
TEST_F(PartyScreenGl720, TheSinglePlayerPartyWithACompanion) { ShowSinglePlayerParty(*this); }
TEST_F(PartyScreenGl1080, TheCoopPartyWithAMemberAndAnOpenSlot) {
  ShowCoopParty(*this);
  // The log is read after the screen was built and drawn, so lines from the whole run are covered.
  ExpectNoWidgetMadeUp(log->lines);
}
TEST_F(PartyScreenGl720, TheCoopPartyWithAMemberAndAnOpenSlot) {
  ShowCoopParty(*this);
  ExpectNoWidgetMadeUp(log->lines);
}

}  // namespace
