/*
 * Drives the launcher's application object through whole frames and single events and checks what
 * it does to settings, layers, saves, music and the log. AppTest puts an OrvApp under the
 * fixture's root; Frame sets the key states and runs one update of 0.1 s, and LayerNames shows
 * which active layers the application holds. Events go straight into ProcessEvent, with kinds told
 * apart by the address of a static object. The recording layer, drawer, tracks and game class note
 * the calls of interest as text or numbers, so that order and repetition can be compared exactly.
 */
#include "launcher/app/app.h"

#include "engine/app/window_proc.h"
#include "engine/gui/gui_proto_drawer.h"
#include "engine/gui/tooltip_system.h"
#include "launcher/core/game_base.h"
#include "launcher/core/profile.h"
#include "launcher/core/translation_importer.h"
#include "launcher/gui/message_box.h"
#include "launcher/gui/message_box2.h"
#include "launcher/services/side_button.h"
#include "platform/win32/message_box.h"
#include "tests/launcher/app/startup_fixture.h"

namespace StartupTest {
namespace {

// An application layer that records the events it receives.
class RecordingLayer : public Vyr::AppObject {
 public:
  using Vyr::AppObject::AppObject;
  // Returns 1 as a layer that took the event; the application adds these up, so two such layers
  // make a broadcast return 2.
  int ProcessEvent(Vyr::VyrEvent* event) override {
    kinds.push_back(event->kind);
    return 1;
  }
  std::vector<const void*> kinds;
};

class NotifiedDrawer : public Vyr::GUIProtoDrawer {
 public:
  NotifiedDrawer() : Vyr::GUIProtoDrawer(0.5f) {}
  void NotifyWidget(Vyr::GUIWidget*, int& code, Vyr::Point3D<float>, int) override { codes.push_back(code); }
  std::vector<int> codes;
};

// A game object built by the application's restart through its class.
class RestartedGame : public Vyr::AppObject, public OrvGameBase {
  VYR_DECLARE_CLASS(RestartedGame)
 public:
  explicit RestartedGame(std::string name = "unnamed") : Vyr::AppObject(std::move(name)) {}
  // Runs on the object that the restart creates, which the test has no pointer to, so it reports
  // through a static list. The entry holds the name, whether a picture was passed and whether
  // saving was on at that moment.
  void InitLoader(Vyr::Object* picture) override {
    started.push_back(GetName() + (picture ? " picture" : "") +
                      (OrvApp::IsSaveSystemEnabled() ? " saving" : " not saving"));
    OrvApp::Instance()->InsertObject(this);
  }
  uint32_t GetAchievementTag() override { return 0; }
  void OnAchievementUnlocked(int, int) override {}
  int GetCursorSprite() override { return 102; }
  void OnLanguageChanged() override {}
  std::map<std::string, std::string> GetFeedbackFields() override { return {}; }

  // Shared by all instances and kept between tests, so a test has to clear it first.
  static inline std::vector<std::string> started;
};

VYR_CLASS(RestartedGame, Vyr::AppObject, OrvGameBase)

class FakeTrack : public OrvMusicTrack {
 public:
  // The list belongs to FakeSound, so all its tracks write into one sequence, and the list must
  // outlive them.
  explicit FakeTrack(std::string name, std::vector<std::string>& calls) : name_(std::move(name)), calls_(calls) {}
  const std::string& GetName() const override { return name_; }
  void SetPosition(float seconds) override { calls_.push_back(name_ + " seek " + std::to_string(int(seconds))); }
  bool Play(int group, bool loop) override {
    calls_.push_back(name_ + " play " + std::to_string(group) + (loop ? " loop" : " once"));
    return true;
  }
  // Volumes are written in tenths as whole numbers: 0.8 becomes 8. Fade does the same with its
  // time and both volumes, so 1.5 s from 0 to 0.8 reads "fade 15 0 8".
  void SetVolume(float volume) override { calls_.push_back(name_ + " volume " + std::to_string(int(volume * 10))); }
  bool IsPlaying() const override { return true; }
  void Fade(float seconds, float from, float to) override {
    calls_.push_back(name_ + " fade " + std::to_string(int(seconds * 10)) + " " + std::to_string(int(from * 10)) +
                     " " + std::to_string(int(to * 10)));
  }

