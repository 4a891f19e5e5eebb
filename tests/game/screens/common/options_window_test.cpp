// The game's options window over the layout the content builder writes: the rows it binds, what each
// shows and stores, the interface sizes and the reload they cause, the version on the clipboard, the
// analytics notice, a layout missing rows, and the common GUI and gamepad around it.
#include "game/screens/common/options_window.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/gui/drawer.h"
#include "engine/gui/i_gui_drawer.h"
#include "engine/gui/events.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/input_state.h"
#include "game/screens/battle_gui/cards/card_renderer_provider.h"
#include "game/screens/common/combo_widget.h"
#include "game/screens/common/duskvane_gui_drawer.h"
#include "game/screens/core/duskvane_game.h"
#include "game/screens/gamepad/gamepad_controller.h"
#include "game/screens/common/game_common_gui.h"
#include "game/screens/battle_gui/widgets/message_box.h"
#include "game/screens/common/pause_window.h"
#include "launcher/app/app.h"
#include "launcher/core/mod_config.h"
#include "launcher/gui/gui_utils.h"
#include "launcher/gui/window_options.h"
#include "platform/win32/clipboard.h"
#include "tests/engine/storage/memory_package.h"
#include "tests/launcher/app/startup_fixture.h"
#include "tools/content_builder/content_parts.h"
#include "tools/content_builder/dsk_options_frames.h"

