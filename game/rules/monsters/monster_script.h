#pragma once
// The binding of a visual monster to its script: the module compiled from the monster class's
// script file (one per path, shared by every monster naming it), the "Monster" object made for this
// monster and the methods the game calls on it.
#include <array>
#include <cstdint>
#include <string>

#include "engine/app/angel_script_addons/angel_script.h"
#include "engine/app/script_module.h"
#include "engine/core/ref_obj.h"

class DskVisualMonsterObj;
class EmwDungObj;

class DskMonsterScript {
 public:
  // The methods of the script class "Monster", in the order the binding resolves them.
  enum Method : uint32_t {
    INIT_MONSTER,
    ON_ENTER_STATE,
    ON_DAMAGE,
    ON_ATTACK,
    ON_COLLIDE_WITH_WALL,
    ON_COLLIDE_WITH_OBJ,
    ON_TIMER,
    ON_EVENT,
    GET_ID,
    METHOD_COUNT
  };
  static const char* const kFactoryDeclaration;
  static const char* const kMethodDeclarations[METHOD_COUNT];
  // What InitMonster receives after the state.
  static constexpr uint8_t kInitByte = 9;
  // The lunge OnAttack answers when its execution fails.
  static constexpr float kFailedAttackLunge = 20.0f;

  // How a call went: skipped (no object or no such method), failed, or run.
  enum class Outcome { SKIPPED, FAILED, DONE };

  DskMonsterScript() = default;
  ~DskMonsterScript();
  DskMonsterScript(const DskMonsterScript&) = delete;
  DskMonsterScript& operator=(const DskMonsterScript&) = delete;

  // The module named `path` from the script manager, compiled from the file of that path (read
  // through the packages) when no module of that name exists yet; then the "Monster" class bound.
  void Load(const std::string& path);
  // Makes this monster's script object with the factory and calls InitMonster on it. Scripts see
  // the monster figure as their EmwMonsterObj: a visual monster that is no monster figure gets no
  // object. False without a bound factory or when the factory fails.
  bool CreateObject(DskVisualMonsterObj* monster);

  bool HasObject() const { return object_ != nullptr; }
  bool HasMethod(Method method) const { return methods_[method] != nullptr; }
  Vyr::ScriptModule* GetModule() const { return module_.Get(); }
  AngelScript::asIScriptObject* GetObject() const { return object_; }

  // The calls; `answer` is set only when the call ran.
  Outcome OnEnterState(DskVisualMonsterObj* monster, uint32_t previous, uint32_t next, int32_t transition,
                       bool& answer);
  Outcome OnDamage(DskVisualMonsterObj* monster, int32_t result, uint16_t damage, bool flag1, bool flag2,
                   bool blockBroken, bool& answer);
  Outcome OnAttack(DskVisualMonsterObj* monster, EmwDungObj* target, int32_t mode, float& lunge);
  Outcome OnTimer(DskVisualMonsterObj* monster, int32_t id);

 private:
  // Releases the object and the method handles, while the engine that made them lives.
  void Unbind();
  void Bind();
  template <class SetArguments, class ReadResult>
  Outcome Call(Method method, DskVisualMonsterObj* monster, SetArguments setArguments, ReadResult readResult);

  Vyr::StrongRef<Vyr::ScriptModule> module_;
  AngelScript::asIScriptEngine* engine_ = nullptr;
  AngelScript::asIScriptFunction* factory_ = nullptr;
  std::array<AngelScript::asIScriptFunction*, METHOD_COUNT> methods_{};
  AngelScript::asIScriptObject* object_ = nullptr;
};
