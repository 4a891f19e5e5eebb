// Monster visual scripts on a real script engine: a script file read through the packages, one
// module per path shared by the monsters naming it, the calls the game makes and what they answer
// when a method is missing or fails, the error lines, and the monster module's script interface (the
// mover factories, the flying mover, the preloads).
#include "game/rules/monsters/monster_script.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "dungeon/objects/accel_mover.h"
#include "dungeon/objects/action_mover.h"
#include "dungeon/objects/action_movers.h"
#include "dungeon/objects/appear_bounce_mover.h"
#include "dungeon/objects/appear_elastic_bounce_mover.h"
#include "dungeon/objects/appear_scale_mover.h"
#include "dungeon/objects/appear_smooth_fall_mover.h"
#include "dungeon/objects/colorize_mover.h"
#include "dungeon/objects/constant_scale_mover.h"
#include "dungeon/objects/directional_fade_mover.h"
#include "dungeon/objects/disappear_spider_style_mover.h"
#include "dungeon/objects/fade_mover.h"
#include "dungeon/objects/fall_down_mover.h"
#include "dungeon/objects/floor_appear_mover.h"
#include "dungeon/objects/flying_mover.h"
#include "dungeon/objects/hier_mover_boss_idle.h"
#include "dungeon/objects/hit_mover.h"
#include "dungeon/objects/jump_flex_mover.h"
#include "dungeon/objects/leg_stomp_mover.h"
#include "dungeon/objects/monster_cast_mover.h"
#include "engine/anim/hier_crumble_renderer.h"
#include "engine/anim/hier_hierarchy.h"
#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/anim/hier_mover.h"
#include "engine/anim/hier_mover_idle.h"
#include "engine/anim/hierarchy_manager.h"
#include "engine/app/script_interface.h"
#include "engine/app/script_manager.h"
#include "engine/audio/audio.h"
#include "engine/fx/effect_manager.h"
#include "engine/fx/particle_effect.h"
#include "engine/storage/folder_package.h"
#include "game/rules/monsters/monster_script_types.h"
#include "game/rules/presentation/player_walk_mover.h"
#include "game/rules/presentation/rotate_mover.h"
#include "game/rules/presentation/teleport_mover.h"
#include "game/screens/core/game_script_interface.h"
#include "tests/dungeon/scene/compass_directions.h"
#include "tests/engine/anim/hierarchy_fixture.h"
#include "tests/engine/storage/memory_package.h"
#include "tests/game/rules/monsters/monster_fixture.h"
#include "tests/game/screens/core/script_interface_setup.h"
#include "tests/support/scratch_folder.h"

using namespace AngelScript;

namespace {

constexpr const char* kFigure = "monsters\\ghoul.vyr";

// A monster class whose script file lies in a package of the root, on an engine registered as the
// game registers it.
class MonsterScriptTest : public MonsterBehaviourTest::MonsterFixture {
 protected:
  // The base fixture comes first because everything below builds on its root. The interface has to
  // be registered before a monster is made, since a script naming EmwMonsterObj compiles only on
  // an engine that knows the type.
  void SetUp() override {
    MonsterFixture::SetUp();
    manager = Vyr::ScriptManager::Instance();
    ASSERT_TRUE(ScriptTest::RegisterGameScriptInterface());
    package = new VyrTest::MemoryPackage("scripts");
    // Script paths are looked up through the root's packages, so text put into this package reads
    // as if it were a script file. The fixture keeps only a plain pointer and holds no reference
    // of its own.
    Vyr::Root::Get()->InsertObject(package, Vyr::Root::PACKAGES);
    Vyr::HierarchyManager::Get()->InsertObject(AnimTest::MakeStandInFigure(kFigure));
  }
  // Undoes SetUp in reverse: script objects, monsters, the package, the script manager, then the
  // base fixture.
  void TearDown() override {
    // Script objects go before the engine that made them.
    for (auto& m : extra) m->script.reset();
    extra.clear();
    monster.Reset();
    Vyr::Root::Get()->RemoveObject(package, Vyr::Root::PACKAGES);
    // Modules are shared by path and several tests put different code under the default path.
    // Destroying the manager gives the next test a fresh one, so it compiles its own text instead
    // of meeting a module built earlier.
    Vyr::Singleton<Vyr::ScriptManager>::DestroyCurrent();
    MonsterFixture::TearDown();
  }

