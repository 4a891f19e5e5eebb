#include "engine/fx/effect_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/fx/effect_instance.h"
#include "engine/storage/file.h"
#include "engine/storage/package.h"
#include "engine/storage/serializator.h"
#include "tests/support/fresh_root.h"
#include "tests/support/scratch_folder.h"

namespace {

class EffectManagerTest : public VyrTest::FreshRootTest {
 protected:
  void SetUp() override {
    FreshRootTest::SetUp();
    dir = VyrTest::MakeScratchFolder("fx");
    std::filesystem::create_directories(dir / "effects");
    root->InsertObject(new Vyr::FolderPackage(dir.string()));
  }
  // Writes an object tree whose root is `object` as effects/<name>.
  void WriteTree(Vyr::Object* object, const std::string& name) {
    Vyr::StrongRef<Vyr::File> file(new Vyr::DiskFile((dir / "effects" / name).string(), "wb"));
    Vyr::BasicSerializator writer(file.Get());
    ASSERT_TRUE(writer.SaveHierarchy(object));
  }
  std::filesystem::path dir;
};

TEST_F(EffectManagerTest, LoadsAnEffectFileOnceAndSharesIt) {
  Vyr::StrongRef<Vyr::ParticleEffect> source(new Vyr::ParticleEffect("spark"));
  WriteTree(source.Get(), "spark.vyr");

  Vyr::EffectManager* manager = Vyr::EffectManager::Get();
  Vyr::ParticleEffect* first = manager->GetEffect("effects\\spark.vyr", true);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetName(), "effects\\spark.vyr");
  EXPECT_EQ(first->GetRefCount(), 1);
  Vyr::ParticleEffect* second = manager->GetEffect("effects\\spark.vyr", true);
  EXPECT_EQ(second, first);
  EXPECT_EQ(first->GetRefCount(), 2);
  EXPECT_EQ(manager->FindObject("effects\\spark.vyr"), first);

  // The last user gone, the effect leaves the manager.
  first->Release();
  second->Release();
  EXPECT_EQ(manager->FindObject("effects\\spark.vyr"), nullptr);
  EXPECT_EQ(manager->GetEffectCount(), 0u);
}

TEST_F(EffectManagerTest, AnUnknownOrForeignFileGivesNoEffect) {
  Vyr::EffectManager* manager = Vyr::EffectManager::Get();
  EXPECT_EQ(manager->GetEffect("effects\\missing.vyr", true), nullptr);
  EXPECT_TRUE(log->Contains("Effect Resource <effects\\missing.vyr> not found..."));

  std::ofstream(dir / "effects" / "junk.vyr") << "not an object tree";
  EXPECT_EQ(manager->GetEffect("effects\\junk.vyr", false), nullptr);
  EXPECT_TRUE(log->Contains("Could not load resource <effects\\junk.vyr>..."));

  Vyr::StrongRef<Vyr::Object> foreign(Vyr::Class::FindClass("SimpleGroupObject")->CreateObjInstance("group"));
  WriteTree(foreign.Get(), "group.vyr");
  EXPECT_EQ(manager->GetEffect("effects\\group.vyr", false), nullptr);
  EXPECT_TRUE(log->Contains("Could not load resource <effects\\group.vyr>..."));
  // Nothing is cached: a later request tries the packages again.
  EXPECT_EQ(manager->GetEffectCount(), 0u);
}

TEST_F(EffectManagerTest, InsertedEffectsAreFoundByNameAndNamesStayUnique) {
  Vyr::EffectManager* manager = Vyr::EffectManager::Get();
  Vyr::StrongRef<Vyr::ParticleEffect> effect(new Vyr::ParticleEffect("effects\\made.vyr"));
  EXPECT_EQ(manager->InsertObject(effect.Get()), 0);
  EXPECT_EQ(manager->GetEffect("effects\\made.vyr", false), effect.Get());

  Vyr::StrongRef<Vyr::ParticleEffect> twin(new Vyr::ParticleEffect("effects\\made.vyr"));
  EXPECT_EQ(manager->InsertObject(twin.Get()), Vyr::VYR_GROUP_NONE);
  EXPECT_TRUE(log->Contains("Resource <effects\\made.vyr> is already managed in ParticleEffectManager"));
  Vyr::StrongRef<Vyr::Object> notAnEffect(new Vyr::AppObject("plain"));
  EXPECT_EQ(manager->InsertObject(notAnEffect.Get()), Vyr::VYR_GROUP_NONE);
  EXPECT_TRUE(log->Contains("Bad resource class (plain, ParticleEffectManager)"));

  EXPECT_EQ(manager->FindObject(nullptr), nullptr);
  EXPECT_TRUE(log->Contains("Resources can only be found by name..."));
}

TEST_F(EffectManagerTest, AnInstanceHoldsItsEffectAndStartsFromTheBeginning) {
  Vyr::StrongRef<Vyr::ParticleEffect> looping(new Vyr::ParticleEffect("looping"));
  Vyr::StrongRef<Vyr::ParticleEffect> twice(new Vyr::ParticleEffect("twice"));
  twice->loops = 1;
  {
    Vyr::EffectInstanceBase instance;
    instance.clock = 5;
    instance.pendingStep = 0.2f;
    instance.Stop();
    instance.SetEffect(looping.Get());
    EXPECT_EQ(looping->GetRefCount(), 2);
    EXPECT_EQ(instance.loopsLeft, Vyr::EffectInstanceBase::kEndlessLoops);
    EXPECT_FALSE(instance.IsStopped());
    EXPECT_EQ(instance.clock, 0.0f);
    EXPECT_EQ(instance.pendingStep, 0.0f);

    instance.SetEffect(instance.GetEffect());  // rebinding the bound effect keeps it alive
    EXPECT_EQ(looping->GetRefCount(), 2);
    instance.SetEffect(twice.Get());
    EXPECT_EQ(looping->GetRefCount(), 1);
    EXPECT_EQ(instance.loopsLeft, 1);
    EXPECT_EQ(Vyr::Cast<Vyr::EffectInstanceBase>(&instance), &instance);
  }
  EXPECT_EQ(twice->GetRefCount(), 1);
}

TEST_F(EffectManagerTest, APlacedInstanceIsMadeOnlyForAKnownEffect) {
  Vyr::EffectManager* manager = Vyr::EffectManager::Get();
  EXPECT_EQ(manager->CreateObjInstance("effects\\none.vyr", "x", {0, 0}, 0), nullptr);
  Vyr::StrongRef<Vyr::ParticleEffect> effect(new Vyr::ParticleEffect("effects\\dust.vyr"));
  effect->speedMultiplier = 2.0f;
  manager->InsertObject(effect.Get());
  Vyr::PlacedEffect* placed = manager->CreateObjInstance("effects\\dust.vyr", "es_dust", {80, -50}, 0);
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(placed->GetRefCount(), 1);
  EXPECT_EQ(placed->GetName(), "es_dust");
  EXPECT_EQ(placed->position, Vyr::Point2D<float>(80, -50));
  EXPECT_FALSE(placed->IsHidden());
  EXPECT_EQ(placed->Instance().GetEffect(), effect.Get());
  placed->Update(0.25f);
  EXPECT_EQ(placed->Instance().clock, 0.5f);
  placed->Release();
}

}  // namespace
