// The main menu's avatar button and menu window, and the pedestals' product windows.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/pad_emulator.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "launcher/achievements/window_avatars.h"
#include "launcher/core/profile.h"
#include "launcher/gui/message_box.h"
#include "launcher/gui/message_box2.h"
#include "launcher/menu/menu_avatar_button.h"
#include "launcher/menu/window_game_management.h"
#include "launcher/menu/window_game_options.h"
#include "launcher/menu/window_menu.h"
#include "launcher/services/supporters_manager.h"
#include "platform/win32/internet_state.h"
#include "platform/win32/open_url.h"
#include "tests/launcher/menu/menu_fixture.h"
#include "tests/support/scratch_folder.h"

namespace {

using C = AchievWindowsTest::Control;
constexpr int kEscape = 0x1B;

// Runs the menu window on a frame made up here: the avatar button, two texts and eight buttons
// with the ids the window reacts to. The connection state and the website address are replaced as
// well, so a test chooses both through plain variables.
class MenuWindowsTest : public MenuTest::MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    // The function reads `online` each time it is asked, so a test goes offline just by setting
    // the member. It captures `this`, which is why TearDown takes it away again.
    Win32StandIn::SetInternetStateForTests([this] { return online; });
    std::vector<C> controls = {{C::AVATAR_BUTTON, "OrvAvatarButton", 150, 84, 96, 96},
                               {C::TEXT, "prof_name", 10, 164, 280, 30},
                               {C::TEXT, OrvWindowMenu::kSupporterBadge, 10, 10, 280, 24}};
    const std::pair<const char*, int32_t> buttons[] = {{"profile", 1}, {"options", 2},    {"credits", 3},
                                                       {"website", 5}, {"changelog", 11}, {"awards", 8},
                                                       {"share", 10},  {"exit", 9}};
    // The buttons go down in steps of 52 from 204, so after eight of them y is 204 + 8 * 52 = 620
    // and the frame is given 630.
    float y = 204;
    for (auto [name, id] : buttons) {
      controls.push_back({C::BUTTON, name, 30, y, 240, 42, {}, id});
      y += 52;
    }
    AddFrame(OrvWindowMenu::kFrameFile, controls, 300, y + 10, false);
    // WebsiteAddress() hands out a reference to shared storage, so the old value is kept for
    // TearDown to put back; otherwise the address set here would carry over into later tests.
    savedAddress = OrvWindowMenu::WebsiteAddress();
    OrvWindowMenu::WebsiteAddress() = "https://example.invalid/";
  }
  void TearDown() override {
    OrvWindowMenu::WebsiteAddress() = savedAddress;
    Win32StandIn::SetInternetStateForTests(nullptr);
    MenuFixture::TearDown();
  }
  // The notices the windows layer holds.
  std::vector<OrvMessageBox2*> Notices() {
    std::vector<Vyr::Object*> children;
    layer->EnumObjects(Vyr::VYR_GROUP_MULTIPLE, children);
    std::vector<OrvMessageBox2*> boxes;
    for (Vyr::Object* child : children)
      if (auto* box = Vyr::Cast<OrvMessageBox2>(child)) boxes.push_back(box);
    return boxes;
  }
  // The local reference ends on return and from then on the layer keeps the window alive. The raw
  // pointer is therefore good only while the window stays in the layer; a test that looks at it
  // after it has closed takes a StrongRef of its own.
  OrvWindowMenu* OpenMenu() {
    Vyr::StrongRef<OrvWindowMenu> menu(new OrvWindowMenu("Menu"));
    layer->InsertObject(menu.Get());
    return menu.Get();
  }
  // The button stays down when this returns, so it is released first: without that a second call
  // would find it still held and would not make a new press.
  void ClickAt(float x, float y) {
    MoveCursor(static_cast<int>(x), static_cast<int>(y));
    Release();
    Press();
  }
  bool online = true;
  std::string savedAddress;
};

