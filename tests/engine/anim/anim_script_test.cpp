/*
 * Checks that AngelScript code can drive hierarchy instances and their movers, and that the mover
 * list beneath keeps references and kill times right. The fixture registers the script types on a
 * fresh manager; Build() then compiles a snippet and leaves the outcome in `built`, and Run()
 * executes it on an instance and hands back the 32-bit result. Two of the three snippets return
 * the number of the first check that failed, so 0 means success. The HierMoverList tests call the
 * C++ side directly, without a script engine. TestMover counts destructions, which shows when a
 * mover's last reference goes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/hier_body_part.h"
#include "engine/anim/hier_hierarchy.h"
#include "engine/anim/hier_state.h"
#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/anim/hier_mover.h"
#include "engine/app/script_interface.h"
#include "engine/app/script_manager.h"
#include "engine/app/script_module.h"
#include "engine/fx/effect_manager.h"
#include "tests/engine/anim/effects_fixture.h"
#include "tests/support/fresh_root.h"

using namespace AngelScript;

namespace {

// The counter is not owned and has to outlive the mover, since the destructor writes to it; null
// switches the counting off.
class TestMover : public Vyr::HierMover {
 public:
  explicit TestMover(int* deaths = nullptr) : deaths_(deaths) {}
  ~TestMover() override {
    if (deaths_) ++*deaths_;
  }

 private:
  int* deaths_;
};

class AnimScriptTest : public VyrTest::FreshRootTest {
 protected:
  void SetUp() override {
    FreshRootTest::SetUp();
    manager = Vyr::ScriptManager::Instance();
    manager->RegistrationFlags = 0xFFFFFFFFu;
    manager->RegisterCoreAPI();
    asIScriptEngine* engine = manager->GetEngine();
    // The start-up's order: the mover type with its class, its methods, then the instance type.
    Vyr::RegisterClassScriptType(engine, "HierMover", Vyr::HierMover::StaticClass());
    moverResult = Vyr::HierMover::RegisterScriptMethods(engine, "HierMover");
    // With asOBJ_NOCOUNT, script handles to an instance hold no reference, so the C++ test has to
    // keep the instance alive while a script uses it.
    engine->RegisterObjectType("HierHierarchyInstance", 0, asOBJ_REF | asOBJ_NOCOUNT);
    instanceResult = Vyr::HierHierarchyInstance::RegisterScriptMethods(engine);
  }
  void TearDown() override {
    Vyr::Singleton<Vyr::ScriptManager>::DestroyCurrent();
    FreshRootTest::TearDown();
  }

  // The counter gives each module of a test its own name. The compile result goes into `built`, as
  // the return value is the module; callers assert on it before Run().
  Vyr::ScriptModule* Build(const std::string& code) {
    auto* module = new Vyr::ScriptModule("anim" + std::to_string(counter_++), false);
    manager->InsertObject(module);
    module->AddSection("main", code.data(), code.size(), 0);
    built = module->Build();
    return module;
  }
  // Runs "<type> Run(HierHierarchyInstance@)" with the instance; the 32-bit result.
  uint32_t Run(Vyr::ScriptModule* module, const char* declaration, Vyr::HierHierarchyInstance* instance) {
    asIScriptFunction* function = module->GetModule()->GetFunctionByDecl(declaration);
    EXPECT_NE(function, nullptr);
    if (!function) return 0;
    asIScriptContext* ctx = manager->RequestContext();
    ctx->Prepare(function);
    ctx->SetArgObject(0, instance);
    bool ok = manager->ExecuteScriptContext(ctx);
    EXPECT_TRUE(ok);
    // Read before the context goes back to the manager. A failed execution yields 0, which is also
    // the scripts' success code, so the EXPECT_TRUE above is what makes such a run fail the test.
    uint32_t result = ok ? ctx->GetReturnDWord() : 0;
    manager->ReturnContext(ctx);
    return result;
  }

  Vyr::ScriptManager* manager = nullptr;
  // AngelScript reports errors as negative numbers, so a registration that never ran counts as
  // failed.
  int moverResult = -1;
  int instanceResult = -1;
  bool built = false;
  int counter_ = 0;
};

TEST_F(AnimScriptTest, RegistrationsSucceedAndTheTypeCarriesTheMoverClass) {
  EXPECT_GE(moverResult, 0);
  EXPECT_GE(instanceResult, 0);
  asITypeInfo* type = manager->GetEngine()->GetTypeInfoByName("HierMover");
  ASSERT_NE(type, nullptr);
  EXPECT_EQ(type->GetUserData(0), Vyr::HierMover::StaticClass());
  EXPECT_EQ(Vyr::Class::FindClass("HierMover"), Vyr::HierMover::StaticClass());
}

// In both halves a failure early in the list is followed by successes, and the returned result
// still has to be negative.
TEST(AnimScriptRegistration, AnEarlyFailureIsReportedEvenWhenLaterMethodsRegister) {
  // An engine that lacks the types some declarations name: those fail, the last ones register.
  asIScriptEngine* engine = asCreateScriptEngine();
  ASSERT_NE(engine, nullptr);
  // Errors are expected here, so the callback swallows the engine's messages. The unary plus turns
  // the lambda into a plain function pointer.
  engine->SetMessageCallback(asFUNCTION(+[](const asSMessageInfo*, void*) {}), nullptr, asCALL_CDECL);
  // No "f32" or "u8": Kill, GetKillSpeed and the user id methods fail; the cast to "RefObj" is last.
  ASSERT_GE(engine->RegisterObjectType("RefObj", 0, asOBJ_REF | asOBJ_NOCOUNT), 0);
  ASSERT_GE(engine->RegisterObjectType("HierMover", 0, asOBJ_REF | asOBJ_NOCOUNT), 0);
  EXPECT_LT(Vyr::HierMover::RegisterScriptMethods(engine, "HierMover"), 0);
  engine->ShutDownAndRelease();

  // The core interface without "HierMover": the mover methods in the middle of the instance's list
  // fail, the effect ones at its end register.
  VyrTest::FreshRootScope scope;
  Vyr::ScriptManager* manager = Vyr::ScriptManager::Instance();
  manager->RegistrationFlags = 0xFFFFFFFFu;
  manager->RegisterCoreAPI();
  asIScriptEngine* core = manager->GetEngine();
  ASSERT_GE(core->RegisterObjectType("HierHierarchyInstance", 0, asOBJ_REF | asOBJ_NOCOUNT), 0);
  EXPECT_LT(Vyr::HierHierarchyInstance::RegisterScriptMethods(core), 0);
  EXPECT_GE(core->GetTypeInfoByName("HierHierarchyInstance")->GetMethodCount(), 10u);
  Vyr::Singleton<Vyr::ScriptManager>::DestroyCurrent();
}

TEST_F(AnimScriptTest, ScriptUsingEveryMethodCompilesAndRuns) {
  // At check 10 the mover has at least two references, the list's and that of handle `m`. An id of
  // -1 finds the mover although its id is 7, so -1 does not filter by id. Kill speed is one over
  // the kill time: 0.5 s gives 2.0, and the default's 5.0 corresponds to 0.2 s. The repeated
  // InsertMover() must not leave a second reference behind, which the count of 1 after the run
  // confirms.
  Vyr::ScriptModule* module = Build(R"(
    int Run(HierHierarchyInstance@ h) {
      h.SetWobbleEnabled(true);
      h.SetWobbleSpeed(3.5f);
      h.SetWobblePower(1.5f);
      if (!h.GetWobbleEnabled() || h.GetWobbleSpeed() != 3.5f || h.GetWobblePower() != 1.5f) return 1;
      if (h.GetReferenceSpeed() != 40.0f) return 2;
      string arm = "arm";
      if (!h.GetBodyPartEnabled(arm)) return 3;
      if (!h.SetBodyPartShow(arm, false)) return 4;
      if (h.GetBodyPartEnabled(arm)) return 5;
      string missing = "nope";
      if (h.SetBodyPartShow(missing, true, 0.0f)) return 6;
      string idle = "idle";
      if (!h.SetState(idle) || h.SetState(missing, 0.1f)) return 7;
      h.SetCurrentDir(5);
      if (h.GetCurrentDir() != 5) return 8;
      HierMover@ m = h.GetFirstMover();
      if (m is null) return 9;
      if (m.GetRefCount() < 2) return 10;
      m.SetUserID(7);
      if (m.GetUserID() != 7 || m.IsSerializable() || m.IsBeingKilled()) return 11;
      if (h.FindMover(7, HierMover::StaticGetClass()) !is m) return 12;
      if (h.FindMover(-1, HierMover::StaticGetClass()) !is m) return 13;
      if (h.FindMover(3, null) !is null) return 14;
      RefObj@ r = m;
      HierMover@ back = cast<HierMover>(r);
      if (back !is m) return 15;
      h.RemoveMover(m);
      if (h.GetFirstMover() !is null || m.GetNext() !is null) return 16;
      h.InsertMover(m);
      h.InsertMover(m, true);
      if (h.GetFirstMover() !is m) return 17;
      h.KillAllMovers();
      if (!m.IsBeingKilled() || m.GetKillSpeed() != 5.0f) return 18;
      m.Kill();
      h.KillAllMovers(0.5f);
      if (m.GetKillSpeed() != 2.0f) return 19;
      if (h.AddEffect("fx.pfx", true, "body") != -1) return 20;
      if (h.AddEffect("fx.pfx", false, "body", 2.0f) != -1) return 21;
      if (h.KillEffect(0, true) || h.KillEffectByName("fx.pfx", false)) return 22;
      return 0;
    })");
  ASSERT_TRUE(built);
  Vyr::StrongRef<Vyr::HierHierarchy> hierarchy(new Vyr::HierHierarchy("script figure"));
  hierarchy->reference_speed = 40.0f;
  for (const std::string part : {"arm", "legs"}) {
    auto* bodyPart = new Vyr::HierBodyPart(part);
    // One entry for the figure's one state: the arm starts visible, as check 3 in the script
    // expects, and the legs do not.
    bodyPart->m_StateVisibility = {uint8_t(part == "arm" ? 1 : 0)};
    hierarchy->InsertObject(bodyPart, Vyr::HierHierarchy::BODY_PARTS, 1);
  }
  hierarchy->InsertObject(new Vyr::HierState("idle"), Vyr::HierHierarchy::STATES, 1);
  std::unique_ptr<Vyr::HierHierarchyInstance> instance(hierarchy->CreateInstance());
  auto* mover = new TestMover;
  instance->InsertMover(mover);
  EXPECT_EQ(Run(module, "int Run(HierHierarchyInstance@)", instance.get()), 0u);
  // The script has marked the mover as being killed, but no UpdateMovers() has run since, so it is
  // still in the list.
  EXPECT_EQ(instance->GetFirstMover(), mover);
  EXPECT_EQ(mover->GetRefCount(), 1);  // the script's handles were all given back
}

TEST_F(AnimScriptTest, ScriptHandleKeepsARemovedMoverAlive) {
  // After RemoveMover() the global handle `kept` holds the last reference, hence the expected
  // count of 1.
  Vyr::ScriptModule* module = Build(R"(
    HierMover@ kept;
    int Run(HierHierarchyInstance@ h) {
      @kept = h.GetFirstMover();
      h.RemoveMover(kept);
      return kept.GetRefCount();
    })");
  ASSERT_TRUE(built);
  int deaths = 0;
  Vyr::HierHierarchyInstance instance;
  instance.InsertMover(new TestMover(&deaths));
  EXPECT_EQ(Run(module, "int Run(HierHierarchyInstance@)", &instance), 1u);
  EXPECT_EQ(deaths, 0);
  EXPECT_EQ(instance.GetFirstMover(), nullptr);
  // Resetting the globals drops the handle and with it the mover. This has to happen inside the
  // test body, because the mover's destructor writes to the local `deaths`.
  module->GetModule()->ResetGlobalVars();
  EXPECT_EQ(deaths, 1);
}

TEST_F(AnimScriptTest, ScriptsAttachAndKillEffectsOnAFigure) {
  // Ids start at 1 and run on across both lists: the adds give 1 in front, 2 in back, -1 for the
  // unknown group and then 3, as the failed one takes no id. Effect 1 is in front, so killing it
  // in the back list finds nothing.
  Vyr::ScriptModule* module = Build(R"(
    int Run(HierHierarchyInstance@ h) {
      string fx = "effects\\test.vyr", sword = "sword", nope = "nope";
      if (h.AddEffect(fx, true, sword) != 1) return 1;
      if (h.AddEffect(fx, false, sword, 2.0f) != 2) return 2;
      if (h.AddEffect(fx, true, nope) != -1) return 3;
      if (h.AddEffect(fx, true, sword) != 3) return 4;
      if (h.KillEffect(1, false)) return 5;
      if (!h.KillEffect(1, true)) return 6;
      if (!h.KillEffectByName(fx, false)) return 7;
      if (h.KillEffectByName(nope, true)) return 8;
      return 0;
    })");
  ASSERT_TRUE(built);
  Vyr::StrongRef<Vyr::ParticleEffect> effect(new Vyr::ParticleEffect("effects\\test.vyr"));
  ASSERT_EQ(Vyr::EffectManager::Get()->InsertObject(effect.Get()), 0);
  Vyr::StrongRef<Vyr::HierHierarchy> hierarchy(AnimTest::MakeFigure());
  hierarchy->Release();
  AnimTest::AddOutlineGroup(hierarchy.Get(), "sword", hierarchy->BodyParts()[2]);
  std::unique_ptr<Vyr::HierHierarchyInstance> instance(hierarchy->CreateInstance());
  EXPECT_EQ(Run(module, "int Run(HierHierarchyInstance@)", instance.get()), 0u);
  // Killed effects are still listed because no Update() has run. For the same reason the back
  // effect keeps its full 2 seconds.
  ASSERT_EQ(instance->front_effects.size(), 2u);
  ASSERT_EQ(instance->back_effects.size(), 1u);
  EXPECT_TRUE(instance->front_effects[0]->dying);
  EXPECT_FALSE(instance->front_effects[1]->dying);
  EXPECT_TRUE(instance->back_effects[0]->dying);
  EXPECT_FLOAT_EQ(instance->back_effects[0]->time_to_live, 2.0f);
  EXPECT_EQ(instance->front_effects[0]->effect_instance.GetEffect(), effect.Get());
  // The records refer to the effect, so the instance goes before the effect leaves the manager.
  instance.reset();
  Vyr::EffectManager::Get()->RemoveObject(effect.Get());
}

TEST(HierMoverList, KillAndUpdateRemoveMoversOnTime) {
  int deaths = 0;
  Vyr::HierHierarchyInstance instance;
  auto* a = new TestMover(&deaths);
  auto* b = new TestMover(&deaths);
  instance.InsertMover(a);
  instance.InsertMover(b, true);
  ASSERT_EQ(instance.GetFirstMover(), a);
  ASSERT_EQ(a->GetNext(), b);
  a->Kill(0.0f);
  b->Kill(0.2f);
  instance.UpdateMovers(0.04f);
  EXPECT_EQ(deaths, 1);  // killed with 0: gone in the same frame
  EXPECT_EQ(instance.GetFirstMover(), b);
  EXPECT_EQ(b->GetPrev(), nullptr);
  // Together with the first update this makes four frames, 0.16 s of the 0.2 s, so `b` must still
  // be alive.
  for (int frame = 0; frame < 3; ++frame) instance.UpdateMovers(0.04f);
  EXPECT_EQ(deaths, 1);
  instance.UpdateMovers(0.04f);  // the fifth frame of 0.04 s ends the 0.2 s
  EXPECT_EQ(deaths, 2);
  EXPECT_EQ(instance.GetFirstMover(), nullptr);
}

TEST(HierMoverList, AKilledMoverLivesItsTimeInWholeFramesAndNoLonger) {
  struct Case {
    float time, dt;
    int frames;  // the frame in which it dies
  };
  // The expected frame is time divided by dt, rounded up: 0.25 / 0.1 = 2.5 gives 3. In the cases
  // that divide evenly, such as 30 steps of 1/60 s, the rounding errors of summed floats must not
  // cost an extra frame.
  const Case cases[] = {{0.2f, 0.04f, 5}, {1.0f, 0.1f, 10}, {0.5f, 1.0f / 60.0f, 30}, {0.3f, 0.1f, 3},
                        {0.25f, 0.1f, 3},  {1.0f / 3.0f, 1.0f / 30.0f, 10}};
  for (const Case& c : cases) {
    int deaths = 0;
    Vyr::HierHierarchyInstance instance;
    auto* mover = new TestMover(&deaths);
    instance.InsertMover(mover);
    mover->Kill(c.time);
    int frame = 0;
    // The limit turns a mover that never dies into a failed expectation instead of an endless
    // loop.
    while (deaths == 0 && frame < 1000) {
      instance.UpdateMovers(c.dt);
      ++frame;
    }
    EXPECT_EQ(frame, c.frames) << c.time << " s at " << c.dt;
  }
}

TEST(HierMoverList, RemovingAForeignMoverIsIgnored) {
  Vyr::HierHierarchyInstance one, two;
  auto* mover = new TestMover;
  one.InsertMover(mover);
  // The mover belongs to the other list. Releasing it here would take away the one reference that
  // `one` holds, so the count is checked as well.
  two.RemoveMover(mover);
  two.RemoveMover(nullptr);
  EXPECT_EQ(one.GetFirstMover(), mover);
  EXPECT_EQ(mover->GetRefCount(), 1);
}

}  // namespace
