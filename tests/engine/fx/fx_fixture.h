#pragma once
// Effects built in code and played through an instance, with the shared generator seeded, and
// files put into an in-memory package for the effect manager to load.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/fx/effect_element.h"
#include "engine/fx/effect_instance_base.h"
#include "engine/fx/effect_manager.h"
#include "engine/fx/particle_effect.h"
#include "engine/fx/rect_emitter.h"
#include "engine/storage/basic_serializator.h"
#include "engine/storage/file.h"
#include "engine/storage/random_engine.h"
#include "engine/storage/serializator.h"
#include "engine/storage/stream_serializator.h"
#include "engine/storage/vector_file.h"
#include "tests/engine/storage/memory_package.h"
#include "tests/support/fresh_root.h"

namespace FxTest {

using Vyr::StrongRef;

// The bytes of the object tree under `object`.
inline std::vector<uint8_t> TreeBytes(Vyr::Object* object) {
  StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile());
  Vyr::BasicSerializator writer(file.Get());
  EXPECT_TRUE(writer.SaveHierarchy(object));
  return file->Bytes();
}

// A rectangle emitter that starts every particle at the emitter's position, at rest, living
// `life` seconds.
inline Vyr::RectEmitter* PointEmitter(float rate, float life = 10.0f) {
  auto* emitter = new Vyr::RectEmitter("point");
  emitter->SetRectSize({0, 0});
  emitter->speed = {0, 0};
  emitter->emitRate = rate;
  emitter->partLife = {life, life};
  return emitter;
}

// A particle at rest put at the front of a list that an instance keeps: the list's emitter frees it
// with the list.
inline Vyr::Particle* Inject(Vyr::ParticleList* list, float x, float y, float age = 0, float life = 10.0f) {
  Vyr::Particle* p = Vyr::ParticlePool::TakeParticle();
  *p = Vyr::Particle{};
  p->x = x, p->y = y, p->age = age, p->life = life;
  p->next = list->first;
  list->first = p;
  if (!list->last) list->last = p;
  return p;
}

// An element that keeps what its last update was given and reports a fixed particle count.
class ProbeElement : public Vyr::EffectElement {
 public:
  ProbeElement() : EffectElement("probe") {}
  using EffectElement::Update;
  int Update(float dt, Vyr::Point3D<float> origin, float angle, float power, bool draw, void*,
             Vyr::EffectInstanceBase*) override {
    lastDt = dt, lastOrigin = origin, lastAngle = angle, lastPower = power, lastDraw = draw;
    ++calls;
    return particles;
  }
  void* CreateState() override { return nullptr; }
  void DestroyState(void*) override {}
  int GetDrawnArea(void*, Vyr::EffectInstanceBase*) override { return 0; }

  float lastDt = -1, lastAngle = 0, lastPower = -1;
  Vyr::Point3D<float> lastOrigin;
  bool lastDraw = false;
  int calls = 0;
  int particles = 0;
};

class FxFixture : public VyrTest::FreshRootTest {
 protected:
  void SetUp() override {
    FreshRootTest::SetUp();
    Vyr::VisualRandomEngine().seed(1234);
    Vyr::ParticleEmitter::SetDetailMultiplier(1.0f);
    package = new VyrTest::MemoryPackage();
    root->InsertObject(package, Vyr::Root::PACKAGES);
    effect = new Vyr::ParticleEffect("effects\\test.vyr");
  }
  void TearDown() override {
    Vyr::ParticleEmitter::SetDetailMultiplier(1.0f);
    // Placed instances and the effect hold each other until an instance finishes; end them here.
    if (Vyr::IDynGroup* placed = effect->GetGroup(Vyr::ParticleEffect::INSTANCES))
      placed->Clear(effect.Get(), Vyr::ParticleEffect::INSTANCES);
    effect = nullptr;
    FreshRootTest::TearDown();
  }
  template <class T>
  T* Add(T* element) {
    effect->InsertObject(element, Vyr::ParticleEffect::ELEMENTS, 1);
    return element;
  }
  // The particle list an instance keeps for element `index`.
  static Vyr::ParticleList* ListOf(Vyr::EffectInstanceBase& instance, size_t index = 0) {
    return static_cast<Vyr::ParticleList*>(instance.GetState(index));
  }
  static int Count(Vyr::EffectInstanceBase& instance, size_t index = 0) {
    return Vyr::ParticleEmitter::CountParticles(ListOf(instance, index));
  }
  // One frame as an owner runs it: the step accepted (the clock advances), then simulated and drawn.
  static void Step(Vyr::EffectInstanceBase& instance, float dt, Vyr::Point3D<float> at = {0, 0, 0},
                   float rotation = 0) {
    instance.Update(dt, rotation, at, 1.0f);
    instance.ApplyPendingTime(rotation, at, 1.0f);
  }

  VyrTest::MemoryPackage* package = nullptr;
  StrongRef<Vyr::ParticleEffect> effect;
};

}  // namespace FxTest
