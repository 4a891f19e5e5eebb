// The effect record, element binding, and the time model that instances carry out.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>

#include "engine/fx/aff_force.h"
#include "engine/fx/effect_inst_obj.h"
#include "engine/fx/particle_affector.h"
#include "tests/engine/fx/fx_fixture.h"

namespace {

using FxTest::FxFixture;
using Vyr::EffectInstanceBase;
using Vyr::EffectInstObj;
using Vyr::ParticleEffect;
using Vyr::StrongRef;

class ParticleEffectTest : public FxFixture {};

// The data of the root record: what follows the record header (class, id, name, size).
std::vector<uint8_t> RootData(ParticleEffect* effect) {
  Vyr::StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile());
  Vyr::StreamSerializator writer(file.Get(), false);
  EXPECT_TRUE(effect->Serialize(&writer));
  return file->Bytes();
}

TEST_F(ParticleEffectTest, ANewEffectWritesItsDefaults) {
  std::vector<uint8_t> expected = {0x01};
  for (float f : {1.0f, 0.0f, 1.0f, 0.0f}) {
    uint8_t b[4];
    std::memcpy(b, &f, 4);
    expected.insert(expected.end(), b, b + 4);
  }
  expected.push_back(0xFF);
  expected.push_back(0xFF);
  EXPECT_EQ(RootData(effect.Get()), expected);
}

TEST_F(ParticleEffectTest, ARecordOfAnotherVersionFailsAndElementsComeBackInOrder) {
  effect->effectTime = 2.5f;
  effect->loops = 3;
  Add(FxTest::PointEmitter(1))->SetName("first");
  Add(FxTest::PointEmitter(2))->SetName("second");
  StrongRef<EffectInstObj> placed(new EffectInstObj("placed"));
  effect->InsertObject(placed.Get());
  package->Put("effects\\a.vyr", FxTest::TreeBytes(effect.Get()));

  ParticleEffect* loaded = Vyr::EffectManager::Get()->GetEffect("effects\\a.vyr", true);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->effectTime, 2.5f);
  EXPECT_EQ(loaded->loops, 3);
  ASSERT_EQ(loaded->GetElementCount(), 2u);
  EXPECT_EQ(loaded->Elements()[0]->GetName(), "first");
  EXPECT_EQ(loaded->Elements()[1]->GetName(), "second");
  std::vector<Vyr::Object*> instances;
  loaded->EnumObjects(ParticleEffect::INSTANCES, instances);
  EXPECT_TRUE(instances.empty());  // instances are never written
  loaded->Release();

  std::vector<uint8_t> bytes = FxTest::TreeBytes(effect.Get());
  std::vector<uint8_t> data = RootData(effect.Get());
  auto at = std::search(bytes.begin(), bytes.end(), data.begin(), data.end());
  ASSERT_NE(at, bytes.end());
  *at = 2;
  package->Put("effects\\b.vyr", bytes);
  EXPECT_EQ(Vyr::EffectManager::Get()->GetEffect("effects\\b.vyr", false), nullptr);
  EXPECT_TRUE(log->Contains("Could not load resource <effects\\b.vyr>..."));
}

// An effect whose writer puts children into groups that do not take their kind.
class MisfiledEffect : public ParticleEffect {
 public:
  MisfiledEffect() : ParticleEffect("misfiled") {}
  bool Serialize(Vyr::ObjectSerializator* s) override {
    if (!s->IsLoading()) {
      s->AddChild(force.Get(), ParticleEffect::ELEMENTS);  // an affector among the elements
      s->AddChild(emitter.Get(), ParticleEffect::ELEMENTS);
    }
    return ParticleEffect::Serialize(s);
  }
  StrongRef<Vyr::AffForce> force{new Vyr::AffForce("force")};
  StrongRef<Vyr::RectEmitter> emitter{new Vyr::RectEmitter("emitter")};
};

