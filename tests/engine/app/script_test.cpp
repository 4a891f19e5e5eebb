/*
 * Tests the AngelScript layer by compiling short scripts through Build, running their functions
 * through Call, and comparing the returned values and the captured log. The fixture starts from a
 * fresh root with an in-memory package and registers the script interface before a module is
 * built, because a script can only name what the engine already knows. Tests that need a different
 * registration destroy that root and go on with a new manager. Compile errors are looked up in the
 * log by section and line, so the line breaks inside the scripts are part of the expectations.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "engine/app/app.h"
#include "engine/app/script_file.h"
#include "engine/app/script_interface.h"
#include "engine/app/script_manager.h"
#include "engine/app/script_module.h"
#include "engine/app/simple_group_object.h"
#include "engine/storage/file.h"
#include "engine/storage/random_engine.h"
#include "engine/storage/resource_manager.h"
#include "tests/engine/storage/memory_package.h"
#include "tests/support/fresh_root.h"

using namespace AngelScript;

namespace {

// Holds raw pointers into the current root's objects. A test that destroys the root must not use
// package, manager or the helpers built on manager afterwards.
class ScriptTest : public VyrTest::FreshRootTest {
 protected:
  void SetUp() override {
    // The base class has to run first, since the steps below use the root it prepares.
    FreshRootTest::SetUp();
    package = new VyrTest::MemoryPackage("test files");
    root->InsertObject(package, Vyr::Root::PACKAGES);
    manager = Vyr::ScriptManager::Instance();
    // The flags choose which groups RegisterCoreAPI registers, so they must be set before that
    // call.
    manager->RegistrationFlags = 0xFFFFFFFFu;
    manager->RegisterCoreAPI();
    Vyr::InitGraphicsScriptFeatures();
  }
  asIScriptEngine* Engine() { return manager->GetEngine(); }

  Vyr::ScriptModule* NewModule(const std::string& name, bool callInitClose = false) {
    auto* module = new Vyr::ScriptModule(name, callInitClose);
    // The module is placed under the manager, which is where the tests later find it by name or
    // remove it.
    manager->InsertObject(module);
    return module;
  }
  // A module built from one preprocessed section named `section`.
  Vyr::ScriptModule* Build(const std::string& code, bool* built = nullptr, const std::string& section = "main") {
    // The counter gives every built module a name of its own. Two modules of one name would share
    // the engine's module, and their functions would mix.
    Vyr::ScriptModule* module = NewModule("m" + std::to_string(counter_++));
    module->AddSection(section, code.data(), code.size(), 0);
    bool ok = module->Build();
    // A failed build still returns the module, so a caller that expects an error passes `built`
    // and then reads the log.
    if (built) *built = ok;
    return module;
  }
  // Runs `declaration` of `module`; the return value of a function returning a 32-bit value.
  uint32_t Call(Vyr::ScriptModule* module, const char* declaration, bool* finished = nullptr) {
    // The declaration must match in full, return type included. When nothing matches, the test is
    // marked as failed, 0 is returned and `finished` keeps the value the caller gave it.
    asIScriptFunction* function = module->GetModule()->GetFunctionByDecl(declaration);
    EXPECT_NE(function, nullptr) << declaration;
    if (!function) return 0;
    asIScriptContext* ctx = manager->RequestContext();
    ctx->Prepare(function);
    bool ok = manager->ExecuteScriptContext(ctx);
    if (finished) *finished = ok;
    // The return value is read only after a completed run; an exception yields 0, which a caller
    // can tell from a real 0 through `finished`.
    uint32_t result = ok ? ctx->GetReturnDWord() : 0;
    // The context goes back after a failed run as well, and only once the result has been read
    // from it.
    manager->ReturnContext(ctx);
    return result;
  }
  bool HasError(const std::string& section, int line) {
    return log->Contains("SCRIPT: " + section + " (" + std::to_string(line) + ",");
  }

  VyrTest::MemoryPackage* package = nullptr;
  Vyr::ScriptManager* manager = nullptr;
  // GoogleTest creates a new fixture object for each test, so the count starts at 0 again every
  // time.
  int counter_ = 0;
};

TEST_F(ScriptTest, TheManagerIsAResourceManagerTornDownFirst) {
  EXPECT_EQ(manager->GetName(), "ScriptManager");
  EXPECT_EQ(manager->GetTeardownPriority(), 100);
  // Instance() has already entered the manager in the root, so a search by name in the resource
  // manager group returns the same object.
  EXPECT_EQ(root->FindObject("ScriptManager", nullptr, Vyr::Root::RESOURCE_MANAGERS), manager);
  EXPECT_EQ(Vyr::ScriptManager::Instance(), manager);
  EXPECT_TRUE(log->Contains("ScriptManager Init ... "));
  EXPECT_NE(manager->GetClass()->FindObject("Script Modules", nullptr, Vyr::Class::GROUP_PROPERTIES), nullptr);
}

TEST_F(ScriptTest, TheCoreInterfaceRegistersWithoutAComplaint) {
  // The message is evaluated only when the check fails. The log then holds at least the line that
  // was found, so back() has something to return.
  EXPECT_FALSE(log->Contains("SCRIPT:")) << log->lines.back();
  const char* globals[] = {"int Rand(int, int)",
                           "float RandFloat(float, float)",
                           "void LOG(const string&in)",
                           "void LOG_ERR(const string&in)",
                           "void LOG_WRN(const string&in)",
                           "void LOG_TMP(const string&in)",
                           "Object@ VYR_DEV_SEL_OBJ()",
                           "void VYR_DEV_SET_SEL_OBJ(Object@)",
                           "bool VYR_DEV_SET_PROP(Object@, string&in, string&in)",
                           "bool VYR_DEV_CALL_OBJ_PROP_FUNC(Object@, string&in)",
                           "void LoadResFile(string&in)"};
  // Looking up the whole declaration means that a changed parameter or return type fails here, not
  // just a missing name.
  for (const char* decl : globals) EXPECT_NE(Engine()->GetGlobalFunctionByDecl(decl), nullptr) << decl;
  struct Namespaced {
    const char* ns;
    const char* decl;
  } namespaced[] = {{"RefObj", "Class@ StaticGetClass()"},  {"Object", "Class@ StaticGetClass()"},
                    {"Root", "Class@ StaticGetClass()"},    {"Root", "Root@ Get()"},
                    {"Class", "Class@ StaticGetClass()"},   {"Class", "bool CreateClassAlias(Class@, string&in)"},
                    {"Class", "Class@ FindClass(const string&in)"}, {"AppObject", "Class@ StaticGetClass()"},
                    {"App", "Class@ StaticGetClass()"}};
  for (const Namespaced& n : namespaced) {
    // The lookup by declaration works in the engine's default namespace, so that is switched for
    // each entry.
    Engine()->SetDefaultNamespace(n.ns);
    EXPECT_NE(Engine()->GetGlobalFunctionByDecl(n.decl), nullptr) << n.ns << "::" << n.decl;
  }
  // The default namespace is a setting of the engine that stays in place; without this reset the
  // lookups below would start from "App".
  Engine()->SetDefaultNamespace("");
  struct Method {
    const char* type;
    const char* decl;
  } methods[] = {{"RefObj", "int GetRefCount()"},
                 {"Object", "const string& GetName()"},
                 {"Object", "void SetName(string)"},
                 {"Object", "int Update(float)"},
                 {"Object", "uint EnumObjects(int, array<Object@>&inout)"},
                 {"Object", "int InsertObject(Object@, int, uint, RefObj@)"},
                 {"Object", "int RemoveObject(Object@, int, uint)"},
                 {"Object", "Object@ FindParent(const string&in, Class@, bool)"},
                 {"Object", "uint EnumParents(array<Object@>&inout)"},
                 {"Object", "Object@ FindObject(const string&in, Class@, int)"},
                 {"Object", "RefObj@ opImplCast()"},
                 {"Root", "void Close()"},
                 {"Root", "Object@ opImplCast()"},
                 {"Class", "Object@ CreateObjInstance(charptr)"},
                 {"Class", "RefObj@ CreateRefInstance()"},
                 {"AppObject", "int Render(float)"},
                 {"App", "Object@ opImplCast()"},
                 {"string", "charptr opImplConv()"}};
  for (const Method& m : methods) {
    asITypeInfo* type = Engine()->GetTypeInfoByName(m.type);
    // This stops the test on a missing type, because the next line calls a method on it.
    ASSERT_NE(type, nullptr) << m.type;
    EXPECT_NE(type->GetMethodByDecl(m.decl), nullptr) << m.type << "::" << m.decl;
  }
  // Class types carry their descriptors; value types have the sizes of the engine's own records.
  EXPECT_EQ(Engine()->GetTypeInfoByName("Root")->GetUserData(0), Vyr::Root::StaticClass());
  EXPECT_EQ(Engine()->GetTypeInfoByName("Class")->GetUserData(0), Vyr::Class::StaticClass());
  EXPECT_EQ(Engine()->GetTypeInfoByName("charptr")->GetSize(), sizeof(void*));
  // Three 32-bit coordinates of 4 bytes each, without padding.
  EXPECT_EQ(Engine()->GetTypeInfoByName("Point3D_s32")->GetSize(), 12u);
  EXPECT_EQ(Engine()->GetTypeInfoByName("Color")->GetSize(), 4u);
  // The type ids of both names are compared, so an alias has to be the very same type and not
  // merely one of equal size.
  const char* aliases[][2] = {{"u8", "uint8"}, {"s16", "int16"}, {"u64", "uint64"}, {"f64", "double"},
                              {"VyrTime", "float"}, {"VyrGroup", "int"}};
  for (const auto& a : aliases)
    EXPECT_EQ(Engine()->GetTypeIdByDecl(a[0]), Engine()->GetTypeIdByDecl(a[1])) << a[0];
  // Arrays are written array<T>: no default array type.
  bool built = false;
  Build("void f() { int[] a; }", &built);
  EXPECT_FALSE(built);
}

TEST_F(ScriptTest, OnlyTheFlaggedGroupsAreRegistered) {
  // SetUp has already registered every group with the first manager's engine, and the check needs
  // an engine without them. From here on the test works with `m`, because `manager` belonged to
  // the destroyed root.
  Vyr::Singleton<Vyr::Root>::DestroyCurrent();
  root = Vyr::Root::Get();
  root->SetEchoToStdErr(false);
  auto* m = Vyr::ScriptManager::Instance();
  ASSERT_EQ(m->GetEngine()->GetTypeInfoByName("string"), nullptr);  // a new engine
  m->RegistrationFlags = Vyr::SCRIPT_REG_BASICS | Vyr::SCRIPT_REG_LOG;
  m->RegisterCoreAPI();
  EXPECT_NE(m->GetEngine()->GetTypeInfoByName("string"), nullptr);
  EXPECT_NE(m->GetEngine()->GetGlobalFunctionByDecl("void LOG(const string&in)"), nullptr);
  EXPECT_EQ(m->GetEngine()->GetTypeInfoByName("RefObj"), nullptr);
  EXPECT_EQ(m->GetEngine()->GetTypeInfoByName("Object"), nullptr);
  EXPECT_EQ(m->GetEngine()->GetGlobalFunctionByDecl("void LoadResFile(string&in)"), nullptr);
  // The functions registered under the log bit carry access mask 2.
  EXPECT_EQ(m->GetEngine()->GetGlobalFunctionByDecl("void LOG(const string&in)")->GetAccessMask(), 2u);
  // With different masks per group, a module's access mask can admit the basic functions and leave
  // out the log functions.
  EXPECT_EQ(m->GetEngine()->GetGlobalFunctionByDecl("int Rand(int, int)")->GetAccessMask(), 1u);
}

TEST_F(ScriptTest, AnExcludedBlockKeepsTheLinesOfTheCodeAfterIt) {
  bool built = true;
  Build("#ifdef MISSING\nint a = ;\n\n#endif\nvoid f() { int x = nowhere; }\n", &built);
  EXPECT_FALSE(built);
  EXPECT_TRUE(HasError("main", 5));
  EXPECT_FALSE(HasError("main", 2));
  EXPECT_TRUE(log->Contains("Module build failed"));
}

TEST_F(ScriptTest, DefinedWordsLastForEveryLaterSectionOfTheModule) {
  Vyr::ScriptModule* module = NewModule("defs");
  std::string first = "#define FEATURE extra text stays\n#ifndef FEATURE\nbroken(\n#endif\nint one() { return 1; }\n";
  // The inner block is left out while the outer one stays active, so each #endif has to be paired
  // with its own #ifdef. If the first one ended the outer block, the second would be a stray
  // directive, which does not compile.
  std::string second = "#ifdef FEATURE\n#ifdef NESTED\nbroken(\n#endif\nint two() { return 2; }\n#endif\n";
  module->AddSection("a", first.data(), first.size(), 0);
  module->AddSection("b", second.data(), second.size(), 0);
  // "extra text stays" is left in the text on the define's line, so that line must still compile.
  EXPECT_FALSE(module->Build());
  EXPECT_TRUE(HasError("a", 1));
  // Only the first word after the directive is defined. The words behind it are not, and neither
  // is NESTED, which was only asked about.
  EXPECT_EQ(module->DefinedWords(), (std::set<std::string>{"FEATURE"}));

  // This module has a name of its own, so it does not share the engine's module with the failed
  // build above.
  Vyr::ScriptModule* clean = NewModule("defs2");
  std::string good = "#define FEATURE\n#ifndef FEATURE\nbroken(\n#endif\nint one() { return 1; }\n";
  clean->AddSection("a", good.data(), good.size(), 0);
  clean->AddSection("b", second.data(), second.size(), 0);
  ASSERT_TRUE(clean->Build());
  // two() stands inside #ifdef FEATURE in section "b" while the word is defined in section "a", so
  // the call works only if the definition carries over.
  EXPECT_EQ(Call(clean, "int two()"), 2u);
}

TEST_F(ScriptTest, AnIncludeInTheMiddleKeepsTrueLineNumbersAndIsAddedOnce) {
  package->Put("lib\\util.as", "int lib() { return 2; }\n");
  package->Put("other.as", "#include \"lib\\util.as\"\nint other() { return 3; }\n");
  bool built = true;
  Vyr::ScriptModule* module = Build(
      "int a() { return 1; }\n#include \"lib\\util.as\"\n#include 'other.as'\nint b() { return lib() + missing; }\n",
      &built);
  EXPECT_FALSE(built);
  EXPECT_TRUE(HasError("main", 4));
  EXPECT_EQ(module->IncludedFiles(), (std::set<std::string>{"lib\\util.as", "other.as"}));
  // A file that is already part of the module gives 0 and is not added again.
  EXPECT_EQ(module->IncludeFile("lib\\util.as", "main", 0), 0);

  built = false;
  Vyr::ScriptModule* good =
      Build("int a() { return 1; }\n#include \"lib\\util.as\"\n#include \"other.as\"\nint b() { return lib() + other(); }\n",
            &built);
  ASSERT_TRUE(built);
  // lib() gives 2 and other() gives 3. The build would have failed on a second definition of lib()
  // had the shared file been added twice.
  EXPECT_EQ(Call(good, "int b()"), 5u);
}

TEST_F(ScriptTest, AMissingIncludeIsLoggedOnceAndPreprocessingGoesOn) {
  bool built = false;
  // The function after the two failed includes has to compile, so a missing file costs a log line
  // and not the build.
  Vyr::ScriptModule* module = Build("#include \"nope.as\"\n#include \"nope.as\"\nint f() { return 7; }\n", &built);
  EXPECT_TRUE(built);
  EXPECT_EQ(log->Count("Could not open #include file nope.as in script main"), 1u);
  // The name is remembered although the file could not be opened, so asking again counts as
  // already handled and gives 0. That is also why two directives produce a single log line.
  EXPECT_EQ(module->IncludeFile("nope.as", "main", 0), 0);
  Vyr::ScriptModule* other = NewModule("other");
  // The memory belongs to one module: another module tries the file afresh and reports the failure
  // with -1.
  EXPECT_EQ(other->IncludeFile("nope.as", "x", 0), -1);
}

TEST_F(ScriptTest, UnknownDirectivesStrayEndifsAndRawTextReachTheCompiler) {
  struct Case {
    const char* code;
    uint32_t flags;
  } cases[] = {{"#if X\nint f() { return 1; }\n", 0},
               {"#endif\nint f() { return 1; }\n", 0},
               {"#define X\nint f() { return 1; }\n", Vyr::ScriptModule::SECTION_RAW},
               {"#include\nint f() { return 1; }\n", 0}};
  for (const Case& c : cases) {
    Vyr::ScriptModule* module = NewModule("case" + std::to_string(counter_++));
    module->AddSection("main", c.code, std::strlen(c.code), c.flags);
    EXPECT_FALSE(module->Build()) << c.code;
    EXPECT_TRUE(HasError("main", 1)) << c.code;
    // Every case expects the same message, so an old one left in the log would satisfy the next
    // case.
    log->Clear();
  }
}

TEST_F(ScriptTest, BackslashesInSectionNamesAreShownAsSlashes) {
  Build("void f() { nothing(); }\n", nullptr, "scripts\\monsters\\imp.as");
  // The search text has to match the logged name exactly, so a message that kept the backslashes
  // would not be found.
  EXPECT_TRUE(HasError("scripts/monsters/imp.as", 1));
}

TEST_F(ScriptTest, ScriptFilesProvideTheirTextAndInitAndCloseRun) {
  package->Put("scripts\\imp.as",
      "void InitModule() { LOG(\"init ran\"); }\nvoid CloseModule() { LOG(\"close ran\"); }\nint hp() { return 9; }\n");
  auto* module = new Vyr::ScriptModule("imp", true);
  manager->InsertObject(module);
  // No section is added by hand: Build takes the source from the script file placed under the
  // module, and that file's text comes from the in-memory package.
  module->InsertObject(new Vyr::ScriptFile("scripts\\imp.as"));
  module->sendRebuildNotifications = true;
  // InitModule runs as part of a successful build, because the module was created with its second
  // argument true.
  ASSERT_TRUE(module->Build());
  EXPECT_TRUE(log->Contains("Processing Script Sources (imp)..."));
  EXPECT_TRUE(log->Contains("Compiling module (imp)... DONE"));
  EXPECT_TRUE(log->Contains("init ran"));
  EXPECT_EQ(Call(module, "int hp()"), 9u);
  EXPECT_EQ(manager->FindObject("imp", Vyr::ScriptModule::StaticClass()), module);
  // Removing the module runs CloseModule. The test does not touch `module` after this, since the
  // manager may have held the last reference.
  manager->RemoveObject(module);
  EXPECT_TRUE(log->Contains("close ran"));
}

TEST_F(ScriptTest, ASecondModuleOfTheSameNameReusesTheEnginesModule) {
  // The names are given directly, because the numbered names from Build would keep the two modules
  // apart.
  Vyr::ScriptModule* first = NewModule("same");
  Vyr::ScriptModule* second = NewModule("same");
  EXPECT_EQ(first->GetModule(), second->GetModule());
  EXPECT_TRUE(log->Contains("SciptModule same already exists..."));
  // The engine's module lives until the last object sharing it goes.
  std::string code = "int f() { return 4; }";
  second->AddSection("s", code.data(), code.size(), 0);
  ASSERT_TRUE(second->Build());
  manager->RemoveObject(first);
  EXPECT_EQ(Call(second, "int f()"), 4u);
}

TEST_F(ScriptTest, ContextsAreLentAndReturned) {
  asIScriptContext* a = manager->RequestContext();
  EXPECT_TRUE(manager->IsContextLent());
  // A second request while the first context is still out has to give a different one, as happens
  // when a script call leads to another.
  asIScriptContext* b = manager->RequestContext();
  EXPECT_NE(a, b);
  manager->ReturnContext(b);
  // One of the two contexts is still out, so the manager keeps reporting a loan until the last one
  // returns.
  EXPECT_TRUE(manager->IsContextLent());
  manager->ReturnContext(a);
  EXPECT_FALSE(manager->IsContextLent());
  // `a` came back last and is handed out first, so the context is reused and not created anew.
  EXPECT_EQ(manager->RequestContext(), a);
  manager->ReturnContext(a);

  // This context comes straight from the engine and was never prepared. The manager refuses to run
  // it, and the test gives up its own reference itself.
  asIScriptContext* fresh = Engine()->CreateContext();
  EXPECT_FALSE(manager->ExecuteScriptContext(fresh));
  EXPECT_TRUE(log->Contains("ScriptManager::ExecuteScriptContext -> Cannot execute unprepared context"));
  fresh->Release();
  EXPECT_FALSE(manager->ExecuteScriptContext(nullptr));
}

TEST_F(ScriptTest, ExceptionsAreLoggedWithTheirFunction) {
  Vyr::ScriptModule* module = Build("int boom(int d) { return 10 / d; }\nint zero() { return boom(0); }\n");
  // Starting from true makes sure that the false below was really written by Call.
  bool finished = true;
  Call(module, "int zero()", &finished);
  EXPECT_FALSE(finished);
  EXPECT_TRUE(log->Contains("EXCEPTION IN SCIPT main (1, "));
  EXPECT_TRUE(log->Contains(" Function: int boom(int)"));
}

TEST_F(ScriptTest, ScriptsCastObjectsThroughTheirClassDescriptors) {
  Vyr::ScriptModule* module = Build(R"(
    bool rootCastsToRoot() { Object@ o = Root::Get(); Root@ r = cast<Root>(o); return r !is null; }
    bool otherIsNotRoot() { Object@ o = Root::Get().FindObject("ScriptManager"); return o !is null && cast<Root>(o) is null; }
    int castAddsOneReference() {
      Root@ r = Root::Get();
      int before = r.GetRefCount();
      Object@ o = r;
      int withObject = r.GetRefCount();
      Root@ back = cast<Root>(o);
      return r.GetRefCount() - withObject;
    }
    bool classIsClass() { return Class::FindClass("Root") is Root::StaticGetClass(); }
    int managers() {
      array<Object@> found;
      uint n = Root::Get().EnumObjects(VYR_GROUP_DEFAULT + 3, found);
      return n == found.length() ? int(n) : -1;
    }
    bool makes() {
      Class@ c = Class::FindClass("SimpleGroupObject");
      Object@ made = c.CreateObjInstance("made");
      Root::Get().InsertObject(made, 3);
      return made.GetName() == "made" && cast<AppObject>(made) !is null && cast<App>(made) is null;
    }
  )");
  // A script bool fills only the low byte of the 32-bit return value, so the other bytes are
  // masked off.
  EXPECT_EQ(Call(module, "bool rootCastsToRoot()") & 0xFF, 1u);
  EXPECT_EQ(Call(module, "bool otherIsNotRoot()") & 0xFF, 1u);
  // The script returns the difference between two counts, one taken before the cast and one after.
  // The result is therefore 1 however many references to the root exist elsewhere.
  EXPECT_EQ(Call(module, "int castAddsOneReference()"), 1u);
  EXPECT_EQ(Call(module, "bool classIsClass()") & 0xFF, 1u);
  // The script returns -1 when the count and the array's length differ. Call would show that as
  // 4294967295, so the value is turned back into a signed number.
  EXPECT_EQ(static_cast<int32_t>(Call(module, "int managers()")), 1);
  EXPECT_EQ(Call(module, "bool makes()") & 0xFF, 1u);
  // The script's own handles are gone by now, so the object is alive only because the root took it
  // in. Group 3 in the script is the root's update group.
  EXPECT_NE(root->FindObject("made", Vyr::SimpleGroupObject::StaticClass(), Vyr::Root::UPDATE), nullptr);
}

TEST_F(ScriptTest, RandCoversItsWholeRangeAndRandFloatItsEnds) {
  EXPECT_EQ(Vyr::ScriptRand(5, 5, 123456789u), 5);
  EXPECT_EQ(Vyr::ScriptRand(-3, 3, 0u), -3);
  // The range -3 to 3 has 7 values, so a draw of 6 picks the last one: -3 + 6 = 3. Leaving out the
  // upper end would make the divisor 6 and give -3.
  EXPECT_EQ(Vyr::ScriptRand(-3, 3, 6u), 3);
  EXPECT_EQ(Vyr::ScriptRand(0, 9, 4294967295u), 5);  // 4294967295 mod 10
  EXPECT_FLOAT_EQ(Vyr::ScriptRandFloat(1.0f, 1.0f, 4294967295u), 1.0f);
  // The draw is half of the 32-bit range, so the result is half of the way from 0 to 2.
  EXPECT_FLOAT_EQ(Vyr::ScriptRandFloat(0.0f, 2.0f, 2147483648u), 1.0f);
  EXPECT_FLOAT_EQ(Vyr::ScriptRandFloat(0.0f, 1.0f, 4294967295u), 1.0f);  // rounds up to b in single precision

  // A fixed seed makes the 300 draws below the same on every run, so the check for all ten digits
  // does not depend on luck.
  Vyr::SharedRandomEngine().seed(42);
  Vyr::ScriptModule* module =
      Build("int digit() { return Rand(0, 9); }\nint five() { return Rand(5, 5); }\nbool one() { return RandFloat(1, 1) == 1; }\n");
  std::set<uint32_t> seen;
  for (int i = 0; i < 300; ++i) seen.insert(Call(module, "int digit()"));
  // Comparing whole sets catches a digit that never came up as well as a value outside 0 to 9.
  EXPECT_EQ(seen, (std::set<uint32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(Call(module, "int five()"), 5u);
  EXPECT_EQ(Call(module, "bool one()") & 0xFF, 1u);
  // The same seed gives the same draws.
  Vyr::SharedRandomEngine().seed(7);
  uint32_t first = Call(module, "int digit()");
  Vyr::SharedRandomEngine().seed(7);
  EXPECT_EQ(Call(module, "int digit()"), first);
}

// The start value is neither null nor a readable text. A null found after the first call therefore
// proves that TakeCharPtr ran; the value itself must never be read through.
const char* g_lastCharPtr = reinterpret_cast<const char*>(1);
void TakeCharPtr(const char* text) { g_lastCharPtr = text; }
uint32_t ColorValue(const Vyr::Color& c) { return c.argb; }

TEST_F(ScriptTest, CharPtrValuesComeFromStringsAndStayInTheirBuffer) {
  // The function has to be known to the engine before the script that calls it is compiled.
  Engine()->RegisterGlobalFunction("void TakeCharPtr(charptr)", asFUNCTION(TakeCharPtr), asCALL_CDECL);
  Vyr::ScriptModule* module = Build(
      "void empty() { string s; TakeCharPtr(s); }\nvoid named() { TakeCharPtr(\"imp.png\"); }\n");
  Call(module, "void empty()");
  // An empty string is passed as a null pointer, not as a pointer to an empty text.
  EXPECT_EQ(g_lastCharPtr, nullptr);
  Call(module, "void named()");
  ASSERT_NE(g_lastCharPtr, nullptr);
  // The pointer is read after the script has ended, so the text must still stand in the
  // conversion's buffer and not only in the script's string.
  EXPECT_STREQ(g_lastCharPtr, "imp.png");

  std::string longText(5000, 'x');
  const char* cut = Vyr::StringToCharPtr(longText);
  // One place in the buffer is taken by the closing zero, so 1023 of the 5000 characters remain
  // and the cut is logged.
  EXPECT_EQ(std::strlen(cut), Vyr::kCharPtrBufferSize - 1);
  EXPECT_TRUE(log->Contains("charptr conversion: text of 5000 characters cut to 1023"));
  // The longest text that still fits, used to show that nothing is lost exactly at the limit.
  std::string fits(Vyr::kCharPtrBufferSize - 1, 'y');
  EXPECT_EQ(Vyr::StringToCharPtr(fits), fits);
}

TEST_F(ScriptTest, ColorsAndPointsHaveTheRendererLayout) {
  Engine()->RegisterGlobalFunction("u32 ColorValue(const Color &in)", asFUNCTION(ColorValue), asCALL_CDECL);
  Vyr::ScriptModule* module = Build(R"(
    u32 red() { Color c(255, 0, 0, 255); return ColorValue(c); }
    u32 lowByte() { Color c(1, 2, 3, 4); return c.b; }
    int point() { Point3D_s32 p(1, 2, 3); Point2D_f32 q; return p.m_X + p.m_Y * 10 + p.m_Z * 100 + int(q.m_X); }
  )");
  // Alpha lies in the top byte, followed by red, green and blue, so opaque red reads FF FF 00 00.
  EXPECT_EQ(Call(module, "u32 red()"), 0xFFFF0000u);
  // The constructor takes red, green, blue and alpha in that order, so the third argument, 3, is
  // blue.
  EXPECT_EQ(Call(module, "u32 lowByte()"), 3u);
  // 1 + 2 * 10 + 3 * 100 = 321. The decimal places keep the coordinates apart, and the
  // default-made point adds 0, which shows that it starts zeroed.
  EXPECT_EQ(Call(module, "int point()"), 321u);
}

TEST_F(ScriptTest, LogFunctionsWriteTheirTextUnformatted) {
  // The percent signs check that the text is written as data. Treated as a format string, it would
  // ask for arguments that nobody passed.
  Vyr::ScriptModule* module = Build(
      "void f() { LOG(\"100% done %s %d\"); LOG_ERR(\"bad\"); LOG_WRN(\"odd\"); LOG_TMP(\"tmp\"); }\n");
  Call(module, "void f()");
  EXPECT_TRUE(log->Contains(" I. 100% done %s %d"));
  EXPECT_TRUE(log->Contains(" E. bad"));
  EXPECT_TRUE(log->Contains(" W. odd"));
  EXPECT_TRUE(log->Contains(" Y. tmp"));
}

TEST_F(ScriptTest, DeveloperHooksSetPropertiesAndCallFunctionProperties) {
  Vyr::ScriptModule* module = Build(R"(
    bool missing() { return VYR_DEV_SET_PROP(Root::Get(), "Nope", "1"); }
    bool rename() { Object@ o = Root::Get().FindObject("ScriptManager"); return VYR_DEV_SET_PROP(o, "Name", "Renamed"); }
    bool call() { return VYR_DEV_CALL_OBJ_PROP_FUNC(Root::Get(), "Nothing"); }
    bool none() { return VYR_DEV_SET_PROP(null, "Name", "x") || VYR_DEV_SEL_OBJ() !is null; }
  )");
  // An unknown property gives false and a log line that names both the property and the object.
  EXPECT_EQ(Call(module, "bool missing()") & 0xFF, 0u);
  EXPECT_TRUE(log->Contains("Property Nope not found in Root"));
  EXPECT_EQ(Call(module, "bool rename()") & 0xFF, 1u);
  // The script found the object by its old name; the new one is visible from C++ because the
  // script changed the object itself and not a copy.
  EXPECT_EQ(manager->GetName(), "Renamed");
  EXPECT_EQ(Call(module, "bool call()") & 0xFF, 0u);
  // The script joins two conditions with "or", so 0 means both that a null object is refused and
  // that no object is selected.
  EXPECT_EQ(Call(module, "bool none()") & 0xFF, 0u);
}

// A task whose result is fixed when it is created, so a test can decide how many succeed and how
// many fail.
class CountedTask : public Vyr::ITask {
 public:
  explicit CountedTask(bool ok) : ok_(ok) {}
  void* CastTo(const Vyr::Class*) override { return nullptr; }
  Vyr::Class* GetClass() const override { return nullptr; }
  bool Execute() override { return ok_; }

 private:
  bool ok_;
};

TEST_F(ScriptTest, LoadResFileRunsEveryListedTaskAndCountsTheResults) {
  EXPECT_EQ(Vyr::GetResourceListParser(), static_cast<Vyr::ResourceListParserFn>(&Vyr::ResListParser::ParseResourceList));
  package->Put("res.txt", "Texture: a.png\nTexture: b.png\nTexture: c.png\n");
  // The replacement ignores the file's text and always supplies two tasks that succeed and one
  // that fails. It returns the count of 3 only for action 1, the action LoadResFile is expected to
  // pass.
  Vyr::SetResourceListParser([](Vyr::File*, int action, std::list<Vyr::ITask*>* tasks) {
    tasks->push_back(new CountedTask(true));
    tasks->push_back(new CountedTask(false));
    tasks->push_back(new CountedTask(true));
    return action == 1 ? 3 : 0;
  });
  Vyr::ScriptModule* module = Build("void load() { LoadResFile(\"res.txt\"); LoadResFile(\"none.txt\"); }\n");
  Call(module, "void load()");
  // The parser is a global setting and would otherwise stay in place for later tests. Null brings
  // back the built-in one, as the last check confirms.
  Vyr::SetResourceListParser(nullptr);
  // The summary appears once although two files were asked for, because none.txt cannot be opened
  // and is reported separately.
  EXPECT_EQ(log->Count("Res file loaded: 2 success, 1 errors"), 1u);
  EXPECT_TRUE(log->Contains("Could not open file none.txt in any package"));
  EXPECT_EQ(Vyr::GetResourceListParser(), static_cast<Vyr::ResourceListParserFn>(&Vyr::ResListParser::ParseResourceList));
}

TEST_F(ScriptTest, ArraysHoldValuesHandlesAndStrings) {
  Vyr::ScriptModule* module = Build(R"(
    int values() {
      array<int> a = {1, 2, 3};
      a.insertLast(4);
      a.insertAt(0, 0);
      a.removeAt(2);
      array<int> b;
      b = a;
      b.resize(6);
      return a.length() * 1000 + a[0] * 100 + a[2] * 10 + b[5];
    }
    int strings() {
      array<string> s(2, "ab");
      s.insertLast("cde");
      string all;
      for (uint i = 0; i < s.length(); ++i) all += s[i];
      return all.length();
    }
    bool handles() {
      array<Object@> h = {Root::Get(), null};
      h.removeLast();
      return h.length() == 1 && h[0] is Root::Get();
    }
    void outside() { array<int> a; a[3] = 1; }
  )");
  // The array goes from 1,2,3 to 1,2,3,4, then 0,1,2,3,4, and ends as 0,1,3,4. That gives 4 * 1000
  // + 0 * 100 + 3 * 10 + 0 = 4030. The last 0 is b[5], a new element after the resize; `a` keeps
  // its length of 4, so the assignment made a separate copy.
  EXPECT_EQ(Call(module, "int values()"), 4030u);
  // Two copies of "ab" and one "cde" make 7 characters.
  EXPECT_EQ(Call(module, "int strings()"), 7u);
  EXPECT_EQ(Call(module, "bool handles()") & 0xFF, 1u);
  bool finished = true;
  // Writing to index 3 of an empty array raises a script exception; the array does not grow to
  // fit.
  Call(module, "void outside()", &finished);
  EXPECT_FALSE(finished);
  EXPECT_TRUE(log->Contains("Index out of bounds"));
}

TEST_F(ScriptTest, ArraysFindSortReverseAndCompareAsTheScriptsExpect) {
  bool built = false;
  Vyr::ScriptModule* module = Build(R"(
    class Card {
      int cost;
      Card(int c = 0) { cost = c; }
      int opCmp(const Card &in other) const { return cost - other.cost; }
    }
    bool byLength(const string &in a, const string &in b) { return a.length() < b.length(); }
    string join(const array<int>& a) {
      string all;
      for (uint i = 0; i < a.length(); ++i) all += "" + a[i] + ",";
      return all;
    }
    bool numbers() {
      array<int> a = {5, 3, 9, 3, 1};
      if (a.find(3) != 1 || a.find(2, 3) != 3 || a.find(7) != -1 || a.find(9, 9) != -1) return false;
      a.sortAsc();
      if (join(a) != "1,3,3,5,9,") return false;
      a.sortDesc(1, 3);
      if (join(a) != "1,5,3,3,9,") return false;
      a.reverse();
      if (join(a) != "9,3,3,5,1,") return false;
      a.removeRange(1, 2);
      if (join(a) != "9,5,1,") return false;
      a.removeRange(2, 100);
      a.removeRange(7, 1);
      array<int> b = {7, 8};
      a.insertAt(1, b);
      a.insertAt(0, a);
      if (join(a) != "9,7,8,5,9,7,8,5,") return false;
      array<int> c = {9, 7, 8, 5, 9, 7, 8, 5};
      array<float> f = {2.5f, -1, 0.5f};
      f.sortAsc();
      return a == c && !(a == b) && f[0] == -1 && f[2] == 2.5f;
    }
    bool objects() {
      array<Card> cards = {Card(4), Card(1), Card(3)};
      cards.sortAsc();
      if (cards[0].cost != 1 || cards[2].cost != 4) return false;
      if (cards.find(Card(3)) != 1 || cards.find(Card(7)) != -1) return false;
      Card@ kept = Card(2);
      array<Card@> hands = {Card(5), null, kept};
      if (hands.findByRef(kept) != 2 || hands.find(Card(5)) != 0 || hands.findByRef(Card(5)) != -1) return false;
      hands.sortAsc();
      return hands[0] is null && hands[1] is kept;
    }
    bool custom() {
      array<string> words = {"ccc", "a", "bb", "dd"};
      words.sort(byLength);
      if (words[0] != "a" || words[1] != "bb" || words[2] != "dd" || words[3] != "ccc") return false;
      words.sort(function(a, b) { return a > b; }, 1, 2);
      return words[1] == "dd" && words[2] == "bb";
    }
    void unordered() { array<Object@> o = {Root::Get(), Root::Get()}; o.sortAsc(); }
  )", &built);
  // After a compile error the calls below would only report missing functions, so the test stops
  // here.
  ASSERT_TRUE(built);
  // Covers the limits too: a search that starts past the end gives -1, a removal that is too long
  // stops at the end, and one that starts past the end does nothing. Sorting downwards from index
  // 1 over 3 elements turns 1,3,3,5,9 into 1,5,3,3,9. Inserting the array into itself doubles
  // 9,7,8,5.
  EXPECT_EQ(Call(module, "bool numbers()") & 0xFF, 1u);
  // find compares by value through opCmp, so a new Card(5) matches the stored one, while findByRef
  // wants the same object and gives -1 for it. A null handle sorts before the cards.
  EXPECT_EQ(Call(module, "bool objects()") & 0xFF, 1u);
  // The first sort orders by length and expects "bb" to stay ahead of "dd". The second uses a
  // descending comparison on two elements from index 1, so only those two change places.
  EXPECT_EQ(Call(module, "bool custom()") & 0xFF, 1u);
  bool finished = true;
  Call(module, "void unordered()", &finished);
  EXPECT_FALSE(finished) << "a type without an order cannot be sorted";
  // Handles to Object can be stored and compared for identity, but sorting them raises an
  // exception, because that type offers no opCmp.
  EXPECT_TRUE(log->Contains("Type has no opCmp method"));
}

TEST_F(ScriptTest, TheRootsFirstInitialisationRegistersTheCoreInterfaceThroughItsHook) {
  // The root from SetUp already has the interface registered. A new one is needed to see that the
  // first initialisation does the registering.
  Vyr::Singleton<Vyr::Root>::DestroyCurrent();
  root = Vyr::Root::Get();
  root->SetEchoToStdErr(false);
  auto* m = Vyr::ScriptManager::Instance();
  m->RegistrationFlags = 0xFFFFFFFFu;
  // The hook and the flags have to be in place before VyrInit, which calls the hook.
  Vyr::GetPlatformHooks().RegisterCoreScriptInterface = &Vyr::RegisterCoreScriptInterface;
  root->VyrInit(Vyr::GraphicsSettings{});
  EXPECT_NE(m->GetEngine()->GetTypeInfoByName("Root"), nullptr);
  // Without a manager the hook does nothing (and creates none).
  Vyr::Singleton<Vyr::Root>::DestroyCurrent();
  root = Vyr::Root::Get();
  root->SetEchoToStdErr(false);
  // Called directly and without an earlier Instance(), so no manager exists at this point.
  Vyr::RegisterCoreScriptInterface();
  // Live() only reports an existing manager. Instance() would create one and defeat the check.
  EXPECT_EQ(Vyr::ScriptManager::Live(), nullptr);
}

}  // namespace
