/*
 * Checks how a forced card id is read from an artifact instance's text parameter, and how
 * locations are looked up by name and written to and read back from a record. The record test runs
 * on an in-memory file, rewound before each read.
 */
#include <gtest/gtest.h>

#include "engine/storage/file.h"
#include "engine/storage/stream_serializator.h"
#include "game/artifacts/locations.h"
#include "game/artifacts/pickup_behaviours.h"
#include "game/content/artifact_class.h"
#include "game/content/artifact_instance.h"
#include "tests/support/fresh_root.h"

namespace {

using Vyr::StrongRef;

class ArtifactsTest : public VyrTest::FreshRootTest {};

TEST_F(ArtifactsTest, TheForcedCardIdIsParsedFromTheInstanceParameter) {
  StrongRef<DskArtifactClass> cls(new DskArtifactClass("ring"));
  struct Case {
    const char* parameter;
    int16_t id;
  };
  // Leading digits count and the rest is ignored, so "5x" gives 5. Text without a number and
  // values outside int16_t both give -1: 32767 is kept, 32768 is not.
  for (const Case& c : {Case{"12", 12}, Case{"-7", -7}, Case{"5x", 5}, Case{"-", -1}, Case{"abc", -1},
                        Case{"32767", 32767}, Case{"32768", -1}, Case{"-32768", -32768}, Case{"99999999999", -1},
                        Case{"", 0}}) {
    SCOPED_TRACE(c.parameter);
    StrongRef<DskArtifactInstance> instance(new DskArtifactInstance(cls.Get(), 1));
    instance->SetParameter(c.parameter);
    log->lines.clear();
    EXPECT_EQ(DskForceStartingCardBehaviour::GetCardId(*instance), c.id);
    // Comparing the two truth values checks both directions: the message must appear for an empty
    // parameter and must be absent for the others.
    EXPECT_EQ(log->Contains("DskForceStartingCardBehaviour::GetCardId (ring) -> missing instance param"),
              std::string(c.parameter).empty());
  }
}

TEST_F(ArtifactsTest, LocationsAreFoundByExactNameAndTheirRecordsNeedVersionOne) {
  StrongRef<DskLocationManager> manager(new DskLocationManager("Locations"));
  auto* camp = new DskLocationClass("camp");
  manager->InsertObject(camp, 0, 1);
  EXPECT_EQ(DskLocationManager::FindByName("camp"), camp);
  EXPECT_EQ(DskLocationManager::FindByName("Camp"), nullptr);
  EXPECT_EQ(camp->GetTextId(), "adventure_location_camp");

  camp->className = "knight";
  camp->utfPrefix = "c";
  StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
  {
    // The inner scope ends the writer before the same file is rewound and read.
    Vyr::StreamSerializator out(file.Get(), false);
    ASSERT_TRUE(camp->Serialize(&out));
  }
  StrongRef<DskLocationClass> read(new DskLocationClass("read"));
  file->Seek(0, Vyr::File::SEEK_FROM_START);
  Vyr::StreamSerializator in(file.Get(), true);
  ASSERT_TRUE(read->Serialize(&in));
  EXPECT_EQ(read->className, "knight");
  EXPECT_EQ(read->utfPrefix, "c");
  // The record begins with its version, so overwriting the first byte with 2 turns a good record
  // into one that must be refused.
  file->Bytes()[0] = 2;
  file->Seek(0, Vyr::File::SEEK_FROM_START);
  EXPECT_FALSE(read->Serialize(&in));
}

}  // namespace