TEST_F(ParticleEffectTest, ChildrenAreTakenOnlyIntoTheGroupsOfTheirKind) {
  StrongRef<MisfiledEffect> source(new MisfiledEffect());
  // An emitter inside an emitter's affector group is refused as well.
  StrongRef<Vyr::RectEmitter> inner(new Vyr::RectEmitter("inner"));
  EXPECT_EQ(source->emitter->InsertObject(inner.Get()), Vyr::VYR_GROUP_NONE);
  EXPECT_EQ(source->emitter->Affectors().size(), 0u);
  package->Put("effects\\misfiled.vyr", FxTest::TreeBytes(source.Get()));
  ParticleEffect* loaded = Vyr::EffectManager::Get()->GetEffect("effects\\misfiled.vyr", true);
  ASSERT_NE(loaded, nullptr);
  ASSERT_EQ(loaded->GetElementCount(), 1u);
  EXPECT_EQ(loaded->Elements()[0]->GetName(), "emitter");
  loaded->Release();
}

TEST_F(ParticleEffectTest, InsertingAnInstanceBindsItOrWarnsOfAnotherEffect) {
  StrongRef<EffectInstObj> unbound(new EffectInstObj("free"));
  EXPECT_EQ(effect->InsertObject(unbound.Get()), ParticleEffect::INSTANCES);
  EXPECT_EQ(unbound->GetEffect(), effect.Get());

  StrongRef<ParticleEffect> other(new ParticleEffect("effects\\other.vyr"));
  StrongRef<EffectInstObj> foreign(new EffectInstObj("foreign"));
  foreign->SetEffect(other.Get());
  EXPECT_EQ(effect->InsertObject(foreign.Get()), ParticleEffect::INSTANCES);
  EXPECT_EQ(foreign->GetEffect(), other.Get());
  EXPECT_TRUE(log->Contains("Inserting instance foreign into effect effects\\test.vyr (effect mismatch)"));
}

// Effect time after each step of an instance, and whether it has stopped.
struct TimeCase {
  const char* name;
  float effectTime, resetTime;
  int16_t loops;
  float step;
  int steps;
  float time;
  int16_t loopsLeft;
  bool stopped;
};

class TimeModelTest : public ParticleEffectTest, public ::testing::WithParamInterface<TimeCase> {};

