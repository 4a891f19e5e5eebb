// The game's script types on a real script engine: registration, the class each type answers, and
// the behaviour of the methods whose result the game decides (monster random numbers, scale, the
// serialization bit).
#include "game/core/game_script_interface.h"

#include <gtest/gtest.h>

#include <string>

#include "dungeon/scene/dung_obj.h"
#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/anim/hier_mover.h"
#include "engine/app/script_interface.h"
#include "engine/app/script_manager.h"
#include "engine/audio/audio.h"
#include "game/monsters/visual_monster_obj.h"
#include "tests/game/monsters/monster_fixture.h"

using namespace AngelScript;

namespace {

// Sets up the monster fixture together with a script engine that knows the engine's types and then
// the game's. Tests compile small scripts through Run and compare what they return with the native
// objects.
class GameScriptTest : public MonsterBehaviourTest::MonsterFixture {
 protected:
  void SetUp() override {
    MonsterFixture::SetUp();
    manager = Vyr::ScriptManager::Instance();
    manager->RegistrationFlags = 0xFFFFFFFFu;
    manager->RegisterCoreAPI();
    Vyr::InitGraphicsScriptFeatures();
    Vyr::Audio::RegisterScriptInterface();
    asIScriptEngine* engine = manager->GetEngine();
    // AngelScript refuses a declaration that names an unknown type, so the engine's types are
    // registered ahead of the game's.
    Vyr::RegisterClassScriptType(engine, "HierMover", Vyr::HierMover::StaticClass());
    Vyr::HierMover::RegisterScriptMethods(engine, "HierMover");
    // A reference type without counting: a script handle to it does not keep the object alive, so
    // the native side has to.
    engine->RegisterObjectType("HierHierarchyInstance", 0, asOBJ_REF | asOBJ_NOCOUNT);
    Vyr::HierHierarchyInstance::RegisterScriptMethods(engine);
    // Both passes go to the same engine, DECLARE first. Their results are stored, not asserted, so
    // that one test can report on them.
    declared = DskGameScript::Register(engine, DskGameScript::DECLARE);
    defined = DskGameScript::Register(engine, DskGameScript::DEFINE);
  }
  void TearDown() override {
    // The next Instance() call then makes a manager with a new engine. On the old one the next
    // test's DECLARE pass would be refused.
    Vyr::Singleton<Vyr::ScriptManager>::DestroyCurrent();
    MonsterFixture::TearDown();
  }

  // Builds `code` and runs `declaration` with `arg` as its one handle argument (or none).
  uint32_t Run(const std::string& code, const char* declaration, void* arg = nullptr, float* floatResult = nullptr) {
    // A test may call Run several times on one manager, so the counter gives each module a name of
    // its own.
    auto* module = new Vyr::ScriptModule("game" + std::to_string(counter_++), false);
    manager->InsertObject(module);
    module->AddSection("main", code.data(), code.size(), 0);
    EXPECT_TRUE(module->Build()) << code;
    // The lookup goes by the full declaration, so return type and parameters must match the
    // script. A mismatch gives null, which fails the test and returns 0 before anything is
    // executed.
    asIScriptFunction* function = module->GetModule()->GetFunctionByDecl(declaration);
    EXPECT_NE(function, nullptr) << declaration;
    if (!function) return 0;
    asIScriptContext* ctx = manager->RequestContext();
    ctx->Prepare(function);
    if (arg) ctx->SetArgObject(0, arg);
    EXPECT_TRUE(manager->ExecuteScriptContext(ctx));
    // Both results are read before the context goes back to the manager for reuse. A script bool
    // fills only the low byte of this value, which is why callers mask it with 0xFF. After a void
    // function the value means nothing.
    uint32_t result = ctx->GetReturnDWord();
    if (floatResult) *floatResult = ctx->GetReturnFloat();
    manager->ReturnContext(ctx);
    return result;
  }

