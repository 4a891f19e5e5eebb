// The game's script types on a real script engine: registration, the class each type answers, and
// the behaviour of the methods whose result the game decides (monster random numbers, scale, the
// serialization bit).
#include "game/screens/core/game_script_interface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "dungeon/objects/accel_mover.h"
#include "dungeon/objects/appear_bounce_mover.h"
#include "dungeon/objects/appear_elastic_mover.h"
#include "dungeon/objects/appear_scale_mover.h"
#include "dungeon/objects/fade_mover.h"
#include "dungeon/objects/fall_down_mover.h"
#include "dungeon/objects/floor_appear_mover_jump.h"
#include "dungeon/objects/hier_floor_appear_renderer.h"
#include "dungeon/objects/hit_mover.h"
#include "dungeon/scene/dung_obj.h"
#include "dungeon/scene/light_fade_obj.h"
#include "dungeon/scene/part_fx_obj.h"
#include "engine/anim/generic_effect_params.h"
#include "engine/anim/hier_crumble_renderer.h"
#include "engine/anim/hierarchy_manager.h"
#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/anim/hier_mover.h"
#include "engine/app/script_interface.h"
#include "engine/app/script_manager.h"
#include "engine/app/script_module.h"
#include "engine/audio/audio.h"
#include "engine/fx/rect_emitter.h"
#include "engine/fx/effect_manager.h"
#include "engine/fx/particle_effect.h"
#include "game/rules/monsters/visual_monster_obj.h"
#include "game/rules/presentation/teleport_mover.h"
#include "game/rules/presentation/fire_obj.h"
#include "tests/engine/anim/hierarchy_fixture.h"
#include "tests/game/screens/core/script_interface_setup.h"
#include "tests/game/rules/monsters/monster_fixture.h"
#include "tests/support/log_capture.h"

using namespace AngelScript;

namespace {

// Gives each test a real script engine with the game's types in it, beside the arena and monster
// of the base fixture. Run and RunWith compile a piece of script, execute it against native
// objects and hand back its result, so a test can compare what the script saw with the native
// state.
class GameScriptTest : public MonsterBehaviourTest::MonsterFixture {
 protected:
  void SetUp() override {
    MonsterFixture::SetUp();
    manager = Vyr::ScriptManager::Instance();
    // The engine's own script types come first, then the game's two passes on the same engine.
    // DECLARE has to precede DEFINE, because a method signature can name only types that the
    // script engine already knows.
    asIScriptEngine* engine = ScriptTest::RegisterEngineScriptInterface();
    declared = DskGameScript::Register(engine, DskGameScript::DECLARE);
    defined = DskGameScript::Register(engine, DskGameScript::DEFINE);
  }
  void TearDown() override {
    // Dropping the script manager gives the next test a new engine. Without this the next SetUp
    // would declare the game's types a second time into the same engine, which is refused.
    Vyr::Singleton<Vyr::ScriptManager>::DestroyCurrent();
    MonsterFixture::TearDown();
  }

  // Builds `code` and runs `declaration` with `arg` as its one handle argument (or none).
  uint32_t Run(const std::string& code, const char* declaration, void* arg = nullptr, float* floatResult = nullptr) {
    // A null `arg` means no argument at all, not a null handle, so it fits only declarations with
    // an empty parameter list.
    return RunWith(code, declaration, arg ? std::vector<void*>{arg} : std::vector<void*>{}, floatResult);
  }
  // As Run, with one handle argument per entry.
  uint32_t RunWith(const std::string& code, const char* declaration, const std::vector<void*>& args,
                   float* floatResult = nullptr) {
    // The counter gives each script of a test its own module name, "game0", then "game1", so that
    // the many functions called Run do not meet in one module.
    auto* module = new Vyr::ScriptModule("game" + std::to_string(counter_++), false);
    manager->InsertObject(module);
    module->AddSection("main", code.data(), code.size(), 0);
    EXPECT_TRUE(module->Build()) << code;
    // The lookup goes by the whole declaration, so the return type and parameter types must agree
    // with those in `code`. On a mismatch the expectation fails and 0 is returned before a context
    // is taken from the manager.
    asIScriptFunction* function = module->GetModule()->GetFunctionByDecl(declaration);
    EXPECT_NE(function, nullptr) << declaration;
    if (!function) return 0;
    asIScriptContext* ctx = manager->RequestContext();
    ctx->Prepare(function);
    // The arguments are set by position, so `args` must follow the parameter order of the
    // declaration. The pointers are untyped here: an object of the wrong class would not be
    // noticed.
    for (size_t i = 0; i < args.size(); ++i) ctx->SetArgObject(static_cast<asUINT>(i), args[i]);
    EXPECT_TRUE(manager->ExecuteScriptContext(ctx));
    // The result has to be read before the context goes back to the manager. For a bool just the
    // low byte counts, which is why callers mask with 0xFF; for a void function the value means
    // nothing.
    uint32_t result = ctx->GetReturnDWord();
    // A float result needs its own read, since the integer above would hold its bit pattern and
    // not its value.
    if (floatResult) *floatResult = ctx->GetReturnFloat();
    manager->ReturnContext(ctx);
    return result;
  }