TEST_F(MenuWindowsTest, TheMenuWindowSitsAboveTheAvatarButtonAndNamesTheProfile) {
  OrvWindowMenu* menu = OpenMenu();
  EXPECT_EQ(OrvWindowMenu::Instance(), menu);
  menu->UpdateLayout();
  // 1280 x 720: no bands; the right edge 140 from the screen's, the bottom 44 above it.
  EXPECT_FLOAT_EQ(menu->GetPosition().x + menu->GetSize().x, 1140.0f);
  EXPECT_FLOAT_EQ(menu->GetPosition().y + menu->GetSize().y, 676.0f);
  auto* name = Child<Vyr::GUIWidget>(menu, "prof_name");
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->GetLabel(), "Alice");
  EXPECT_FALSE(Child<Vyr::GUIButton>(menu, "share")->IsEnabled());
  EXPECT_TRUE(Child<Vyr::GUIButton>(menu, "website")->IsEnabled());
  EXPECT_EQ(Child<Vyr::GUIButton>(menu, "website")->GetTooltipText(), "mmenu_website_ttip");
}

TEST_F(MenuWindowsTest, TheSupporterBadgeShowsForEveryKnownStatus) {
  // The folder is chosen before the manager is made and changed again only after
  // `supporters.reset()`, so the manager works in the scratch folder for its whole life.
  OrvSupportersManager::SetFolder(VyrTest::MakeScratchFolder("menu_window_supporters").string());
  auto supporters = std::make_unique<OrvSupportersManager>();
  AddStrings("supporter = \"Supporter\"\n");
  for (auto [status, shown] : {std::pair{OrvSupporterPending, "Supporter"}, std::pair{OrvSupporterAnonymous, "Supporter"},
                               std::pair{OrvSupporterCredited, "Supporter"}, std::pair{OrvSupporterUndetermined, ""}}) {
    // The status is set before the window opens, and each status gets a new window. The old one is
    // detached at the end of the round so that two menus never stand in the layer together.
    supporters->cachedStatus = status;
    OrvWindowMenu* menu = OpenMenu();
    auto* badge = Child<Vyr::GUIWidget>(menu, OrvWindowMenu::kSupporterBadge);
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->GetDisplayLabel(), shown) << status;
    menu->DetachFromParents();
  }
  supporters.reset();
  OrvSupportersManager::SetFolder("");
}

// Offline, or without an address to open, the website button is disabled, says why in its tooltip and
// is left out of the pad targets.
TEST_F(MenuWindowsTest, TheWebsiteButtonIsDisabledOfflineOrWithoutAnAddressWithATooltipThatSaysWhich) {
  struct Case {
    bool connected;
    const char* address;
    bool enabled;
    const char* tooltip;
    size_t targets;  // seven buttons and the avatar when all are there (share is off)
  };
  // When both the connection and the address are missing, the tooltip names the address, as the
  // last row checks. Each disabled row has one pad target fewer, 7 instead of 8, because the
  // website button drops out.
  const Case cases[] = {{true, "https://example.invalid/", true, "mmenu_website_ttip", 8},
                        {false, "https://example.invalid/", false, "mmenu_website_offline_ttip", 7},
                        {true, "", false, "mmenu_website_none_ttip", 7},
                        {false, "", false, "mmenu_website_none_ttip", 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.connected ? "online" : "offline") << " address \"" << c.address << "\"");
    online = c.connected;
    OrvWindowMenu::WebsiteAddress() = c.address;
    OrvWindowMenu* menu = OpenMenu();
    auto* website = Child<Vyr::GUIButton>(menu, "website");
    EXPECT_EQ(website->IsEnabled(), c.enabled);
    EXPECT_EQ(website->GetTooltipText(), c.tooltip);
    ASSERT_NE(menu->GetNavigation(), nullptr);
    EXPECT_EQ(menu->GetNavigation()->targets.size(), c.targets);
    menu->DetachFromParents();
  }
}

