/*
 * Sets up a battle board for effect tests: a target stands at (100, 200), sounds go to a recorder,
 * and helpers find, clear or copy what an effect leaves behind. Probe takes the place of a real
 * effect and writes the spawn calls it gets as lines into a Log owned by the test, so the Log must
 * outlive it. A derived fixture must call this SetUp and TearDown, since TearDown takes the
 * recorder out of the global sound output before the member is destroyed.
 */
#pragma once
// The battle board for action effects: an arena with a plain target object, sounds recorded, and
// an effect kind that records the spawns it is handed.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "game/rules/presentation/action_fx_spawn.h"
#include "launcher/core/mod_config.h"
#include "tests/dungeon/dungeon_fixture.h"
#include "tests/game/rules/battle/battle_fixture.h"
#include "tests/support/log_capture.h"

namespace ActionFXTest {

using Point = Vyr::Point2D<float>;
using Log = std::vector<std::string>;

// Records every spawn operation called on it as "<name> <operation>".
class Probe : public DskActionFXBase {
 public:
  Probe(std::string name, Log* log_, float delay_ = 0) : DskActionFXBase(std::move(name)), log(log_) {
    delay = delay_;
  }
  void CollectResources(DskResourceList& list) override { list.push_back(GetName()); }
  bool IsTargetted() override { return false; }
  bool IsDependent() override { return dependent; }
  void SpawnDungObj(EmwDungeonBase*, float x, float y, float ox, float oy) override {
    Add("at", x, y, ox, oy);
  }
  void SpawnDungObj(EmwDungeonBase*, EmwDungObj* target, float ox, float oy) override {
    Add(target ? "on" : "on none", ox, oy);
  }
  void SpawnDungObjInTargetDirection(EmwDungeonBase*, float x, float y, float ox, float oy, float dx,
                                     float dy) override {
    Add("at toward", x, y, ox, oy, dx, dy);
  }
  void SpawnDungObjInTargetDirection(EmwDungeonBase*, EmwDungObj* target, float ox, float oy, float dx,
                                     float dy) override {
    Add(target ? "on toward" : "on none toward", ox, oy, dx, dy);
  }
  bool dependent = false;

 private:
  template <class... Numbers>
  void Add(const char* what, Numbers... numbers) {
    std::string line = GetName() + " " + what;
    // Numbers are cut to whole ones: a probe named p spawned at (1.9, 2) without an offset logs "p
    // at 1 2 0 0".
    for (float n : {static_cast<float>(numbers)...}) line += " " + std::to_string(static_cast<int>(n));
    log->push_back(line);
  }
  Log* log;
};

class ActionFXKindsTest : public BattleTest::BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    EmwSoundOutput::Set(&sounds);
    // The setting lives in a shared instance, so it is set here instead of relying on what an
    // earlier test left.
    DuskvaneConfig::Instance()->dungeonShake = 1;
    // Sounds at the centre are heard in full.
    arena->viewLeft = 0;
    arena->viewRight = 1000;
    arena->viewTop = 0;
    arena->viewBottom = 500;
    arena->cameraX = arena->cameraY = 800;
    target = new DungeonTest::ProbeObj(100, 200);
    ASSERT_TRUE(arena->InsertDungObj(target.Get(), false));
  }
  void TearDown() override {
    target.Reset();
    EmwSoundOutput::Set(nullptr);
    BattleFixture::TearDown();
  }
  template <class T>
  std::vector<T*> ObjectsOf() {
    std::vector<T*> found;
    for (int cx = 0; cx < arena->GetGridWidth(); ++cx)
      for (int cy = 0; cy < arena->GetGridHeight(); ++cy)
        for (EmwDungObj* o = arena->GetCell(cx, cy)->objects; o; o = o->nextInCell)
          if (T* t = Vyr::Cast<T>(o)) found.push_back(t);
    return found;
  }
  template <class T>
  void ClearOf() {
    // ObjectsOf finishes its walk and returns a list before anything is removed, so a removal
    // cannot break the cell links being followed.
    for (T* object : ObjectsOf<T>()) arena->RemoveDungObj(object, 0.0f);
  }
  Point Centre() { return DskActionFX::ArenaCentre(arena.Get()); }
  // The effect copied through its record, as content loading and duplication read it.
  template <class T>
  Vyr::StrongRef<T> Copied(T& effect) {
    Vyr::StrongRef<T> copy(Vyr::Cast<T>(effect.Duplicate("copy")));
    EXPECT_TRUE(copy);
    return copy;
  }
  std::vector<std::string> Pending() {
    std::vector<std::string> names;
    // Reads the queue without emptying it; tests call FlushDungSounds for that.
    for (const auto& [sound, request] : arena->GetPendingSounds()) names.push_back(sound->GetName());
    return names;
  }

  DungeonTest::RecordingSoundOutput sounds;
  Vyr::StrongRef<DungeonTest::ProbeObj> target;
};

}  // namespace ActionFXTest
