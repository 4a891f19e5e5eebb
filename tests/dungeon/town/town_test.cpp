#include "dungeon/town/town.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "engine/core/property.h"
#include "engine/gui/frame.h"
#include "engine/storage/file.h"
#include "engine/storage/package.h"
#include "engine/storage/serializator.h"
#include "tests/engine/storage/memory_package.h"
#include "tests/support/fresh_root.h"

namespace {

using Vyr::StrongRef;

using MapPackage = VyrTest::MemoryPackage;

std::vector<uint8_t> SaveTree(Vyr::Object* object) {
  StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
  Vyr::BasicSerializator serializator(file.Get());
  EXPECT_TRUE(serializator.SaveHierarchy(object));
  return file->Bytes();
}

class TownTest : public VyrTest::FreshRootTest {
 protected:
  void SetUp() override {
    FreshRootTest::SetUp();
    package = new MapPackage("test files");
    root->InsertObject(package, Vyr::Root::PACKAGES);
  }
  StrongRef<DskTown> Load() {
    StrongRef<DskTown> town(DskTown::Load());
    if (town) town->Release();  // the reference Load gave us
    return town;
  }
  MapPackage* package = nullptr;
};

TEST_F(TownTest, TheTownFileRoundTripsItsAtmosphereAndAMissingFileGivesAnEmptyTown) {
  StrongRef<DskTown> missing = Load();
  ASSERT_NE(missing.Get(), nullptr);
  EXPECT_EQ(missing->GetName(), "town");
  EXPECT_TRUE(log->Contains("Vyr::Root::OpenFile -> Could not open file data\\town.vyr in any package"));
  missing.Reset();

  StrongRef<DskTown> saved(new DskTown("painted town"));
  saved->windSpeed = 4.5f;
  saved->hurricaneSpeed = 9.0f;
  saved->windNoiseScale = 0.25f;
  saved->treeSkewMin = -0.5f;
  saved->treeSkewMax = 0.75f;
  saved->fogColor = 0xFF102030u;
  saved->clipping = true;  // not part of the record
  package->Put(DskTown::kTownFile, SaveTree(saved.Get()));
  saved.Reset();

  StrongRef<DskTown> town = Load();
  ASSERT_NE(town.Get(), nullptr);
  EXPECT_EQ(town->windSpeed, 4.5f);
  EXPECT_EQ(town->hurricaneSpeed, 9.0f);
  EXPECT_EQ(town->windNoiseScale, 0.25f);
  EXPECT_EQ(town->treeSkewMin, -0.5f);
  EXPECT_EQ(town->treeSkewMax, 0.75f);
  EXPECT_EQ(town->fogColor, 0xFF102030u);
  EXPECT_FALSE(town->clipping);
  EXPECT_TRUE(town->seasonal);
  EXPECT_EQ(DskTown::Instance(), town.Get());
}

TEST_F(TownTest, AFileWhoseRootIsNoTownIsRefusedBeforeATownIsMade) {
  StrongRef<Vyr::GUIFrame> frame(new Vyr::GUIFrame("not a town"));
  package->Put(DskTown::kTownFile, SaveTree(frame.Get()));
  EXPECT_EQ(Load().Get(), nullptr);
  EXPECT_EQ(DskTown::Instance(), nullptr);
  EXPECT_TRUE(log->Contains(" E. ") && log->Contains("DskTown::Load -> data\\town.vyr does not hold a town (GUIFrame)"));

  // A town record of another version does not load either.
  StrongRef<DskTown> saved(new DskTown("town"));
  std::vector<uint8_t> bytes = SaveTree(saved.Get());
  saved.Reset();
  // The version byte comes right before the wind speed (a town without children).
  float wind = 3.0f;
  std::vector<uint8_t> windBytes(4);
  std::memcpy(windBytes.data(), &wind, 4);
  auto windAt = std::search(bytes.begin(), bytes.end(), windBytes.begin(), windBytes.end());
  ASSERT_NE(windAt, bytes.end());
  ASSERT_EQ(*(windAt - 1), EmwTown::kVersion);
  *(windAt - 1) = 2;
  package->Put(DskTown::kTownFile, bytes);
  EXPECT_EQ(Load().Get(), nullptr);
  EXPECT_TRUE(log->Contains("DskTown::Load -> could not read the town from data\\town.vyr"));
}

TEST_F(TownTest, TownsSeededAlikeDrawAlike) {
  StrongRef<DskTown> first(new DskTown("a"));
  StrongRef<DskTown> second(new DskTown("b"));
  EXPECT_LT(first->GetTownSeed(), 10000u);
  EXPECT_LT(first->missingCrow, 6);
  EXPECT_GE(first->windPhaseTimer, 15.0f);
  EXPECT_LT(first->windPhaseTimer, 30.0f);
  Vyr::ValueProperty* seed = first->GetClass()->FindValueProperty("Town Seed");
  ASSERT_NE(seed, nullptr);
  EXPECT_TRUE(seed->SetText(first.Get(), "42"));
  second->SetTownSeed(42);
  EXPECT_EQ(first->GetTownSeed(), 42u);
  for (int i = 0; i < 5; ++i) {
    float a = first->NextUniform();
    EXPECT_EQ(a, second->NextUniform());
    EXPECT_GE(a, 0.0f);
    EXPECT_LT(a, 1.0f);
  }
}

}  // namespace
