// The game's paper frame base and its frame files, the disclaimer window, and the navigator that
// shows the disclaimer on the first arrival at the main menu.
#include "game/screens/common/disclaimer_window.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/gui/events.h"
#include "engine/gui/gui_button.h"
#include "engine/storage/file.h"
#include "engine/storage/memory_file.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/controller.h"
#include "engine/storage/input_source.h"
#include "engine/storage/input_state.h"
#include "engine/storage/cpp_package.h"
#include "engine/storage/folder_package.h"
#include "engine/storage/pac_mem_package.h"
#include "engine/storage/pac_package.h"
#include "engine/storage/package.h"
#include "game/screens/common/gui_navigator.h"
#include "game/screens/common/gui_screen_transition.h"
#include "game/screens/core/duskvane_game.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "launcher/app/app.h"
#include "launcher/core/mod_config.h"
#include "launcher/gui/settings.h"
#include "platform/win32/open_url.h"
#include "platform/xinput/xinput.h"
#include "tests/engine/app/xinput_pad.h"
#include "tests/engine/storage/memory_package.h"
#include "tests/launcher/app/startup_fixture.h"

namespace {

using Vyr::StrongRef;

using MapPackage = VyrTest::MemoryPackage;

// Null means probes record nothing. A test points this at a vector on its own stack, so the
// pointer must be cleared before any probe can run again; TearDown does that first.
std::vector<std::string>* trail = nullptr;

// A control that notes its updates and drawings and answers its update as told.
class Probe : public Vyr::GUIWidget {
 public:
  // The answer is what UpdateWidget returns to the parent. It defaults to 1, which lets the
  // parent's update go on; the paper frame test switches it to 0 to stop that update.
  Probe(std::string name, int answer_ = 1) : Vyr::GUIWidget(std::move(name)), answer(answer_) {}
  int UpdateWidget(Vyr::VyrTime, Vyr::Point3D<float>) override {
    if (trail) trail->push_back("update " + GetName());
    return answer;
  }
  int RenderWidget(Vyr::VyrTime, Vyr::Point3D<float>, int) override {
    if (trail) trail->push_back("draw " + GetName());
    return 1;
  }
  int answer;
};

// Gives each test an app and an in-memory file package inside the root, and replaces the program
// starter so that opening a page is only recorded. The game and the navigator stay null until a
// test needs them, because some cases depend on there being no game.
class DisclaimerTest : public StartupTest::StartupFixture {
 protected:
  void SetUp() override {
    StartupFixture::SetUp();
    OrvModConfig::SetFolder(Path("config"));
    app = new OrvApp("Duskvane");
    root->InsertObject(app);
    package = new MapPackage("test files");
    root->InsertObject(package.Get(), Vyr::Root::PACKAGES);
    // Keeps only the last argument, where the page address is expected, and reports success
    // without starting anything. The lambda captures this fixture, so TearDown has to remove it
    // before the fixture goes away.
    Win32::SetProgramStarter([this](const std::vector<std::string>& arguments) {
      opened.push_back(arguments.back());
      return true;
    });
  }
  void TearDown() override {
    // The vector behind the pointer belonged to the test body and is already destroyed here, so
    // the pointer is cleared before anything below can touch a probe.
    trail = nullptr;
    Win32::SetProgramStarter(nullptr);
    // The link lives in the settings singleton rather than in the fixture, so a test that set it
    // would otherwise pass it on to the next one.
    SetCommunityLink("");
    navigator.Reset();
    game.Reset();
    Vyr::Singleton<DuskvaneConfig>::DestroyCurrent();
    OrvModConfig::SetFolder("");
    StartupFixture::TearDown();
  }
  // The community chat link of the registry file's network settings; empty removes it.
  static void SetCommunityLink(const std::string& address) {
    // A reference to the live map, so a change counts at once for the next window made. Erasing a
    // key that is not there does nothing, which lets TearDown pass an empty address in every case.
    auto& values = OrvSettings::Instance()->GetNetworkValues();
    if (address.empty())
      values.erase("social_discord");
    else
      values["social_discord"] = address;
  }
  // Makes the game on the first call and reuses it afterwards, since the text size is kept in its
  // current profile. The frame file cases use 2 for large, 1 for normal and 0 for small.
  void SetTextSize(uint8_t size) {
    if (!game) game = new DuskvaneGame(DuskvaneGame::kInstanceName);
    game->GetDuskvaneData().settings.CurrentProfile().textUiSize = size;
  }
  // A frame file holding "buttons" with an "exit" and a "discord" button.
  void WriteDisclaimerLayout(const std::string& name) {
    // Builds real widgets and exports them, so the window under test reads its layout through the
    // normal import instead of from handwritten bytes.
    StrongRef<Vyr::GUIFrame> layout(new Vyr::GUIFrame("layout"));
    auto* buttons = new Vyr::GUIWidget("buttons");
    layout->InsertObject(buttons);
    buttons->InsertObject(new Vyr::GUIButton("exit"));
    buttons->InsertObject(new Vyr::GUIButton("discord"));
    StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
    // A failed ASSERT leaves only this helper: the package then has no layout, and the calling
    // test runs on with the failure recorded.
    ASSERT_TRUE(layout->Export(0, file.Get()));
    package->Put(name, file->Bytes());
  }
  // Runs the navigator until nothing is active or queued.
  void Arrive(DskScreenId from, DskScreenId to) {
    // Ten updates of 0.1 give a transition one simulated second at most. The limit keeps a stuck
    // transition from hanging the test; the screen check afterwards then reports where the
    // navigator really stands.
    navigator->QueueTransition(new DskGUIScreenTransition(from, to));
    for (int i = 0; i < 10 && (navigator->GetActiveTransition() || navigator->GetQueuedCount()); ++i)
      navigator->Update(0.1f);
    ASSERT_EQ(navigator->GetCurrentScreen(), to);
  }
  size_t Disclaimers() {
    std::vector<Vyr::Object*> members;
    app->GetGroup(Vyr::App::ACTIVE_LAYERS)->EnumInto(members);
    size_t n = 0;
    // The cast gives null for layers of another type, so the comparison adds 1 for a disclaimer
    // and 0 for anything else.
    for (Vyr::Object* member : members) n += Vyr::Cast<DskDisclaimerWindow>(member) != nullptr;
    return n;
  }

