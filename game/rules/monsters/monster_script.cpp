/*
 * Connects one monster figure to its own object of the AngelScript class "Monster". Load finds or
 * compiles the module, Bind resolves the factory and the method handles, CreateObject makes the
 * object and initialises it, and the On functions then run script methods through Call. Load has
 * to come before CreateObject, and without an object a call answers SKIPPED. The handles belong to
 * the engine kept in engine_, which is compared with the live engine before they are used.
 */
#include "game/rules/monsters/monster_script.h"

#include "engine/app/script_file.h"
#include "engine/app/script_manager.h"
#include "engine/core/log_fail.h"
#include "engine/storage/root.h"
#include "game/rules/monsters/monster_obj.h"

using namespace AngelScript;

namespace {

// The script handle of a visual monster: the monster figure it belongs to, or null.
void* HandleOf(DskVisualMonsterObj* monster) { return dynamic_cast<DskMonsterObj*>(monster); }

}  // namespace

const char* const DskMonsterScript::kFactoryDeclaration = "Monster @Monster()";
// Bind fills methods_ from this table by index, so a row's position must match the Method enum.
// The lookup goes by the whole signature: a script method declared differently is not found and
// its calls are skipped.
const char* const DskMonsterScript::kMethodDeclarations[METHOD_COUNT] = {
    "bool InitMonster(EmwMonsterObj@,EmwMonsterState,u8)",
    "bool OnEnterState(EmwMonsterObj@,EmwMonsterState,EmwMonsterState,int)",
    "bool OnDamage(EmwMonsterObj@,EmwMonsterDmgResult,u16,bool,bool,bool)",
    "f32 OnAttack(EmwMonsterObj@,EmwDungObj@,EmwMonsterAttMode)",
    "bool OnCollideWithWall(EmwMonsterObj@)",
    "bool OnCollideWithObj(EmwMonsterObj@,EmwDungObj@)",
    "void OnTimer(EmwMonsterObj@,int)",
    "void OnEvent(EmwMonsterObj@,EmwMonsterEvent)",
    "s32 GetId(EmwMonsterObj@)",
};

DskMonsterScript::~DskMonsterScript() { Unbind(); }

void DskMonsterScript::Unbind() {
  // Handles of an engine that is gone are dropped, not released.
  Vyr::ScriptManager* manager = Vyr::ScriptManager::Live();
  const bool engineLives = engine_ && manager && manager->GetEngine() == engine_;
  if (engineLives) {
    if (object_) object_->Release();
    if (factory_) factory_->Release();
    for (asIScriptFunction* method : methods_)
      if (method) method->Release();
  }
  // Clearing the fields makes a repeated Unbind harmless, as when Load unbinds and Bind then does
  // so again.
  object_ = nullptr;
  factory_ = nullptr;
  methods_.fill(nullptr);
  engine_ = nullptr;
}

void DskMonsterScript::Load(const std::string& path) {
  // The old handles come from the module about to be replaced, so they go first. The script object
  // goes with them, and CreateObject has to run again after a reload.
  Unbind();
  module_ = nullptr;
  Vyr::ScriptManager* manager = Vyr::ScriptManager::Instance();
  if (!manager->GetEngine()) return;
  // One module per path: a later monster of the same path takes the compiled one.
  if (auto* loaded = Vyr::Cast<Vyr::ScriptModule>(manager->FindObject(path.c_str(), Vyr::ScriptModule::StaticClass(), 0))) {
    module_ = loaded;
  } else {
    Vyr::StrongRef<Vyr::ScriptModule> module(new Vyr::ScriptModule(path, true));
    // The file is read through the packages only.
    module->InsertObject(new Vyr::ScriptFile(path), 0);
    manager->InsertObject(module.Get(), 0);
    module_ = module;
    module->Build();
  }
  Bind();
}

void DskMonsterScript::Bind() {
  Unbind();
  Vyr::ScriptManager* manager = Vyr::ScriptManager::Live();
  asIScriptModule* module = module_ ? module_->GetModule() : nullptr;
  if (!manager || !module) return;
  const char* name = module_->GetName().c_str();
  asITypeInfo* type = module->GetTypeInfoByName("Monster");
  if (!type) {
    return Vyr::Fail<void>("Monster class not found in script %s", name);
  }
  engine_ = manager->GetEngine();
  factory_ = type->GetFactoryByDecl(kFactoryDeclaration);
  if (!factory_) {
    return Vyr::Fail<void>("Monster class in %s does not have proper factory func", name);
  }
  // The lookups by declaration only lend their pointers; the references added here and in the loop
  // are the ones Unbind gives back.
  factory_->AddRef();
  for (uint32_t i = 0; i < METHOD_COUNT; ++i) {
    methods_[i] = type->GetMethodByDecl(kMethodDeclarations[i]);
    // A script may leave a method out: its slot stays null and Call answers SKIPPED for it.
    if (methods_[i]) methods_[i]->AddRef();
  }
}

