/*
 * Exercises single voiceline records, the manager that loads a folder of them, and the system that
 * picks, weighs, draws and plays them. The first fixture needs only records; the second keeps a
 * manager and a game alive, because the system's static calls are handed neither and have to find
 * both themselves. The third adds a string table, an application with a run summary screen, and a
 * sound device that records what it is asked to do. Data flows from the manager's lines to
 * candidates, then to weights and a draw. PlayNext works from a queue and writes each played name
 * into the game's data, and that list lowers a line's weight in later draws.
 */
#include "game/screens/run_screens/octopus_voiceline_class.h"
#include "game/screens/run_screens/octopus_voiceline_manager.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/app/app_loader_layer.h"
#include "engine/storage/file.h"
#include "game/screens/common/communication_voiceline_balloon.h"
#include "engine/storage/memory_file.h"
#include "game/screens/common/communication_balloons.h"
#include "game/screens/run_screens/octopus_voicelines.h"
#include "game/screens/run_screens/run_summary_gui.h"
#include "launcher/app/app.h"
#include "tests/dungeon/dungeon_fixture.h"
#include "engine/storage/random_engine.h"
#include "game/screens/core/duskvane_game.h"
#include "tests/game/rules/content/content_fixture.h"

namespace {

using ContentTest::Adopt;
using ContentTest::LoadTree;
using ContentTest::SaveTree;
using Vyr::StrongRef;

class OctopusVoicelinesTest : public ContentTest::ContentFixture {};

TEST_F(OctopusVoicelinesTest, TheSoundIsTheOverrideOrNamedAfterTheLine) {
  StrongRef<DskOctopusVoicelineClass> line(new DskOctopusVoicelineClass("octo_victory_01"));
  EXPECT_EQ(line->utfPrefix, "octo_victory_01");
  EXPECT_EQ(line->GetSoundPath(), "voices\\octo_victory_01.ogg");
  DskResourceList resources;
  line->CollectResources(resources);
  // The path made from the line's own name is not reported as a resource. Only the explicit
  // override set below is, as "Sound: " followed by its path.
  EXPECT_TRUE(resources.empty());
  line->soundOverride = "voices\\shared\\laugh.ogg";
  EXPECT_EQ(line->GetSoundPath(), "voices\\shared\\laugh.ogg");
  line->CollectResources(resources);
  EXPECT_EQ(resources, DskResourceList{"Sound: voices\\shared\\laugh.ogg"});
}

TEST_F(OctopusVoicelinesTest, AnUndefinedRangeCoversEveryTormentLevel) {
  StrongRef<DskOctopusVoicelineClass> line(new DskOctopusVoicelineClass("octo_defeat"));
  line->minTorment = 5;
  line->maxTorment = 7;
  // The stored 5 and 7 must not show through while rangeDefined is unset: the getters answer 0 and
  // 99 instead, so a filled-in but undefined range restricts nothing.
  EXPECT_EQ(line->GetMinTorment(), 0);
  EXPECT_EQ(line->GetMaxTorment(), 99);
  line->rangeDefined = true;
  EXPECT_EQ(line->GetMinTorment(), 5);
  EXPECT_EQ(line->GetMaxTorment(), 7);
}

TEST_F(OctopusVoicelinesTest, RecordsRoundTripAndLaterVersionsAreRefused) {
  StrongRef<DskOctopusVoicelineClass> line(new DskOctopusVoicelineClass("octo_unlock"));
  line->className = "wayfarer";
  line->category = DskOctopusVoicelineClass::COMPANION_UNLOCK;
  line->occurrence = DskOctopusVoicelineClass::FIRST_TIME;
  line->minTorment = 2;
  line->maxTorment = 9;
  line->rangeDefined = true;
  line->extraText = "note";
  // The record goes through bytes and back, so a field missed by either the writer or the reader
  // shows up as a difference below.
  std::vector<uint8_t> bytes = SaveTree(line.Get());
  auto copy = Adopt<DskOctopusVoicelineClass>(LoadTree(bytes));
  ASSERT_NE(copy.Get(), nullptr);
  EXPECT_EQ(copy->className, "wayfarer");
  EXPECT_EQ(copy->category, DskOctopusVoicelineClass::COMPANION_UNLOCK);
  EXPECT_EQ(copy->occurrence, DskOctopusVoicelineClass::FIRST_TIME);
  // Read through the getter, this also proves that rangeDefined survived: had the flag been lost,
  // the answers would be 0 and 99 instead of 2 and 9.
  EXPECT_EQ(copy->GetMinTorment(), 2);
  EXPECT_EQ(copy->GetMaxTorment(), 9);
  EXPECT_EQ(copy->extraText, "note");

  // A record of a later version is refused.
  size_t versionAt = 0;
  // Looks for the version byte by its value and the 11 and 0 that follow it, keeping the last
  // match. The bound i + 2 < size keeps the three reads inside the buffer. Without a match
  // versionAt stays 0, which the assertion below turns into a failure before a wrong byte is
  // patched.
  for (size_t i = 0; i + 2 < bytes.size(); ++i)
    if (bytes[i] == DskOctopusVoicelineClass::kVersion && bytes[i + 1] == 11 && bytes[i + 2] == 0) versionAt = i;
  ASSERT_NE(versionAt, 0u);
  std::vector<uint8_t> newer = bytes;
  // One byte is changed in a copy of the bytes that loaded above, so the null result comes from
  // this byte alone.
  newer[versionAt] = 4;
  EXPECT_EQ(Adopt<Vyr::Object>(LoadTree(newer)).Get(), nullptr);
}

TEST_F(OctopusVoicelinesTest, TheManagerLoadsItsFolderOnTheWorker) {
  StrongRef<DskOctopusVoicelineClass> line(new DskOctopusVoicelineClass("octo_victory_01"));
  // The file has to be on disk before the tasks are queued and run, since the manager reads it
  // from its folder during the load.
  ContentTest::WriteDiskFile(ContentTest::fs::path("dsk") / "octopus voicelines" / "octo_victory_01.vyr",
                             SaveTree(line.Get()));
  StrongRef<DskOctopusVoicelineManager> manager(new DskOctopusVoicelineManager("Octopus voicelines"));
  // Constructing the manager is enough to make it the instance; nothing registers it separately.
  EXPECT_EQ(DskOctopusVoicelineManager::Instance(), manager.Get());
  StrongRef<Vyr::AppLoaderLayer> layer(new Vyr::AppLoaderLayer("loader"));
  DskResourceList resources;
  manager->QueueLoadTasks(layer.Get(), &resources);
  layer->Start();
  // The lines are looked at only after Join, when the loading work has ended. Reading them between
  // Start and Join would race with the loader.
  layer->Join();
  ASSERT_EQ(manager->Lines().Members().size(), 1u);
  EXPECT_EQ(manager->Lines().Members().front()->GetName(), "octo_victory_01");
  EXPECT_EQ(Problems(), std::vector<std::string>{});
}

}  // namespace