  Vyr::ScriptManager* manager = nullptr;
  // The results of the two passes are kept here, not asserted in SetUp, so that one test can check
  // them by name.
  bool declared = false;
  bool defined = false;

 private:
  int counter_ = 0;
};

TEST_F(GameScriptTest, BothPassesRegisterWithoutARefusal) {
  EXPECT_TRUE(declared);
  EXPECT_TRUE(defined);
  // A second declaration into the same engine is refused, not silently doubled.
  EXPECT_FALSE(DskGameScript::Register(manager->GetEngine(), DskGameScript::DECLARE));
}

TEST_F(GameScriptTest, EachTypeCarriesItsNativeClass) {
  struct Case {
    const char* type;
    Vyr::CppClass* cls;
  };
  // The script name and the native class name agree for the first two types and differ for the
  // third, so a lookup of the class by the script name would fail on the last case.
  const Case cases[] = {{"EmwDungObj", EmwDungObj::StaticClass()},
                        {"DskDungeon", DskDungeon::StaticClass()},
                        {"EmwMonsterObj", DskVisualMonsterObj::StaticClass()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    asITypeInfo* type = manager->GetEngine()->GetTypeInfoByName(c.type);
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->GetUserData(0), c.cls);
  }
  // The monster type answers the visual monster's class, not a class named like the type.
  const uint32_t same = Run("bool Run() { return EmwMonsterObj::StaticGetClass().GetName() == \"DskVisualMonsterObj\"; }",
                            "bool Run()");
  EXPECT_EQ(same & 0xFF, 1u);
  // Two enum values are checked through one number: the factor 100 keeps them apart, so 9 + 14 *
  // 100 = 1409 can be read back as 9 and 14.
  EXPECT_EQ(Run("int Run() { return TTF_ERECTUS + TTF_SPECIAL4 * 100; }", "int Run()"), 9u + 1400u);
}

TEST(GameScriptRandom, DrawsMapOntoTheInclusiveRange) {
  struct Case {
    int32_t a, b;
    uint32_t draw;
    int32_t expected;
  };
  // The expected values follow a + draw % (b - a + 1) in unsigned 32-bit arithmetic. For 0..9 and
  // a draw of 123 that is 123 % 10 = 3. The full range INT32_MIN..INT32_MAX has 2^32 values, which
  // wraps to a span of 0, so it gives its lower bound as 7..6 does.
  const Case cases[] = {
      {3, 3, 0xDEADBEEFu, 3},
      {0, 9, 123u, 3},
      {-5, 5, 0xFFFFFFFFu, -5 + static_cast<int32_t>(0xFFFFFFFFu % 11u)},
      // (5, 2) wraps: the span is 2^32 - 2.
      {5, 2, 0xFFFFFFFFu, 5 + 1},
      // A span of 0 (b = a - 1) gives a.
      {7, 6, 0x12345678u, 7},
      {INT32_MIN, INT32_MAX, 42u, INT32_MIN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.a) + ".." + std::to_string(c.b));
    EXPECT_EQ(DskGameScript::Rand(c.a, c.b, c.draw), c.expected);
  }
  // With equal bounds the draw must not matter, not even at the ends of its range, and the result
  // is compared exactly.
  for (uint32_t draw : {0u, 1u, 0x80000000u, 0xFFFFFFFFu}) EXPECT_EQ(DskGameScript::RandFloat(1.0f, 1.0f, draw), 1.0f);
  // 0x80000000 is half of the 32-bit range, so the result lies halfway: 2 + 0.5 * (4 - 2) = 3.
  EXPECT_FLOAT_EQ(DskGameScript::RandFloat(2.0f, 4.0f, 0x80000000u), 3.0f);
}

TEST_F(GameScriptTest, MonsterMethodsUseTheMonstersOwnState) {
  monster->random.seed(99);
  // A second engine with the same seed foretells the monster's first draw. This works only while
  // nothing else draws from monster->random between the seeding and the script call.
  Vyr::RandomEngine expected(99);
  const uint32_t first = expected.Next();
  EXPECT_EQ(Run("int Run(EmwMonsterObj@ m) { return m.Rand(0, 999); }", "int Run(EmwMonsterObj@)", monster.Get()),
            first % 1000u);
  EXPECT_EQ(Run("int Run(EmwMonsterObj@ m) { return m.Rand(3, 3); }", "int Run(EmwMonsterObj@)", monster.Get()), 3u);

  // One float carries two readings: 2.5 after the explicit call, plus ten times the 1.0 that
  // SetScale without an argument restores, together 12.5. The native field is then checked to hold
  // that 1.0 too.
  float scale = 0;
  Run("f32 Run(EmwMonsterObj@ m) { m.SetScale(2.5f); f32 s = m.GetScale(); m.SetScale(); return s + m.GetScale() * 10; }",
      "f32 Run(EmwMonsterObj@)", monster.Get(), &scale);
  EXPECT_FLOAT_EQ(scale, 12.5f);
  EXPECT_FLOAT_EQ(monster->scale, 1.0f);

  monster->hitPoints = 0;
  EXPECT_EQ(Run("bool Run(EmwMonsterObj@ m) { return m.IsDead(); }", "bool Run(EmwMonsterObj@)", monster.Get()) & 0xFF,
            1u);
}