bool DskMonsterScript::CreateObject(DskVisualMonsterObj* monster) {
  Vyr::ScriptManager* manager = Vyr::ScriptManager::Live();
  void* handle = HandleOf(monster);
  if (!factory_ || !handle || !manager || manager->GetEngine() != engine_) return false;
  if (object_) object_->Release();
  object_ = nullptr;
  asIScriptContext* context = manager->RequestContext();
  if (!context) return false;
  if (context->Prepare(factory_) >= 0 && manager->ExecuteScriptContext(context)) {
    auto** made = static_cast<asIScriptObject**>(context->GetAddressOfReturnValue());
    if (made && *made) {
      object_ = *made;
      // The context owns the returned object and lets go of it in Unprepare, so a reference of our
      // own is taken before that.
      object_->AddRef();
    }
  }
  context->Unprepare();
  manager->ReturnContext(context);
  if (!object_) return false;
  // Call needs object_, so this comes after the factory has run. The outcome is not looked at: an
  // object whose InitMonster is absent or fails is kept, and the answer is still true.
  Call(
      INIT_MONSTER, monster,
      [](asIScriptContext* c) { return c->SetArgDWord(1, DMS_HIDDEN) >= 0 && c->SetArgByte(2, kInitByte) >= 0; },
      [](asIScriptContext*) {});
  return true;
}

// Runs one bound method on the script object. The caller's setArguments fills the arguments from
// index 1 on, because index 0 is the monster itself; readResult runs only after a finished
// execution, so output values stay untouched on SKIPPED and FAILED.
template <class SetArguments, class ReadResult>
DskMonsterScript::Outcome DskMonsterScript::Call(Method method, DskVisualMonsterObj* monster,
                                                 SetArguments setArguments, ReadResult readResult) {
  asIScriptFunction* function = methods_[method];
  Vyr::ScriptManager* manager = Vyr::ScriptManager::Live();
  void* handle = HandleOf(monster);
  if (!object_ || !function || !handle || !manager || manager->GetEngine() != engine_) return Outcome::SKIPPED;
  // The shared context, or a fresh one when a call is already running on it.
  asIScriptContext* context = manager->RequestContext();
  if (!context) return Outcome::FAILED;
  // The chain stops at the first step that fails. A script that throws or suspends leaves a state
  // other than finished and counts as FAILED.
  const bool ran = context->Prepare(function) >= 0 && context->SetObject(object_) >= 0 &&
                   context->SetArgObject(0, handle) >= 0 && setArguments(context) &&
                   manager->ExecuteScriptContext(context) && context->GetState() == asEXECUTION_FINISHED;
  if (ran) readResult(context);
  // The return value lives in the context, so it has to be read before this.
  context->Unprepare();
  manager->ReturnContext(context);
  return ran ? Outcome::DONE : Outcome::FAILED;
}

DskMonsterScript::Outcome DskMonsterScript::OnEnterState(DskVisualMonsterObj* monster, uint32_t previous,
                                                         uint32_t next, int32_t transition, bool& answer) {
  return Call(
      ON_ENTER_STATE, monster,
      [&](asIScriptContext* c) {
        // Script enums are 32 bits wide, hence the DWord setters. A transition of -1 becomes
        // 0xFFFFFFFF in the cast and reads as -1 again in the script's int.
        return c->SetArgDWord(1, previous) >= 0 && c->SetArgDWord(2, next) >= 0 &&
               c->SetArgDWord(3, static_cast<asDWORD>(transition)) >= 0;
      },
      [&](asIScriptContext* c) { answer = c->GetReturnByte() != 0; });
}

DskMonsterScript::Outcome DskMonsterScript::OnDamage(DskVisualMonsterObj* monster, int32_t result, uint16_t damage,
                                                     bool flag1, bool flag2, bool blockBroken, bool& answer) {
  return Call(
      ON_DAMAGE, monster,
      [&](asIScriptContext* c) {
        // The setters follow the widths in the declaration: DWord for the enum, Word for u16, Byte
        // for bool. A setter of the wrong width returns a negative code, which would turn the call
        // into FAILED.
        return c->SetArgDWord(1, static_cast<asDWORD>(result)) >= 0 && c->SetArgWord(2, damage) >= 0 &&
               c->SetArgByte(3, flag1) >= 0 && c->SetArgByte(4, flag2) >= 0 && c->SetArgByte(5, blockBroken) >= 0;
      },
      [&](asIScriptContext* c) { answer = c->GetReturnByte() != 0; });
}

DskMonsterScript::Outcome DskMonsterScript::OnAttack(DskVisualMonsterObj* monster, EmwDungObj* target, int32_t mode,
                                                     float& lunge) {
  return Call(
      ON_ATTACK, monster,
      [&](asIScriptContext* c) {
        return c->SetArgObject(1, target) >= 0 && c->SetArgDWord(2, static_cast<asDWORD>(mode)) >= 0;
      },
      [&](asIScriptContext* c) { lunge = c->GetReturnFloat(); });
}

DskMonsterScript::Outcome DskMonsterScript::OnTimer(DskVisualMonsterObj* monster, int32_t id) {
  return Call(
      ON_TIMER, monster, [&](asIScriptContext* c) { return c->SetArgDWord(1, static_cast<asDWORD>(id)) >= 0; },
      [](asIScriptContext*) {});
}
