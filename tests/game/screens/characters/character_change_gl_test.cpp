// The co-op hero change screen and a party of three drawn for real on the OpenGL device (SDL's offscreen driver)
// from the built content, on the 16:9 and the 16:10 design screens. With VYR_TEST_TMP set the frames are written
// out as PNG files for a reader to look at.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gui/gui_button.h"
#include "engine/gui/gui_text_widget.h"
#include "game/screens/characters/character_change_gui.h"
#include "game/screens/characters/character_details_multi_frame.h"
#include "game/screens/characters/character_select_list.h"
#include "game/screens/characters/character_slot_widget.h"
#include "game/screens/characters/lobby_player_banner_widget.h"
#include "game/screens/characters/select_character_frame.h"
#include "game/rules/content/character_class.h"
#include "game/rules/coop_net/lobby_connection.h"
#include "game/rules/coop_net/lobby_slots.h"
#include "game/screens/coop_screens/game_lobby_gui_multi.h"
#include "game/screens/core/lobby_connection_runner.h"
#include "game/rules/run/character_lobby_component.h"
#include "game/rules/run/character_instance_multi_local.h"
#include "game/rules/run/character_instance_multi_remote.h"
#include "game/rules/run/character_variants.h"
#include "game/rules/run/enter_location_event.h"
#include "launcher/app/app.h"
#include "tests/game/screens/common/built_windows_gl.h"

#if defined(__SANITIZE_ADDRESS__)
// LeakSanitizer's tracer faults at this binary's exit while the OpenGL driver's threads end.
extern "C" int __lsan_is_turned_off() { return 1; }
#endif

namespace {

using Vyr::StrongRef;

// Draws the hero change screen and the party screen on the OpenGL device at two design heights,
// then measures where their widgets lie and how much was drawn there. SetUp adds an application, a
// lobby connection with its runner and one hero class to the content the base fixture loads.
// FormParty fills the connection, and the two Show functions build a screen over it, update it for
// some frames and take one picture. Their checks read that picture and the live widgets together,
// so the screen must not be updated between the shot and the checks. TearDown empties the
// connection and the application before the base releases the drawer.
template <uint32_t W, uint32_t H>
class CharacterChangeGl : public WindowShots::BuiltWindowsGl<W, H> {
 public:
  CharacterChangeGl() : WindowShots::BuiltWindowsGl<W, H>("character_change_gl") {}
  // A 16:10 screen plays on the 1920 x 1200 design screen.
  Vyr::GraphicsSettings Settings() const override {
    Vyr::GraphicsSettings s = WindowShots::BuiltWindowsGl<W, H>::Settings();
    // Multiplying before dividing keeps the whole-number result exact: 1920 x 1200 gives 1200, and
    // a 1280 x 800 frame would also give 1200.
    s.designHeight = static_cast<int32_t>(H * 1920 / W);
    return s;
  }
  void SetUp() override {
    WindowShots::BuiltWindowsGl<W, H>::SetUp();
    // An ASSERT in the base SetUp returns from that function alone, so a failure has to be looked
    // for here before the root is used.
    if (this->HasFatalFailure()) return;
    app_ = new OrvApp("Duskvane");
    this->root->InsertObject(app_.Get());
    connection_ = new DskLobbyConnection();
    // The change screen's constructor is handed no connection; it depends on this runner being in
    // the application. The party screen gets the connection through Init instead.
    StrongRef<DskLobbyConnectionRunner> runner(new DskLobbyConnectionRunner(connection_.Get()));
    app_->InsertObject(runner.Get());
    wayfarer_ = new DskCharacterClass(Vyr::Content::kSampleHeroClass);
  }
  void TearDown() override {
    // The checks for null cover a SetUp that stopped early. Emptying the groups first breaks the
    // links between connection, heroes and party, so that dropping the references below can
    // release them.
    if (connection_) connection_->RemoveAllGroups(true);
    if (app_) {
      app_->RemoveAllGroups(true);
      this->root->RemoveObject(app_.Get());
    }
    connection_.Reset();
    app_.Reset();
    WindowShots::BuiltWindowsGl<W, H>::TearDown();
  }
  // The same arithmetic as in Settings, so the lower limit in ExpectOnScreen follows the design
  // screen: 1080 or 1200.
  static float DesignHeight() { return static_cast<float>(H * 1920 / W); }