// A monster figure drawn by a hierarchy, standing on the arena, with the teleport effects known.
class MonsterMoverScriptTest : public GameScriptTest {
 protected:
  void SetUp() override {
    GameScriptTest::SetUp();
    // The figure and the effects must be known to their managers before anything asks for them by
    // name: SetHierarchy below does so at once, the teleport and dust calls during the tests. A
    // failed assertion in SetUp keeps the test body from running, so the tests may rely on the
    // figure's instance.
    Vyr::HierarchyManager::Get()->InsertObject(AnimTest::MakeStandInFigure("monsters\\ghoul.vyr"));
    for (const char* effect : {"effects\\teleport_appear.vyr", "effects\\teleport_disappear.vyr", "effects\\dust.vyr"})
      Vyr::EffectManager::Get()->InsertObject(new Vyr::ParticleEffect(effect));
    ASSERT_TRUE(monster->SetHierarchy("monsters\\ghoul.vyr", 0));
    monster->SetPos(320, 240);
    ASSERT_TRUE(arena->InsertDungObj(monster.Get(), false));
  }
  // Insertion puts a mover at the head of the list, so the first mover is the one inserted last.
  // The monster must have an instance, which SetUp has asserted.
  Vyr::HierMover* Newest() { return monster->GetInstance()->GetFirstMover(); }
  int MoverCount() {
    int n = 0;
    for (Vyr::HierMover* m = Newest(); m; m = m->next) ++n;
    return n;
  }
  template <class T>
  std::vector<T*> ObjectsOnTheArena() {
    // Walks the object list of every grid cell. The pointers found hold no reference, so they are
    // good only while the objects stay alive. The arena may hold objects from earlier steps, so
    // callers compare with a count or list taken before.
    std::vector<T*> found;
    for (int cy = 0; cy < arena->GetGridHeight(); ++cy)
      for (int cx = 0; cx < arena->GetGridWidth(); ++cx)
        for (EmwDungObj* o = arena->GetCell(cx, cy)->objects; o; o = o->nextInCell)
          if (auto* t = Vyr::Cast<T>(o)) found.push_back(t);
    return found;
  }
};