  OrvApp* app = nullptr;
  StrongRef<MapPackage> package;
  // Null until SetTextSize or a test makes it. The arrival test relies on that for its first step.
  StrongRef<DuskvaneGame> game;
  StrongRef<DskGUINavigator> navigator;
  // One entry for each request to start a program, in order, so its size also tells how often a
  // page was opened.
  std::vector<std::string> opened;
};

TEST_F(DisclaimerTest, FrameFilesPreferTheLargeVariantOnlyForTheLargeTextInterface) {
  struct Case {
    const char* label;
    uint8_t size;
    std::vector<std::string> present;
    std::string opened;  // empty: none
    // Each file that cannot be opened gives one warning, and falling back from the large variant
    // gives one error. For size 2 with neither file, the large name fails (warning 1), the
    // fallback is logged (error 1) and the plain name fails too (warning 2). Size 0 never tries
    // the large name, so it ends with one warning and no error.
    size_t warnings, errors;
  };
  const Case cases[] = {
      {"large with both", 2, {"frames\\a_big.proto_frm", "frames\\a.proto_frm"}, "frames\\a_big.proto_frm", 0, 0},
      {"large with the plain one", 2, {"frames\\a.proto_frm"}, "frames\\a.proto_frm", 1, 1},
      {"large with neither", 2, {}, "", 2, 1},
      {"normal with both", 1, {"frames\\a_big.proto_frm", "frames\\a.proto_frm"}, "frames\\a.proto_frm", 0, 0},
      {"small with neither", 0, {}, "", 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    package->files.clear();
    // Each file holds its own name as content, so the bytes read back tell which one was opened.
    for (const std::string& name : c.present) package->Put(name, name);
    SetTextSize(c.size);
    // Cleared after the text size is set, because the first pass makes the game there and its
    // messages must not enter the counts.
    log->Clear();
    StrongRef<Vyr::File> file(DskGUIHelpers::LoadFrameFile("frames\\a.proto_frm"));
    if (c.opened.empty()) {
      EXPECT_FALSE(file);
    } else {
      ASSERT_TRUE(file);
      auto* bytes = static_cast<Vyr::VectorFile*>(file.Get());
      EXPECT_EQ(std::string(bytes->Bytes().begin(), bytes->Bytes().end()), c.opened);
    }
    EXPECT_EQ(log->Count("Could not open file"), c.warnings);
    EXPECT_EQ(log->Count(".big file missing for frames\\a.proto_frm -> Fallback to regular file"), c.errors);
  }
}

TEST_F(DisclaimerTest, AbovePaperControlsUpdateFirstAndDrawLast) {
  StrongRef<DskGUIFrame> frame(new DskGUIFrame("paper"));
  EXPECT_EQ(frame->GetGroupCount(), 3u);
  for (Vyr::VyrGroup group : {DskGUIFrame::CONTROLS, DskGUIFrame::SECOND, DskGUIFrame::ABOVE_PAPER}) {
    ASSERT_NE(frame->GetGroup(group), nullptr);
    // Looks at the three lowest flag bits only. 6 is binary 110, so the lowest bit must be clear
    // and the two above it set; higher bits are free to differ.
    EXPECT_EQ(frame->GetGroup(group)->flags & 7u, 6u) << "linked and saved, updated by the frame itself";
  }
  // Inserted before the other probe yet expected to update after it, so the order checked below
  // comes from the groups and not from the order of insertion.
  frame->InsertObject(new Probe("inside"), DskGUIFrame::CONTROLS);
  StrongRef<Probe> above(new Probe("above"));
  frame->InsertObject(above.Get(), DskGUIFrame::ABOVE_PAPER);
  std::vector<std::string> order;
  trail = &order;

  frame->UpdateWidget(0.016f, {});
  EXPECT_EQ(order, (std::vector<std::string>{"update above", "update inside"}));
  order.clear();
  above->answer = 0;
  EXPECT_EQ(frame->UpdateWidget(0.016f, {}), 0);
  EXPECT_EQ(order, std::vector<std::string>{"update above"}) << "a 0 skips the frame's own update";

  order.clear();
  frame->RenderWidget(0.016f, {}, 0);
  // Guards the call to back(), which is undefined on an empty vector. Only the last entry is
  // compared, so other drawings may come earlier.
  ASSERT_FALSE(order.empty());
  EXPECT_EQ(order.back(), "draw above");
}

// No link is configured here, so the place in the widget tree is checked on the exit button only:
// without a link the community button is not found under its path even when the layout has it.
// Both getters must still return a button in either case.
TEST_F(DisclaimerTest, TheWindowBindsItsButtonsFromTheLayoutOrMakesPlaceholders) {
  for (bool withLayout : {true, false}) {
    SCOPED_TRACE(withLayout ? "layout" : "no layout");
    package->files.clear();
    if (withLayout) WriteDisclaimerLayout(DskDisclaimerWindow::kLayout);
    log->Clear();
    StrongRef<DskDisclaimerWindow> window(new DskDisclaimerWindow("Disclaimer"));
    ASSERT_NE(window->GetExitButton(), nullptr);
    ASSERT_NE(window->GetCommunityButton(), nullptr);
    EXPECT_EQ(window->GetExitButton()->GetEventId(), DskDisclaimerWindow::kExitEventId);
    EXPECT_EQ(window->GetCommunityButton()->GetEventId(), DskDisclaimerWindow::kCommunityEventId);
    // Buttons of the layout sit in the window; placeholders stand alone and the log names them.
    EXPECT_EQ(window->FindObjectByPath("buttons/exit", '/', nullptr) == window->GetExitButton(), withLayout);
    EXPECT_EQ(log->Contains("buttons/discord"), !withLayout);
  }
}

TEST_F(DisclaimerTest, TheCommunityButtonOpensThePageAndTheExitButtonCloses) {
  WriteDisclaimerLayout(DskDisclaimerWindow::kLayout);
  // Without a configured address nothing opens.
  {
    StrongRef<DskDisclaimerWindow> window(new DskDisclaimerWindow("Disclaimer"));
    Vyr::Event community(&Vyr::GUIEventActivated, DskDisclaimerWindow::kCommunityEventId, window->GetCommunityButton());
    EXPECT_EQ(window->ProcessEvent(&community), 0);
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(log->Contains("no invitation address configured"));
  }

  // The first window would keep its empty address, so a second one is made after this call.
  SetCommunityLink("https://chat.example.org/invite/duskvane");
  StrongRef<DskDisclaimerWindow> window(new DskDisclaimerWindow("Disclaimer"));
  app->InsertObject(window.Get());
  // Starts from zero so that a nonzero value further down can only come from the click.
  root->GetInputState().blocked = 0;
  Vyr::Event community(&Vyr::GUIEventActivated, DskDisclaimerWindow::kCommunityEventId, window->GetCommunityButton());
  EXPECT_EQ(window->ProcessEvent(&community), 0) << "the page button keeps its event";
  EXPECT_EQ(opened, std::vector<std::string>{"https://chat.example.org/invite/duskvane"});
  EXPECT_NE(root->GetInputState().blocked, 0) << "the click is used up";
  EXPECT_NE(window->GetState(), Vyr::GUIFrame::DISAPPEARING) << "the window stays open";

  Vyr::Event exit(&Vyr::GUIEventActivated, DskDisclaimerWindow::kExitEventId, window->GetExitButton());
  window->ProcessEvent(&exit);
  EXPECT_EQ(window->GetState(), Vyr::GUIFrame::DISAPPEARING);
  // Still the one page from the community button: closing opens nothing.
  EXPECT_EQ(opened.size(), 1u);
}

// The invitation address is the configured community link, read when the window is made: without one
// the community button is not shown and the pad's Y opens nothing; with one it is shown and opens that
// address. A link configured later changes no window already made.
TEST_F(DisclaimerTest, TheCommunityButtonIsShownOnlyWithAConfiguredLink) {
  WriteDisclaimerLayout(DskDisclaimerWindow::kLayout);
  VyrTest::XInputPad pad(root);
  for (const char* address : {"", "https://chat.example.org/invite/duskvane"}) {
    SCOPED_TRACE(address);
    SetCommunityLink(address);
    opened.clear();
    StrongRef<DskDisclaimerWindow> window(new DskDisclaimerWindow("Disclaimer"));
    // Changed between making and using the window. In the first pass the window must still open
    // nothing, and in the second it must open the address ending in "duskvane", not the one ending
    // in "later".
    SetCommunityLink("https://chat.example.org/invite/later");
    app->InsertObject(window.Get());
    window->SetState(Vyr::GUIFrame::OPEN);
    const bool shown = *address != 0;
    EXPECT_EQ(window->GetInviteAddress(), address);
    EXPECT_EQ(window->FindObjectByPath("buttons/discord", '/', nullptr) == window->GetCommunityButton(), shown);
    EXPECT_NE(window->FindObjectByPath("buttons/exit", '/', nullptr), nullptr);
    // The frame with no buttons comes first so that Y then arrives as a fresh press.
    for (uint16_t buttons : {uint16_t{0}, uint16_t{XInput::XINPUT_GAMEPAD_Y}}) {
      // A used click leaves this nonzero, so it is reset before every frame to keep one frame's
      // input from holding back the next.
      root->GetInputState().blocked = 0;
      pad.Frame(buttons, [&] { window->UpdateWidget(0.016f, {}); });
    }
    EXPECT_EQ(opened, shown ? std::vector<std::string>{address} : std::vector<std::string>{});
    EXPECT_NE(window->GetState(), Vyr::GUIFrame::DISAPPEARING);
    app->RemoveObject(window.Get());
    // Lets go of Y, so the next pass does not begin with the button held. The reference still
    // keeps the removed window alive for this update.
    pad.Frame(0, [&] { window->UpdateWidget(0.016f, {}); });
  }
}

// The pad's Y opens the page once and leaves the window open; B ("Continue") closes it without the
// page; A only clicks at the pointer; the buttons show their pad labels.
TEST_F(DisclaimerTest, PadButtonsOpenThePageOrClose) {
  WriteDisclaimerLayout(DskDisclaimerWindow::kLayout);
  SetCommunityLink("https://chat.example.org/invite/duskvane");
  const std::string strings = "disclaimer_continue = \"Continue\"\ndisclaimer_continue_pad = \"Continue (B)\"\n";
  StrongRef<Vyr::File> file(new Vyr::MemoryFile(strings.data(), static_cast<int>(strings.size()), nullptr));
  ASSERT_GT(root->GetStringTable().Load(file.Get()), 0);
  // Pad states reach the window only through the XInput stand-in.
  VyrTest::XInputPad pad(root);
  auto frame = [&](DskDisclaimerWindow* window, uint16_t buttons) {
    root->GetInputState().blocked = 0;
    pad.Frame(buttons, [window] { window->UpdateWidget(0.016f, {}); });
  };
  struct Case {
    uint16_t button;
    bool opens, closes;
  };
  // X serves as a control: a button that must neither open nor close anything.
  for (const Case& c : {Case{XInput::XINPUT_GAMEPAD_Y, true, false}, Case{XInput::XINPUT_GAMEPAD_A, false, false},
                        Case{XInput::XINPUT_GAMEPAD_B, false, true}, Case{XInput::XINPUT_GAMEPAD_X, false, false}}) {
    SCOPED_TRACE(c.button);
    opened.clear();
    StrongRef<DskDisclaimerWindow> window(new DskDisclaimerWindow("Disclaimer"));
    app->InsertObject(window.Get());
    // Makes the label a key into the string table loaded above. That is why the check below
    // expects the key with the "_pad" ending and not the text "Continue (B)".
    window->GetExitButton()->SetUseTable(true);
    window->GetExitButton()->SetLabel("disclaimer_continue");
    window->SetState(Vyr::GUIFrame::OPEN);
    frame(window.Get(), 0);
    frame(window.Get(), c.button);
    EXPECT_EQ(opened.size(), c.opens ? 1u : 0u);
    EXPECT_EQ(window->GetState() == Vyr::GUIFrame::DISAPPEARING, c.closes);
    EXPECT_EQ(window->GetExitButton()->GetLabel(), "disclaimer_continue_pad");
    frame(window.Get(), c.button);  // held: the page opens once
    EXPECT_EQ(opened.size(), c.opens ? 1u : 0u);
    app->RemoveObject(window.Get());
    frame(window.Get(), 0);
  }
}

TEST_F(DisclaimerTest, OnlyTheFirstArrivalAtTheMainMenuShowsTheDisclaimer) {
  navigator = new DskGUINavigator("GUI Navigator");
  Arrive(SCREEN_LAUNCHER, SCREEN_MAIN_MENU);
  EXPECT_EQ(Disclaimers(), 0u) << "no game, no progress to mark";
  // Leaves the menu again, so that the next step is a new arrival, this time with a game. The
  // disclaimer expected there shows that an arrival without a game does not use up the single
  // showing.
  Arrive(SCREEN_MAIN_MENU, SCREEN_LAUNCHER);

  game = new DuskvaneGame(DuskvaneGame::kInstanceName);
  Arrive(SCREEN_LAUNCHER, SCREEN_MAIN_MENU);
  EXPECT_EQ(Disclaimers(), 1u);
  EXPECT_NE(app->FindObject("Disclaimer", DskDisclaimerWindow::StaticClass(), Vyr::VYR_GROUP_MULTIPLE), nullptr);
  EXPECT_TRUE(game->GetDuskvaneData().tormentPresets.disclaimerShown);
  EXPECT_TRUE(game->IsPendingSave()) << "the flag is saved with the progress";

  // Clears the mark left by the first showing, so the later check proves that a repeated arrival
  // asks for no save of its own.
  game->SetPendingSave(false);
  Arrive(SCREEN_MAIN_MENU, SCREEN_STATISTICS);
  Arrive(SCREEN_STATISTICS, SCREEN_MAIN_MENU);
  EXPECT_EQ(Disclaimers(), 1u);
  EXPECT_FALSE(game->IsPendingSave());

  // Progress that forgot the flag (a reset save, another profile) does not show a second notice in
  // the same run, once the first is closed or while it is still open.
  for (bool closeFirst : {false, true}) {
    SCOPED_TRACE(closeFirst ? "the first closed" : "the first open");
    // The pass with the window still open has to come first, since the second pass removes it for
    // good. A wrongly shown second notice would give a count of 2 in the first pass and 1 in the
    // second, where 1 and 0 are expected.
    if (Vyr::Object* open = app->FindObject("Disclaimer", DskDisclaimerWindow::StaticClass(), Vyr::VYR_GROUP_MULTIPLE);
        open && closeFirst)
      app->RemoveObject(open, Vyr::VYR_GROUP_MULTIPLE);
    game->GetDuskvaneData().tormentPresets.disclaimerShown = false;
    Arrive(SCREEN_MAIN_MENU, SCREEN_STATISTICS);
    Arrive(SCREEN_STATISTICS, SCREEN_MAIN_MENU);
    EXPECT_EQ(Disclaimers(), closeFirst ? 0u : 1u);
    // The flag is set again on arrival although no new window appears, so the progress is marked
    // even when the notice is held back.
    EXPECT_TRUE(game->GetDuskvaneData().tormentPresets.disclaimerShown);
  }
}

}  // namespace