  // A monster of a class naming `path`, drawn by the stand-in figure and standing on the arena.
  Vyr::StrongRef<DskMonsterObj> NewMonster(const std::string& path, uint32_t id) {
    // By the time this returns, the script named by the path has been loaded and its InitMonster
    // has run, so a test can read the result at once. An empty path gives a monster without a
    // script.
    Vyr::StrongRef<DskMonsterClass> cls(new DskMonsterClass("scripted"));
    // Has to be set before Init, which receives the class and with it the path.
    cls->visualScriptPath = path;
    Vyr::StrongRef<DskMonsterObj> m = DskMonsterObj::CreateOn(*arena, 0, id);
    m->SetHierarchy(kFigure, 0);
    m->Init(cls.Get());
    m->SetPos(320, 240);
    arena->InsertDungObj(m.Get(), false);
    // This reference keeps the monster alive until TearDown, which is why Scripted may hand out a
    // plain pointer.
    extra.push_back(m);
    return m;
  }
  // Stores the code under the path, then makes a monster that uses it. Give each different script
  // in one test its own path: a second text under a path already compiled would meet the existing
  // module.
  DskMonsterObj* Scripted(const std::string& code, const std::string& path = "scripts\\monster.as") {
    package->Put(path, code);
    // The id is worked out before NewMonster adds to the list, so the first monster gets 100 and
    // the second 101. The ids written by hand in the tests, 80, 81 and 90, stay below this range.
    return NewMonster(path, 100 + static_cast<uint32_t>(extra.size())).Get();
  }

  // Whether a line of the error level holds `text`.
  bool LoggedError(const std::string& text) const {
    // Both conditions must hold on the same line: an error line without the text, or the text on a
    // line of another level, does not count. The search covers everything logged since the last
    // Clear.
    for (const std::string& line : log->lines)
      if (line.find(" E. ") != std::string::npos && line.find(text) != std::string::npos) return true;
    return false;
  }