namespace {

// Keeps one manager and one game alive for each test. Derived fixtures build on its SetUp and
// TearDown, so these must call the base first and last respectively.
class OctopusVoicelineChoiceTest : public ContentTest::ContentFixture {
 protected:
  void SetUp() override {
    ContentFixture::SetUp();
    manager = new DskOctopusVoicelineManager("Octopus voicelines");
    game = new DuskvaneGame(DuskvaneGame::kInstanceName);
  }
  void TearDown() override {
    // Taken down in the reverse of the order of SetUp: the game, then the manager, then the
    // content fixture under both.
    game.Reset();
    manager.Reset();
    ContentFixture::TearDown();
  }
  // Builds a line and hands it to the manager, which is the only holder. The returned pointer is
  // therefore good only while the manager keeps the line. Occurrence 0 sets no limit: such lines
  // are found for a first and for a second time below.
  DskOctopusVoicelineClass* Add(const char* name, uint8_t category, const char* className = "",
                                uint8_t occurrence = 0) {
    auto* line = new DskOctopusVoicelineClass(name);
    line->category = category;
    line->className = className;
    line->occurrence = occurrence;
    manager->InsertObject(line, 0, 1);
    return line;
  }
  // Keeps the candidates' order, so the comparisons below also require that lines come out in the
  // order they were added.
  static std::vector<std::string> Names(const std::vector<DskOctopusVoicelineSystem::Candidate>& candidates) {
    std::vector<std::string> names;
    for (const auto& candidate : candidates) names.push_back(candidate.voiceline->GetName());
    return names;
  }

