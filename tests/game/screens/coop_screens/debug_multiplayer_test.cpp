// The debug quick-play shortcut: with its file in the working folder the first update of the object
// leaves for the co-op selection quick-playing with every hero; without it, nothing ever happens.
#include "game/screens/coop_screens/debug_multiplayer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/screens/characters/character_select_gui_base.h"
#include "game/screens/coop_screens/character_select_gui_multi.h"
#include "game/rules/coop_net/lobby_quick_play_join.h"
#include "game/rules/run/loader_saver.h"
#include "game/screens/town/town.h"
#include "launcher/app/app.h"
#include "tests/game/rules/coop_net/party_fixture.h"
#include "tests/support/scratch_folder.h"

namespace {

using Vyr::StrongRef;

// Puts the app, a town and an old main menu into a fresh party fixture, and runs inside a scratch
// folder of its own. The working folder belongs to the whole process, so it has to be put back
// after each test.
class DebugQuickPlayTest : public CoopTest::PartyFixture {
 protected:
  void SetUp() override {
    PartyFixture::SetUp();
    // A fatal assertion in the base SetUp only returns from that function, so the failure is asked
    // for here. Leaving now keeps app null and previousFolder_ empty, the two values TearDown
    // checks before undoing anything.
    if (HasFatalFailure()) return;
    previousFolder_ = std::filesystem::current_path();
    folder_ = VyrTest::MakeScratchFolder("debug_quickplay");
    // From here on the trigger file is looked for in the empty scratch folder, so one lying in the
    // real working folder cannot start quick play in the test that expects none.
    std::filesystem::current_path(folder_);
    app = new OrvApp("Duskvane");
    Vyr::Root::Get()->InsertObject(app);
    town = new DskTown("town");
    app->InsertObject(town.Get(), Vyr::App::ACTIVE_LAYERS);
    oldScreen = new Vyr::AppObject("Main menu");
    app->InsertObject(oldScreen.Get(), Vyr::App::ACTIVE_LAYERS);
    player = &AddMember("knight");
  }
  void TearDown() override {
    if (app) {
      // app is a raw pointer, so its groups are emptied while the root still holds it; after
      // RemoveObject it is not touched again.
      app->RemoveAllGroups(true);
      Vyr::Root::Get()->RemoveObject(app);
    }
    oldScreen.Reset();
    town.Reset();
    // The scratch folder must stop being the working folder before remove_all, since Windows does
    // not delete a process's current folder. The error_code overload keeps a failed deletion from
    // throwing out of TearDown.
    if (!previousFolder_.empty()) std::filesystem::current_path(previousFolder_);
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
    PartyFixture::TearDown();
  }
  static void Touch() { std::ofstream(DskDebugMultiplayer::kTriggerFile) << "1\n"; }
  // Gives the first co-op selection among the app's active layers, or null while the navigator has
  // not put one there.
  DskCharacterSelectGUIMulti* Screen() {
    std::vector<Vyr::Object*> layers;
    app->EnumObjects(Vyr::App::ACTIVE_LAYERS, layers);
    for (Vyr::Object* layer : layers)
      if (auto* screen = Vyr::Cast<DskCharacterSelectGUIMulti>(layer)) return screen;
    return nullptr;
  }

  OrvApp* app = nullptr;
  StrongRef<DskTown> town;
  StrongRef<Vyr::AppObject> oldScreen;
  Member* player = nullptr;

 private:
  std::filesystem::path previousFolder_;
  std::filesystem::path folder_;
};

TEST_F(DebugQuickPlayTest, WithoutTheFileNothingHappensAndALaterFileIsNotSeen) {
  StrongRef<DskDebugMultiplayer> debug(new DskDebugMultiplayer("debug"));
  EXPECT_EQ(debug->Update(0.016f), 1);
  EXPECT_TRUE(debug->HasStarted());
  Touch();
  // The first update spent the object's one look at the folder, so a file written after it changes
  // nothing.
  debug->Update(0.016f);
  EXPECT_EQ(navigator->GetQueuedCount(), 0u);
  EXPECT_EQ(navigator->GetActiveTransition(), nullptr);
}

TEST_F(DebugQuickPlayTest, TheFileLeadsToQuickPlayWithEveryHero) {
  ASSERT_TRUE(DskLoaderSaver::SaveCharacter(player->hero.Get(), 1, "20240101000000"));
  // The hero must be fully written before the selection opens, because the test later expects
  // exactly one character in it.
  saves->WaitForSaveThread();
  Touch();
  StrongRef<DskDebugMultiplayer> debug(new DskDebugMultiplayer("debug"));
  As(*player, [&] {
    debug->Update(0.016f);
    debug->Update(0.016f);
    // The request is either still queued (1 + 0) or already running (0 + 1); a second request from
    // the second update would make the sum 2.
    EXPECT_EQ(navigator->GetQueuedCount() + (navigator->GetActiveTransition() ? 1u : 0u), 1u) << "once per object";
    RunNavigator(2.0f);
  });
  EXPECT_EQ(navigator->GetCurrentScreen(), SCREEN_CHARACTER_SELECTION_MULTI);
  DskCharacterSelectGUIMulti* screen = Screen();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->GetVariant(), 0);
  EXPECT_EQ(screen->Characters().size(), 1u);
  // GetJoin hands out the common join type, so the cast is what proves that quick play, not
  // another way into a lobby, was begun.
  auto* join = dynamic_cast<DskLobbyQuickPlayJoin*>(screen->GetJoin());
  ASSERT_NE(join, nullptr);
  EXPECT_EQ(join->GetState(), DskLobbyJoin::STATE_RUNNING);
  std::vector<Vyr::Object*> layers;
  app->EnumObjects(Vyr::App::ACTIVE_LAYERS, layers);
  // Counting instead of searching also catches a layer inserted twice: the old menu must be gone,
  // and the town must be there exactly once.
  EXPECT_EQ(std::count(layers.begin(), layers.end(), oldScreen.Get()), 0);
  EXPECT_EQ(std::count(layers.begin(), layers.end(), town.Get()), 1);
}

TEST_F(DebugQuickPlayTest, QuickPlayWithoutAHeroOnlyLogs) {
  // No hero is saved in this test and the screen is made by hand, without the navigator. The call
  // must then leave no join behind and say why in the log.
  StrongRef<DskCharacterSelectGUIMulti> screen(new DskCharacterSelectGUIMulti(DskCharacterSelectGUIBase::COOP, 0));
  screen->BeginQuickPlayWithAllCharacters();
  EXPECT_EQ(screen->GetJoin(), nullptr);
  EXPECT_TRUE(log->Contains(
      "DskCharacterSelectGUIMulti::BeginQuickPlayWithAllCharacters -> No character to join friend lobby"));
}

}  // namespace