  Vyr::ScriptManager* manager = nullptr;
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
  const Case cases[] = {{"EmwDungObj", EmwDungObj::StaticClass()},
                        {"DskDungeon", DskDungeon::StaticClass()},
                        {"EmwMonsterObj", DskVisualMonsterObj::StaticClass()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    asITypeInfo* type = manager->GetEngine()->GetTypeInfoByName(c.type);
    // Fatal, because the next line dereferences the type.
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->GetUserData(0), c.cls);
  }
  // The monster type answers the visual monster's class, not a class named like the type.
  const uint32_t same = Run("bool Run() { return EmwMonsterObj::StaticGetClass().GetName() == \"DskVisualMonsterObj\"; }",
                            "bool Run()");
  EXPECT_EQ(same & 0xFF, 1u);
  // One number checks two constants: TTF_ERECTUS is 9 and TTF_SPECIAL4 is 14, so 9 + 14 * 100 =
  // 1409.
  EXPECT_EQ(Run("int Run() { return TTF_ERECTUS + TTF_SPECIAL4 * 100; }", "int Run()"), 9u + 1400u);
}

TEST(GameScriptRandom, DrawsMapOntoTheInclusiveRange) {
  struct Case {
    int32_t a, b;
    uint32_t draw;
    int32_t expected;
  };
  // The result is a + draw % (b - a + 1) in unsigned 32-bit arithmetic. For 0..9 and draw 123 that
  // is 123 % 10 = 3. For (5, 2) the draw 2^32 - 1 leaves 1 over the span 2^32 - 2, giving 6. The
  // full int32 range has 2^32 values, which wraps to a span of 0 and so gives a.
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
  // Equal bounds have to give exactly that bound for every draw. The draw 0x80000000 lies halfway
  // through the range, so 2..4 gives 3.
  for (uint32_t draw : {0u, 1u, 0x80000000u, 0xFFFFFFFFu}) EXPECT_EQ(DskGameScript::RandFloat(1.0f, 1.0f, draw), 1.0f);
  EXPECT_FLOAT_EQ(DskGameScript::RandFloat(2.0f, 4.0f, 0x80000000u), 3.0f);
}

TEST_F(GameScriptTest, MonsterMethodsUseTheMonstersOwnState) {
  // A second generator with the same seed predicts the monster's first draw. The check holds only
  // while nothing else draws from `random` before the script does.
  monster->random.seed(99);
  Vyr::RandomEngine expected(99);
  const uint32_t first = expected.Next();
  EXPECT_EQ(Run("int Run(EmwMonsterObj@ m) { return m.Rand(0, 999); }", "int Run(EmwMonsterObj@)", monster.Get()),
            first % 1000u);
  EXPECT_EQ(Run("int Run(EmwMonsterObj@ m) { return m.Rand(3, 3); }", "int Run(EmwMonsterObj@)", monster.Get()), 3u);

  float scale = 0;
  // The first scale is 2.5 and SetScale() without an argument goes back to 1, so the sum is 2.5 +
  // 1 * 10 = 12.5.
  Run("f32 Run(EmwMonsterObj@ m) { m.SetScale(2.5f); f32 s = m.GetScale(); m.SetScale(); return s + m.GetScale() * 10; }",
      "f32 Run(EmwMonsterObj@)", monster.Get(), &scale);
  EXPECT_FLOAT_EQ(scale, 12.5f);
  EXPECT_FLOAT_EQ(monster->scale, 1.0f);

  monster->hitPoints = 0;
  EXPECT_EQ(Run("bool Run(EmwMonsterObj@ m) { return m.IsDead(); }", "bool Run(EmwMonsterObj@)", monster.Get()) & 0xFF,
            1u);
}

TEST_F(GameScriptTest, SerializationSwitchTouchesOnlyBitEight) {
  Vyr::StrongRef<EmwDungObj> object(new EmwDungObj);
  // Bits on both sides of 0x100 are set as well. Switching off must leave 0x201 and switching on
  // again must restore 0x301, so a write to the whole field would show.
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
  // Brings the current manager to the point where the game's types can be registered, and returns
  // its engine.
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
  // The registered mark belongs to the process, not to an engine. The fixture above calls Register
  // directly and must not set it.
  ASSERT_FALSE(DskGameScript::IsRegistered()) << "no other test of this binary registers once";
  asIScriptEngine* first = prepared();
  DskGameScript::RegisterOnce();
  EXPECT_TRUE(DskGameScript::IsRegistered());
  EXPECT_NE(first->GetTypeInfoByName("EmwMonsterObj"), nullptr);
  // Destroying the manager discards the engine with its types, while the registered mark stays.
  Vyr::Singleton<Vyr::ScriptManager>::DestroyCurrent();

  asIScriptEngine* second = prepared();
  DskGameScript::RegisterOnce();
  // A null type shows that the second call did nothing, although this engine never received the
  // game's types.
  EXPECT_EQ(second->GetTypeInfoByName("EmwMonsterObj"), nullptr);
  Vyr::Singleton<Vyr::ScriptManager>::DestroyCurrent();
}

}  // namespace