TEST_F(MenuWindowsTest, AClickOutsideClosesTheMenuOnlyOnceItHasOpenedAThird) {
  // Closing takes the window out of the layer, so this reference is what keeps it valid for the
  // checks after the second click.
  Vyr::StrongRef<OrvWindowMenu> menu(OpenMenu());
  Step(menu.Get(), 0.1f);
  EXPECT_LE(menu->GetAppear(), 0.3f);
  ClickAt(100, 100);
  // A step of no length lets the window handle the click without opening any further. The first
  // click comes at 0.1 s, too early to count; the second at 0.3 s, when the window is still
  // opening but past a third, and it closes.
  Step(menu.Get(), 0.0f);
  EXPECT_EQ(menu->GetMenuState(), OrvWindowMenu::OPENING);
  Step(menu.Get(), 0.2f);
  ClickAt(100, 100);
  Step(menu.Get(), 0.0f);
  EXPECT_EQ(menu->GetMenuState(), OrvWindowMenu::CLOSING);
  EXPECT_EQ(menu->FirstParentLink(), nullptr) << "released at once";
  EXPECT_EQ(OrvWindowMenu::Instance(), menu.Get()) << "until its last reference goes";
}

TEST_F(MenuWindowsTest, OpeningBouncesOutOverAThirdOfASecond) {
  Vyr::StrongRef<OrvWindowMenu> menu(OpenMenu());
  // Three steps make 0.3 s, just short of a third of a second, so the window is still opening. The
  // fourth reaches 0.4 s, past the end, and the value has to stop at exactly 1 instead of running
  // over.
  for (int i = 0; i < 3; ++i) Step(menu.Get(), 0.1f);
  EXPECT_EQ(menu->GetMenuState(), OrvWindowMenu::OPENING);
  EXPECT_FLOAT_EQ(menu->GetAppearAlpha(), 0.75f);
  Step(menu.Get(), 0.1f);
  EXPECT_EQ(menu->GetMenuState(), OrvWindowMenu::SHOWN);
  EXPECT_FLOAT_EQ(menu->GetAppear(), 1.0f);
  // The anchor lies 100 units below the window's bottom edge: a bottom at 676 gives 776.
  EXPECT_FLOAT_EQ(menu->GetAnchorY(), menu->GetPosition().y + menu->GetSize().y + 100);
}

TEST_F(MenuWindowsTest, EventsFourAndSevenDoNothingOthersChooseAndClose) {
  OrvWindowMenu* menu = OpenMenu();
  // No button of the frame carries 4 or 7, 12 is above its highest id, 11, and -1 is below its
  // lowest. Each must leave the window both appearing and attached, since a choice that is acted
  // on changes the state.
  for (int32_t id : {4, 7, 12, -1}) {
    Activate(menu, id, menu);
    EXPECT_EQ(menu->GetState(), Vyr::GUIFrame::APPEARING) << id;
    EXPECT_NE(menu->FirstParentLink(), nullptr) << id;
  }
  MakeManagers();
  Activate(menu, OrvWindowMenu::AVATARS, menu);
  EXPECT_NE(OrvWindowAvatars::Instance(), nullptr);
  EXPECT_NE(menu->GetState(), Vyr::GUIFrame::APPEARING) << "closing";
}

