/*
 * Exercises the effect manager against real files: trees are serialized into a scratch folder,
 * requested back by backslash path, and checked for identity, reference count and log text. The
 * fixture mounts the folder under the root object, so a tree has to be written before the request
 * that is meant to find it. The manager's lookups do not keep an effect alive, so most tests
 * balance references by hand and then ask whether the effect is still found. Later tests cover
 * binding effects to instances, settings changed through properties, teardown, reload and an
 * effect that nests itself.
 */
#include "engine/fx/effect_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/property.h"
#include "engine/fx/effect_inst_element.h"
#include "engine/fx/effect_inst_obj.h"
#include "engine/fx/effect_instance_base.h"
#include "engine/fx/radial_emitter.h"
#include "engine/fx/rect_emitter.h"
#include "engine/storage/basic_serializator.h"
#include "engine/storage/disk_file.h"
#include "engine/storage/file.h"
#include "engine/storage/folder_package.h"
#include "tests/support/fresh_root.h"
#include "tests/support/scratch_folder.h"

namespace {

class EffectManagerTest : public VyrTest::FreshRootTest {
 protected:
  // The scratch folder is mounted as a package, so what lies on disk as effects/spark.vyr is
  // requested as "effects\\spark.vyr". The base SetUp has to run first because it provides the
  // root that the package is inserted into.
  void SetUp() override {
    FreshRootTest::SetUp();
    dir = VyrTest::MakeScratchFolder("fx");
    std::filesystem::create_directories(dir / "effects");
    root->InsertObject(new Vyr::FolderPackage(dir.string()));
  }
  // Writes an object tree whose root is `object` as effects/<name>.
  void WriteTree(Vyr::Object* object, const std::string& name) {
    // The file is declared before the writer and so outlives it; both are gone when the helper
    // returns, before a test requests the file. The ASSERT below leaves only this helper, not the
    // test that called it.
    Vyr::StrongRef<Vyr::File> file(new Vyr::DiskFile((dir / "effects" / name).string(), "wb"));
    Vyr::BasicSerializator writer(file.Get());
    ASSERT_TRUE(writer.SaveHierarchy(object));
  }
  std::filesystem::path dir;
};

// The saved tree is named "spark", but the loaded effect takes the requested path as its name,
// which is also its key in the manager. Passing true counts a reference for the caller: 1 after
// the first request, 2 after the second, so two Release calls are owed. The manager's own entry is
// not in that count.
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

// Covers three ways to fail: no file, bytes that are no object tree, and a valid tree whose root
// is of another class. The last two give the same log message.
TEST_F(EffectManagerTest, AnUnknownOrForeignFileGivesNoEffect) {
  Vyr::EffectManager* manager = Vyr::EffectManager::Get();
  EXPECT_EQ(manager->GetEffect("effects\\missing.vyr", true), nullptr);
  EXPECT_TRUE(log->Contains("Effect Resource <effects\\missing.vyr> not found..."));

  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // request below.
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
  // Success returns 0 and a refusal returns VYR_GROUP_NONE, so the result cannot be tested as a
  // plain true or false. No made.vyr exists on disk; the request that follows can only be answered
  // from the inserted object.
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
    // Clock, pending step and stopped state are all disturbed first, so that the checks below
    // prove SetEffect resets them.
    instance.clock = 5;
    instance.pendingStep = 0.2f;
    instance.Stop();
    instance.SetEffect(looping.Get());
    // One reference is the StrongRef's and one the instance's. Binding another effect gives the
    // instance's back, and so does the end of this block, which is why twice is down to 1 after
    // it.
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
  EXPECT_EQ(manager->CreateObjInstance("effects\\none.vyr", "x", {0, 0, 0}, false, false), nullptr);
  EXPECT_TRUE(log->Contains("EffectManager::CreateObjInstance -> Could not load effect: effects\\none.vyr"));
  Vyr::StrongRef<Vyr::ParticleEffect> effect(new Vyr::ParticleEffect("effects\\dust.vyr"));
  effect->speedMultiplier = 2.0f;
  manager->InsertObject(effect.Get());

  // The count of 1 below is the one this StrongRef adds, so the instance arrives with no reference
  // counted for the caller and has to be taken into one.
  Vyr::StrongRef<Vyr::EffectInstObj> placed(
      manager->CreateObjInstance("effects\\dust.vyr", "es_dust", {80, -50, 3}, false, false));
  ASSERT_NE(placed.Get(), nullptr);
  EXPECT_EQ(placed->GetRefCount(), 1);  // only the caller's
  EXPECT_EQ(placed->GetName(), "es_dust");
  EXPECT_EQ(placed->position, Vyr::Point3D<float>(80, -50, 3));
  EXPECT_EQ(placed->flags & Vyr::EffectInstanceBase::FLAG_RELEASE_WHEN_FINISHED, 0);
  EXPECT_EQ(placed->GetEffect(), effect.Get());
  placed->Update(0.25f);
  // The effect's speed multiplier scales the step: 0.25 * 2.0 = 0.5.
  EXPECT_EQ(placed->clock, 0.5f);

  // Asked to, the effect holds the instance in its "Instances" group and updates it.
  Vyr::EffectInstObj* held = manager->CreateObjInstance("effects\\dust.vyr", "held", {0, 0, 0}, true, true);
  ASSERT_NE(held, nullptr);
  EXPECT_NE(held->flags & Vyr::EffectInstanceBase::FLAG_RELEASE_WHEN_FINISHED, 0);
  std::vector<Vyr::Object*> instances;
  effect->EnumObjects(Vyr::ParticleEffect::INSTANCES, instances);
  ASSERT_EQ(instances.size(), 1u);
  EXPECT_EQ(instances[0], held);
  effect->Update(0.25f);
  EXPECT_EQ(held->clock, 0.5f);
}

TEST_F(EffectManagerTest, KeptEffectsStayLoadedWhenTheirUsersAreGone) {
  Vyr::StrongRef<Vyr::ParticleEffect> source(new Vyr::ParticleEffect("x"));
  WriteTree(source.Get(), "early.vyr");
  WriteTree(source.Get(), "kept.vyr");
  Vyr::EffectManager* manager = Vyr::EffectManager::Get();
  Vyr::ValueProperty* keep = manager->GetClass()->FindValueProperty("Keep Effects");
  ASSERT_NE(keep, nullptr);

  // The result is dropped but its counted reference stays, and is given back further down through
  // FindObject.
  manager->GetEffect("effects\\early.vyr", true);
  // The setting acts on effects as they are loaded: early.vyr, loaded before this line, goes with
  // its last user, while kept.vyr stays after its only caller releases it.
  ASSERT_TRUE(keep->SetText(manager, "1"));
  Vyr::ParticleEffect* kept = manager->GetEffect("effects\\kept.vyr", true);
  kept->Release();
  EXPECT_EQ(manager->FindObject("effects\\kept.vyr"), kept);
  // Turned off, what was kept stays kept; an effect loaded before it goes with its last user.
  ASSERT_TRUE(keep->SetText(manager, "0"));
  manager->FindObject("effects\\early.vyr")->Release();
  EXPECT_EQ(manager->FindObject("effects\\early.vyr"), nullptr);
  EXPECT_EQ(manager->FindObject("effects\\kept.vyr"), kept);
}

TEST_F(EffectManagerTest, TheDetailSettingIgnoresNegativeValues) {
  Vyr::EffectManager* manager = Vyr::EffectManager::Get();
  Vyr::ValueProperty* detail = manager->GetClass()->FindValueProperty("Particle Detail Multi.");
  ASSERT_NE(detail, nullptr);
  ASSERT_TRUE(detail->SetText(manager, "0.5"));
  EXPECT_EQ(Vyr::ParticleEmitter::GetDetailMultiplier(), 0.5f);
  // A negative value is ignored, yet SetText still reports success, so only the multiplier shows
  // that 0.5 was kept. Zero is accepted.
  ASSERT_TRUE(detail->SetText(manager, "-1"));
  EXPECT_EQ(Vyr::ParticleEmitter::GetDetailMultiplier(), 0.5f);
  ASSERT_TRUE(detail->SetText(manager, "0"));
  EXPECT_EQ(Vyr::ParticleEmitter::GetDetailMultiplier(), 0.0f);
  // The multiplier is static and outlives this test, so it is set back to 1 for the tests that run
  // after it.
  Vyr::ParticleEmitter::SetDetailMultiplier(1.0f);
}

TEST_F(EffectManagerTest, ReleasingTheManagerDestroysEffectsStillReferenced) {
  Vyr::StrongRef<Vyr::ParticleEffect> source(new Vyr::ParticleEffect("x"));
  WriteTree(source.Get(), "held.vyr");
  Vyr::EffectManager* manager = Vyr::EffectManager::Get();
  Vyr::ParticleEffect* held = manager->GetEffect("effects\\held.vyr", true);
  // The effect now has two references, yet the log reports 1, because it counts resources and not
  // references.
  held->AddRef();
  // A weak reference does not keep the effect alive and can still be asked after the teardown,
  // when the raw pointer may no longer be used.
  Vyr::WeakRef alive(held);
  root->DeleteThis();  // the ordered teardown at exit
  EXPECT_TRUE(log->Contains("Releasing resource manager for class: ParticleEffect"));
  EXPECT_TRUE(log->Contains(" - 1 resources still referenced"));
  EXPECT_FALSE(alive.IsAlive());
}

TEST_F(EffectManagerTest, AReloadReplacesTheContentsOfTheSameEffect) {
  Vyr::StrongRef<Vyr::ParticleEffect> source(new Vyr::ParticleEffect("x"));
  source->InsertObject(new Vyr::RectEmitter("one"));
  WriteTree(source.Get(), "live.vyr");
  Vyr::EffectManager* manager = Vyr::EffectManager::Get();
  Vyr::StrongRef<Vyr::ParticleEffect> live(manager->GetEffect("effects\\live.vyr", true));
  live->Release();  // the StrongRef holds the caller's reference
  Vyr::EffectInstanceBase instance;
  instance.SetEffect(live.Get());
  instance.UpdateElements(0.5f, 0, {0, 0, 0}, 1, false);
  // States are built when the elements are updated, one for each element, so the update has to
  // come before this check.
  ASSERT_EQ(instance.GetStateCount(), 1u);

  source->effectTime = 3.0f;
  source->InsertObject(new Vyr::RadialEmitter("two"), Vyr::ParticleEffect::ELEMENTS, 1);
  WriteTree(source.Get(), "live.vyr");
  // The reload keeps the object, so pointers and bound instances stay valid. The file holds both
  // elements, and the count of 2 rather than 3 shows that the old contents were replaced, not
  // added to.
  EXPECT_TRUE(manager->ReloadResource(live.Get()));
  EXPECT_EQ(manager->FindObject("effects\\live.vyr"), live.Get());
  EXPECT_EQ(live->effectTime, 3.0f);
  ASSERT_EQ(live->GetElementCount(), 2u);
  // The bound instance rebuilds its states for the new elements before it walks them.
  instance.UpdateElements(0.5f, 0, {0, 0, 0}, 1, false);
  EXPECT_EQ(instance.GetStateCount(), 2u);

  // A file that has gone leaves the effect as it is.
  std::filesystem::remove(dir / "effects" / "live.vyr");
  // A missing file still returns true, so the result does not tell whether anything was read.
  EXPECT_TRUE(manager->ReloadResource(live.Get()));
  EXPECT_EQ(live->GetElementCount(), 2u);
}

TEST_F(EffectManagerTest, AnEffectThatNestsItselfLoadsOnce) {
  Vyr::StrongRef<Vyr::ParticleEffect> source(new Vyr::ParticleEffect("x"));
  auto* element = new Vyr::EffectInstElement("self");
  // This effect only lends its name: it is never inserted into the manager, and the element that
  // refers to it makes the saved file name itself.
  Vyr::StrongRef<Vyr::ParticleEffect> named(new Vyr::ParticleEffect("effects\\self.vyr"));
  element->SetEffect(named.Get());
  source->InsertObject(element);
  WriteTree(source.Get(), "self.vyr");
  element->SetEffect(nullptr);
  Vyr::ParticleEffect* loaded = Vyr::EffectManager::Get()->GetEffect("effects\\self.vyr", true);
  ASSERT_NE(loaded, nullptr);
  auto* inner = Vyr::Cast<Vyr::EffectInstElement>(loaded->Elements().at(0));
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(inner->GetEffect(), nullptr);  // the file was being read when it named itself
  Vyr::EffectInstanceBase instance;
  instance.SetEffect(loaded);
  // An element left without an effect must still get through an update with drawing on.
  instance.UpdateElements(0.25f, 0, {0, 0, 0}, 1, true);
  instance.SetEffect(nullptr);
  loaded->Release();
}

}  // namespace