  // Valid only between SetUp and the DestroyCurrent call in TearDown.
  Vyr::ScriptManager* manager = nullptr;
  VyrTest::MemoryPackage* package = nullptr;
  // Monsters in the order they were made, so back() is the newest; the walk mover case relies on
  // that.
  std::vector<Vyr::StrongRef<DskMonsterObj>> extra;
};

// The scripts in these tests report through SetScale: each packs its arguments into one number,
// which the test then reads back from the monster's scale field.
TEST_F(MonsterScriptTest, MonstersOfOnePathShareTheModuleButEachHasItsOwnObject) {
  log->Clear();
  // InitMonster sees the hidden state and the byte 9; each object counts its own hits.
  const std::string code =
      "class Monster {\n"
      "  int hits = 0;\n"
      "  bool InitMonster(EmwMonsterObj@ m, EmwMonsterState s, u8 b) { m.SetScale(s * 10 + b); return true; }\n"
      "  bool OnDamage(EmwMonsterObj@ m, EmwMonsterDmgResult r, u16 d, bool f1, bool f2, bool broken) {\n"
      "    hits++; m.SetScale(hits * 1000 + d + (f1 ? 100 : 0) + (f2 ? 200 : 0) + (broken ? 400 : 0));\n"
      "    return r == EMDR_DEATH;\n"
      "  }\n"
      "}\n";
  // Both calls write the same text to the same default path, so the second monster finds the
  // module already built.
  DskMonsterObj* a = Scripted(code);
  DskMonsterObj* b = Scripted(code);
  ASSERT_TRUE(a->HasScript());
  ASSERT_TRUE(b->HasScript());
  EXPECT_EQ(a->script->GetModule(), b->script->GetModule());
  EXPECT_NE(a->script->GetObject(), b->script->GetObject());
  // Exactly one compile line for two monsters is the proof that the second one reused the module.
  EXPECT_EQ(log->Count("Compiling module (scripts\\monster.as)... DONE"), 1u);
  // The hidden state has the number 8, so 8 * 10 + 9 gives 89.
  EXPECT_FLOAT_EQ(a->scale, 89.0f);

  // First hit on this object: hits becomes 1 and the scale 1005. The answer is false because the
  // script returns true only for EMDR_DEATH.
  EXPECT_FALSE(a->ScriptOnDamage(EMDR_NORMAL, 5, 0, false));
  // The flags 0x3 arrive as two bools, both true. With hits at 2 the scale is 2000 + 7 + 100 + 200
  // + 400 = 2707.
  EXPECT_TRUE(a->ScriptOnDamage(EMDR_DEATH, 7, 0x3, true));
  EXPECT_FLOAT_EQ(a->scale, 2000.0f + 7 + 100 + 200 + 400);
  // The second monster's counter starts from zero, so this is its hit 1 and not 3. The flags 0x2
  // set only f2, which shows that bit 0 feeds f1 and bit 1 feeds f2: 1000 + 1 + 200 = 1201.
  EXPECT_FALSE(b->ScriptOnDamage(EMDR_REJECTED, 1, 0x2, false));
  EXPECT_FLOAT_EQ(b->scale, 1000.0f + 1 + 200);
}

TEST_F(MonsterScriptTest, EnterStateSeesTheTransitionOnlyForAppearAndDisappearAndTrueForDeathSkipsTheCrumble) {
  // The scale encodes the call as from * 100 + to + trans * 1000, so one number shows all three
  // arguments. Returning true only for DMS_DEAD claims the death and nothing else.
  DskMonsterObj* m = Scripted(
      "class Monster {\n"
      "  bool OnEnterState(EmwMonsterObj@ m, EmwMonsterState from, EmwMonsterState to, int trans) {\n"
      "    m.SetScale(from * 100 + to + trans * 1000);\n"
      "    return to == DMS_DEAD;\n"
      "  }\n"
      "}\n");
  m->SetState(DMS_APPEAR, 2);
  // From hidden (8) to appear (6) with transition 2: 800 + 6 + 2000 = 2806.
  EXPECT_FLOAT_EQ(m->scale, 8 * 100 + 6 + 2000);
  // The 5 passed here does not reach the script. For a state other than appear and disappear it
  // sees -1, so the scale is 600 + 0 - 1000 = -400.
  m->SetState(DMS_IDLE, 5);
  EXPECT_FLOAT_EQ(m->scale, 6 * 100 + 0 - 1000);
  m->SetState(DMS_DISAPPEAR, 1);
  EXPECT_FLOAT_EQ(m->scale, 0 + 7 + 1000);

  // Calls the script directly without changing the monster's own state. The next SetState
  // therefore still reports disappear (7) as the state it leaves: 700 + 9 - 1000 = -291.
  EXPECT_FALSE(m->ScriptOnEnterState(DMS_IDLE, DMS_ATTACK, -1));
  m->SetState(DMS_DEAD, -1);
  EXPECT_FLOAT_EQ(m->scale, 7 * 100 + 9 - 1000);
  // The script handled the death: the figure does not crumble.
  EXPECT_EQ(Vyr::Cast<Vyr::HierCrumbleRenderer>(m->GetInstance()->GetRenderer()), nullptr);
}

// The script hears a state once however often it is set; a death it does not handle crumbles.
TEST_F(MonsterScriptTest, AStateSetTwiceReachesTheScriptOnceAndAnUnhandledDeathCrumbles) {
  // Each call adds 1 to the current scale, so the scale counts how often the script was told of a
  // state.
  DskMonsterObj* m = Scripted(
      "class Monster {\n"
      "  bool OnEnterState(EmwMonsterObj@ m, EmwMonsterState from, EmwMonsterState to, int t) {\n"
      "    m.SetScale(m.GetScale() + 1);\n"
      "    return false;\n"
      "  }\n"
      "}\n",
      "scripts\\counting.as");
  m->SetState(DMS_IDLE, -1);
  // Later checks compare with this value, so they do not depend on the scale the monster started
  // with.
  const float once = m->scale;
  m->SetState(DMS_IDLE, -1);
  EXPECT_FLOAT_EQ(m->scale, once);
  m->SetState(DMS_DEAD, -1);
  EXPECT_FLOAT_EQ(m->scale, once + 1);
  // The script answered false for the death, so the game's own handling ran and gave the figure
  // the crumble renderer.
  EXPECT_NE(Vyr::Cast<Vyr::HierCrumbleRenderer>(m->GetInstance()->GetRenderer()), nullptr);
}

TEST_F(MonsterScriptTest, AttackLungeIsZeroWithoutTheMethodAndTwentyWhenItFails) {
  // The name serves as the trace label and also as the script's file name, so it must be unique
  // within the table. A repeated name would run the module of the earlier case.
  struct Case {
    const char* name;
    std::string code;
    float lunge;
  };
  // EMAM_NORMAL counts as 0 in the script, so "answers" returns 35 + 0. In "no class" the module
  // compiles but there is no Monster to create, and the call falls back to 0 as if the method were
  // absent.
  const Case cases[] = {
      {"no method", "class Monster {}\n", 0.0f},
      {"answers", "class Monster { f32 OnAttack(EmwMonsterObj@ m, EmwDungObj@ t, EmwMonsterAttMode mode) { return 35.f + mode; } }\n", 35.0f},
      // The game passes no target: reading it throws.
      {"throws",
       "class Monster { f32 OnAttack(EmwMonsterObj@ m, EmwDungObj@ t, EmwMonsterAttMode mode) { return t.GetRadius(); } }\n",
       20.0f},
      {"no class", "void Nothing() {}\n", 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DskMonsterObj* m = Scripted(c.code, std::string("scripts\\") + c.name + ".as");
    // Cleared after the monster is made, so the check below sees only what the attack call itself
    // logs.
    log->Clear();
    EXPECT_FLOAT_EQ(m->ScriptOnAttack(nullptr, EMAM_NORMAL), c.lunge);
    // A lunge of 20 marks the throwing case. The exception line must appear there and must be
    // absent in the other three.
    EXPECT_EQ(LoggedError("EXCEPTION IN SCIPT"), c.lunge == 20.0f);
  }
  // A monster without a script lunges 0 too.
  Vyr::StrongRef<DskMonsterObj> plain = NewMonster("", 90);
  // With an empty path there is no script object at all, a different route to 0 than a script that
  // lacks the method.
  EXPECT_FALSE(plain->HasScript());
  EXPECT_FLOAT_EQ(plain->ScriptOnAttack(nullptr, EMAM_NORMAL), 0.0f);
}

TEST_F(MonsterScriptTest, EachBrokenScriptLogsItsErrorAndLeavesTheMonsterWithoutAScript) {
  // Every text in errors must turn up in the log, each on an error line.
  struct Case {
    const char* path;
    std::string code;
    std::vector<std::string> errors;
  };
  // The three scripts fail at successive stages: compiling, finding the class, and creating the
  // object. The first logs two errors, because a failed build also leaves no class to find. The
  // third declares only a constructor taking an int, so the class has no factory that can be
  // called without arguments.
  const Case cases[] = {
      {"scripts\\broken.as", "class Monster { bool OnEnterState( }\n",
       {"Module build failed", "Monster class not found in script scripts\\broken.as"}},
      {"scripts\\classless.as", "int Value() { return 1; }\n",
       {"Monster class not found in script scripts\\classless.as"}},
      {"scripts\\factoryless.as", "class Monster { Monster(int a) {} bool OnEnterState(EmwMonsterObj@ m, EmwMonsterState a, EmwMonsterState b, int t) { return true; } }\n",
       {"Monster class in scripts\\factoryless.as does not have proper factory func"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // Cleared before the monster is made, because the errors are logged while its script is being
    // loaded.
    log->Clear();
    DskMonsterObj* m = Scripted(c.code, c.path);
    for (const std::string& error : c.errors) EXPECT_TRUE(LoggedError(error)) << error;
    EXPECT_FALSE(m->HasScript());
    // The last script's OnEnterState would answer true, so the false here shows that the method is
    // never reached.
    EXPECT_FALSE(m->ScriptOnEnterState(DMS_IDLE, DMS_DEAD, -1));
    EXPECT_FALSE(m->ScriptOnDamage(EMDR_NORMAL, 1, 0, false));
  }
}

// Two separate rules: when a scheduled timer fires, and which context a script call runs on.
TEST_F(MonsterScriptTest, TimersCallTheScriptAndACallRunsWhileTheSharedContextIsBusy) {
  DskMonsterObj* m = Scripted(
      "class Monster {\n"
      "  void OnTimer(EmwMonsterObj@ m, int id) { m.SetScale(id); }\n"
      "  f32 OnAttack(EmwMonsterObj@ m, EmwDungObj@ t, EmwMonsterAttMode mode) { return 12.5f; }\n"
      "}\n");
  m->ScheduleTimerCall(0.5f, 7);
  // Half of the delay has passed, so the scale is still the starting 1.
  m->UpdateVisual(0.25f, arena.Get());
  EXPECT_FLOAT_EQ(m->scale, 1.0f);
  // 0.25 + 0.25 is exactly 0.5, so the timer fires in the update that reaches its delay, not in
  // the one after. The id 7 arrives as the script's argument.
  m->UpdateVisual(0.25f, arena.Get());
  EXPECT_FLOAT_EQ(m->scale, 7.0f);

  // A call made while another call holds the shared context (a nested call) takes a context of its
  // own.
  asIScriptContext* held = manager->RequestContext();
  ASSERT_EQ(held, manager->GetSharedContext());
  EXPECT_FLOAT_EQ(m->ScriptOnAttack(nullptr, EMAM_NORMAL), 12.5f);
  // The nested call must leave the shared context lent to its holder. Handing it back here would
  // let a later call run on a context still in use.
  EXPECT_TRUE(manager->IsContextLent());
  manager->ReturnContext(held);
  // With the shared context free again a call works as before, and the check after it shows that
  // no call keeps the context.
  EXPECT_FLOAT_EQ(m->ScriptOnAttack(nullptr, EMAM_NORMAL), 12.5f);
  EXPECT_FALSE(manager->IsContextLent());
}

TEST_F(MonsterScriptTest, ScriptPathsResolveOnlyInsideThePackages) {
  // A folder package with a script inside it and one beside the folder.
  const std::filesystem::path scratch = VyrTest::MakeScratchFolder("monster_scripts");
  // The package will be the content folder, so inside.as lies in it and outside.as lies one level
  // above.
  std::filesystem::create_directories(scratch / "content" / "scripts");
  // Both files get the same valid code, so only their location can explain a different outcome.
  const std::string code = "class Monster { f32 OnAttack(EmwMonsterObj@ m, EmwDungObj@ t, EmwMonsterAttMode a) { return 3.f; } }\n";
  // The temporary stream closes at the end of the statement, so the file is fully written before a
  // script is loaded from it.
  std::ofstream(scratch / "content" / "scripts" / "inside.as") << code;
  std::ofstream(scratch / "outside.as") << code;
  Vyr::StrongRef<Vyr::FolderPackage> folder(new Vyr::FolderPackage("folder"));
  folder->SetFolder((scratch / "content").string());
  Vyr::Root::Get()->InsertObject(folder.Get(), Vyr::Root::PACKAGES);

  Vyr::StrongRef<DskMonsterObj> inside = NewMonster("scripts\\inside.as", 80);
  EXPECT_FLOAT_EQ(inside->ScriptOnAttack(nullptr, EMAM_NORMAL), 3.0f);
  // Two ways of naming the outer file: climbing out of the package with "..", and the full path on
  // disk. Both point at a file that exists, yet neither may load.
  for (const std::string& path : {std::string("..\\outside.as"), (scratch / "outside.as").string()}) {
    SCOPED_TRACE(path);
    Vyr::StrongRef<DskMonsterObj> outside = NewMonster(path, 81);
    EXPECT_FALSE(outside->HasScript());
    // The log is not cleared between the two paths; the path at the end of the message tells the
    // errors apart.
    EXPECT_TRUE(LoggedError("Monster class not found in script " + path));
  }
  // TearDown takes out only the memory package, so this one is removed here.
  Vyr::Root::Get()->RemoveObject(folder.Get(), Vyr::Root::PACKAGES);
}

// A mover that a script makes with a factory and inserts into its monster's figure.
class MonsterMoverFactoryTest : public MonsterScriptTest {
 protected:
  // Pastes the call into a script whose timer method hands the new mover to AppearCustom, then
  // runs that method and returns the figure's first mover. Inside the call text, m is the monster.
  // The file name contains the number of monsters made so far (factory0, factory1 and so on), so
  // each call gets its own module.
  Vyr::HierMover* Made(const std::string& call) {
    DskMonsterObj* m = Scripted("class Monster { void OnTimer(EmwMonsterObj@ m, int id) { m.AppearCustom(" + call +
                                    "); } }\n",
                                "scripts\\factory" + std::to_string(extra.size()) + ".as");
    m->ScriptOnTimer(0);
    return m->GetInstance()->GetFirstMover();
  }
};

TEST_F(MonsterMoverFactoryTest, EachFactoryBuildsItsMoverWithTheDeclaredDefaults) {
  // The call is script source, and check inspects the mover it produced. An ASSERT inside check
  // leaves only that function, so the loop still goes on to the remaining cases.
  struct Case {
    const char* call;
    std::function<void(Vyr::HierMover*)> check;
  };
  // Arguments left out of a call are filled in by the script declaration, so a field checked
  // without a matching argument pins that default. Changing a default changes how existing scripts
  // behave.
  const Case cases[] = {
      {"CreateSmoothFallMover(10.f, 0.5f, 20.f, 0.3f)",
       [](Vyr::HierMover* mv) {
         auto* m = Vyr::Cast<EmwAppearSmoothFallMover>(mv);
         ASSERT_NE(m, nullptr);
         // Always from 600 on easing 10; the height asked for is not used.
         EXPECT_FLOAT_EQ(m->fallHeight, 600.0f);
         EXPECT_EQ(m->easing, 10);
         EXPECT_FLOAT_EQ(m->fallDuration, 0.5f);
         EXPECT_FLOAT_EQ(m->bounceHeight, 20.0f);
         EXPECT_FLOAT_EQ(m->bounceDuration, 0.3f);
       }},
      {"CreateCastMover(90.f)",
       [](Vyr::HierMover* mv) {
         auto* m = Vyr::Cast<EmwMonsterCastMover>(mv);
         ASSERT_NE(m, nullptr);
         // The 90 passed in shows up in neither field checked here: the height stays 32 and
         // autoKill stays 0.
         EXPECT_FLOAT_EQ(m->height, 32.0f);
         EXPECT_FLOAT_EQ(m->autoKill, 0.0f);
       }},
      {"CreateHitMover()",
       [](Vyr::HierMover* mv) {
         auto* m = Vyr::Cast<EmwHitMover>(mv);
         ASSERT_NE(m, nullptr);
         // The call has no arguments, so strength, rate and the opaque red are all defaults.
         EXPECT_FLOAT_EQ(m->strength, 4.0f);
         EXPECT_FLOAT_EQ(m->rate, 4.0f);
         EXPECT_EQ(m->color.argb, 0xFFFF0000u);
       }},
      {"CreateBounceAppearMover(80.f)",
       [](Vyr::HierMover* mv) {
         auto* m = Vyr::Cast<EmwAppearBounceMover>(mv);
         ASSERT_NE(m, nullptr);
         EXPECT_FLOAT_EQ(m->height, 80.0f);
         EXPECT_FLOAT_EQ(m->rate, 1.0f);
       }},
      {"CreateFloorAppearMover(70.f)",
       [](Vyr::HierMover* mv) {
         auto* m = Vyr::Cast<EmwFloorAppearMover>(mv);
         ASSERT_NE(m, nullptr);
         EXPECT_FLOAT_EQ(m->height, 70.0f);
         EXPECT_EQ(m->easing, 10);
       }},
      {"CreateBounceScaleAppearMover()",
       [](Vyr::HierMover* mv) { EXPECT_NE(Vyr::Cast<EmwAppearScaleMover>(mv), nullptr); }},
      {"CreateActionMover(Point2D_f32(3.f, 4.f))",
       [](Vyr::HierMover* mv) {
         auto* m = Vyr::Cast<EmwActionMover>(mv);
         ASSERT_NE(m, nullptr);
         EXPECT_FLOAT_EQ(m->delta.x, 3.0f);
         EXPECT_FLOAT_EQ(m->delta.y, 4.0f);
         // Only the offset is passed; one run at rate 1 is the default.
         EXPECT_FLOAT_EQ(m->rate, 1.0f);
         EXPECT_EQ(m->count, 1);
       }},
      // The script's default speed is 1, not the class's own default.
      {"CreateDirectionalFadeMover(Point2D_f32(5.f, 6.f))",
       [](Vyr::HierMover* mv) {
         auto* m = Vyr::Cast<EmwDirectionalFadeMover>(mv);
         ASSERT_NE(m, nullptr);
         EXPECT_FLOAT_EQ(m->speed, 1.0f);
         EXPECT_EQ(m->reverse, 0);
         EXPECT_FLOAT_EQ(m->delta.y, 6.0f);
       }},
      {"CreateFlyMover(2.f)",
       [](Vyr::HierMover* mv) {
         auto* m = Vyr::Cast<EmwFlyingMover>(mv);
         ASSERT_NE(m, nullptr);
         EXPECT_FLOAT_EQ(m->speedMulti, 2.0f);
         // The starting phase is checked as a range, from -5000 up to but not including -4000.
         EXPECT_GE(m->phase, -5000.0f);
         EXPECT_LT(m->phase, -4000.0f);
       }},
      {"CreateRotateMover(4, true, 2.f)",
       [](Vyr::HierMover* mv) {
         auto* m = Vyr::Cast<DskRotateMover>(mv);
         ASSERT_NE(m, nullptr);
         EXPECT_EQ(m->rot, 4);
         EXPECT_TRUE(m->clockwise);
         EXPECT_FLOAT_EQ(m->duration, 2.0f);
       }},
      {"CreateFallDownMover(50.f, true, 2.f)",
       [](Vyr::HierMover* mv) {
         auto* m = Vyr::Cast<EmwFallDownMover>(mv);
         ASSERT_NE(m, nullptr);
         EXPECT_FLOAT_EQ(m->height, 50.0f);
         // The bool becomes a sign: true gives 1 here and false gives -1 in the next case.
         EXPECT_EQ(m->side, 1);
         EXPECT_FLOAT_EQ(m->duration, 2.0f);
       }},
      {"CreateFallDownMover(50.f, false, 2.f)",
       [](Vyr::HierMover* mv) {
         auto* m = Vyr::Cast<EmwFallDownMover>(mv);
         ASSERT_NE(m, nullptr);
         EXPECT_EQ(m->side, -1);
       }},
      {"CreateAccelMover(Point2D_f32(1.f, 2.f), 3.f)",
       [](Vyr::HierMover* mv) {
         auto* m = Vyr::Cast<EmwAccelMover>(mv);
         ASSERT_NE(m, nullptr);
         EXPECT_FLOAT_EQ(m->accel.x, 1.0f);
         EXPECT_FLOAT_EQ(m->accel.y, 2.0f);
         EXPECT_FLOAT_EQ(m->duration, 3.0f);
       }},
      {"CreateFadeMover(true, 2.f)",
       [](Vyr::HierMover* mv) {
         auto* m = Vyr::Cast<EmwFadeMover>(mv);
         ASSERT_NE(m, nullptr);
         EXPECT_EQ(m->fadeIn, 1);
         EXPECT_FLOAT_EQ(m->duration, 2.0f);
       }},
      {"CreateDisappearSpiderStyleMover(40.f, 2.f)",
       [](Vyr::HierMover* mv) {
         auto* m = Vyr::Cast<EmwDisappearSpiderStyleMover>(mv);
         ASSERT_NE(m, nullptr);
         EXPECT_FLOAT_EQ(m->height, 40.0f);
       }},
      {"CreateStompMover(3, 4, 2.f)",
       [](Vyr::HierMover* mv) {
         auto* m = Vyr::Cast<EmwLegStompMover>(mv);
         ASSERT_NE(m, nullptr);
         // The second argument is the number of legs and the third the speed; the scale of 1 comes
         // from the default.
         EXPECT_EQ(m->numLegs, 4);
         EXPECT_FLOAT_EQ(m->speed, 2.0f);
         EXPECT_FLOAT_EQ(m->scale, 1.0f);
       }},
      {"CreateTeleportMover(true, Point2D_f32(7.f, 8.f))",
       [](Vyr::HierMover* mv) {
         auto* m = Vyr::Cast<DskTeleportMover>(mv);
         ASSERT_NE(m, nullptr);
         EXPECT_TRUE(m->appear);
         EXPECT_FLOAT_EQ(m->speed, 1.0f);
         EXPECT_FLOAT_EQ(m->position.y, 8.0f);
       }},
      {"CreateElasticBounceFallMover(100.f, 40.f)",
       [](Vyr::HierMover* mv) {
         auto* m = Vyr::Cast<EmwAppearElasticBounceMover>(mv);
         ASSERT_NE(m, nullptr);
         EXPECT_FLOAT_EQ(m->midHeight, 40.0f);
         // The call gives only the two heights, so the mid point of 0.8 and the rate of 1 are
         // defaults.
         EXPECT_FLOAT_EQ(m->midPoint, 0.8f);
         EXPECT_FLOAT_EQ(m->rate, 1.0f);
       }},
      {"CreateConstantScaleMover(1.5f)",
       [](Vyr::HierMover* mv) {
         auto* m = Vyr::Cast<EmwConstantScaleMover>(mv);
         ASSERT_NE(m, nullptr);
         EXPECT_FLOAT_EQ(m->scale, 1.5f);
       }},
      {"CreateColorizeMover(Color(255, 10, 20, 30), Color(0, 1, 2, 3), 2.f, 0.3f, 0.1f)",
       [](Vyr::HierMover* mv) {
         auto* m = Vyr::Cast<EmwColorizeMover>(mv);
         ASSERT_NE(m, nullptr);
         EXPECT_FLOAT_EQ(m->duration, 2.0f);
         EXPECT_FLOAT_EQ(m->fadeTime, 0.3f);
         // The last argument is stored as negative elapsed time: 0.1 becomes -0.1, so the mover's
         // clock starts before zero.
         EXPECT_FLOAT_EQ(m->elapsed, -0.1f);
       }},
      {"CreateIdleMover(2.f)",
       [](Vyr::HierMover* mv) {
         auto* m = Vyr::Cast<Vyr::HierMoverIdle>(mv);
         ASSERT_NE(m, nullptr);
         EXPECT_FLOAT_EQ(m->speed, 2.0f);
       }},
      {"CreateBossIdleMover(3.f)",
       [](Vyr::HierMover* mv) {
         auto* m = Vyr::Cast<HierMoverBossIdle>(mv);
         ASSERT_NE(m, nullptr);
         EXPECT_FLOAT_EQ(m->multi, 3.0f);
       }},
      // The script's default flex power is 0.25, not the class's own default.
      {"CreateJumpFlexMover()",
       [](Vyr::HierMover* mv) {
         auto* m = Vyr::Cast<EmwJumpFlexMover>(mv);
         ASSERT_NE(m, nullptr);
         EXPECT_FLOAT_EQ(m->flexPower, 0.25f);
         EXPECT_EQ(m->forPlayer, 0);
       }},
      {"CreateWalkMover(1.5f, EDST_FOOTSTEP_HOOF, m)",
       [this](Vyr::HierMover* mv) {
         auto* m = Vyr::Cast<DskPlayerWalkMover>(mv);
         ASSERT_NE(m, nullptr);
         EXPECT_FLOAT_EQ(m->multi, 1.5f);
         // The script passed its own monster as the owner. Made has just added that monster to
         // extra, so it is the last entry.
         EXPECT_EQ(m->GetOwner(), extra.back().Get());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    Vyr::HierMover* mover = Made(c.call);
    ASSERT_NE(mover, nullptr);
    c.check(mover);
  }
}

TEST_F(MonsterMoverFactoryTest, TheFlyingMoverIsReachedByCastAndIsNoObject) {
  // The script changes the mover through the cast handle before handing it over, so the fields
  // checked below also show that the handle and the inserted mover are one object. The conversion
  // to Object compiles but gives null.
  DskMonsterObj* m = Scripted(
      "class Monster {\n"
      "  void OnTimer(EmwMonsterObj@ m, int id) {\n"
      "    HierMover@ mover = CreateFlyMover(2.f);\n"
      "    EmwFlyingMover@ fly = cast<EmwFlyingMover>(mover);\n"
      "    fly.SetSpeedMultiplier(fly.GetSpeedMultiplier() + 1.f);\n"
      "    fly.SetNoiseStrength(30.f);\n"
      "    fly.SetNoiseSpeed(0.5f);\n"
      "    Object@ o = fly;\n"
      "    bool named = EmwFlyingMover::StaticGetClass().GetName() == \"EmwFlyingMover\";\n"
      "    m.SetScale((o is null ? 1 : 0) + (named ? 10 : 0) + fly.GetNoiseStrength() * 100);\n"
      "    m.AppearCustom(mover);\n"
      "  }\n"
      "}\n");
  m->ScriptOnTimer(0);
  // Noise strength 30 * 100, plus 10 for the matching class name, plus 1 for the null Object
  // handle.
  EXPECT_FLOAT_EQ(m->scale, 3011.0f);
  auto* fly = Vyr::Cast<EmwFlyingMover>(m->GetInstance()->GetFirstMover());
  ASSERT_NE(fly, nullptr);
  // The factory's 2 plus the 1 added by the script. The script's noise strength is stored in
  // targetHeight and its noise speed in followRate.
  EXPECT_FLOAT_EQ(fly->speedMulti, 3.0f);
  EXPECT_FLOAT_EQ(fly->targetHeight, 30.0f);
  EXPECT_FLOAT_EQ(fly->followRate, 0.5f);
}

TEST_F(MonsterMoverFactoryTest, PreloadsHoldOneReferenceEachAndReleaseOnlyTheirOwn) {
  Vyr::EffectManager::Get()->InsertObject(new Vyr::ParticleEffect("effects\\dust.vyr"));
  Vyr::HierHierarchy* figure = Vyr::HierarchyManager::Get()->GetHierarchy(kFigure, false);
  Vyr::ParticleEffect* dust = Vyr::EffectManager::Get()->GetEffect("effects\\dust.vyr", false);
  ASSERT_NE(figure, nullptr);
  ASSERT_NE(dust, nullptr);
  // The test's own references keep both loaded whatever the script releases.
  Vyr::StrongRef<Vyr::Object> heldFigure(figure), heldDust(dust);
  // Timer id 0 preloads and id 1 releases. The answers are packed as bits: 1 for the figure, 2 for
  // the effect, 4 for a file that does not exist. The backslashes are doubled twice, once for C++
  // and once for the script's own string.
  DskMonsterObj* m = Scripted(
      "class Monster {\n"
      "  void OnTimer(EmwMonsterObj@ m, int id) {\n"
      "    string h = 'monsters\\\\ghoul.vyr', e = 'effects\\\\dust.vyr';\n"
      "    int bits = 0;\n"
      "    if (id == 0) bits = (PreLoadHierarchy(h) ? 1 : 0) + (PreLoadEffect(e) ? 2 : 0) + (PreLoadHierarchy('none.vyr') ? 4 : 0);\n"
      "    if (id == 1) bits = (ReleaseHierarchy(h) ? 1 : 0) + (ReleaseEffect(e) ? 2 : 0);\n"
      "    m.SetScale(bits);\n"
      "  }\n"
      "}\n");
  // Counted once the monster wears the figure.
  const int32_t figureRefs = figure->GetRefCount(), dustRefs = dust->GetRefCount();
  m->ScriptOnTimer(0);
  // 1 + 2: both resources were found, and the missing file answered false, so its 4 is absent.
  EXPECT_FLOAT_EQ(m->scale, 3.0f);
  EXPECT_EQ(figure->GetRefCount(), figureRefs + 1);
  EXPECT_EQ(dust->GetRefCount(), dustRefs + 1);
  m->ScriptOnTimer(1);
  EXPECT_FLOAT_EQ(m->scale, 3.0f);
  EXPECT_EQ(figure->GetRefCount(), figureRefs);
  EXPECT_EQ(dust->GetRefCount(), dustRefs);
  // A release without a preload of its own leaves the resources alone.
  m->ScriptOnTimer(1);
  // Both releases answer false. The scale moving from 3 to 0 shows that the script did run this
  // time.
  EXPECT_FLOAT_EQ(m->scale, 0.0f);
  EXPECT_EQ(figure->GetRefCount(), figureRefs);
  EXPECT_EQ(dust->GetRefCount(), dustRefs);
}

TEST_F(MonsterMoverFactoryTest, ScriptsFindTheBoardAndTurnVectorsIntoDirections) {
  // Adds 100 when the board is found, so a missing board cannot be mistaken for a direction. The
  // id is a two-digit number in base 3: id % 3 - 1 is dx, and the whole-number division id / 3 - 1
  // is dy.
  DskMonsterObj* m = Scripted(
      "class Monster {\n"
      "  void OnTimer(EmwMonsterObj@ m, int id) {\n"
      "    m.SetScale((DskDungeon::Get() is null ? 0 : 100) + DeltaToDir(float(id % 3) - 1.f, float(id / 3) - 1.f));\n"
      "  }\n"
      "}\n");
  // Timer id 3 (dy + 1) + (dx + 1) asks for the step (dx, dy): the compass directions by the figures'
  // one facing rule.
  for (const FacingTest::Compass& c : FacingTest::kCompass) {
    SCOPED_TRACE(c.name);
    // For the step (1, 0) the id is 3 * 1 + 1 + 1 = 5, and the script turns it back into 5 % 3 - 1
    // = 1 and 5 / 3 - 1 = 0. This works only while both parts stay within -1 to 1.
    m->ScriptOnTimer(3 * (static_cast<int>(c.dy) + 1) + static_cast<int>(c.dx) + 1);
    EXPECT_FLOAT_EQ(m->scale, 100.0f + c.direction);
  }
}

}  // namespace