// The website goes to the browser; when no browser could be started the player is told so, with the
// address, instead of the click doing nothing. Without an address nothing is started.
TEST_F(MenuWindowsTest, TheWebsiteOpensInTheBrowserOrANoticeSaysItCouldNot) {
  AddStrings("mmenu_website_failed = \"No browser for \\1.\"\n");
  std::vector<std::vector<std::string>> started;
  bool browserStarts = true;
  // Takes the place of starting a program: it records the arguments and answers with
  // `browserStarts`, so no browser opens and a failed start can be played. It refers to locals of
  // this test and is removed at the end for that reason.
  Win32::SetProgramStarter([&](const std::vector<std::string>& arguments) {
    started.push_back(arguments);
    return browserStarts;
  });
  struct Case {
    const char* address;
    bool browserStarts;
    size_t starts;
    bool notice;
  };
  // A failed start still counts as one start and brings the notice. An empty address never reaches
  // the starter and brings no notice either, though the menu closes in all three cases.
  const Case cases[] = {{"https://example.invalid/", true, 1, false},
                        {"https://example.invalid/", false, 1, true},
                        {"", true, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "address \"" << c.address << "\"" << (c.browserStarts ? "" : ", no browser"));
    OrvWindowMenu::WebsiteAddress() = c.address;
    browserStarts = c.browserStarts;
    started.clear();
    log->Clear();
    OrvWindowMenu* menu = OpenMenu();
    Activate(menu, OrvWindowMenu::WEBSITE, menu);
    EXPECT_NE(menu->GetState(), Vyr::GUIFrame::APPEARING) << "closing";
    ASSERT_EQ(started.size(), c.starts);
    // Without a start there is no first entry to look into. The address is looked for in the last
    // argument only, so the arguments before it are left open.
    if (c.starts) {
      EXPECT_NE(started[0].back().find(c.address), std::string::npos);
    }
    const std::vector<OrvMessageBox2*> notices = Notices();
    ASSERT_EQ(notices.size(), c.notice ? 1u : 0u);
    if (c.notice) {
      ASSERT_NE(notices[0]->GetMessageLabel(), nullptr);
      // The `\1` in the string added above is the place where the address goes.
      EXPECT_NE(notices[0]->GetMessageLabel()->GetLabel().find("No browser for https://example.invalid/"),
                std::string::npos)
          << notices[0]->GetMessageLabel()->GetLabel();
      EXPECT_TRUE(log->Contains("OrvWindowMenu: no browser took https://example.invalid/"));
      // The notice stays in the layer by itself, so it is removed here; otherwise the next case,
      // which expects none, would count it.
      notices[0]->DetachFromParents();
    }
    menu->DetachFromParents();
  }
  Win32::SetProgramStarter(nullptr);
}

TEST_F(MenuWindowsTest, TheRemovedFunctionIsLoggedAndCloses) {
  OrvWindowMenu* menu = OpenMenu();
  Activate(menu, OrvWindowMenu::REMOVED, menu);
  EXPECT_TRUE(log->Contains("function removed."));
  EXPECT_NE(menu->GetState(), Vyr::GUIFrame::APPEARING);
}

TEST_F(MenuWindowsTest, TheAvatarButtonTogglesTheMenuWindowOnlyWhileVisible) {
  Vyr::StrongRef<OrvMenuAvatarButton> button(new OrvMenuAvatarButton("avatar button"));
  button->Update(0.1f);
  float r[4];
  // The four values are left, top, right and bottom, so the halved sums used for the clicks give
  // the button's centre.
  button->GetRect(r);
  // Hidden: neither Escape nor a click opens the window.
  Input().keys[kEscape] = Vyr::KEY_PRESSED | Vyr::KEY_HELD;
  button->Update(0.1f);
  EndFrame();
  ClickAt((r[0] + r[2]) / 2, (r[1] + r[3]) / 2);
  button->Update(0.1f);
  EndFrame();
  EXPECT_EQ(OrvWindowMenu::Instance(), nullptr);
  EXPECT_FLOAT_EQ(button->GetVisibility(), 0.0f);

  // The same click as before now opens the window, which shows that visibility alone made the
  // difference.
  button->visible = true;
  ClickAt((r[0] + r[2]) / 2, (r[1] + r[3]) / 2);
  button->Update(0.1f);
  EndFrame();
  ASSERT_NE(OrvWindowMenu::Instance(), nullptr);
  EXPECT_EQ(layer->FindObject("Menu", OrvWindowMenu::StaticClass()), OrvWindowMenu::Instance());
  EXPECT_TRUE(button->IsMenuOpen());
  EXPECT_FALSE(button->IsShining()) << "the pointer was over it already";
  // Shining starts when the pointer comes in, not while it rests there. The update with the
  // pointer in the corner lets the button see it outside first; without it the return would not
  // count as coming in.
  MoveCursor(0, 0);
  button->Update(0.1f);
  MoveCursor(static_cast<int>(r[0]) + 2, static_cast<int>(r[1]) + 2);
  button->Update(0.1f);
  EXPECT_TRUE(button->IsShining()) << "the pointer came over it";
  // Escape closes it again.
  Input().keys[kEscape] = Vyr::KEY_PRESSED | Vyr::KEY_HELD;
  button->Update(0.1f);
  EndFrame();
  // No StrongRef is held in this test, so closing drops the window's last reference and Instance()
  // is null again.
  EXPECT_EQ(OrvWindowMenu::Instance(), nullptr);
  EXPECT_FALSE(button->IsMenuOpen());
}

