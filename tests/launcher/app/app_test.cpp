#include "launcher/app/app.h"

#include "engine/app/window_proc.h"
#include "engine/gui/proto_drawer.h"
#include "launcher/app/loader.h"
#include "engine/gui/tooltip_system.h"
#include "tests/launcher/app/startup_fixture.h"

namespace StartupTest {
namespace {

// An application layer that records the events it receives.
class RecordingLayer : public Vyr::AppObject {
 public:
  using Vyr::AppObject::AppObject;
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

class FakeTrack : public OrvMusicTrack {
 public:
  explicit FakeTrack(std::string name, std::vector<std::string>& calls) : name_(std::move(name)), calls_(calls) {}
  const std::string& GetName() const override { return name_; }
  void SetPosition(float seconds) override { calls_.push_back(name_ + " seek " + std::to_string(int(seconds))); }
  bool Play(int group, bool loop) override {
    calls_.push_back(name_ + " play " + std::to_string(group) + (loop ? " loop" : " once"));
    return true;
  }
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
    OrvApp::SetSaveSystemEnabled(true);
    StartupFixture::TearDown();
  }
  Vyr::InputState& Input() { return root->GetInputState(); }
  // One frame with `held` keys held and `pressed` keys going down in it.
  void Frame(std::initializer_list<int> held, std::initializer_list<int> pressed = {}) {
    Vyr::InputState& input = Input();
    for (uint8_t& k : input.keys) k = 0;
    for (int k : held) input.keys[k] = Vyr::KEY_HELD;
    for (int k : pressed) input.keys[k] = Vyr::KEY_HELD | Vyr::KEY_PRESSED;
    app->Update(0.1f);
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
  EXPECT_EQ(settings.writes, std::vector<std::string>{"fullscreen1!"});
  EXPECT_EQ(root->GetSettings().windowMode, Vyr::GraphicsSettings::FULL_SCREEN);

  Frame({OrvApp::kKeyAlt, OrvApp::kKeyEnter});  // still held: no new press
  Frame({OrvApp::kKeyAlt, OrvApp::kKeyEnter});
  EXPECT_EQ(settings.writes.size(), 1u);

  Frame({OrvApp::kKeyAlt}, {OrvApp::kKeyEnter});
  EXPECT_EQ(settings.writes.back(), "fullscreen0!");
  EXPECT_EQ(root->GetSettings().windowMode, Vyr::GraphicsSettings::WINDOWED);

  Frame({}, {OrvApp::kKeyEnter});  // Enter alone
  EXPECT_EQ(settings.writes.size(), 2u);
}

TEST_F(AppTest, AltEnterInBorderlessModeReappliesTheSavedMode) {
  settings.fullscreen = 1;
  Vyr::GraphicsSettings borderless = root->GetSettings();
  borderless.windowMode = Vyr::GraphicsSettings::FULL_WINDOW;
  root->VyrInit(borderless);
  Frame({OrvApp::kKeyAlt}, {OrvApp::kKeyEnter});
  EXPECT_TRUE(settings.writes.empty());
  EXPECT_EQ(root->GetSettings().windowMode, Vyr::GraphicsSettings::FULL_SCREEN);
}

TEST_F(AppTest, AltF4ClosesAndCtrlShiftRReloadsTheStringTables) {
  Frame({OrvApp::kKeyAlt}, {OrvApp::kKeyF4 - 1});
  EXPECT_FALSE(root->IsClosing());

  Input().keys[OrvApp::kKeyShift] = Vyr::KEY_HELD;
  Input().keys[OrvApp::kKeyControl] = Vyr::KEY_HELD;
  Input().keys[OrvApp::kKeyR] = Vyr::KEY_HELD | Vyr::KEY_PRESSED;
  app->Update(0.1f);
  EXPECT_EQ(log->Count("Rebuilding string tables"), 1u);
  EXPECT_TRUE(log->Contains("Could not open file launcher.utf8 in any package"));
  EXPECT_NE(Input().blocked, 0) << "the key press is consumed for the rest of the frame";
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
  EXPECT_TRUE(settings.writes.empty());
  EXPECT_FALSE(root->IsClosing());
}

TEST_F(AppTest, SeveralSettingsChangesInAFrameAreBroadcastOnce) {
  auto* a = new RecordingLayer("a");
  auto* b = new RecordingLayer("b");
  app->InsertObject(a);
  app->InsertObject(b);
  Vyr::VyrEvent changed{&OrvEventUISettingsChanged};
  EXPECT_EQ(app->ProcessEvent(&changed), 1);
  EXPECT_EQ(app->ProcessEvent(&changed), 1);
  Frame({});
  Frame({});
  EXPECT_EQ(log->Count("UI SETTINGS CHANGED (2 notified)"), 1u);
  EXPECT_EQ(a->kinds, std::vector<const void*>{&OrvEventUISettingsChanged});
  EXPECT_EQ(b->kinds.size(), 1u);

  Vyr::VyrEvent display{&OrvEventDisplayChanged};
  EXPECT_EQ(app->ProcessEvent(&display), 2);
  EXPECT_EQ(a->kinds.back(), &OrvEventDisplayChanged);
}

TEST_F(AppTest, TooltipShowsWhileRequestedLingersAndFadesAgainFromZero) {
  Vyr::TooltipSystem* tooltips = Vyr::TooltipSystem::Instance();
  ASSERT_NE(tooltips, nullptr);
  NotifiedDrawer drawer;
  tooltips->drawer = &drawer;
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
  tooltips->drawer = nullptr;
}

TEST_F(AppTest, SideButtonsStayAboveEveryNewWindow) {
  std::vector<std::pair<std::string, float>> placed;
  Hooks().createSideButton = [](const std::string& name, int kind) {
    EXPECT_EQ(kind, 2);
    return new Vyr::AppObject(name);
  };
  Hooks().sideButtonWidth = [](Vyr::AppObject*) { return 40.0f; };
  Hooks().setSideButtonPosition = [&](Vyr::AppObject* b, float p) { placed.emplace_back(b->GetName(), p); };

  auto* feedback = new Vyr::AppObject("feedback_button");
  app->InsertObject(feedback);
  app->SetFeedbackButton(feedback);
  app->CreateNewsletterButton();
  EXPECT_EQ(LayerNames(), (std::vector<std::string>{"newsletter_button", "feedback_button"}))
      << "inserting a side button does not move the other";
  // 1280 x 720: margin (720 - 1280 * 9 / 16) / 2 = 0; 360 - 0 - 10 - 20.
  ASSERT_EQ(placed.size(), 1u);
  EXPECT_FLOAT_EQ(placed[0].second, 330.0f);

  app->InsertObject(new Vyr::AppObject("window"));
  EXPECT_EQ(LayerNames(), (std::vector<std::string>{"newsletter_button", "feedback_button", "window"}));

  app->CreateNewsletterButton();
  EXPECT_TRUE(log->Contains("Orv: Newsletter button already created"));
  EXPECT_EQ(placed.size(), 1u);
}

TEST_F(AppTest, DroppedTranslationTableIsImportedAndOtherFilesIgnored) {
  std::vector<std::pair<std::string, bool>> imports;
  Hooks().isCsvFile = [](const std::string& p) {
    std::string tail = p.size() >= 4 ? p.substr(p.size() - 4) : p;
    for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return tail == ".csv";
  };
  Hooks().importTranslation = [&](const std::string& p, bool all) { imports.emplace_back(p, all); };
  Vyr::VyrEvent dropped{&Vyr::EventFilesDropped};

  root->droppedFiles = {"notes.txt", "de.CSV"};
  EXPECT_EQ(app->ProcessEvent(&dropped), 0);
  ASSERT_EQ(imports.size(), 1u);
  EXPECT_EQ(imports[0], (std::pair<std::string, bool>{"de.CSV", false}));
  EXPECT_EQ(settings.loadLanguageCalls, 1);

  root->droppedFiles = {"de.csv", "notes.txt"};
  EXPECT_EQ(app->ProcessEvent(&dropped), 0) << "consumed even when nothing is imported";
  root->droppedFiles.clear();
  EXPECT_EQ(app->ProcessEvent(&dropped), 0);
  EXPECT_EQ(imports.size(), 1u);
}

TEST_F(AppTest, FailedSaveSynchronisationShowsAMessageAndTheCursor) {
  Hooks().createSyncFailedBox = [this](OrvApp* owner) {
    EXPECT_EQ(owner, app);
    return new Vyr::AppObject("sync_box");
  };
  app->SetCursorSuppressed(true);
  Vyr::VyrEvent failed{&Vyr::SaveEventSyncFailed};
  EXPECT_EQ(app->ProcessEvent(&failed), 1);
  EXPECT_FALSE(app->IsCursorSuppressed());
  EXPECT_EQ(LayerNames(), std::vector<std::string>{"sync_box"});
  static const char kOtherKind = 0;
  Vyr::VyrEvent other{&kOtherKind};
  EXPECT_EQ(app->ProcessEvent(&other), 1);
}

TEST_F(AppTest, SaveSystemSwitchLogsOnlyChanges) {
  std::vector<bool> switched;
  Hooks().setSavingEnabled = [&](bool on) { switched.push_back(on); };
  OrvApp::SetSaveSystemEnabled(false);
  OrvApp::SetSaveSystemEnabled(false);
  OrvApp::SetSaveSystemEnabled(true);
  OrvApp::SetSaveSystemEnabled(true);
  EXPECT_EQ(log->Count("Save system disabled"), 1u);
  EXPECT_EQ(log->Count("Save system enabled"), 1u);
  EXPECT_EQ(switched, (std::vector<bool>{false, true}));
}

TEST_F(AppTest, MusicCrossFadesAndKeepsATrackAlreadyPlaying) {
  std::vector<std::string> calls;
  Hooks().openMusic = [&](const std::string& name, Vyr::Object*) -> std::shared_ptr<OrvMusicTrack> {
    if (name == "missing.ogg") return nullptr;
    return std::make_shared<FakeTrack>(name, calls);
  };
  app->musicVolume = 0.8f;
  app->PlayMusic("a.ogg", 0, nullptr, false, 1.5f, 1.0f);
  EXPECT_EQ(calls, (std::vector<std::string>{"a.ogg play 1 loop", "a.ogg volume 0", "a.ogg fade 15 0 8"}));

  calls.clear();
  app->PlayMusic("a.ogg", 3, nullptr, true, 0, 0);
  EXPECT_TRUE(calls.empty());

  app->PlayMusic("b.ogg", 12, nullptr, true, 0, 0.5f);
  EXPECT_EQ(calls, (std::vector<std::string>{"a.ogg fade 5 -10 0", "b.ogg seek 12", "b.ogg play 1 once",
                                             "b.ogg fade 20 0 8"}));
  calls.clear();
  app->PlayMusic(nullptr, 0, nullptr, false, 0, 0);
  EXPECT_EQ(calls, std::vector<std::string>{"b.ogg fade 0 -10 0"});
  EXPECT_EQ(app->GetMusic(), nullptr);

  app->PlayMusic("missing.ogg", 0, nullptr, false, 0, 0);
  EXPECT_EQ(app->GetMusic(), nullptr);
  EXPECT_EQ(app->GetMusicName(), "missing.ogg");
}

TEST_F(AppTest, RestartRebuildsTheGameObjectFromItsClassWithTheSaveSystemAsItWas) {
  // Any registered class with a named factory stands in for the game's.
  Vyr::Object* game = new OrvLoader("Duskvane Game");
  app->InsertObject(game);
  app->InsertObject(new RecordingLayer("scene"));
  Vyr::WeakRef oldGame(game);
  Vyr::Object* current = game;
  std::vector<std::string> started;
  Hooks().gameObject = [&] { return current; };
  Hooks().gameInitLoader = [&](Vyr::Object* fresh) {
    current = fresh;
    started.push_back(fresh->GetName() + (OrvApp::IsSaveSystemEnabled() ? " saving" : " not saving"));
    app->InsertObject(fresh);
  };

  app->Restart();

  EXPECT_FALSE(oldGame.IsAlive());
  ASSERT_EQ(started, std::vector<std::string>{"Duskvane Game saving"});
  EXPECT_NE(Vyr::Cast<OrvLoader>(current), nullptr);
  EXPECT_EQ(LayerNames(), std::vector<std::string>{"Duskvane Game"}) << "the layers were emptied";
  EXPECT_TRUE(log->Contains("Restart App TRIGGERED"));
  EXPECT_TRUE(log->Contains("SaveManager2::Load() -> reusing previous path"));
  manager->WaitForSaveThread();

  current = nullptr;
  app->Restart();  // without a game object nothing happens
  EXPECT_EQ(started.size(), 1u);
}

}  // namespace
}  // namespace StartupTest