  StrongRef<DskOctopusVoicelineManager> manager;
  StrongRef<DuskvaneGame> game;
};

TEST_F(OctopusVoicelineChoiceTest, CandidatesMatchClassTormentOccurrenceAndTheUnlockFamily) {
  Add("any_unlock", DskOctopusVoicelineClass::ANY_UNLOCK);
  Add("cosmetic", DskOctopusVoicelineClass::COSMETIC_UNLOCK);
  Add("other_hero", DskOctopusVoicelineClass::COSMETIC_UNLOCK, "brute");
  Add("later_only", DskOctopusVoicelineClass::COSMETIC_UNLOCK, "", DskOctopusVoicelineClass::LATER_TIMES);
  DskOctopusVoicelineClass* narrow = Add("narrow", DskOctopusVoicelineClass::COSMETIC_UNLOCK);
  // The range is set after the line went into the manager. That works because candidates are
  // matched against the line's current fields at each call.
  narrow->rangeDefined = true;
  narrow->minTorment = 2;
  narrow->maxTorment = 4;
  Add("victory", DskOctopusVoicelineClass::RUN_VICTORY);
  using DskOctopusVoicelineSystem::CollectCandidates;
  // A first time at torment 0: "other_hero" wants the brute, "later_only" wants a repeat, "narrow"
  // begins at torment 2, and "victory" is of another category. "any_unlock" matches although the
  // call asks for the cosmetic kind.
  EXPECT_EQ(Names(CollectCandidates("wayfarer", 0, DskOctopusVoicelineClass::COSMETIC_UNLOCK, 1)),
            (std::vector<std::string>{"any_unlock", "cosmetic"}));
  // The brute at torment 3, inside 2 to 4, and for the second time: now each unlock line fits, and
  // only "victory" stays out.
  EXPECT_EQ(Names(CollectCandidates("brute", 3, DskOctopusVoicelineClass::COSMETIC_UNLOCK, 2)),
            (std::vector<std::string>{"any_unlock", "cosmetic", "other_hero", "later_only", "narrow"}));
  // The family works in the other direction too: asking for any unlock also finds the lines of a
  // specific unlock kind.
  EXPECT_EQ(Names(CollectCandidates("brute", 3, DskOctopusVoicelineClass::ANY_UNLOCK, 2)),
            (std::vector<std::string>{"any_unlock", "cosmetic", "other_hero", "later_only", "narrow"}));
  EXPECT_EQ(Names(CollectCandidates("brute", 3, DskOctopusVoicelineClass::RUN_VICTORY, 1)),
            (std::vector<std::string>{"victory"}));
}

TEST_F(OctopusVoicelineChoiceTest, LinesHeardLessOftenWeighMoreAsRunningSums) {
  Add("a", DskOctopusVoicelineClass::RUN_DEFEAT);
  Add("b", DskOctopusVoicelineClass::RUN_DEFEAT);
  Add("c", DskOctopusVoicelineClass::RUN_DEFEAT);
  // The list holds one entry per play, repeats included: "a" was heard three times, "b" once and
  // "c" not at all.
  game->GetDuskvaneData().octopusVoicelines = {"a", "a", "a", "b"};
  auto candidates = DskOctopusVoicelineSystem::CollectCandidates("", 0, DskOctopusVoicelineClass::RUN_DEFEAT, 1);
  // Weights 1 + plays: 4, 2, 1; most 4; turned round: 1, 3, 4; summed: 1, 4, 8.
  EXPECT_EQ(DskOctopusVoicelineSystem::ComputeWeights(candidates), 8u);
  // ComputeWeights rewrites the weight of each candidate in place. The sums rise and the last
  // equals the returned total, 8.
  std::vector<uint32_t> sums;
  for (const auto& candidate : candidates) sums.push_back(candidate.weight);
  EXPECT_EQ(sums, (std::vector<uint32_t>{1, 4, 8}));

  // A fixed seed makes the 200 draws the same on each run, so the comparison of counts below
  // cannot fail by chance from one run to the next.
  Vyr::SharedRandomEngine().seed(7);
  const auto drawn = DskOctopusVoicelineSystem::DrawVoicelines(candidates, 8, 200);
  ASSERT_EQ(drawn.size(), 200u);
  std::map<std::string, int> counts;
  for (DskOctopusVoicelineClass* line : drawn) ++counts[line->GetName()];
  // By the sums, "a" has 1 share of 8, "b" 3 and "c" 4, so 200 draws give about 25 of "a" against
  // 100 of "c".
  EXPECT_LT(counts["a"], counts["c"]) << "the most heard line comes least";
  // The first candidate's running sum is 1, so the total passed for it alone is 1 as well. The
  // same line may be drawn repeatedly.
  EXPECT_EQ(DskOctopusVoicelineSystem::DrawVoicelines({candidates[0]}, 1, 3),
            (std::vector<DskOctopusVoicelineClass*>(3, candidates[0].voiceline)));
  // With nothing to draw from and a total of 0, the result is empty even though three lines were
  // asked for; the single draw below gives null.
  EXPECT_TRUE(DskOctopusVoicelineSystem::DrawVoicelines({}, 0, 3).empty());
  EXPECT_EQ(DskOctopusVoicelineSystem::GetRandomVoicelines({}, 0), nullptr);
  EXPECT_TRUE(DskOctopusVoicelineSystem::GetVoicelineForUnlock(nullptr, 0, 3, true, 2).empty());
  EXPECT_TRUE(log->Contains("nullptr class provided, returning empty vector"));
}

// The narrator speaking the queue's front on the run summary screen, through a recording sound device.
class OctopusVoicelinePlayingTest : public OctopusVoicelineChoiceTest {
 protected:
  void SetUp() override {
    OctopusVoicelineChoiceTest::SetUp();
    // The key is the name of the line added later as "octo_win", which is how its balloon comes by
    // this text.
    const std::string strings = "octo_win = \"Another one for the book.\"\n";
    StrongRef<Vyr::File> file(new Vyr::MemoryFile(strings.data(), static_cast<int>(strings.size()), nullptr));
    root->GetStringTable().Load(file.Get());
    // The output is set to a member of this fixture by address, so TearDown has to clear it before
    // the fixture is destroyed.
    EmwSoundOutput::Set(&sounds);
    app = new OrvApp("Duskvane");
    root->InsertObject(app.Get());
    summary = new DskRunSummaryGUI(false, 0);
    // The summary has to hang in the application under the root: a balloon asked for while it is
    // detached appears nowhere.
    app->InsertObject(summary.Get());
  }
  // Undoes SetUp from the inside out: screen, application, sound output, then the base with its
  // game and manager.
  void TearDown() override {
    summary->DetachFromParents();
    summary.Reset();
    app->DetachFromParents();
    app.Reset();
    EmwSoundOutput::Set(nullptr);
    OctopusVoicelineChoiceTest::TearDown();
  }
  // Picks only the voiceline balloons out of the summary's balloon widgets. The pointers are
  // borrowed, so they must not be kept across an update that may remove a spent balloon.
  std::vector<DskCommunicationVoicelineBalloon*> Balloons() {
    std::vector<DskCommunicationVoicelineBalloon*> out;
    for (Vyr::GUIWidget* widget : summary->GetBalloons().Widgets().Members())
      if (auto* balloon = Vyr::Cast<DskCommunicationVoicelineBalloon>(widget)) out.push_back(balloon);
    return out;
  }