  // One template serves the local and the remote kind of hero, which both take a name and share
  // these setters. Each hero stands at 48 of 60 hit points.
  template <class Hero>
  StrongRef<Hero> MakeHero(const std::string& name, int32_t floor, uint32_t colour) {
    StrongRef<Hero> hero(new Hero(name));
    hero->SetCharacterClass(wayfarer_.Get());
    hero->SetCharParam(CP_MAX_HP, 60);
    hero->SetCharParam(CP_CURRENT_HP, 48);
    hero->SetCharParam(CP_GEMSTONES, 75);
    hero->SetCharParam(CP_FLOOR, floor);
    hero->SetSectorColor(colour);
    return hero;
  }
  // The local hero in place 0 and two members in places 1 and 2: one in a battle, one ready.
  StrongRef<DskCharacterInstanceMultiLocal> FormParty() {
    StrongRef<DskCharacterInstanceMultiLocal> local =
        MakeHero<DskCharacterInstanceMultiLocal>("Ann's wayfarer", 4, 0xFFA43E3Eu);
    // The connection's group and its slot table are filled separately, and a member has to be
    // entered in both.
    connection_->InsertObject(local.Get(), DskLobbyConnection::LOCAL_INSTANCE, 1);
    DskLobbySlots& slots = connection_->GetSlots();
    slots.slots[0] = DskLobbySlot{SLOT_OCCUPIED, false, local.Get()};
    const uint32_t colours[] = {0xFF45723Fu, 0xFF3B63B3u};
    for (int i = 0; i < 2; ++i) {
      // The first pass makes Ben in slot 1, inside a dungeon; the second makes Cid in slot 2,
      // ready. Each goes into the connection, the local hero's party group and the slot table.
      StrongRef<DskCharacterInstanceMultiRemote> remote =
          MakeHero<DskCharacterInstanceMultiRemote>(i == 0 ? "Ben's wayfarer" : "Cid's wayfarer", 4, colours[i]);
      if (i == 0) remote->PushEnterLocationEvent(DskEnterLocationEvent::DUNGEON);
      else DskCharacterLobbyComponent::Ensure(remote.Get())->SetReady(true);
      connection_->InsertObject(remote.Get(), DskLobbyConnection::REMOTE_INSTANCES, 1);
      local->InsertObject(remote.Get(), DskCharacterInstanceBase::PARTY, 1);
      slots.slots[i + 1] = DskLobbySlot{SLOT_OCCUPIED, false, remote.Get()};
    }
    return local;
  }
  // Drawn inside the design screen, and something drawn there.
  void ExpectOnScreen(const Vyr::RgbaImage& image, Vyr::GUIWidget* widget, int minimum) {
    // A null widget ends this helper but not its caller, which goes on to its next check.
    ASSERT_NE(widget, nullptr);
    const Vyr::Point3D<float> at = widget->GetAbsolutePosition();
    const Vyr::Point2D<float> size = widget->GetSize();
    EXPECT_GE(at.x, 0) << widget->GetName();
    EXPECT_GE(at.y, 0) << widget->GetName();
    EXPECT_LE(at.x + size.x, 1920) << widget->GetName();
    EXPECT_LE(at.y + size.y, DesignHeight()) << widget->GetName();
    // Drawn looks at every second pixel in both directions, so a count stands for about four times
    // as many pixels: a minimum of 2000 means some 8000 changed pixels, and 40 means some 160.
    EXPECT_GT(this->Drawn(image, at.x, at.y, at.x + size.x, at.y + size.y), minimum) << widget->GetName();
  }

  // Puts three saved heroes straight into the screen's group instead of loading them from disk,
  // then checks the list, the party line and the layout of the two frames.
  void ShowChangeScreen() {
    FormParty();
    StrongRef<DskCharacterChangeGUI> screen(new DskCharacterChangeGUI(1, GAME_VARIANT_STANDARD));
    std::vector<StrongRef<DskCharacterInstanceMultiLocal>> saved;
    for (int i = 0; i < 3; ++i) {
      // The three differ in floor (3, 4 and 5), save id and save time. The vector keeps a
      // reference to each while the screen is in use.
      saved.push_back(MakeHero<DskCharacterInstanceMultiLocal>("saved " + std::to_string(i), 3 + i, 0xFFFFFFFFu));
      saved.back()->saveId = "2025010100000" + std::to_string(i);
      saved.back()->lastSaveTime = 1767225600 + i * 3600;
      screen->InsertObject(saved.back().Get(), DskCharacterChangeGUI::CHARACTERS, 1);
    }
    // Has to follow the insertions: it builds the list from the heroes in the group at that
    // moment.
    screen->OfferCharacters();
    // Thirty steps of a fifteenth of a second make two seconds, time for the frames to finish
    // growing in before their sizes are measured.
    for (int i = 0; i < 30; ++i) screen->Update(1.0f / 15);
    const Vyr::RgbaImage image = this->ShootScreen(screen.Get(), "character_change");
    EXPECT_EQ(screen->GetSelectFrame()->GetList()->Items().size(), 3u);
    ASSERT_NE(screen->GetDescription(), nullptr);
    // Nobody in the party was given a torment, so the line names a single level instead of a
    // range.
    EXPECT_EQ(screen->GetDescription()->GetLabel(), "The party takes heroes of torment level 0.");
    ExpectOnScreen(image, screen->GetSelectFrame(), 2000);
    ExpectOnScreen(image, screen->GetDetailsFrame(), 2000);
    ExpectOnScreen(image, screen->GetSelectButton(), 40);
    ExpectOnScreen(image, screen->GetBackButton(), 40);
    ExpectOnScreen(image, screen->GetDescription(), 40);
    // The panel keeps its Cards button inside once Retire has gone.
    DskCharacterDetailsMultiFrame* details = screen->GetDetailsFrame();
    ExpectOnScreen(image, details->GetCardsButton(), 40);
    EXPECT_LE(details->GetCardsButton()->GetAbsolutePosition().y + details->GetCardsButton()->GetSize().y,
              details->GetAbsolutePosition().y + details->GetSize().y);
    EXPECT_LE(screen->GetSelectFrame()->GetAbsolutePosition().x + screen->GetSelectFrame()->GetSize().x,
              screen->GetDetailsFrame()->GetAbsolutePosition().x)
        << "side by side";
    EXPECT_EQ(screen->GetDetailsFrame()->GetRetireButton(), nullptr);
    // Other warnings and errors are let through; a line about a missing string fails the test.
    for (const std::string& line : this->Problems())
      EXPECT_EQ(line.find("String not found"), std::string::npos) << line;
  }