TEST_P(TimeModelTest, StepsWrapAndEndPassesAsTheLoopsSay) {
  const TimeCase& c = GetParam();
  effect->effectTime = c.effectTime;
  effect->effectResetTime = c.resetTime;
  effect->loops = c.loops;
  EffectInstanceBase instance;
  instance.SetEffect(effect.Get());
  for (int i = 0; i < c.steps; ++i) Step(instance, c.step);
  EXPECT_NEAR(instance.effectTime, c.time, 1e-4) << c.name;
  EXPECT_EQ(instance.loopsLeft, c.loopsLeft) << c.name;
  EXPECT_EQ(instance.IsStopped(), c.stopped) << c.name;
  EXPECT_EQ(instance.particleCount, 0u) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Passes, TimeModelTest,
    ::testing::Values(
        // An effect without elements still advances and loops.
        TimeCase{"empty endless", 1.0f, 0, -1, 0.3f, 5, 0.5f, -2, false},
        TimeCase{"loops 0 ends after one pass", 1.0f, 0, 0, 0.3f, 4, 1.0f, -1, true},
        TimeCase{"loops -5 is endless", 1.0f, 0, -5, 0.25f, 40, 1.0f, -2, false},
        // 2.0 / 0.5 / 1 loop: 0..2, then 0.5..2, held at 2.
        TimeCase{"second pass from the reset time", 2.0f, 0.5f, 1, 0.5f, 5, 1.0f, 0, false},
        TimeCase{"held after the last pass", 2.0f, 0.5f, 1, 0.5f, 12, 2.0f, -1, true},
        // One step over several passes wraps once per pass.
        TimeCase{"a long step wraps several times", 1.0f, 0.0f, 5, 3.5f, 1, 0.5f, 2, false},
        // A reset time not below the effect time cannot loop: the pass ends the play.
        TimeCase{"reset equal to the time", 1.0f, 1.0f, -1, 0.4f, 3, 1.0f, -1, true},
        TimeCase{"reset above the time", 1.0f, 3.0f, 4, 0.4f, 3, 1.0f, -1, true},
        TimeCase{"effect time 0", 0.0f, 0.0f, -1, 0.4f, 1, 0.0f, -1, true},
        // A huge step on an endless effect ends at once, inside the pass.
        TimeCase{"huge endless step", 1.0f, 0.0f, -1, 1.0e7f, 1, 0.0f, -2, false}),
    [](const ::testing::TestParamInfo<TimeCase>& info) {
      std::string n = info.param.name;
      for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST_F(ParticleEffectTest, InstancesRestartCopyAndSaveTheirTiming) {
  effect->effectTime = 2.0f;
  effect->loops = 2;
  Add(FxTest::PointEmitter(10));
  EffectInstanceBase instance;
  instance.SetEffect(effect.Get());
  Step(instance, 0.5f);
  Step(instance, 0.25f);
  ASSERT_GT(Count(instance), 0);
  instance.clock = 7.0f;

  // A copy has the timing but fresh states without particles.
  std::unique_ptr<EffectInstanceBase> copy(instance.CopyTo(nullptr));
  EXPECT_EQ(copy->GetEffect(), effect.Get());
  EXPECT_EQ(copy->effectTime, 0.75f);
  EXPECT_EQ(copy->clock, 7.0f);
  EXPECT_EQ(copy->loopsLeft, 2);
  EXPECT_EQ(copy->particleCount, 0u);
  EXPECT_EQ(Count(*copy), 0);
  EXPECT_NE(ListOf(*copy), ListOf(instance));

  // A drawing call with no step changes neither time nor count.
  const uint32_t count = instance.particleCount;
  instance.UpdateElements(0, 0, {0, 0, 0}, 1.0f, true);
  EXPECT_EQ(instance.effectTime, 0.75f);
  EXPECT_EQ(instance.particleCount, count);

  // Saved and read back through the manager, by the effect's name.
  Vyr::EffectManager::Get()->InsertObject(effect.Get());
  Vyr::StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile());
  Vyr::StreamSerializator writer(file.Get(), false);
  ASSERT_TRUE(instance.SerializeEffect(&writer));
  file->Seek(0, Vyr::File::SEEK_FROM_START);
  Vyr::StreamSerializator reader(file.Get(), true);
  EffectInstanceBase restored;
  ASSERT_TRUE(restored.SerializeEffect(&reader));
  EXPECT_EQ(restored.GetEffect(), effect.Get());
  EXPECT_EQ(restored.effectTime, 0.75f);
  EXPECT_EQ(restored.clock, 7.0f);
  EXPECT_EQ(restored.loopsLeft, 2);

  // A reset starts again at 0; the particles stay unless cleared.
  instance.Reset(false);
  EXPECT_EQ(instance.effectTime, 0.0f);
  EXPECT_GT(Count(instance), 0);
  instance.Reset(true);
  EXPECT_EQ(Count(instance), 0);
  EXPECT_EQ(instance.particleCount, 0u);
}

TEST_F(ParticleEffectTest, AnInstanceWhoseElementsChangedRebindsBeforeWalkingThem) {
  Vyr::RectEmitter* first = Add(FxTest::PointEmitter(10));
  EffectInstanceBase instance;
  instance.SetEffect(effect.Get());
  Step(instance, 0.5f);
  ASSERT_EQ(instance.GetStateCount(), 1u);

  // An element removed and two added: the states follow the effect's list, and the removed
  // element's state went back through the element that made it.
  effect->RemoveObject(first);
  Add(FxTest::PointEmitter(4));
  Add(FxTest::PointEmitter(4));
  Step(instance, 0.5f);
  EXPECT_EQ(instance.GetStateCount(), 2u);
  EXPECT_EQ(Count(instance, 0), 2);
  EXPECT_EQ(Count(instance, 1), 2);
}

}  // namespace
