/*
 * Checks the lifetime of a game object built on OrvGameBase. Construction makes it the current
 * game and brings up the platform manager; destruction clears the current game, unloads its
 * language data, stops the music and unmounts its packages. The tests watch destruction through a
 * flag and replace the launcher hooks with recorders. Hooks, platform manager and audio device are
 * shared by the whole process, so TearDown resets them for the next test.
 */
#include "launcher/core/game_base.h"

#include "engine/app/app.h"
#include "engine/audio/audio.h"
#include "engine/audio/sound.h"
#include "engine/audio/sound_manager.h"
#include "engine/audio/sound_stream.h"
#include "engine/storage/folder_package.h"
#include "engine/storage/package.h"
#include "launcher/core/game_platform_manager.h"
#include "launcher/core/launcher_hooks.h"
#include "tests/engine/audio/ogg_tone.h"
#include "tests/launcher/core/launcher_fixture.h"

namespace LauncherTest {
namespace {

// The smallest game object: a named object with the launcher's game part.
class TestGame : public Vyr::Object, public OrvGameBase {
  VYR_DECLARE_CLASS(TestGame)
 public:
  // The flag may be null. If given, it must outlive the game, because the destructor writes
  // through it.
  explicit TestGame(bool* destroyed) : Vyr::Object("game"), destroyed_(destroyed) {}
  ~TestGame() override {
    if (destroyed_) *destroyed_ = true;
  }
  void InitLoader(Vyr::Object*) override {}
  uint32_t GetAchievementTag() override { return 0; }
  void OnAchievementUnlocked(int, int) override {}
  int GetCursorSprite() override { return 102; }
  void OnLanguageChanged() override {}
  std::map<std::string, std::string> GetFeedbackFields() override { return {}; }

 private:
  bool* destroyed_;
};

// Both bases are listed because a cast has to find the Object side starting from an OrvGameBase
// pointer, as the construction test does.
VYR_IMPLEMENT_CLASS(TestGame, "TestGame", nullptr, nullptr, nullptr, nullptr, VYR_BASE(TestGame, Vyr::Object),
                    VYR_BASE(TestGame, OrvGameBase))

class GameBaseTest : public LauncherTest {
 protected:
  void SetUp() override {
    LauncherTest::SetUp();
    GetOrvLauncherHooks() = OrvLauncherHooks{};
  }
  void TearDown() override {
    // Hooks set by a test can refer to its local variables, which no longer exist here, so they
    // are dropped before the objects below are destroyed and could call them.
    GetOrvLauncherHooks() = OrvLauncherHooks{};
    app.Reset();
    OrvGamePlatformManager::DestroyCurrent();
    LauncherTest::TearDown();
    // The streams went with the root; the device goes after them.
    if (Vyr::Audio::IsReady()) Vyr::Audio::Shutdown();
  }
  // A folder package named `name`, mounted in the root, owned by the game.
  Vyr::Package* Mount(TestGame* game, const std::string& name, const std::string& folder = "") {
    auto* package = new Vyr::FolderPackage(name);
    // Without a folder the package has no content and serves only to test matching by name.
    if (!folder.empty()) package->SetFolder(Path(folder));
    EXPECT_EQ(root->InsertObject(package), Vyr::Root::PACKAGES);
    package->AddRef();
    // The extra reference taken just above belongs to this list, separate from the root's hold on
    // the package.
    game->ownedPackages.push_back(package);
    return package;
  }
  bool Mounted(const std::string& name) { return root->FindObject(name.c_str(), nullptr, Vyr::Root::PACKAGES); }
  std::vector<std::string> Owned(TestGame* game) {
    std::vector<std::string> names;
    for (Vyr::Object* p : game->ownedPackages) names.push_back(p->GetName());
    return names;
  }
  void MakeApp() {
    app = new Vyr::App("app");
    // The hook reads the member at call time, so it follows a later reset or replacement of app.
    // Tests that skip MakeApp run with no application hook.
    GetOrvLauncherHooks().application = [this] { return app.Get(); };
  }