  // Checks the three places of the party screen: each needs a hero and a drawn banner, and the
  // class icon must be at most 64 units wide and high.
  void ShowPartyOfThree() {
    FormParty();
    StrongRef<DskGameLobbyGUIMulti> screen(new DskGameLobbyGUIMulti("Lobby"));
    ASSERT_TRUE(screen->Init(connection_.Get()));
    for (int i = 0; i < 5; ++i) screen->Update(1.0f / 30);
    const Vyr::RgbaImage image = this->ShootScreen(screen.Get(), "party_three");
    for (int place = 0; place < 3; ++place) {
      SCOPED_TRACE(place);
      DskCharacterSlotWidget* slot = screen->GetSlot(place);
      ASSERT_NE(slot->GetCharacter(), nullptr);
      ASSERT_NE(slot->GetBanner(), nullptr);
      ExpectOnScreen(image, slot->GetBanner(), 200);
      // The class picture stays within its banner.
      DskLobbyPlayerBannerWidget* banner = slot->GetBanner();
      const Vyr::Point3D<float> at = banner->GetClassIcon()->GetAbsolutePosition();
      // Taking the icon's own position from its absolute one gives the origin it is placed from:
      // absolute 500 with own position 20 gives 480. With that origin the rectangle comes out in
      // screen units and can be compared with the banner's corner.
      const Vyr::GUIRect icon = banner->GetClassIcon()->GetRect({at.x - banner->GetClassIcon()->GetPosition().x,
                                                                 at.y - banner->GetClassIcon()->GetPosition().y, 0});
      const Vyr::Point3D<float> corner = banner->GetAbsolutePosition();
      EXPECT_GE(icon.left, corner.x);
      EXPECT_LE(icon.right - icon.left, 64);
      EXPECT_LE(icon.bottom - icon.top, 64);
    }
    // Places on the screen are not slot numbers of the connection. The local hero from slot 0
    // stands in the middle, place 1, with Ben from slot 1 on the left at place 0 and Cid at place
    // 2.
    EXPECT_EQ(screen->GetSlot(0)->GetStatusText(), "lobby_character_dungeon");
    EXPECT_TRUE(screen->GetSlot(2)->IsReadyShown());
    ASSERT_NE(screen->GetSlot(1)->GetChangeButton(), nullptr);
    ExpectOnScreen(image, screen->GetSlot(1)->GetChangeButton(), 40);
    for (const std::string& line : this->Problems())
      EXPECT_EQ(line.find("String not found"), std::string::npos) << line;
    screen.Reset();
  }

  StrongRef<OrvApp> app_;
  StrongRef<DskLobbyConnection> connection_;
  // The one class shared by the heroes MakeHero builds.
  StrongRef<DskCharacterClass> wayfarer_;
};

using CharacterChangeGl1080 = CharacterChangeGl<1920, 1080>;
using CharacterChangeGl1200 = CharacterChangeGl<1920, 1200>;

// The bodies live in the fixture template, so both design heights run the same checks against
// their own lower limit.
TEST_F(CharacterChangeGl1080, TheHeroChangeScreen) { ShowChangeScreen(); }
TEST_F(CharacterChangeGl1200, TheHeroChangeScreen) { ShowChangeScreen(); }
TEST_F(CharacterChangeGl1080, APartyOfThree) { ShowPartyOfThree(); }
TEST_F(CharacterChangeGl1200, APartyOfThree) { ShowPartyOfThree(); }

}  // namespace