  DungeonTest::RecordingSoundOutput sounds;
  StrongRef<OrvApp> app;
  StrongRef<DskRunSummaryGUI> summary;
};

TEST_F(OctopusVoicelinePlayingTest, TheFrontIsSpokenWithItsBalloonAndCountedAsPlayed) {
  DskOctopusVoicelineClass* win = Add("octo_win", DskOctopusVoicelineClass::RUN_VICTORY);
  DskOctopusVoicelineClass* silent = Add("octo_silent", DskOctopusVoicelineClass::RUN_VICTORY);
  // A sound is registered under the path of "octo_win" only. "octo_silent" gets none, which is
  // what the second half of the test depends on.
  StrongRef<Vyr::Sound> voice = DungeonTest::ManagedSound(win->GetSoundPath());
  DskOctopusVoicelineSystem::Queue queue{win, silent};
  DskOctopusVoicelineSystem::Player player;
  // The device answers this number to a play. The player keeps it as its instance and hands it
  // back when the sound is stopped.
  sounds.result = 4;
  DskOctopusVoicelineSystem::PlayNext(queue, player);
  ASSERT_EQ(sounds.plays.size(), 1u);
  EXPECT_EQ(sounds.plays[0].sound, voice.Get());
  EXPECT_EQ(sounds.plays[0].volume, 1.0f);
  EXPECT_EQ(sounds.plays[0].pitch, 1.0f);
  EXPECT_EQ(sounds.plays[0].group, 2u);
  EXPECT_EQ(player.current.Get(), win);
  EXPECT_EQ(player.sound.Get(), voice.Get());
  EXPECT_EQ(player.instance, 4);
  ASSERT_EQ(Balloons().size(), 1u);
  DskCommunicationVoicelineBalloon* balloon = Balloons()[0];
  EXPECT_EQ(balloon->GetName(), "Message balloon");
  EXPECT_EQ(balloon->GetText(), "Another one for the book.");
  // The balloon lives as long as the sound lasts.
  EXPECT_FLOAT_EQ(balloon->life.remaining, static_cast<float>(voice->GetLength()));
  EXPECT_FLOAT_EQ(balloon->GetPosition().x, 500);
  // The balloon's lower edge sits at 150, but its top never goes above 5: a height of 40 gives y
  // 110, while a height of 160 gives 5.
  EXPECT_FLOAT_EQ(balloon->GetPosition().y, std::max(150 - balloon->GetSize().y, 5.0f));
  EXPECT_EQ(queue.size(), 1u);
  EXPECT_EQ(game->GetDuskvaneData().octopusVoicelines, std::vector<std::string>{"octo_win"});
  EXPECT_TRUE(game->IsPendingSave());

  // The next one stops the line still playing; without a sound it is neither shown nor heard, but
  // still leaves the queue as played.
  sounds.playing = true;
  DskOctopusVoicelineSystem::PlayNext(queue, player);
  EXPECT_EQ(sounds.stops, (std::vector<std::pair<Vyr::Sound*, int32_t>>{{voice.Get(), 4}}));
  EXPECT_EQ(sounds.plays.size(), 1u);
  EXPECT_EQ(player.current.Get(), silent);
  EXPECT_EQ(player.sound.Get(), nullptr);
  EXPECT_TRUE(queue.empty());
  EXPECT_EQ(game->GetDuskvaneData().octopusVoicelines, (std::vector<std::string>{"octo_win", "octo_silent"}));
  EXPECT_EQ(Balloons().size(), 1u) << "the earlier balloon stays; no new one";
  DskOctopusVoicelineSystem::PlayNext(queue, player);
  EXPECT_EQ(game->GetDuskvaneData().octopusVoicelines.size(), 2u) << "an empty queue plays nothing";
}

TEST_F(OctopusVoicelinePlayingTest, ABalloonReplacesTheEarlierOneAndNeedsTheSummaryScreen) {
  DskOctopusVoicelineSystem::ShowBalloon("first", 2.0f);
  DskOctopusVoicelineSystem::ShowBalloon("second", 3.5f);
  ASSERT_EQ(Balloons().size(), 1u);
  EXPECT_EQ(Balloons()[0]->GetText(), "second");
  EXPECT_FLOAT_EQ(Balloons()[0]->life.remaining, 3.5f);
  // The screen updates its balloons: a spent one goes.
  for (int i = 0; i < 50; ++i) summary->GetBalloons().UpdateWidget(0.1f, {0, 0, 0});
  EXPECT_TRUE(Balloons().empty());
  summary->DetachFromParents();
  DskOctopusVoicelineSystem::ShowBalloon("nowhere", 1.0f);
  EXPECT_TRUE(Balloons().empty());
}

}  // namespace
