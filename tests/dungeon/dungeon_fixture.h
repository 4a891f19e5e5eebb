#pragma once
// A fresh root with one dungeon scene on a grid, a recorder in place of the sound device, and board
// objects that record what the scene calls on them.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "dungeon/scene/dungeon_base.h"
#include "dungeon/scene/sound_output.h"
#include "engine/audio/sound_manager.h"
#include "engine/fx/effect_manager.h"
#include "tests/engine/gui/frames_fixture.h"
#include "tests/support/fresh_root.h"

namespace DungeonTest {

// A sound that the sound manager hands out under its file name.
inline Vyr::StrongRef<Vyr::Sound> ManagedSound(const std::string& name) {
  Vyr::StrongRef<Vyr::Sound> sound(new Vyr::Sound(name));
  Vyr::SoundManager::Instance()->InsertObject(sound.Get());
  return sound;
}
// An effect that the effect manager knows under its file name.
inline Vyr::StrongRef<Vyr::ParticleEffect> KnownEffect(const std::string& name) {
  Vyr::StrongRef<Vyr::ParticleEffect> effect(new Vyr::ParticleEffect(name));
  Vyr::EffectManager::Get()->InsertObject(effect.Get());
  return effect;
}

struct PlayRecord {
  Vyr::Sound* sound;
  float volume, pan;
  bool loop;
  float pitch;
  uint32_t group;
  float fadeIn;
  bool raw, force;
  Vyr::SoundPriority priority;
};

class RecordingSoundOutput : public EmwSoundOutput {
 public:
  bool IsReady() override { return ready; }
  int32_t Play(Vyr::Sound* sound, float volume, float pan, bool loop, float pitch, uint32_t group, float fadeIn,
               bool raw, bool force, Vyr::SoundPriority priority) override {
    plays.push_back({sound, volume, pan, loop, pitch, group, fadeIn, raw, force, priority});
    return result;
  }
  void Stop(Vyr::Sound* sound, int32_t index) override { stops.emplace_back(sound, index); }
  bool IsPlaying(Vyr::Sound*, int32_t) override { return playing; }
  std::vector<PlayRecord> plays;
  std::vector<std::pair<Vyr::Sound*, int32_t>> stops;
  int32_t result = 0;
  bool ready = true;
  bool playing = false;
};

// A board object that records the scene's calls and answers as the test sets.
class ProbeObj : public EmwDungObj {
 public:
  explicit ProbeObj(float px = 0, float py = 0, uint32_t objectFlags = 0, float objectRadius = 20.0f) {
    x = px;
    y = py;
    flags = objectFlags;
    radius = objectRadius;
  }
  bool UpdateObj(float dt, EmwDungeonBase*) override {
    steps.push_back(dt);
    if (onUpdate) onUpdate();
    return true;
  }
  void SetActive(bool active, bool fromWindow) override { activity.emplace_back(active, fromWindow); }
  void OnInsert(EmwDungeonBase*) override { ++inserts; }
  void OnRemove(EmwDungeonBase*) override { ++removes; }
  int OnWallHit(EmwDungeonBase*, float nx, float ny, bool special) override {
    wallHits.push_back({nx, ny, special ? 1.0f : 0.0f});
    return wallAnswer;
  }
  int OnObjCollision(EmwDungObj* other, EmwDungeonBase*) override {
    collisions.push_back(other);
    return collisionAnswer;
  }
  bool HitTest(EmwDungeonBase*, float, float, bool broad, bool precise) override {
    return broad ? broadHit : (precise ? preciseHit : true);
  }

  std::function<void()> onUpdate;
  std::vector<float> steps;
  std::vector<std::pair<bool, bool>> activity;
  int inserts = 0, removes = 0;
  std::vector<std::vector<float>> wallHits;
  std::vector<EmwDungObj*> collisions;
  int wallAnswer = 1;
  int collisionAnswer = 1;
  bool broadHit = true;
  bool preciseHit = true;
};

// Every object of a scene's grid of a class, sector by sector.
template <class T>
std::vector<T*> ObjectsIn(EmwDungeonBase* scene) {
  std::vector<T*> found;
  for (int cx = 0; cx < scene->GetGridWidth(); ++cx)
    for (int cy = 0; cy < scene->GetGridHeight(); ++cy)
      for (EmwDungObj* o = scene->GetCell(cx, cy)->objects; o; o = o->nextInCell)
        if (T* t = Vyr::Cast<T>(o)) found.push_back(t);
  return found;
}

class DungeonFixture : public VyrTest::FreshRootTest {
 protected:
  void SetUp() override {
    FreshRootTest::SetUp();
    EmwSoundOutput::Set(&sounds);
    scene = new EmwDungeonBase("test scene");
    // A view of 1000 x 500 pixels around world point (0, 0).
    scene->viewLeft = 0;
    scene->viewTop = 0;
    scene->viewRight = 1000;
    scene->viewBottom = 500;
  }
  void TearDown() override {
    scene.Reset();
    EmwSoundOutput::Set(nullptr);
    FreshRootTest::TearDown();
  }

  // A grid whose every sector is floor.
  void FloorGrid(uint16_t width, uint16_t height) {
    scene->AllocateGrid(width, height);
    for (int cx = 0; cx < width; ++cx)
      for (int cy = 0; cy < height; ++cy) scene->GetCell(cx, cy)->floor = scene->GetCell(cx, cy)->savedFloor = 1;
  }
  // A probe inserted without the placement tests; the test keeps a reference too.
  Vyr::StrongRef<ProbeObj> Place(float px, float py, uint32_t objectFlags = 0, float objectRadius = 20.0f) {
    Vyr::StrongRef<ProbeObj> probe(new ProbeObj(px, py, objectFlags, objectRadius));
    EXPECT_TRUE(scene->InsertDungObj(probe.Get(), false));
    return probe;
  }
  Vyr::StrongRef<Vyr::Sound> ManagedSound(const std::string& name) { return DungeonTest::ManagedSound(name); }
  Vyr::StrongRef<Vyr::ParticleEffect> KnownEffect(const std::string& name) { return DungeonTest::KnownEffect(name); }
  // Every object of the grid of a class, sector by sector.
  template <class T>
  std::vector<T*> ObjectsOf() {
    return ObjectsIn<T>(scene.Get());
  }
  void PointMouse(int32_t sx, int32_t sy) {
    root->GetInputState().cursorX = sx;
    root->GetInputState().cursorY = sy;
    root->OnAppEvent(Vyr::Root::APP_CURSOR_OVER_WINDOW, 1, 0);
  }

  RecordingSoundOutput sounds;
  Vyr::StrongRef<EmwDungeonBase> scene;
};

// Single records over bytes, written or read field by field.
using FramesTest::RecordStream;

}  // namespace DungeonTest