TEST_F(MonsterMoverScriptTest, AppearAndFallMoversLandOnTheFiguresInstanceWithTheScriptsValues) {
  struct Case {
    const char* call;
    // Checks the newest mover of the figure.
    std::function<void(Vyr::HierMover*)> check;
  };
  const Case cases[] = {
      {"m.BounceAppear()",
       [](Vyr::HierMover* m) {
         auto* bounce = Vyr::Cast<EmwAppearBounceMover>(m);
         ASSERT_NE(bounce, nullptr);
         EXPECT_FLOAT_EQ(bounce->height, 125.0f);
         EXPECT_FLOAT_EQ(bounce->rate, 1.0f);
       }},
      {"m.BounceAppear(60.0f)",
       [](Vyr::HierMover* m) {
         ASSERT_NE(Vyr::Cast<EmwAppearBounceMover>(m), nullptr);
         EXPECT_FLOAT_EQ(Vyr::Cast<EmwAppearBounceMover>(m)->height, 60.0f);
       }},
      {"m.ElasticAppear()",
       [](Vyr::HierMover* m) {
         auto* elastic = Vyr::Cast<EmwAppearElasticMover>(m);
         ASSERT_NE(elastic, nullptr);
         EXPECT_FLOAT_EQ(elastic->height, 200.0f);
         EXPECT_FLOAT_EQ(elastic->rate, 0.4f);
       }},
      {"m.BounceScaleAppear()", [](Vyr::HierMover* m) { EXPECT_NE(Vyr::Cast<EmwAppearScaleMover>(m), nullptr); }},
      {"m.InsertFallDownMover()",
       [](Vyr::HierMover* m) {
         auto* fall = Vyr::Cast<EmwFallDownMover>(m);
         ASSERT_NE(fall, nullptr);
         EXPECT_FLOAT_EQ(fall->height, 150.0f);
         EXPECT_EQ(fall->side, -1);
         EXPECT_FLOAT_EQ(fall->duration, 1.0f);
         EXPECT_FLOAT_EQ(fall->elapsed, 0.0f);
       }},
      {"m.InsertFallDownMover(80.0f, true, 2.0f)",
       [](Vyr::HierMover* m) {
         auto* fall = Vyr::Cast<EmwFallDownMover>(m);
         ASSERT_NE(fall, nullptr);
         EXPECT_FLOAT_EQ(fall->height, 80.0f);
         EXPECT_EQ(fall->side, 1);
         EXPECT_FLOAT_EQ(fall->duration, 2.0f);
       }},
      {"m.InsertAccelMover(Point2D_f32(3.0f, -4.0f), 0.5f)",
       [](Vyr::HierMover* m) {
         auto* accel = Vyr::Cast<EmwAccelMover>(m);
         ASSERT_NE(accel, nullptr);
         EXPECT_FLOAT_EQ(accel->accel.x, 3.0f);
         EXPECT_FLOAT_EQ(accel->accel.y, -4.0f);
         EXPECT_FLOAT_EQ(accel->duration, 0.5f);
       }},
  };
  // No update runs between the cases, so no mover ends and the list grows by one per call, from 1
  // to 7 over the table.
  int expectedCount = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    Run(std::string("void Run(EmwMonsterObj@ m) { ") + c.call + "; }", "void Run(EmwMonsterObj@)", monster.Get());
    EXPECT_EQ(MoverCount(), ++expectedCount);
    // An ASSERT inside a check returns from that lambda only, so the remaining cases still run
    // after a failure.
    c.check(Newest());
  }
  // The insert methods hand the script the mover they inserted.
  Run("void Run(EmwMonsterObj@ m) { m.InsertFallDownMover(10.0f).Kill(0.0f); }", "void Run(EmwMonsterObj@)",
      monster.Get());
  // The height of 10 tells this mover from the earlier falls of 150 and 80. The dead mark on the
  // listed mover shows that the handle given to the script was that very object and not a copy.
  ASSERT_NE(Vyr::Cast<EmwFallDownMover>(Newest()), nullptr);
  EXPECT_FLOAT_EQ(Vyr::Cast<EmwFallDownMover>(Newest())->height, 10.0f);
  EXPECT_EQ(Newest()->dead, 1);

  // Without an instance nothing is inserted and the insert methods answer null.
  Vyr::StrongRef<DskMonsterObj> bare(DskMonsterObj::CreateOn(*arena, nullptr, 0));
  // The two void calls have no result to look at; that they do no harm shows in the script running
  // to its end, which RunWith expects. The insert calls are judged by the returned bool.
  EXPECT_EQ(Run("bool Run(EmwMonsterObj@ m) { m.BounceAppear(); m.TeleportEffect(true);"
                " return m.InsertFallDownMover() is null && m.InsertAccelMover(Point2D_f32(1, 1)) is null; }",
                "bool Run(EmwMonsterObj@)", bare.Get()) & 0xFF,
            1u);
}

TEST_F(MonsterMoverScriptTest, AppearFromGroundRisesTheFigureThroughItsOwnRenderer) {
  // A bar height that the rise must ignore: the height expected below comes from FigureHeight, so
  // a mover that took the status bar's height would show up.
  monster->barHeight = 140.0f;
  struct Case {
    // This text is pasted into a script, so a backslash in a path is escaped twice, once for C++
    // and once for the script: four in the source become the one in the effect's name.
    const char* call;
    bool jump;
    float rate, clipWidth, clipHeight;
  } cases[] = {{"m.AppearFromGround(\"\", 0.5f)", false, 0.5f, 600.0f, 400.0f},
               {"m.AppearFromGround(\"effects\\\\dust.vyr\", 2.0f, true, Point2D_f32(300, 200))", true, 2.0f, 300.0f,
                200.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    Run(std::string("void Run(EmwMonsterObj@ m) { ") + c.call + "; }", "void Run(EmwMonsterObj@)", monster.Get());
    auto* renderer = Vyr::Cast<HierFloorAppearRenderer>(monster->GetInstance()->GetRenderer());
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->jump, c.jump);
    // The effect's name arrives whole: only the named dust runs.
    EXPECT_EQ(renderer->dust != nullptr, c.jump);
    // The first case leaves the clip size out and so checks the script default of 600 by 400; the
    // second passes its own 300 by 200.
    EXPECT_FLOAT_EQ(renderer->clipWidth, c.clipWidth);
    EXPECT_FLOAT_EQ(renderer->clipHeight, c.clipHeight);
    auto* rise = Vyr::Cast<EmwFloorAppearMover>(Newest());
    ASSERT_NE(rise, nullptr);
    EXPECT_EQ(Vyr::Cast<EmwFloorAppearMoverJump>(rise) != nullptr, c.jump);
    EXPECT_FLOAT_EQ(rise->rate, c.rate);
    // As tall as the figure's bounding rectangle, whatever its status bar's height.
    EXPECT_FLOAT_EQ(rise->height, HierFloorAppearRenderer::FigureHeight(monster->GetInstance()));
    // The renderer and the figure's list must share one mover, otherwise the drawing would follow
    // a rise that the instance does not advance.
    EXPECT_EQ(renderer->GetMover(), rise);
  }
}