namespace {

using Vyr::StrongRef;

// Indices into InputState::keys; ClickVersion sets them to stand for the left mouse button and
// Ctrl, and they equal the Windows virtual-key codes.
constexpr int kLeftButton = 1, kControlKey = 17;

// An application layer that keeps the kinds of the events it receives.
class EventLayer : public Vyr::AppObject {
 public:
  using Vyr::AppObject::AppObject;
  // Keeps the address in event->kind and not the event itself, so the record can be read after the
  // event has gone.
  int ProcessEvent(Vyr::VyrEvent* event) override {
    kinds.push_back(event->kind);
    return 1;
  }
  // An event kind is told by the address of its global char, not by the char's value. The
  // parameter must stay a reference: taken by value, &kind would be the address of a local copy
  // and the count would be 0.
  size_t Count(const char& kind) const { return std::count(kinds.begin(), kinds.end(), &kind); }
  std::vector<const void*> kinds;
};

// Builds an application, a game, the common GUI and a drawer around an in-memory package, so that
// a DskOptionsWindow loads the layouts the content builder makes. Tests change the settings
// through Data() and Profile(), create a window with Open() and drive it with Activate, Tick and
// ClickVersion. Several things touched here are process-wide (the current drawer, the large text
// variant, the config singleton, the clipboard's busy switch), so whatever a test can set there
// has to be put back in TearDown.
class OptionsWindowTest : public StartupTest::StartupFixture {
 protected:
  void SetUp() override {
    StartupFixture::SetUp();
    std::filesystem::create_directories(Path("config"));
    // Set before a test first asks for DuskvaneConfig::Instance(), since the tests destroy that
    // singleton and expect its values to come back from disk.
    OrvModConfig::SetFolder(Path("config"));
    app = new OrvApp("Duskvane");
    root->InsertObject(app);
    Vyr::GraphicsSettings record;
    record.width = 1280;
    record.height = 720;
    root->VyrInit(record);
    // Sits below the application, so the events the application passes on during Update end up in
    // its list.
    layer = new EventLayer("layer");
    app->InsertObject(layer.Get());
    package = new VyrTest::MemoryPackage("options files");
    root->InsertObject(package.Get(), Vyr::Root::PACKAGES);
    // Both layouts are needed: the window opens from kLayout with normal text and reloads from the
    // big one when the text size becomes large.
    for (bool large : {false, true}) {
      std::vector<uint8_t> bytes;
      ASSERT_TRUE(Vyr::Content::BuildDskOptionsFrame(large, bytes));
      package->Put(large ? "frames\\options_menu\\options_menu_big.proto_frm" : DskOptionsWindow::kLayout, bytes);
    }
    // The launcher's settings frames: "Sound, Display & Language" swaps the launcher's options in.
    std::map<std::string, std::vector<uint8_t>> launcherFrames;
    std::string error;
    ASSERT_TRUE(Vyr::Content::BuildLauncherSettingsFrames(launcherFrames, error)) << error;
    for (const auto& [name, bytes] : launcherFrames) package->Put(name, bytes);
    // The game comes first because Data() and Profile() go through it, and the window shows and
    // stores its settings there.
    game = new DuskvaneGame(DuskvaneGame::kInstanceName);
    gui = new DskGameCommonGUI(DskGameCommonGUI::kInstanceName);
    drawer = new DskDuskvaneGUIDrawer;
    Vyr::IGUIDrawer::SetCurrent(drawer.Get());
  }
  void TearDown() override {
    // The window holds fonts of the root's font manager, which frees them as the root goes.
    window.Reset();
    // From here on the state that outlives a test is cleared. Left set, a busy clipboard, held
    // keys or a large text variant would change the outcome of the next test in the same process.
    Win32::SetClipboardBusy(false);
    root->GetInputState().Reset();
    Vyr::GUILargeTextVariant.reset();
    // The current drawer is unset before the reference to it is dropped, so the global does not
    // outlast the object it points to.
    Vyr::IGUIDrawer::SetCurrent(nullptr);
    drawer.Reset();
    gui.Reset();
    game.Reset();
    layer.Reset();
    // Without this the next test would find the values of this one still in memory instead of
    // reading its own folder.
    Vyr::Singleton<DuskvaneConfig>::DestroyCurrent();
    OrvModConfig::SetFolder("");
    // app is a plain pointer, so it is used here while the root is still there, ahead of the base
    // class's TearDown.
    app->DetachFromParents();
    StartupFixture::TearDown();
  }
  DskDuskvaneData& Data() { return game->GetDuskvaneData(); }
  DskInterfaceProfile& Profile() { return Data().settings.CurrentProfile(); }
  // Each call makes a new window and drops the fixture's reference to the previous one, so widget
  // pointers taken from an earlier window must not be used afterwards. A new window takes its rows
  // from the settings as they are now, which is why tests set a value first and then open.
  DskOptionsWindow* Open() {
    window = new DskOptionsWindow(DskOptionsWindow::kName);
    window->SetState(Vyr::GUIFrame::OPEN);
    return window.Get();
  }
  // What a click on a row sends: a check box has flipped before it tells the window.
  void Activate(int32_t id) {
    // The event carries the row's id and the window as sender, and no widget is looked up. That
    // lets a test send the id of a row that the layout lacks.
    Vyr::Event activated(&Vyr::GUIEventActivated, id, window.Get());
    window->ProcessEvent(&activated);
  }
  // The handler takes the new value from the box, so it is set before the event goes out. Nothing
  // checks that box and id belong to the same row; the caller has to pair them.
  void Tick(Vyr::GUICheckbox* box, bool ticked, int32_t id) {
    box->SetChecked(ticked);
    Activate(id);
  }
  // Collects the message boxes among the GUI's elements, skipping members of other types. Earlier
  // boxes stay in the list, so the size is a running total for the test. The pointers are not
  // owned.
  std::vector<DskMessageBox*> Notices() {
    std::vector<Vyr::Object*> members;
    gui->EnumObjects(DskGameCommonGUI::GUI_ELEMENTS, members);
    std::vector<DskMessageBox*> boxes;
    for (Vyr::Object* member : members)
      if (auto* box = Vyr::Cast<DskMessageBox>(member)) boxes.push_back(box);
    return boxes;
  }
  // Ctrl held (or not) and the left button pressed with the pointer on the version label.
  void ClickVersion(bool control) {
    Vyr::InputState& input = root->GetInputState();
    // Starts from a clean state, so that a Ctrl key from an earlier call cannot turn a plain click
    // into a copy.
    input.Reset();
    const Vyr::Point3D<float> at = window->GetVersion()->GetAbsolutePosition();
    const Vyr::Point2D<float> size = window->GetVersion()->GetSize();
    // The pointer goes to the middle of the label: one at x 100 that is 60 wide gives cursorX 130.
    input.cursorX = static_cast<int32_t>(at.x + size.x / 2);
    input.cursorY = static_cast<int32_t>(at.y + size.y / 2);
    // The button is both newly pressed and held, as in the first frame of a click, while Ctrl is
    // merely held.
    input.keys[kLeftButton] = Vyr::KEY_PRESSED | Vyr::KEY_HELD;
    if (control) input.keys[kControlKey] = Vyr::KEY_HELD;
    window->CopyVersionToClipboard();
    input.Reset();
  }

