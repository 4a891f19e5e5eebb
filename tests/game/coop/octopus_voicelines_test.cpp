/*
 * Tests the voice line records and the manager that loads them. A record works out its sound path
 * and torment range from optional fields, falling back to its own name and to the full range.
 * Records are saved to bytes and read back, both directly and through a file that the manager
 * loads by way of a loader layer. The layer must be started and joined before the manager's list
 * is read.
 */
#include "game/coop/octopus_voicelines.h"

#include <gtest/gtest.h>

#include "engine/app/app_loader_layer.h"
#include "tests/game/content/content_fixture.h"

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
  // Only an override is listed as a resource; the path derived from the name is not, although
  // GetSoundPath returns it.
  EXPECT_TRUE(resources.empty());
  line->soundOverride = "voices\\shared\\laugh.ogg";
  EXPECT_EQ(line->GetSoundPath(), "voices\\shared\\laugh.ogg");
  line->CollectResources(resources);
  EXPECT_EQ(resources, DskResourceList{"Sound: voices\\shared\\laugh.ogg"});
}

TEST_F(OctopusVoicelinesTest, AnUndefinedRangeCoversEveryTormentLevel) {
  StrongRef<DskOctopusVoicelineClass> line(new DskOctopusVoicelineClass("octo_defeat"));
  // The limits are stored at once but ignored while rangeDefined is false, so 5 to 7 still reads
  // as 0 to 99.
  line->minTorment = 5;
  line->maxTorment = 7;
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
  std::vector<uint8_t> bytes = SaveTree(line.Get());
  auto copy = Adopt<DskOctopusVoicelineClass>(LoadTree(bytes));
  ASSERT_NE(copy.Get(), nullptr);
  EXPECT_EQ(copy->className, "wayfarer");
  EXPECT_EQ(copy->category, DskOctopusVoicelineClass::COMPANION_UNLOCK);
  EXPECT_EQ(copy->occurrence, DskOctopusVoicelineClass::FIRST_TIME);
  EXPECT_EQ(copy->GetMinTorment(), 2);
  EXPECT_EQ(copy->GetMaxTorment(), 9);
  EXPECT_EQ(copy->extraText, "note");

  // A record of a later version is refused.
  size_t versionAt = 0;
  // Finds the version byte by the two bytes that follow it. The loop doesn't stop at a match, so
  // the last one counts, and 0 means none was found. The bound keeps i + 2 inside the buffer.
  for (size_t i = 0; i + 2 < bytes.size(); ++i)
    if (bytes[i] == DskOctopusVoicelineClass::kVersion && bytes[i + 1] == 11 && bytes[i + 2] == 0) versionAt = i;
  ASSERT_NE(versionAt, 0u);
  std::vector<uint8_t> newer = bytes;
  // This value has to stay above kVersion for the record to count as a later one.
  newer[versionAt] = 4;
  EXPECT_EQ(Adopt<Vyr::Object>(LoadTree(newer)).Get(), nullptr);
}

TEST_F(OctopusVoicelinesTest, TheManagerLoadsItsFolderOnTheWorker) {
  StrongRef<DskOctopusVoicelineClass> line(new DskOctopusVoicelineClass("octo_victory_01"));
  ContentTest::WriteDiskFile(ContentTest::fs::path("dsk") / "octopus voicelines" / "octo_victory_01.vyr",
                             SaveTree(line.Get()));
  StrongRef<DskOctopusVoicelineManager> manager(new DskOctopusVoicelineManager("Octopus voicelines"));
  EXPECT_EQ(DskOctopusVoicelineManager::Instance(), manager.Get());
  StrongRef<Vyr::AppLoaderLayer> layer(new Vyr::AppLoaderLayer("loader"));
  DskResourceList resources;
  // This only queues the work. Join waits for the worker, so the list is complete and no longer
  // changing when it is read below.
  manager->QueueLoadTasks(layer.Get(), &resources);
  layer->Start();
  layer->Join();
  ASSERT_EQ(manager->Lines().Members().size(), 1u);
  EXPECT_EQ(manager->Lines().Members().front()->GetName(), "octo_victory_01");
  EXPECT_EQ(Problems(), std::vector<std::string>{});
}

}  // namespace