 private:
  std::string name_;
  std::vector<std::string>& calls_;
};

// The sound device's streams as tracks that record what they are asked.
class FakeSound : public OrvSoundDevice {
 public:
  std::shared_ptr<OrvMusicTrack> OpenMusic(const std::string& name, Vyr::Object*) override {
    if (name == "missing.ogg") return nullptr;
    return std::make_shared<FakeTrack>(name, calls);
  }
  void FadeOutStream(Vyr::RefObj*, float) override {}
  std::vector<std::string> calls;
};

class AppTest : public StartupFixture {
 protected:
  void SetUp() override {
    StartupFixture::SetUp();
    app = new OrvApp("Duskvane");
    root->InsertObject(app);
    Vyr::GraphicsSettings record;
    record.width = 1280;
    record.height = 720;
    root->VyrInit(record);  // no window or device hooks: the settings are only stored
  }
  void TearDown() override {
    app->DetachFromParents();
    // These three settings are process-wide and some tests change them, so they are put back for
    // the next test. The message box handlers also refer to locals of the test that has just
    // ended.
    OrvApp::SetSaveSystemEnabled(true);
    OrvTranslationImporter::SetWorkingFolder("");
    Win32::SetMessageBoxHandler(nullptr);
    StartupFixture::TearDown();
  }
  Vyr::InputState& Input() { return root->GetInputState(); }
  // One frame with `held` keys held and `pressed` keys going down in it.
  void Frame(std::initializer_list<int> held, std::initializer_list<int> pressed = {}) {
    Vyr::InputState& input = Input();
    // Clears the whole table first, so a key stays down across frames just when it's listed again.
    // A key in both lists ends as pressed.
    for (uint8_t& k : input.keys) k = 0;
    for (int k : held) input.keys[k] = Vyr::KEY_HELD;
    for (int k : pressed) input.keys[k] = Vyr::KEY_HELD | Vyr::KEY_PRESSED;
    app->Update(0.1f);
    // A shortcut can consume the keyboard for the rest of its frame; the next frame must start
    // unblocked or its keys would be ignored.
    input.blocked = 0;
  }
  std::vector<std::string> LayerNames() {
    std::vector<Vyr::Object*> members;
    app->EnumObjects(Vyr::App::ACTIVE_LAYERS, members);
    std::vector<std::string> names;
    for (Vyr::Object* m : members) names.push_back(m->GetName());
    return names;
  }