  Vyr::StrongRef<Vyr::App> app;
};

TEST_F(GameBaseTest, ConstructionMakesTheCurrentGameAndThePlatformManager) {
  // Removes any existing manager, so the one found below must come from the game's constructor.
  OrvGamePlatformManager::DestroyCurrent();
  EXPECT_EQ(OrvGameBase::Instance(), nullptr);
  bool destroyed = false;
  {
    Vyr::StrongRef<TestGame> game(new TestGame(&destroyed));
    // The cast matters: with two bases, the OrvGameBase part need not have the same address as the
    // whole object.
    EXPECT_EQ(OrvGameBase::Instance(), static_cast<OrvGameBase*>(game.Get()));
    EXPECT_EQ(game->gameId, 2);
    EXPECT_TRUE(game->contentComplete);
    EXPECT_TRUE(game->loadingPending);
    EXPECT_NE(OrvGamePlatformManager::Singleton::Instance(), nullptr);
    OrvGameBase* base = game.Get();
    EXPECT_EQ(Vyr::Cast<Vyr::Object>(base), static_cast<Vyr::Object*>(game.Get()));
    EXPECT_EQ(base->GetClass()->GetName(), "TestGame");
    EXPECT_NE(Vyr::Class::FindClass("OrvGameBase"), nullptr);
  }
  // The scope held the sole strong reference, so leaving it destroys the game.
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(OrvGameBase::Instance(), nullptr);
}

TEST_F(GameBaseTest, UnloadsOnlyLanguagePackagesAndPausesTheirStreamsFirst) {
  const std::string tone = VyrTest::MakeOggTone(1, 22050, 2.0f);
  WriteBytes("voices/a.ogg", tone);
  WriteBytes("voices/b.ogg", tone);
  WriteBytes("more_voices/c.ogg", tone);
  ASSERT_TRUE(Vyr::Audio::Init());  // the null device
  Vyr::StrongRef<TestGame> game(new TestGame(nullptr));
  // The name must begin with emw_lang_ to count. The first and third packages match; the second
  // merely contains the text and the fourth lacks it, so the unload below returns 2.
  Mount(game.Get(), "emw_lang_de");
  Mount(game.Get(), "x_emw_lang_fr");
  Mount(game.Get(), "emw_lang_de_memstr", "voices");
  Mount(game.Get(), "other");
  // The voices play from the memory-stream package, as the engine's sound manager's streams.
  std::vector<Vyr::SoundStream*> voices;
  for (const char* name : {"a.ogg", "b.ogg"}) {
    Vyr::SoundStream* stream = Vyr::SoundManager::Instance()->GetStream(name, nullptr, false, true);
    // Asserted rather than expected, because the stream is used on the next line.
    ASSERT_NE(stream, nullptr) << name;
    ASSERT_TRUE(stream->Play(true)) << name;
    voices.push_back(stream);
  }
  EXPECT_EQ(game->UnloadLanguagePackages(), 2);
  for (Vyr::SoundStream* stream : voices) {
    ASSERT_NE(stream->GetChannel(), nullptr) << stream->GetName();
    // A count of 1 rules out both a stream left running and one paused again for the second
    // matching package.
    EXPECT_EQ(stream->GetChannel()->pauseCount, 1) << stream->GetName() << " paused once";
  }
  EXPECT_EQ(Owned(game.Get()), (std::vector<std::string>{"x_emw_lang_fr", "other"}));
  EXPECT_FALSE(Mounted("emw_lang_de"));
  EXPECT_FALSE(Mounted("emw_lang_de_memstr"));
  EXPECT_TRUE(Mounted("x_emw_lang_fr"));
  EXPECT_EQ(game->UnloadLanguagePackages(), 0);

  // A stream the sound manager does not have is no obstacle.
  Mount(game.Get(), "emw_lang_en_memstr", "more_voices");
  EXPECT_EQ(game->UnloadLanguagePackages(), 1);
  EXPECT_FALSE(Mounted("emw_lang_en_memstr"));
  for (Vyr::SoundStream* stream : voices) {
    // The streams are stopped and this test's references given back while the audio device is
    // still up; TearDown shuts it down later.
    stream->Stop();
    stream->Release();
  }
}

TEST_F(GameBaseTest, DestructionUnloadsLanguageDataStopsMusicAndUnmountsPackages) {
  // Stopping the music depends on an application being present; the next test covers its absence.
  MakeApp();
  std::vector<int> unloaded;
  std::vector<std::pair<std::string, float>> music;
  GetOrvLauncherHooks().unloadLanguageDataPackage = [&](int id) { unloaded.push_back(id); };
  GetOrvLauncherHooks().playMusic = [&](const std::string& name, float fade) { music.emplace_back(name, fade); };
  {
    Vyr::StrongRef<TestGame> game(new TestGame(nullptr));
    // Not a language package by name, yet it must go as well: destruction unmounts whatever the
    // game owns, unlike UnloadLanguagePackages.
    Mount(game.Get(), "dsk_memstr");
    Mount(game.Get(), "emw_lang_en");
  }
  // The id passed on is the game's own default gameId, 2.
  EXPECT_EQ(unloaded, std::vector<int>{2});
  // Music is stopped by asking for an empty name with no fade.
  EXPECT_EQ(music, (std::vector<std::pair<std::string, float>>{{"", 0.0f}}));
  EXPECT_FALSE(Mounted("dsk_memstr"));
  EXPECT_FALSE(Mounted("emw_lang_en"));
}

TEST_F(GameBaseTest, WithoutAnApplicationNoMusicIsStopped) {
  bool musicCalled = false;
  GetOrvLauncherHooks().playMusic = [&](const std::string&, float) { musicCalled = true; };
  { Vyr::StrongRef<TestGame> game(new TestGame(nullptr)); }
  EXPECT_FALSE(musicCalled);
}

TEST_F(GameBaseTest, ReturnToLauncherEmptiesLayersDestroysTheGameThenCallsTheHook) {
  for (bool withHook : {true, false}) {
    MakeApp();
    app->InsertObject(new Vyr::AppObject("screen"), Vyr::App::ACTIVE_LAYERS);
    app->InsertObject(new Vyr::AppObject("idle"), Vyr::App::IDLE_LAYERS);
    bool destroyed = false;
    bool hookSawDestroyed = false;
    // The hook copies the flag at the moment it runs, which proves the order: the game is already
    // gone by then. In the round without a hook the copy stays false, so comparing it with
    // withHook fits both rounds.
    if (withHook) GetOrvLauncherHooks().returnToLauncher = [&] { hookSawDestroyed = destroyed; };
    // The root is given the game and this pointer dangles once ReturnToLauncher is done, so only
    // the flag is read afterwards.
    auto* game = new TestGame(&destroyed);
    root->InsertObject(game, Vyr::Root::UPDATE);
    game->ReturnToLauncher();
    EXPECT_TRUE(destroyed) << withHook;
    EXPECT_EQ(hookSawDestroyed, withHook);
    EXPECT_TRUE(app->ActiveLayers().Members().empty());
    EXPECT_TRUE(app->IdleLayers().Members().empty());
    EXPECT_EQ(OrvGameBase::Instance(), nullptr);
    // The hook refers to variables of this round and must not outlast them.
    GetOrvLauncherHooks() = OrvLauncherHooks{};
  }
}

}  // namespace
}  // namespace LauncherTest