TEST_F(MonsterMoverScriptTest, CustomMoversAreInsertedUnlessAnotherFigureHoldsThem) {
  // The test's own references keep the movers alive, so the pointers compared below stay valid
  // whatever the lists do with them.
  Vyr::StrongRef<Vyr::HierMover> fade(new EmwFadeMover(1.0f, 0.0f, true));
  Vyr::StrongRef<Vyr::HierMover> shake(new EmwHitMover());
  RunWith("void Run(EmwMonsterObj@ m, HierMover@ a, HierMover@ d) { m.AppearCustom(a); m.DisappearCustom(d, 0.5f); }",
          "void Run(EmwMonsterObj@, HierMover@, HierMover@)", {monster.Get(), fade.Get(), shake.Get()});
  ASSERT_EQ(MoverCount(), 2);
  // The script inserts `fade` first and `shake` second, and the newest stands in front, so the
  // list reads shake, fade.
  EXPECT_EQ(Newest(), shake.Get());
  EXPECT_EQ(Newest()->next, fade.Get());

  // Two movers listed on another figure: a script cannot pull either into this one.
  Vyr::HierHierarchyInstance other;
  Vyr::StrongRef<Vyr::HierMover> first(new EmwHitMover()), second(new EmwHitMover());
  other.InsertMover(first.Get());
  other.InsertMover(second.Get());
  RunWith("void Run(EmwMonsterObj@ m, HierMover@ a, HierMover@ d) { m.AppearCustom(a); m.DisappearCustom(d); }",
          "void Run(EmwMonsterObj@, HierMover@, HierMover@)", {monster.Get(), first.Get(), second.Get()});
  // Both lists must be untouched. The refused calls offered one mover from the head and one from
  // the tail of the other list, so a broken link at either place would show in the two checks that
  // follow.
  EXPECT_EQ(MoverCount(), 2);
  EXPECT_EQ(other.GetFirstMover(), second.Get());
  EXPECT_EQ(second->next, first.Get());
  // Inserting the figure's own mover again moves it to the front instead of linking it twice.
  RunWith("void Run(EmwMonsterObj@ m, HierMover@ a) { m.AppearCustom(a); }", "void Run(EmwMonsterObj@, HierMover@)",
          {monster.Get(), fade.Get()});
  // The list was shake, fade. Linking `fade` in front without taking it out first would make the
  // two point at each other, a ring in which MoverCount would not end.
  EXPECT_EQ(MoverCount(), 2);
  EXPECT_EQ(Newest(), fade.Get());
}

TEST_F(MonsterMoverScriptTest, TeleportEffectSquashesLightsAndPlaysTheEffectOfItsDirection) {
  struct Case {
    bool appear;
    float duration;
    const char* effect;
  } cases[] = {{true, 1.0f, "effects\\teleport_appear.vyr"}, {false, 2.0f, "effects\\teleport_disappear.vyr"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.effect);
    // Nothing updates the arena between the cases, so the light and effect of the first are still
    // there in the second. The new light is therefore found as the one missing from this list.
    const std::vector<EmwLightFadeObj*> lightsBefore = ObjectsOnTheArena<EmwLightFadeObj>();
    const size_t effectsBefore = ObjectsOnTheArena<EmwPartFXObj>().size();
    Run(std::string("void Run(EmwMonsterObj@ m) { m.TeleportEffect(") + (c.appear ? "true" : "false") + ", " +
            std::to_string(c.duration) + "f); }",
        "void Run(EmwMonsterObj@)", monster.Get());
    auto* squash = Vyr::Cast<DskTeleportMover>(Newest());
    ASSERT_NE(squash, nullptr);
    EXPECT_EQ(squash->appear, c.appear);
    // The duration becomes a rate: 2 seconds give a squash speed of 0.5, and the light below fades
    // a quarter faster, at 1.25 / 2 = 0.625.
    EXPECT_FLOAT_EQ(squash->speed, 1.0f / c.duration);
    EXPECT_FLOAT_EQ(squash->position.x, 320.0f);
    EXPECT_FLOAT_EQ(squash->position.y, 240.0f);

    std::vector<EmwLightFadeObj*> lights = ObjectsOnTheArena<EmwLightFadeObj>();
    ASSERT_EQ(lights.size(), lightsBefore.size() + 1);
    EmwLightFadeObj* light = nullptr;
    for (EmwLightFadeObj* candidate : lights)
      if (std::find(lightsBefore.begin(), lightsBefore.end(), candidate) == lightsBefore.end()) light = candidate;
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->targetColor, Vyr::Color(0xFFFF80FFu));
    EXPECT_FLOAT_EQ(light->fadeOutSpeed, 1.25f / c.duration);
    EXPECT_FLOAT_EQ(light->x, 320.0f);

    std::vector<EmwPartFXObj*> effects = ObjectsOnTheArena<EmwPartFXObj>();
    ASSERT_EQ(effects.size(), effectsBefore + 1);
    // The search covers the whole arena, leftovers included. That is enough because the two cases
    // name different effects, so the first one's effect cannot satisfy the second.
    bool named = false;
    for (EmwPartFXObj* fx : effects)
      named = named || (fx->GetEffectInstance() && fx->GetEffectInstance()->GetEffect() &&
                        fx->GetEffectInstance()->GetEffect()->GetName() == c.effect);
    EXPECT_TRUE(named);
  }
}