  OrvApp* app = nullptr;
  StrongRef<EventLayer> layer;
  StrongRef<VyrTest::MemoryPackage> package;
  StrongRef<DuskvaneGame> game;
  StrongRef<DskGameCommonGUI> gui;
  StrongRef<DskDuskvaneGUIDrawer> drawer;
  StrongRef<DskOptionsWindow> window;
};

TEST_F(OptionsWindowTest, TheLayoutBindsEveryRowAndTheThreeSizeCombos) {
  Open();
  // The name matters beyond this test: the common GUI's options window is looked up by it in the
  // gamepad test below.
  EXPECT_EQ(window->GetName(), "Dsk Options") << "kept over the layout's name";
  EXPECT_FALSE(log->Contains("missing from the layout"));
  const std::pair<Vyr::GUIWidget*, int32_t> rows[] = {
      {window->GetValButton(), 100},          {window->GetSkipLauncher(), 101},
      {window->GetCameraSensitivity(), 102},  {window->GetCameraScreenEdge(), 103},
      {window->GetTutorials(), 104},          {window->GetResetTutorials(), 105},
      {window->GetAnalytics(), 107},          {window->GetFastMonsterTurn(), 108},
      {window->GetPingWhileTargetting(), 109}, {window->GetBack(), 110}};
  for (const auto& [row, id] : rows) {
    ASSERT_NE(row, nullptr) << id;
    EXPECT_EQ(row->GetEventId(), id);
  }
  // 81 positions, 0 to 80, stand for the sensitivities 20 to 100, both ends included.
  EXPECT_EQ(window->GetCameraSensitivity()->GetResolution(), 81u);
  EXPECT_TRUE(window->GetCameraSensitivity()->GetRequireFocusUnderPad());
  EXPECT_EQ(window->GetVersion()->GetLabel(), DskOptionsWindow::GetVersionLabel());
  // rfind with start 0 can match at the beginning alone, so this checks that the label starts with
  // "ver.".
  EXPECT_EQ(window->GetVersionLabel().rfind("ver.", 0), 0u);

  // A choice id is 200 plus the stored size: 200 small, 201 normal, 202 large. The text combo has
  // no 200.
  const struct {
    DskOptionsWindow::Combo combo;
    const char* name;
    std::vector<int32_t> ids;
  } combos[] = {{DskOptionsWindow::TEXT_COMBO, "TextUICombo", {201, 202}},
                {DskOptionsWindow::CARD_COMBO, "CardUICombo", {200, 201, 202}},
                {DskOptionsWindow::BATTLE_COMBO, "BattleUICombo", {200, 201, 202}}};
  auto* buttons = Vyr::Cast<Vyr::GUIWidget>(window->FindObject("Buttons"));
  for (const auto& c : combos) {
    DskComboWidget* combo = window->GetCombo(c.combo);
    ASSERT_NE(combo, nullptr) << c.name;
    EXPECT_EQ(combo->GetName(), c.name);
    // The three combos share one event id, so the id does not tell which one changed; the window
    // has to read the combos themselves.
    EXPECT_EQ(combo->GetEventId(), 106);
    EXPECT_TRUE(buttons->FindObject(c.name)) << "the combo sits in the placeholder's container";
    EXPECT_FALSE(buttons->FindObject((std::string(c.name) + "Placeholder").c_str())) << "and the placeholder went";
    std::vector<int32_t> ids;
    for (const auto& [id, choice] : combo->GetChoices()) {
      ids.push_back(id);
      // The id minus 200 is the index into the three texts, so id 201 must show
      // "options_ui_choice_normal". An id outside 200 to 202 would read past the vector.
      EXPECT_EQ(choice.text, std::vector<std::string>({"options_ui_choice_small", "options_ui_choice_normal",
                                                       "options_ui_choice_large"})[id - 200]);
    }
    EXPECT_EQ(ids, c.ids) << c.name;
  }
}

TEST_F(OptionsWindowTest, TheRowsShowTheSettingsAndStoreWhatThePlayerChanges) {
  DskGameplaySettings& settings = Data().settings;
  // Camera sensitivity: the slider sits at the value minus 20; its last position stores 100.
  for (const auto& [stored, position] : {std::pair{20u, 0u}, {50u, 30u}, {100u, 80u}, {250u, 80u}}) {
    settings.cameraSensitivity = stored;
    Open();
    // Stored 50 gives 50 - 20 = 30. Stored 250 would give 230 and is held at the last position,
    // 80.
    EXPECT_EQ(window->GetCameraSensitivity()->GetScrollPos(), position) << stored;
  }
  // Cleared first, so that the flag seen below can come from the slider's handler alone.
  game->SetPendingSave(false);
  window->GetCameraSensitivity()->SetScrollPos(80);
  Activate(DskOptionsWindow::ID_CAMERA_SENSITIVITY);
  // Position 80 plus 20 is 100; position 0 below gives 20, the lowest value the slider can store.
  EXPECT_EQ(settings.cameraSensitivity, 100u);
  EXPECT_TRUE(game->IsPendingSave()) << "saved with the progress file at the next update";
  window->GetCameraSensitivity()->SetScrollPos(0);
  Activate(DskOptionsWindow::ID_CAMERA_SENSITIVITY);
  EXPECT_EQ(settings.cameraSensitivity, 20u);

  // Edge scrolling: the sign is the switch and the magnitude stays; an edge of 0 stays off.
  settings.cameraScreenEdge = 0;
  Open();
  EXPECT_FALSE(window->GetCameraScreenEdge()->IsChecked());
  Tick(window->GetCameraScreenEdge(), true, DskOptionsWindow::ID_CAMERA_SCREEN_EDGE);
  // Zero has no sign to flip, so the tick cannot be stored. The box keeps its tick until Refresh
  // shows the setting again.
  EXPECT_EQ(settings.cameraScreenEdge, 0);
  window->Refresh();
  EXPECT_FALSE(window->GetCameraScreenEdge()->IsChecked()) << "ticking an edge of 0 leaves it empty";
  settings.cameraScreenEdge = 15;
  window->Refresh();
  EXPECT_TRUE(window->GetCameraScreenEdge()->IsChecked());
  Tick(window->GetCameraScreenEdge(), false, DskOptionsWindow::ID_CAMERA_SCREEN_EDGE);
  // 15 becomes -15 and then 15 again, so the width of the edge survives being switched off.
  EXPECT_EQ(settings.cameraScreenEdge, -15);
  Tick(window->GetCameraScreenEdge(), true, DskOptionsWindow::ID_CAMERA_SCREEN_EDGE);
  EXPECT_EQ(settings.cameraScreenEdge, 15);

  // The text combo knows normal and large only: a stored small text shows as normal.
  for (const auto& [text, choice] : {std::pair{uint8_t(0), 201}, {uint8_t(1), 201}, {uint8_t(2), 202}}) {
    Profile().textUiSize = text;
    window->Refresh();
    EXPECT_EQ(window->GetCombo(DskOptionsWindow::TEXT_COMBO)->GetChoice(), choice) << int(text);
  }
  Profile().cardUiSize = 2;
  Profile().battleUiSize = 0;
  window->Refresh();
  EXPECT_EQ(window->GetCombo(DskOptionsWindow::CARD_COMBO)->GetChoice(), 202);
  EXPECT_EQ(window->GetCombo(DskOptionsWindow::BATTLE_COMBO)->GetChoice(), 200);

  // The switches of the game object.
  struct Switch {
    // The value points straight into the game's data, so the check reads what the handler stored
    // rather than a copy made earlier.
    Vyr::GUICheckbox* box;
    int32_t id;
    bool* value;
  };
  for (const Switch& s : {Switch{window->GetFastMonsterTurn(), DskOptionsWindow::ID_FAST_MONSTER_TURN,
                                 &settings.fastMonsterTurn},
                          Switch{window->GetPingWhileTargetting(), DskOptionsWindow::ID_PING_WHILE_TARGETTING,
                                 &settings.pingWhileTargetting},
                          Switch{window->GetTutorials(), DskOptionsWindow::ID_TUTORIALS, &Data().tutorialsOn}}) {
    // On, off and on again covers both directions whatever the value was at the start. The save
    // flag is cleared on each turn, so every change has to raise it anew.
    for (bool ticked : {true, false, true}) {
      game->SetPendingSave(false);
      Tick(s.box, ticked, s.id);
      EXPECT_EQ(*s.value, ticked) << s.id;
      EXPECT_TRUE(game->IsPendingSave()) << s.id;
    }
  }

  // Skipping the launcher lives in the custom settings, saved at once.
  Tick(window->GetSkipLauncher(), true, DskOptionsWindow::ID_SKIP_LAUNCHER);
  // With the singleton gone, the next Instance() has to load the settings, which shows that the
  // tick had already been written to disk.
  Vyr::Singleton<DuskvaneConfig>::DestroyCurrent();
  EXPECT_EQ(DuskvaneConfig::Instance()->skipToGame, 1) << "read back from the file";
  Open();
  EXPECT_TRUE(window->GetSkipLauncher()->IsChecked());
  Tick(window->GetSkipLauncher(), false, DskOptionsWindow::ID_SKIP_LAUNCHER);
  Vyr::Singleton<DuskvaneConfig>::DestroyCurrent();
  EXPECT_EQ(DuskvaneConfig::Instance()->skipToGame, 0);
}

TEST_F(OptionsWindowTest, ResetTutorialsIsOnlyOfferedWhenSomeWereSeen) {
  Open();
  EXPECT_FALSE(window->GetResetTutorials()->IsEnabled()) << "nothing seen yet";
  Data().tutorialsSeen = {"battle_intro", "map_intro"};
  Data().tutorialsOn = false;
  // The button's state is worked out when the rows are filled, so the list of seen tutorials is
  // set before a new window opens.
  Open();
  EXPECT_TRUE(window->GetResetTutorials()->IsEnabled());
  EXPECT_FALSE(window->GetTutorials()->IsChecked());
  game->SetPendingSave(false);
  Activate(DskOptionsWindow::ID_RESET_TUTORIALS);
  EXPECT_TRUE(Data().tutorialsSeen.empty());
  EXPECT_TRUE(Data().tutorialsOn);
  EXPECT_TRUE(game->IsPendingSave());
  // No Refresh is called here: the handler itself updates both rows after emptying the list and
  // switching the tutorials on.
  EXPECT_FALSE(window->GetResetTutorials()->IsEnabled());
  EXPECT_TRUE(window->GetTutorials()->IsChecked());
}

TEST_F(OptionsWindowTest, LargeTextReloadsTheWindowAndTellsEveryScreen) {
  CardRendererProvider provider;
  // None of the three sizes starts at 2, so each later switch to large is a real change.
  Profile() = {1, 0, 1};
  Open();
  const float normalWidth = window->GetSize().x;
  // Drops the events that setting up and opening caused, so the count below belongs to the change
  // of text size.
  layer->kinds.clear();

  // The true makes the combo tell the window of the choice; the false used for the card combo
  // further down sets the choice without telling it.
  window->GetCombo(DskOptionsWindow::TEXT_COMBO)->SetChoice(202, true);
  EXPECT_EQ(Profile().textUiSize, 2);
  // Choosing large text marks the reload, and the next UpdateWidget carries it out. The combos are
  // built again then, so pointers from GetCombo must be fetched anew after that update.
  EXPECT_TRUE(window->IsReloadPending());
  EXPECT_TRUE(drawer->UsesBigFonts());
  EXPECT_EQ(Vyr::GUILargeTextVariant.value_or(0), 1) << "large tooltips";
  EXPECT_TRUE(game->IsPendingSave());
  // The settings event is not delivered during SetChoice but by the application's next update.
  app->Update(0.016f);
  EXPECT_EQ(layer->Count(OrvEventUISettingsChanged), 1u) << "every screen hears it once, the next frame";

  window->UpdateWidget(0.016f, {});
  EXPECT_FALSE(window->IsReloadPending());
  EXPECT_FLOAT_EQ(window->GetSize().x, normalWidth * 1.25f) << "the large layout took the small one's place";
  ASSERT_NE(window->GetCombo(DskOptionsWindow::TEXT_COMBO), nullptr);
  EXPECT_EQ(window->GetCombo(DskOptionsWindow::TEXT_COMBO)->GetChoice(), 202);
  EXPECT_EQ(window->GetName(), "Dsk Options");

  // Card and battle sizes: no reload of the window, the hand laid out for both, the large cards.
  window->GetCombo(DskOptionsWindow::CARD_COMBO)->SetChoice(202, false);
  // One event applies both combos: the card choice was set silently just before, yet cardUiSize
  // becomes 2 as well. The hand layout preset therefore sees both new sizes.
  window->GetCombo(DskOptionsWindow::BATTLE_COMBO)->SetChoice(202, true);
  EXPECT_FALSE(window->IsReloadPending());
  EXPECT_EQ(Profile().cardUiSize, 2);
  EXPECT_EQ(Profile().battleUiSize, 2);
  EXPECT_EQ(Data().settings.cardHandLayout, DskCardHandLayout::GetPreset(2, 2));
  EXPECT_EQ(provider.GetFrontStyle(), 4);

  // Back to normal text: the normal layout again and the large interface off.
  window->GetCombo(DskOptionsWindow::TEXT_COMBO)->SetChoice(201, true);
  EXPECT_EQ(Profile().textUiSize, 1);
  EXPECT_FALSE(drawer->UsesBigFonts());
  // Normal text leaves the optional without a value, which is not the same as holding 0.
  EXPECT_FALSE(Vyr::GUILargeTextVariant.has_value());
  window->UpdateWidget(0.016f, {});
  EXPECT_FLOAT_EQ(window->GetSize().x, normalWidth);
}

TEST_F(OptionsWindowTest, CtrlClickOnTheVersionCopiesItAndAFailingClipboardIsLogged) {
  Open();
  ClickVersion(false);
  EXPECT_FALSE(log->Contains("Version copied to clipboard:")) << "a plain click copies nothing";

  // Makes the clipboard refuse the text, so the failure path runs without another program holding
  // it.
  Win32::SetClipboardBusy(true);
  ClickVersion(true);
  EXPECT_EQ(log->Count("Could not set clipboard data (5)"), 1u);
  EXPECT_EQ(log->Count("Version copied to clipboard:"), 1u) << "the info lines are logged all the same";
  EXPECT_TRUE(log->Contains(DskOptionsWindow::GetVersionText()));

  Win32::SetClipboardBusy(false);
  ClickVersion(true);
  // Counts run over the whole test: still 1 means that the second Ctrl click added no failure.
  EXPECT_EQ(log->Count("Could not set clipboard data"), 1u);
  std::string copied;
  ASSERT_TRUE(Win32::GetClipboardText(copied));
  EXPECT_EQ(copied, DskOptionsWindow::GetVersionText());
}

TEST_F(OptionsWindowTest, SwitchingAnalyticsOffShowsANoticeEachTime) {
  Open();
  // The first turn leaves one notice and the second leaves two. Analytics are already off on the
  // second turn, so the notice follows the click and not a change of value.
  for (size_t time = 1; time <= 2; ++time) {
    Tick(window->GetAnalytics(), false, DskOptionsWindow::ID_ANALYTICS);
    EXPECT_EQ(DuskvaneConfig::Instance()->gameAnalytics, 0);
    const std::vector<DskMessageBox*> notices = Notices();
    ASSERT_EQ(notices.size(), time);
    DskMessageBox* box = notices.front();
    EXPECT_EQ(box->GetName(), "Message box");
    EXPECT_EQ(box->GetLabel(), "options_analytics_title");
    EXPECT_EQ(box->GetDescription()->GetLabel(), "options_analytics_desc");
    EXPECT_EQ(box->GetAcceptButton()->GetLabel(), "connection_lost_ok");
    EXPECT_TRUE(box->IsShown(box->GetAcceptButton()));
    // The notice has nothing to refuse, so the accept button is the one on show.
    EXPECT_FALSE(box->IsShown(box->GetCancelButton()));
  }
  Vyr::Singleton<DuskvaneConfig>::DestroyCurrent();
  EXPECT_EQ(DuskvaneConfig::Instance()->gameAnalytics, 0) << "saved at once";

  // Switched on, the analytics start once however often the box is ticked; no notice.
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(dir);  // the local analytics log is written beside the program
  Open();
  Tick(window->GetAnalytics(), true, DskOptionsWindow::ID_ANALYTICS);
  EXPECT_EQ(DuskvaneConfig::Instance()->gameAnalytics, 1);
  // The number of services after the first tick is the yardstick: a second start would add to it.
  const size_t services = game->GetAnalyticsServices().size();
  EXPECT_GT(services, 0u);
  Tick(window->GetAnalytics(), true, DskOptionsWindow::ID_ANALYTICS);
  EXPECT_EQ(game->GetAnalyticsServices().size(), services);
  EXPECT_EQ(Notices().size(), 2u);
  // The working folder belongs to the whole process. The checks since it was changed are EXPECTs,
  // which carry on after a failure; a failing ASSERT would return before this line and leave later
  // tests in the scratch folder.
  std::filesystem::current_path(previous);
}

TEST_F(OptionsWindowTest, ALayoutMissingARowOrAPlaceholderSkipsItsHandlerWithOneLine) {
  // Makes a damaged layout from the real one: build it, import it into a plain frame, take four
  // widgets out, export it and put the result in the package under the normal layout's name. This
  // has to happen before Open, which loads it.
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(Vyr::Content::BuildDskOptionsFrame(false, bytes));
  StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
  file->Bytes() = bytes;
  StrongRef<Vyr::GUIFrame> layout(new Vyr::GUIFrame("layout"));
  ASSERT_TRUE(layout->Import(0, file.Get()));
  auto* buttons = Vyr::Cast<Vyr::GUIWidget>(layout->FindObject("Buttons"));
  for (const char* name : {"Analytics", "CardUIComboPlaceholder", "ResetTutorials"})
    buttons->RemoveObject(buttons->FindObject(name));
  layout->RemoveObject(layout->FindObject("CameraSensitivity"));
  StrongRef<Vyr::VectorFile> stripped(new Vyr::VectorFile);
  ASSERT_TRUE(layout->Export(0, stripped.Get()));
  package->Put(DskOptionsWindow::kLayout, stripped->Bytes());

  Data().tutorialsSeen = {"seen"};
  Open();
  EXPECT_EQ(log->Count("DskOptionsWindow::BindRows -> Buttons/Analytics missing from the layout"), 1u);
  EXPECT_EQ(log->Count("DskOptionsWindow::BuildCombo -> Buttons/CardUIComboPlaceholder missing from the layout"), 1u);
  // Three widgets went from the Buttons container and one, CameraSensitivity, from the frame
  // itself: 3 + 1 = 4 lines.
  EXPECT_EQ(log->Count("missing from the layout"), 4u);
  EXPECT_EQ(window->GetAnalytics(), nullptr);
  EXPECT_EQ(window->GetCombo(DskOptionsWindow::CARD_COMBO), nullptr);

  // The id arrives although there is no box to read. The handler must leave the setting at 1 and
  // show no notice.
  Activate(DskOptionsWindow::ID_ANALYTICS);
  EXPECT_EQ(DuskvaneConfig::Instance()->gameAnalytics, 1);
  EXPECT_TRUE(Notices().empty());
  Activate(DskOptionsWindow::ID_CAMERA_SENSITIVITY);
  // 50 is the value of a fresh game; without a slider there is no position to store.
  EXPECT_EQ(Data().settings.cameraSensitivity, 50u);
  Activate(DskOptionsWindow::ID_RESET_TUTORIALS);
  EXPECT_TRUE(Data().tutorialsSeen.empty()) << "resetting needs no button";
  // Changed behind the window's back. The handler shared by the combos runs next and, having no
  // card combo to read, must keep this 1 while it stores the battle size.
  Profile().cardUiSize = 1;
  window->GetCombo(DskOptionsWindow::BATTLE_COMBO)->SetChoice(202, true);
  EXPECT_EQ(Profile().battleUiSize, 2) << "the combos that are there still apply";
  EXPECT_EQ(Profile().cardUiSize, 1);
  // These three walk over the rows again, with null pointers among them; they must neither crash
  // nor log the missing rows a second time.
  window->Refresh();
  window->RebuildPadPoints(nullptr);
  window->UpdateWidget(0.016f, {});
  EXPECT_EQ(log->Count("missing from the layout"), 4u) << "told once, when bound";
}

TEST_F(OptionsWindowTest, BackClosesTheWindowAndValSwapsInTheLauncherOptions) {
  Open();
  Activate(DskOptionsWindow::ID_VAL);
  auto* launcherOptions = Vyr::Cast<OrvWindowOptions>(window->GetSwapTarget());
  ASSERT_NE(launcherOptions, nullptr);
  EXPECT_EQ(launcherOptions->GetName(), "Options");

  // Back from a swapped-in window, the rows show what changed meanwhile.
  Data().settings.fastMonsterTurn = true;
  // The setting was changed without a Refresh, so the box can be ticked below only if this event
  // makes the window fill its rows again.
  Vyr::Event swapped(&Vyr::GUIEventFrameSwapped, 0, launcherOptions);
  window->ProcessEvent(&swapped);
  EXPECT_TRUE(window->GetFastMonsterTurn()->IsChecked());

  Open();
  Activate(DskOptionsWindow::ID_BACK);
  // Back starts the closing and does not remove the window at once: it is still there, in the
  // disappearing state.
  EXPECT_EQ(window->GetState(), Vyr::GUIFrame::DISAPPEARING);
}

TEST_F(OptionsWindowTest, OpeningAndClosingReachTheGamepadControllerAsEventsTenAndEleven) {
  StrongRef<GamepadController> controller(new GamepadController("Gamepad"));
  gui->AddObserver(controller.Get());
  // One state is there from the start, so the options state is counted on top of it: 1, then 2,
  // then 1 again.
  ASSERT_EQ(controller->GetStates().size(), 1u);

  gui->OpenOptions();
  auto* opened = Vyr::Cast<DskOptionsWindow>(gui->FindObject("Dsk Options"));
  ASSERT_NE(opened, nullptr);
  ASSERT_EQ(controller->GetStates().size(), 2u);
  // The newest state is at the front of the list, so the front is the one that was just pushed.
  auto* state = dynamic_cast<GamepadOptions*>(controller->GetStates().front().get());
  ASSERT_NE(state, nullptr) << "event 10 pushed the options state";
  EXPECT_EQ(state->GetWindow(), opened);

  // Taking the window out of the GUI is what sends the closing event. The GUI may have held the
  // last reference, so opened is not used after this.
  gui->RemoveObject(opened);
  EXPECT_EQ(controller->GetStates().size(), 1u) << "event 11 popped it";
  EXPECT_EQ(dynamic_cast<GamepadOptions*>(controller->GetStates().front().get()), nullptr);

  // Over the pause window the options take its place.
  StrongRef<DskPauseWindow> pause(new DskPauseWindow(true));
  pause->SetState(Vyr::GUIFrame::OPEN);
  gui->InsertObject(pause.Get(), DskGameCommonGUI::GUI_ELEMENTS);
  // Built by hand as the button would send it: the id says which button was activated and the
  // button itself is the sender.
  Vyr::Event options(&Vyr::GUIEventActivated, DskPauseWindow::OPTIONS, pause->GetButton(DskPauseWindow::OPTIONS));
  pause->ProcessEvent(&options);
  EXPECT_TRUE(Vyr::Cast<DskOptionsWindow>(pause->GetSwapTarget())) << "the pause window's options button";
  // The options state is on top of the starting one again, so a window swapped in by the pause
  // window reaches the controller just as one opened by OpenOptions does.
  EXPECT_EQ(controller->GetStates().size(), 2u);
}

}  // namespace
