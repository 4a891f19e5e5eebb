// A child process saves a hero and the global progress in a loop and is killed with SIGKILL at
// random moments. After every kill both must load whole, each holding the last committed round or
// the one running at the kill.
#include <chrono>
#include <random>
#include <thread>

#include "game/rules/run/duskvane_data.h"
#include "game/rules/run/marker_run_event.h"
#include "tests/engine/storage/crash_child.h"
#include "tests/game/rules/run/persistence_fixture.h"

namespace RunTest {
namespace {

class HeroSaveCrashTest : public RunFixture {};

TEST_F(HeroSaveCrashTest, HeroesAndProgressLoadWholeAfterEveryKill) {
  std::string saves = SaveTest::CrashFolder(VyrTest::MakeScratchFolder("game_run") / "crash");
  std::filesystem::remove_all(saves);
  std::filesystem::create_directories(saves);
  struct Cleanup {
    std::string folder;
    // Runs on an early ASSERT return too. The error_code overload reports failure without
    // throwing, which matters in a destructor.
    ~Cleanup() {
      std::error_code ec;
      std::filesystem::remove_all(folder, ec);
    }
  } cleanup{saves};
  // The fixed seed repeats the same report counts and delays each time, though where a kill lands
  // still depends on scheduling.
  std::mt19937 random(20240612);
  uint32_t last = 0;
  for (int round = 0, kills = SaveTest::KillCount(); round < kills; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    {
      SaveTest::CrashChild child(HERO_SAVE_CRASH_CHILD, saves);
      ASSERT_TRUE(child.Started());
      ASSERT_TRUE(child.WaitForReports(1 + random() % 2)) << "the saver ended by itself";
      std::this_thread::sleep_for(std::chrono::microseconds(random() % 8000));
      child.Kill();
      ASSERT_FALSE(child.reports.empty());
      // The child prints a number only after the save thread has finished, so round `last` is on
      // disk. Round `last + 1` may be there too, committed but not yet printed.
      last = child.reports.back();
    }
    Vyr::SaveManager2* manager = Vyr::SaveManager2::Get();
    manager->SetSaveOnDelete(false);
    manager->SetSavePath(saves);
    manager->LoadInternal(13);
    ASSERT_TRUE(manager->GetCurProfile());

    Vyr::StrongRef<Vyr::DynGroupHelper<Vyr::Object>> holder(new Vyr::DynGroupHelper<Vyr::Object>("holder"));
    Vyr::StdVectorDynGroup<Vyr::Object, 0> heroes;
    heroes.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES;
    holder->SetGroupCount(1);
    holder->SetGroup(0, &heroes);
    DskLoaderSaver::LoadCharacters(holder.Get(), 0, 3);
    ASSERT_EQ(heroes.Size(), 1u) << "the hero file loads whole";
    auto* hero = Vyr::Cast<DskCharacterInstanceBase>(heroes.Members()[0]);
    uint32_t heroRound = static_cast<uint32_t>(hero->monstersKilled);
    // With 7 as the last report, 7 and 8 pass; 6 would be a lost commit. Hero and progress are
    // separate blocks, so they may differ by one.
    EXPECT_TRUE(heroRound == last || heroRound == last + 1) << heroRound;
    auto* marker = Vyr::Cast<DskMarkerRunEvent>(hero->GetEventLog().back().Get());
    ASSERT_TRUE(marker);
    // The child sets the kill count and pushes the marker in the same round, so a mismatch means
    // the file mixes two rounds.
    EXPECT_EQ(marker->text, SaveTest::CrashTestText(heroRound));
    // `heroes` is declared after `holder` and so is destroyed first; the holder must let go of it
    // before the scope ends.
    holder->RemoveAllGroups(true);

    DskDuskvaneData data;
    EXPECT_TRUE(DskLoaderSaver::LoadDuskvaneData(data)) << "the progress file loads whole";
    uint32_t dataRound = data.creationCounters[0];
    EXPECT_TRUE(dataRound == last || dataRound == last + 1) << dataRound;
    EXPECT_EQ(data.octopusVoicelines, std::vector<std::string>{SaveTest::CrashTestText(dataRound)});
    // The next child goes on from what was committed.
    last = std::min(heroRound, dataRound);
    root->RemoveObject(manager);
  }
}

}  // namespace
}  // namespace RunTest