TEST_F(GameScriptTest, MoveSpeedIsTheMonstersAnimationSpeed) {
  for (float speed : {1.0f, 1.75f, 0.25f}) {
    monster->speedMultiplier = speed;
    float answer = 0;
    Run("f32 Run(EmwMonsterObj@ m) { return m.GetMoveSpeed(); }", "f32 Run(EmwMonsterObj@)", monster.Get(), &answer);
    EXPECT_FLOAT_EQ(answer, speed);
  }
}

// Destroy clears the particles at once, Kill lets them finish; either way the effect stops and the
// object leaves the board at the update after its last particle.
TEST_F(GameScriptTest, ParticleEffectsEndByDestroyAtOnceAndByKillAfterTheirParticles) {
  // Five particles a tenth of a second, each living a quarter second.
  auto* smoke = new Vyr::ParticleEffect("effects\\smoke.vyr");
  auto* puff = new Vyr::RectEmitter("puff");
  puff->emitRate = 50;
  // Equal bounds fix the lifetime, so the particle counts below do not depend on chance.
  puff->partLife = {0.25f, 0.25f};
  smoke->InsertObject(puff);
  Vyr::EffectManager::Get()->InsertObject(smoke);
  struct Case {
    const char* call;
    bool keepsParticles;
    bool goneAtNextUpdate;
  } cases[] = {{"o.Destroy()", false, true}, {"o.Kill()", true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    EmwPartFXObj* fx = arena->AddFxOnPos("effects\\smoke.vyr", 200, 200);
    ASSERT_NE(fx, nullptr);
    // The object leaves the board during this case and is still read afterwards, so the test needs
    // a reference of its own.
    Vyr::StrongRef<EmwPartFXObj> held(fx);
    // Cleared beforehand so that the check after the script shows that the call itself turned it
    // on.
    fx->autoRelease = false;
    // A running effect with particles stays.
    fx->UpdateObj(0.1f, arena.Get());
    fx->UpdateObj(0.1f, arena.Get());
    const uint32_t before = fx->GetEffectInstance()->particleCount;
    // The two updates together give one step's worth of particles, 50 a second * 0.1 s = 5. None
    // can have aged out yet, since each lives 0.25 s.
    ASSERT_EQ(before, 5u);
    ASSERT_TRUE(fx->IsInScene());
    Run(std::string("void Run(EmwPartFXObj@ o) { ") + c.call + "; }", "void Run(EmwPartFXObj@)", fx);
    EXPECT_TRUE(fx->autoRelease);
    EXPECT_TRUE(fx->GetEffectInstance()->IsStopped());
    EXPECT_EQ(fx->GetEffectInstance()->particleCount, c.keepsParticles ? before : 0u);
    fx->UpdateObj(0.1f, arena.Get());
    EXPECT_EQ(!fx->IsInScene(), c.goneAtNextUpdate);
    // The live particles age out; then the object leaves.
    for (int i = 0; i < 3; ++i) fx->UpdateObj(0.1f, arena.Get());
    // After Kill the particles pass their 0.25 s within these steps of 0.1 s, with an update to
    // spare for the object to leave. After Destroy it had already left, and the further updates
    // must not bring it back.
    EXPECT_EQ(fx->GetEffectInstance()->particleCount, 0u);
    EXPECT_FALSE(fx->IsInScene());
  }
  // An effect that stopped by itself stays while its owner keeps it (no automatic release).
  EmwPartFXObj* kept = arena->AddFxOnPos("effects\\smoke.vyr", 200, 200);
  ASSERT_NE(kept, nullptr);
  kept->autoRelease = false;
  kept->GetEffectInstance()->Stop();
  kept->UpdateObj(0.1f, arena.Get());
  EXPECT_TRUE(kept->IsInScene());
}

TEST_F(MonsterMoverScriptTest, GenericEffectCrumblesTheFigureWithTheScriptsRecord) {
  // A scale other than 1 makes the conversion visible: the figure stands at (320, 240), and only y
  // is divided, so the origin expected below is (320, 120).
  arena->verticalScale = 2.0f;
  using Renderer = Vyr::HierCrumbleRenderer;
  struct Case {
    const char* fill;
    std::function<void(const Renderer&)> check;
  };
  const Case cases[] = {
      {"p.Preset(HGEP_DEFAULT_APPEAR);",
       [](const Renderer& r) {
         EXPECT_TRUE(r.backwards);
         EXPECT_FLOAT_EQ(r.spanMin, 3.0f);
         EXPECT_FLOAT_EQ(r.spanMax, 4.0f);
         EXPECT_FLOAT_EQ(r.angSpeedMax, 1.14f);
         EXPECT_FLOAT_EQ(r.speed, 4.0f);
         EXPECT_EQ(r.easeX, Vyr::EASE_CUBIC);
         EXPECT_EQ(r.easeY, Vyr::EASE_QUAD);
       }},
      {"p.Preset(HGEP_FROZEN_DISAPPEAR); p.m_SpanMax = 9.0f; p.m_CrashMaxX = 12.5f;"
       " p.m_CrashColorEnd = Color(1, 2, 3, 4); p.f32CrashScaleMin = 0.25f;",
       [](const Renderer& r) {
         EXPECT_FALSE(r.backwards);
         EXPECT_FLOAT_EQ(r.spanMax, 9.0f);
         EXPECT_FLOAT_EQ(r.crashMaxX, 12.5f);
         // The script gives red, green, blue, alpha as 1, 2, 3, 4, while the packed value has
         // alpha in its top byte, hence 0x04010203.
         EXPECT_EQ(r.crashColorEnd.argb, 0x04010203u);
         EXPECT_FLOAT_EQ(r.crashScaleMin, 0.25f);
       }},
      {"p.Preset(HGEP_DEFAULT_APPEAR); p.m_EaseX = EASE_BOUNCE; p.m_ShadowFadeDelay = 0.5f;"
       " p.m_ColorizeFadeTime = 2.0f; p.m_SpeedMult = 2.0f; p.m_AngSpeedMin = -0.5f;",
       [](const Renderer& r) {
         EXPECT_EQ(r.easeX, Vyr::EASE_BOUNCE);
         EXPECT_FLOAT_EQ(r.shadowFadeDelay, 0.5f);
         EXPECT_FLOAT_EQ(r.colorizeFadeTime, 2.0f);
         EXPECT_FLOAT_EQ(r.speed, 2.0f);
         EXPECT_EQ(r.frameRate, 3);
         EXPECT_FLOAT_EQ(r.angSpeedMin, -0.5f);
       }},
      // The script's own flag word decides the mode and whether the crash values are taken.
      {"p.Preset(HGEP_DEFAULT_DISAPPEAR); p.m_Flags = 0x801; p.m_CrashMinOmega = 0.75f;",
       [](const Renderer& r) {
         EXPECT_TRUE(r.backwards);
         EXPECT_FLOAT_EQ(r.crashMinOmega, 0.75f);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fill);
    // The record `p` lives only as long as the script function, so the values checked afterwards
    // must have been taken over by the renderer during the call.
    Run(std::string("void Run(EmwMonsterObj@ m) { GenericEffectParams p; ") + c.fill + " m.GenericEffect(p); }",
        "void Run(EmwMonsterObj@)", monster.Get());
    auto* renderer = Vyr::Cast<Renderer>(monster->GetInstance()->GetRenderer());
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->instance, monster->GetInstance());
    // The origin is the figure's foot point in drawing space.
    EXPECT_FLOAT_EQ(renderer->x, 320.0f);
    EXPECT_FLOAT_EQ(renderer->y, 120.0f);
    // The cast above would also succeed on the renderer of the previous case; the values that
    // differ from case to case show that this call had its effect.
    c.check(*renderer);
  }
  // A figure without an instance has nothing to crumble.
  Vyr::StrongRef<DskMonsterObj> bare(DskMonsterObj::CreateOn(*arena, nullptr, 0));
  Run("void Run(EmwMonsterObj@ m) { GenericEffectParams p; p.Preset(HGEP_GOAT_DISAPPEAR); m.GenericEffect(p); }",
      "void Run(EmwMonsterObj@)", bare.Get());
  EXPECT_EQ(bare->GetInstance(), nullptr);
}

TEST_F(GameScriptTest, ScriptsReadTheGenericEffectRecordThatAPresetFills) {
  // Fields from the start, the middle and the end of the record, the tab-declared one among them.
  EXPECT_EQ(Run("bool Run() { GenericEffectParams p; p.Preset(HGEP_FIRE_DISAPPEAR);"
                " return p.m_Flags == 0x18E2 && p.m_SpanMax == 4.0f && p.m_ColorEnd == 0.3f"
                " && p.m_ColorEndVal.a == 255 && p.m_SimGrav.m_X == 0.0f && p.m_SimGrav.m_Y == -98.0f"
                " && p.m_EaseX == EASE_CUBIC && p.m_EaseY == EASE_QUAD && p.m_CrashMinY == -6.0f"
                " && p.m_CrashColorEnd.a == 255 && p.m_CrashColorEnd.r == 0 && p.f32CrashScaleMin == 0.3f; }",
                "bool Run()") & 0xFF,
            1u);
  asITypeInfo* type = manager->GetEngine()->GetTypeInfoByName("GenericEffectParams");
  ASSERT_NE(type, nullptr);
  // Scripts hold the record by value and reserve this many bytes for it, so a size unlike the
  // native one would let native code and script disagree about its memory. A field added to the
  // record must be registered too, and the count below raised with it.
  EXPECT_EQ(type->GetSize(), sizeof(Vyr::GenericEffectParams));
  EXPECT_EQ(type->GetPropertyCount(), 47u);
  // A number that names no preset is reported and read as the default disappearance.
  VyrTest::LogCapture log;
  EXPECT_EQ(Run("bool Run() { GenericEffectParams p; p.Preset(HierGenericEffectPreset(12));"
                " return p.m_Flags == 0x121A && p.m_MaxDelay == 3.0f; }",
                "bool Run()") & 0xFF,
            1u);
  EXPECT_TRUE(log.Contains("Bad generic effect preset: 12"));
}

TEST_F(GameScriptTest, TheBoardTellsScriptsWhetherAPointBurns) {
  Vyr::StrongRef<DskFireObj> fire(new DskFireObj);
  fire->SetPos(500, 500);
  fire->radius = 100;
  ASSERT_TRUE(arena->InsertDungObj(fire.Get(), false));
  // The fire at (500, 500) has a radius of 100. The points lie 50, 90 and exactly 100 away, the
  // last one far outside: the edge itself does not burn.
  struct Case {
    float x, y;
    bool burns;
  } cases[] = {{550, 500, true}, {500, 410, true}, {600, 500, false}, {900, 900, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    const std::string code = "bool Run(DskDungeon@ d) { return d.IsPointInFire(Point2D_f32(" + std::to_string(c.x) +
                             ", " + std::to_string(c.y) + ")); }";
    EXPECT_EQ(Run(code, "bool Run(DskDungeon@)", arena.Get()) & 0xFF, c.burns ? 1u : 0u);
  }
}

TEST_F(GameScriptTest, SerializationSwitchTouchesOnlyBitEight) {
  Vyr::StrongRef<EmwDungObj> object(new EmwDungObj);
  // The switch is bit 8, 0x100. Bit 9 beside it and bit 0 are set as well, so that a write to the
  // whole word or to a wrong bit would show.
  object->flags = 0x1 | 0x100 | 0x200;
  EXPECT_EQ(Run("bool Run(EmwDungObj@ o) { bool was = o.IsSerializationEnabled(); o.SetSerializationEnabled(false);"
                " return was && !o.IsSerializationEnabled(); }",
                "bool Run(EmwDungObj@)", object.Get()) & 0xFF,
            1u);
  EXPECT_EQ(object->flags, 0x1u | 0x200u);
  Run("void Run(EmwDungObj@ o) { o.SetSerializationEnabled(true); }", "void Run(EmwDungObj@)", object.Get());
  EXPECT_EQ(object->flags, 0x1u | 0x100u | 0x200u);
}

}  // namespace

namespace {

// The loader's pre-load step registers into the script manager's engine once per process; a later
// game of the same process skips it, even with a new engine.
TEST(GameScriptOnce, ALaterGameOfTheProcessSkipsTheRegistration) {
  // Builds a new script manager's engine up to the point where the game can register: the flags
  // are set before the core registration, and the two hierarchy types are added by hand because
  // the game's methods mention them. The instance type is not reference counted, so it needs no
  // counting functions.
  auto prepared = [] {
    Vyr::ScriptManager* manager = Vyr::ScriptManager::Instance();
    manager->RegistrationFlags = 0xFFFFFFFFu;
    manager->RegisterCoreAPI();
    Vyr::InitGraphicsScriptFeatures();
    Vyr::Audio::RegisterScriptInterface();
    asIScriptEngine* engine = manager->GetEngine();
    Vyr::RegisterClassScriptType(engine, "HierMover", Vyr::HierMover::StaticClass());
    engine->RegisterObjectType("HierHierarchyInstance", 0, asOBJ_REF | asOBJ_NOCOUNT);
    return engine;
  };
  // The mark belongs to the process and outlives the engine, so this test can pass only once per
  // process; repeating it in the same run fails here. The fixture's tests call Register directly
  // and not RegisterOnce.
  ASSERT_FALSE(DskGameScript::IsRegistered()) << "no other test of this binary registers once";
  asIScriptEngine* first = prepared();
  DskGameScript::RegisterOnce();
  EXPECT_TRUE(DskGameScript::IsRegistered());
  EXPECT_NE(first->GetTypeInfoByName("EmwMonsterObj"), nullptr);
  // `first` belongs to the manager destroyed here and must not be used from this point on.
  Vyr::Singleton<Vyr::ScriptManager>::DestroyCurrent();

  asIScriptEngine* second = prepared();
  DskGameScript::RegisterOnce();
  // The type is missing from the second engine although RegisterOnce was called, which proves that
  // the call looked at the process-wide mark and not at the engine.
  EXPECT_EQ(second->GetTypeInfoByName("EmwMonsterObj"), nullptr);
  Vyr::Singleton<Vyr::ScriptManager>::DestroyCurrent();
}

}  // namespace