TEST_F(MenuWindowsTest, TheAvatarButtonSitsInTheBandOrBelowItByTheAspectRatio) {
  // The place is 80 in from the right edge: 1920 - 80 = 1840. On the wide screen it is also 80
  // above the bottom, 1080 - 80 = 1000. On the taller ones it is 60 below the picture's band: at
  // 1280 x 1024 the band is 720 high from 152, ends at 872, and the button sits at 932.
  struct Case {
    int w, h;
    float x, y;
  };
  // 1340 x 1000 is exactly 1.34: the taller screens' place, under the band.
  for (const Case& c : {Case{1920, 1080, 1840, 1000}, Case{1340, 1000, 1260, 937}, Case{1280, 1024, 1200, 932}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    // The position is read right after construction with no update between, so the screen size has
    // to be set before the button is made.
    Screen(c.w, c.h);
    Vyr::StrongRef<OrvMenuAvatarButton> button(new OrvMenuAvatarButton("avatar button"));
    EXPECT_FLOAT_EQ(button->position.x, c.x);
    EXPECT_FLOAT_EQ(button->position.y, c.y);
  }
}

TEST_F(MenuWindowsTest, AnAvatarWithoutATextureShowsTheStandInPicture) {
  MakeManagers();
  avatars->SetCurrentAvatar(3);
  Vyr::StrongRef<OrvMenuAvatarButton> button(new OrvMenuAvatarButton("avatar button"));
  EXPECT_EQ(button->GetAvatarTexture(), avatars->GetAvatar(3).second.texture);
  // An avatar the manager has no picture for.
  avatars->currentAvatarId = 77;
  button->Update(0.1f);
  EXPECT_EQ(button->GetAvatarId(), 77);
  EXPECT_EQ(button->GetAvatarTexture(),
            Vyr::TextureManager::Get()->GetTexture(OrvMenuAvatarButton::kFallbackAvatar, false));
  EXPECT_EQ(button->GetAvatarSprite(), 0);
}

// The pedestal as the product windows see it: it records what they ask.
class Pedestal : public Vyr::Object {
 public:
  Pedestal() : Vyr::Object("pedestal") {}
  // The cast is unchecked, so whatever is sent here has to be a Vyr::Event; its `param` is the
  // request that gets recorded.
  int ProcessEvent(Vyr::VyrEvent* event) override {
    asked.push_back(static_cast<Vyr::Event*>(event)->param);
    return 1;
  }
  std::vector<int32_t> asked;
};

TEST_F(MenuWindowsTest, TheGamesManagementWindowReplaysTheIntroAndAFirstLaunchAlwaysShowsIt) {
  // The window is given only a weak reference to its listener, so the pedestal is kept alive here
  // for all the cases.
  Vyr::StrongRef<Pedestal> held(new Pedestal);
  Pedestal& pedestal = *held;
  struct Case {
    int32_t mode;
    bool played;
    const char* button;
    int32_t asked;
  };
  // Mode 2 offers the replay and asks for the intro. Mode 0 offers the play button, and then the
  // profile decides: a game not yet played is launched with the intro, one already played without
  // it.
  for (const Case& c : {Case{2, true, "btn_replay_intro", OrvWindowGameManagement::kLaunchWithIntro},
                        Case{0, false, "btn_prod_play", OrvWindowGameManagement::kLaunchWithIntro},
                        Case{0, true, "btn_prod_play", OrvWindowGameManagement::kLaunch}}) {
    SCOPED_TRACE(c.button);
    profile->SetGamePlayedEmw(c.played);
    Vyr::StrongRef<OrvWindowGameManagement> window(new OrvWindowGameManagement("Options"));
    window->mode = c.mode;
    window->launcherGameId = 2;
    window->listener = Vyr::WeakRef(&pedestal);
    // The buttons are chosen from the mode and the profile's played flag, so both are set before
    // this call.
    window->BuildButtons();
    layer->InsertObject(window.Get());
    // The height is 66 for the empty window plus 96 for its one button, 162 in all, and the button
    // starts where the empty part ends, at 66.
    EXPECT_FLOAT_EQ(window->GetSize().x, 412.0f);
    EXPECT_FLOAT_EQ(window->GetSize().y, 162.0f);
    auto* action = Child<Vyr::GUIButton>(window.Get(), c.button);
    ASSERT_NE(action, nullptr);
    EXPECT_FLOAT_EQ(action->GetPosition().y, 66.0f);
    ASSERT_NE(Child<Vyr::GUIButton>(window.Get(), "X"), nullptr);
    // The pedestal serves all the cases, so the previous request is dropped first. Comparing the
    // whole list then also catches a request sent twice.
    pedestal.asked.clear();
    Activate(window.Get(), action->GetEventId(), action);
    EXPECT_EQ(pedestal.asked, (std::vector<int32_t>{c.asked}));
    EXPECT_NE(window->GetState(), Vyr::GUIFrame::APPEARING) << "closing";
    window->DetachFromParents();
  }
}

TEST_F(MenuWindowsTest, AnOptionsWindowGrowsByItsOptionsAndCallsThemWithThePedestal) {
  Vyr::StrongRef<OrvWindowGameOptions> empty(new OrvWindowGameOptions("Options"));
  EXPECT_FLOAT_EQ(empty->GetSize().y, 66.0f);
  EXPECT_FLOAT_EQ(empty->GetSize().x, 412.0f);
  // With no options there is nothing at index 0, and the event must be ignored rather than close
  // the window.
  Activate(empty.Get(), 0, empty.Get());
  EXPECT_EQ(empty->GetState(), Vyr::GUIFrame::APPEARING) << "no option 0";
  Activate(empty.Get(), OrvWindowGameOptions::kCloseEvent, empty.Get());
  EXPECT_NE(empty->GetState(), Vyr::GUIFrame::APPEARING);

  // The pedestal and `called` are declared before the window and so outlive it: the window refers
  // weakly to the first, and its option writes into the second.
  Pedestal pedestal;
  std::vector<Vyr::Object*> called;
  Vyr::StrongRef<OrvWindowGameOptions> window(new OrvWindowGameOptions("Options"));
  window->pedestal = Vyr::WeakRef(&pedestal);
  // The event id is the index into this list. Entry 0 has a button but no function; only entry 1
  // is activated, and it must receive the pedestal itself.
  window->options = {nullptr, [&](Vyr::Object* p) { called.push_back(p); }};
  window->AddOption("opt_a", 0);
  window->AddOption("opt_b", 1);
  // Each option adds 96 to the empty window's 66: 66 + 2 * 96 = 258, with the second button at 66
  // + 96 = 162.
  EXPECT_FLOAT_EQ(window->GetSize().y, 258.0f);
  EXPECT_FLOAT_EQ(Child<Vyr::GUIButton>(window.Get(), "opt_b")->GetPosition().y, 162.0f);
  Activate(window.Get(), 1, window.Get());
  EXPECT_EQ(called, (std::vector<Vyr::Object*>{&pedestal}));
}

}  // namespace