  OrvApp* app = nullptr;
};

TEST_F(AppTest, AltEnterSwitchesBetweenWindowAndFullScreenOncePerPress) {
  Frame({OrvApp::kKeyAlt}, {OrvApp::kKeyEnter});
  EXPECT_EQ(Settings().GetFullscreen(), 1);
  EXPECT_EQ(Saved()->GetFullscreen(), 1) << "saved at once";
  EXPECT_EQ(root->GetSettings().windowMode, Vyr::GraphicsSettings::FULL_SCREEN);

  Frame({OrvApp::kKeyAlt, OrvApp::kKeyEnter});  // still held: no new press
  Frame({OrvApp::kKeyAlt, OrvApp::kKeyEnter});
  EXPECT_EQ(Settings().GetFullscreen(), 1);
  EXPECT_EQ(root->GetSettings().windowMode, Vyr::GraphicsSettings::FULL_SCREEN);

  Frame({OrvApp::kKeyAlt}, {OrvApp::kKeyEnter});
  EXPECT_EQ(Saved()->GetFullscreen(), 0);
  EXPECT_EQ(root->GetSettings().windowMode, Vyr::GraphicsSettings::WINDOWED);

  Frame({}, {OrvApp::kKeyEnter});  // Enter alone
  EXPECT_EQ(Settings().GetFullscreen(), 0);
  EXPECT_EQ(root->GetSettings().windowMode, Vyr::GraphicsSettings::WINDOWED);
}

TEST_F(AppTest, AltEnterInBorderlessModeReappliesTheSavedMode) {
  // The saved value is full screen while the running mode is borderless. Alt+Enter must then go to
  // the saved mode and leave the setting at 1, not flip it to 0.
  WriteRegistry({{"ScreenResolution", "1280x720"}, {"Fullscreen", "1"}, {"MainLanguage", "en"}});
  Vyr::GraphicsSettings borderless = root->GetSettings();
  borderless.windowMode = Vyr::GraphicsSettings::FULL_WINDOW;
  root->VyrInit(borderless);
  Frame({OrvApp::kKeyAlt}, {OrvApp::kKeyEnter});
  EXPECT_EQ(Settings().GetFullscreen(), 1) << "no settings change";
  EXPECT_EQ(root->GetSettings().windowMode, Vyr::GraphicsSettings::FULL_SCREEN);
}

TEST_F(AppTest, AltF4ClosesAndCtrlShiftRReloadsTheStringTables) {
  Frame({OrvApp::kKeyAlt}, {OrvApp::kKeyF4 - 1});
  EXPECT_FALSE(root->IsClosing());

  // The keys are set by hand because Frame clears blocked before returning, and its value is
  // checked below.
  Input().keys[OrvApp::kKeyShift] = Vyr::KEY_HELD;
  Input().keys[OrvApp::kKeyControl] = Vyr::KEY_HELD;
  Input().keys[OrvApp::kKeyR] = Vyr::KEY_HELD | Vyr::KEY_PRESSED;
  app->Update(0.1f);
  EXPECT_EQ(log->Count("Rebuilding string tables"), 1u);
  EXPECT_TRUE(log->Contains("Could not open file launcher.utf8 in any package"));
  EXPECT_NE(Input().blocked, 0) << "the key press is consumed for the rest of the frame";
  // Left set, it would make the Alt+F4 below do nothing.
  Input().blocked = 0;

  Frame({OrvApp::kKeyAlt}, {OrvApp::kKeyF4});
  EXPECT_TRUE(root->IsClosing());
}

TEST_F(AppTest, HotkeysDoNothingWhileTheKeyboardIsTaken) {
  Vyr::InputState& input = Input();
  input.keys[OrvApp::kKeyAlt] = Vyr::KEY_HELD;
  input.keys[OrvApp::kKeyEnter] = Vyr::KEY_HELD | Vyr::KEY_PRESSED;
  input.keys[OrvApp::kKeyF4] = Vyr::KEY_HELD | Vyr::KEY_PRESSED;
  input.blocked = 1;
  app->Update(0.1f);
  EXPECT_EQ(Settings().GetFullscreen(), 0);
  EXPECT_EQ(root->GetSettings().windowMode, Vyr::GraphicsSettings::WINDOWED);
  EXPECT_FALSE(root->IsClosing());
}

TEST_F(AppTest, SeveralSettingsChangesInAFrameAreBroadcastOnce) {
  auto* a = new RecordingLayer("a");
  auto* b = new RecordingLayer("b");
  app->InsertObject(a);
  app->InsertObject(b);
  Vyr::VyrEvent changed{&OrvEventUISettingsChanged};
  // The event is just noted and answered with 1; the layers get it in the next update.
  EXPECT_EQ(app->ProcessEvent(&changed), 1);
  EXPECT_EQ(app->ProcessEvent(&changed), 1);
  Frame({});
  Frame({});
  EXPECT_EQ(log->Count("UI SETTINGS CHANGED (2 notified)"), 1u);
  EXPECT_EQ(a->kinds, std::vector<const void*>{&OrvEventUISettingsChanged});
  EXPECT_EQ(b->kinds.size(), 1u);

  // This kind isn't held back: both layers get it during the call, and their answers of 1 add up
  // to 2.
  Vyr::VyrEvent display{&OrvEventDisplayChanged};
  EXPECT_EQ(app->ProcessEvent(&display), 2);
  EXPECT_EQ(a->kinds.back(), &OrvEventDisplayChanged);
}

TEST_F(AppTest, TooltipShowsWhileRequestedLingersAndFadesAgainFromZero) {
  Vyr::TooltipSystem* tooltips = Vyr::TooltipSystem::Instance();
  ASSERT_NE(tooltips, nullptr);
  NotifiedDrawer drawer;
  tooltips->drawer = &drawer;
  // The request is renewed before each of the first two frames. Once it stops, the tooltip stays
  // for one more frame, is hidden in the fourth with about 0.1 s of linger left, and loses its
  // fade in the fifth.
  tooltips->requested = true;
  Frame({});
  EXPECT_TRUE(tooltips->visible);
  EXPECT_FLOAT_EQ(tooltips->fadeTime, 0.1f);
  EXPECT_EQ(drawer.codes, std::vector<int>{17});

  tooltips->requested = true;
  Frame({});
  EXPECT_FLOAT_EQ(tooltips->fadeTime, 0.2f) << "capped at the fade duration";
  EXPECT_EQ(drawer.codes.size(), 1u) << "a continued request plays no new sound";

  Frame({});  // requested in the frame before: still shown
  EXPECT_TRUE(tooltips->visible);
  Frame({});
  EXPECT_FALSE(tooltips->visible);
  EXPECT_NEAR(tooltips->lingerTime, 0.1f, 1e-5);
  EXPECT_FLOAT_EQ(tooltips->fadeTime, 0.2f);
  Frame({});
  EXPECT_FLOAT_EQ(tooltips->lingerTime, 0.0f);
  EXPECT_FLOAT_EQ(tooltips->fadeTime, 0.0f) << "lingered out: the next tooltip fades in from 0";
  // The tooltip system outlives this local drawer, so the pointer must go before the drawer does.
  tooltips->drawer = nullptr;
}

TEST_F(AppTest, SideButtonsStayAboveEveryNewWindow) {
  auto* feedback = new Vyr::AppObject("feedback_button");
  app->InsertObject(feedback);
  app->SetFeedbackButton(feedback);
  app->CreateNewsletterButton();
  EXPECT_EQ(LayerNames(), (std::vector<std::string>{"newsletter_button", "feedback_button"}))
      << "inserting a side button does not move the other";
  auto* newsletter = Vyr::Cast<OrvSideButton>(app->GetNewsletterButton());
  ASSERT_NE(newsletter, nullptr);
  EXPECT_EQ(newsletter->kind, 2);
  // 1280 x 720: the 16:9 area fills the screen, so the tab ends 10 px above the bottom.
  Vyr::GUIRect r = newsletter->GetRect(Vyr::Point3D<float>{0, 0, 0});
  // The offset runs from the middle of the screen, 720 / 2 = 360 px above the bottom edge, to the
  // middle of the tab. The rectangle's width counts as the tab's height here. With a width of 200
  // the offset would be 360 - 10 - 100 = 250.
  EXPECT_FLOAT_EQ(newsletter->verticalOffset, 360.0f - 10.0f - (r.right - r.left) / 2);

  // A new window is listed after both side buttons, which stay at the front.
  app->InsertObject(new Vyr::AppObject("window"));
  EXPECT_EQ(LayerNames(), (std::vector<std::string>{"newsletter_button", "feedback_button", "window"}));

  app->CreateNewsletterButton();
  EXPECT_TRUE(log->Contains("Orv: Newsletter button already created"));
  EXPECT_EQ(app->GetNewsletterButton(), newsletter);
}

TEST_F(AppTest, DroppedTranslationTableIsImportedAndOtherFilesIgnored) {
  OrvTranslationImporter::SetWorkingFolder(dir.string());
  std::vector<std::string> boxes;
  Win32::SetMessageBoxHandler([&](const Win32::MessageBoxRequest& request) {
    boxes.push_back(request.title);
    return Win32::IDOK;
  });
  // The row names its own target file, de.utf8, and the upper-case extension has to be recognised
  // too.
  WriteBytes("de.CSV", "Comment,String ID,Extra,Translation,File,Section\r\n,hello,,Hallo,de.utf8,A\r\n");
  Vyr::VyrEvent dropped{&Vyr::EventFilesDropped};

  root->droppedFiles = {Path("notes.txt"), Path("de.CSV")};
  EXPECT_EQ(app->ProcessEvent(&dropped), 0);
  EXPECT_TRUE(Exists("de.utf8"));
  EXPECT_EQ(boxes, std::vector<std::string>{"Import complete"});
  EXPECT_EQ(log->Count("Could not open file international.utf8 in any package"), 1u) << "the language reloaded";

  // Removed so that a second import would show itself by making the file again.
  fs::remove(dir / "de.utf8");
  // The same two files in the other order import nothing; here the table is no longer the last
  // one.
  root->droppedFiles = {Path("de.CSV"), Path("notes.txt")};
  EXPECT_EQ(app->ProcessEvent(&dropped), 0) << "consumed even when nothing is imported";
  root->droppedFiles.clear();
  EXPECT_EQ(app->ProcessEvent(&dropped), 0);
  EXPECT_FALSE(Exists("de.utf8"));
  EXPECT_EQ(boxes.size(), 1u);
}

TEST_F(AppTest, FailedSaveSynchronisationShowsAMessageAndTheCursor) {
  app->SetCursorSuppressed(true);
  Vyr::VyrEvent failed{&Vyr::SaveEventSyncFailed};
  EXPECT_EQ(app->ProcessEvent(&failed), 1);
  EXPECT_FALSE(app->IsCursorSuppressed());
  ASSERT_EQ(LayerNames(), std::vector<std::string>{"msg_tit_info"});
  std::vector<Vyr::Object*> members;
  app->EnumObjects(Vyr::App::ACTIVE_LAYERS, members);
  auto* box = Vyr::Cast<OrvMessageBox2>(members[0]);
  ASSERT_NE(box, nullptr);
  static const char kOtherKind = 0;
  Vyr::VyrEvent other{&kOtherKind};
  EXPECT_EQ(app->ProcessEvent(&other), 1);
}

TEST_F(AppTest, AProfileFolderThatCannotBeMadeIsToldToThePlayer) {
  std::vector<Win32::MessageBoxRequest> boxes;
  Win32::SetMessageBoxHandler([&](const Win32::MessageBoxRequest& request) {
    boxes.push_back(request);
    return Win32::IDOK;
  });
  OrvProfile::CreateProfile("Alice");
  // One complete block with its wait comes first, so the save thread is done with it when the
  // blocking file is put in place.
  manager->BeginSave();
  manager->Save(14);
  manager->EndSave();
  manager->WaitForSaveThread();
  // A file where the profile's sub-folder should go: the save thread cannot make the folder.
  WriteBytes("saves/Alice1/files/blocker", "a file");
  manager->BeginSave();
  // The name asks for a folder called blocker, which can't be made where a file has that name.
  manager->SaveProfileFile("blocker\\x.dat", "x", 1);
  manager->EndSave();
  manager->WaitForSaveThread();  // delivers the block's events on this thread
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, "Error");
  EXPECT_EQ(boxes[0].text, "Could not create profile directory");
  EXPECT_EQ(boxes[0].buttons, Win32::MB_OK);
  EXPECT_EQ(LayerNames(), std::vector<std::string>{"msg_tit_info"}) << "and the failed block is reported too";
}

TEST_F(AppTest, SaveSystemSwitchLogsOnlyChangesAndStopsTheSaveManager) {
  OrvApp::SetSaveSystemEnabled(false);
  OrvApp::SetSaveSystemEnabled(false);
  EXPECT_FALSE(manager->IsSavingEnabled());
  EXPECT_FALSE(manager->BeginSave()) << "saves are refused while the switch is off";
  manager->Save(14);
  manager->EndSave();
  manager->WaitForSaveThread();
  EXPECT_FALSE(fs::exists(fs::path(saves) / "general.dat"));
  EXPECT_TRUE(log->Contains("SaveManager2: saving is switched off, save refused"));

  OrvApp::SetSaveSystemEnabled(true);
  OrvApp::SetSaveSystemEnabled(true);
  EXPECT_TRUE(manager->IsSavingEnabled());
  EXPECT_EQ(log->Count("Save system disabled"), 1u);
  EXPECT_EQ(log->Count("Save system enabled"), 1u);
  // The same steps now write general.dat, so its absence above came from the switch.
  EXPECT_TRUE(manager->BeginSave());
  manager->Save(14);
  manager->EndSave();
  manager->WaitForSaveThread();
  EXPECT_TRUE(fs::exists(fs::path(saves) / "general.dat"));
}

TEST_F(AppTest, MusicCrossFadesAndKeepsATrackAlreadyPlaying) {
  FakeSound sound;
  GetOrvDeviceEdges().sound.Bind(&sound);
  std::vector<std::string>& calls = sound.calls;
  app->musicVolume = 0.8f;
  // Plays in a loop since the fourth argument is false, starts at volume 0 and fades in over 1.5 s
  // to musicVolume. A start position of 0 causes no seek.
  app->PlayMusic("a.ogg", 0, nullptr, false, 1.5f, 1.0f);
  EXPECT_EQ(calls, (std::vector<std::string>{"a.ogg play 1 loop", "a.ogg volume 0", "a.ogg fade 15 0 8"}));

  calls.clear();
  // Same name as the running track: the call changes nothing, though the position and other
  // arguments differ.
  app->PlayMusic("a.ogg", 3, nullptr, true, 0, 0);
  EXPECT_TRUE(calls.empty());

  // The old track fades out over 0.5 s from a start value of -1; then the new one seeks to 12,
  // plays once and fades in over 2 s, though the fade-in argument is 0.
  app->PlayMusic("b.ogg", 12, nullptr, true, 0, 0.5f);
  EXPECT_EQ(calls, (std::vector<std::string>{"a.ogg fade 5 -10 0", "b.ogg seek 12", "b.ogg play 1 once",
                                             "b.ogg fade 20 0 8"}));
  calls.clear();
  app->PlayMusic(nullptr, 0, nullptr, false, 0, 0);
  EXPECT_EQ(calls, std::vector<std::string>{"b.ogg fade 0 -10 0"});
  EXPECT_EQ(app->GetMusic(), nullptr);

  app->PlayMusic("missing.ogg", 0, nullptr, false, 0, 0);
  EXPECT_EQ(app->GetMusic(), nullptr);
  // The name is kept although no track could be opened.
  EXPECT_EQ(app->GetMusicName(), "missing.ogg");
}

TEST_F(AppTest, RestartRebuildsTheGameObjectFromItsClassWithTheSaveSystemAsItWas) {
  RestartedGame::started.clear();
  auto* game = new RestartedGame("Duskvane Game");
  app->InsertObject(game);
  app->InsertObject(new RecordingLayer("scene"));
  Vyr::WeakRef oldGame(game);
  Frame({});
  EXPECT_EQ(app->GetCursorSprite(), 102) << "the game's cursor while it runs";

  app->Restart();

  EXPECT_FALSE(oldGame.IsAlive());
  // One entry without " picture": the restart passed null, and saving was on when the new game
  // started.
  ASSERT_EQ(RestartedGame::started, std::vector<std::string>{"Duskvane Game saving"});
  // The instance is known as an OrvGameBase; CastTo first finds its Vyr::Object part, which Cast
  // then narrows to the test's class.
  auto* fresh = Vyr::Cast<RestartedGame>(static_cast<Vyr::Object*>(
      OrvGameBase::Instance()->CastTo(Vyr::Object::StaticClass())));
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(LayerNames(), std::vector<std::string>{"Duskvane Game"}) << "the layers were emptied";
  EXPECT_TRUE(log->Contains("Restart App TRIGGERED"));
  EXPECT_TRUE(log->Contains("OrvApp::Restart() -> reusing previous path"));
  manager->WaitForSaveThread();

  fresh->DetachFromParents();
  ASSERT_EQ(OrvGameBase::Instance(), nullptr);
  Frame({});
  EXPECT_EQ(app->GetCursorSprite(), OrvApp::kDefaultCursorSprite);
  app->Restart();  // without a game object nothing happens
  EXPECT_EQ(RestartedGame::started.size(), 1u);
}

}  // namespace
}  // namespace StartupTest
