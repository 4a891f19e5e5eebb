#pragma once
// One live figure of a hierarchy: direction, body-part visibility, wobble settings, movers and
// attached effects. The hierarchy definition and the drawing are not part of this build; the
// instance keeps its own list of named body parts.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/app/angel_script_addons/angel_script.h"
#include "engine/core/ref_obj.h"

namespace Vyr {

class Class;
class HierMover;
class HierRenderer;

// The per-instance state of one body part.
struct HierBodyPartState {
  std::string name;
  bool m_Visible = true;
  float m_FadeSpeed = 0.0f;
  float m_Alpha = 1.0f;
  float fullAlpha = 1.0f;
};

class HierHierarchyInstance {
 public:
  HierHierarchyInstance() = default;
  virtual ~HierHierarchyInstance();
  HierHierarchyInstance(const HierHierarchyInstance&) = delete;
  HierHierarchyInstance& operator=(const HierHierarchyInstance&) = delete;

  // Body parts, in the hierarchy's order.
  void AddBodyPart(const std::string& name, bool visible = true, float fullAlpha = 1.0f);
  std::vector<HierBodyPartState>& Parts() { return parts; }

  bool GetWobbleEnabled() const { return wobble_enabled != 0; }
  void SetWobbleEnabled(bool on) { wobble_enabled = on ? 1 : 0; }
  float GetWobbleSpeed() const { return wobble_speed; }
  void SetWobbleSpeed(float speed) { wobble_speed = speed; }
  float GetWobblePower() const { return wobble_power; }
  void SetWobblePower(float power) { wobble_power = power; }
  // The hierarchy's reference speed.
  float GetReferenceSpeed() const { return referenceSpeed; }
  void SetReferenceSpeed(float speed) { referenceSpeed = speed; }

  // The visibility of the first part of that exact name; false when none has it.
  bool GetBodyPartEnabled(const char* name) const;
  // Applies a state of the hierarchy; false when the hierarchy has no state of that name.
  bool SetState(const char* name, float blend = 0.3f);
  // Shows or hides every part of that name, fading over `fade` seconds; false when none has it.
  bool SetBodyPartShow(const char* name, bool show, float fade = 0.3f);

  // The requested direction (high nibble); the applied one follows at the next Update.
  uint8_t GetCurrentDir() const { return static_cast<uint8_t>(direction >> 4); }
  void SetCurrentDir(uint8_t d);
  uint8_t GetAppliedDir() const { return static_cast<uint8_t>(direction & 0x0F); }

  HierMover* FindMover(int32_t userId, const Class* cls) const;
  HierMover* GetFirstMover() const { return first_mover; }
  void InsertMover(HierMover* mover, bool pushBack = false);
  void RemoveMover(HierMover* mover);
  void KillAllMovers(float timeToDie = 0.2f);
  // Each mover's Update; dead movers are unlinked and released.
  void UpdateMovers(float dt);

  // Attached effects; without a particle system no effect can be attached and AddEffect gives -1.
  int8_t AddEffect(const char* file, bool front, const char* polygonGroup, float ttl = -1.0f);
  bool KillEffect(uint8_t id, bool immediately);
  bool KillEffectByName(const char* file, bool immediately);

  // The renderer that replaces the normal drawing while it plays (held weakly); it frees the slot
  // once its update reports it finished.
  HierRenderer* GetRenderer() const;
  void SetRenderer(HierRenderer* renderer);
  // Leaves the current state: no state is applied until the next SetState.
  void StopCurrentState() { currentState.clear(); }
  const std::string& GetCurrentState() const { return currentState; }

  // Applies the requested direction, fades the parts, runs the movers and the renderer.
  int Update(float dt, float x, float y);

  // Registers the instance methods on the script type "HierHierarchyInstance", which the caller has
  // registered already. The result of the last registration.
  static int RegisterScriptMethods(asIScriptEngine* engine);

  // The state names the hierarchy knows, with the parts each one shows (the rest are hidden).
  struct State {
    std::string name;
    std::vector<std::string> shown;
  };
  std::vector<State> states;

  HierMover* first_mover = nullptr;
  WeakRef renderer;
  std::string currentState;
  std::vector<HierBodyPartState> parts;
  float x = 0.0f;
  float y = 0.0f;
  float wobble_speed = 2.0f;
  float wobble_power = 2.0f;
  float time = 0.0f;
  uint8_t reset_emitters_on_turn = 0;
  uint8_t wobble_enabled = 0;
  uint8_t direction = 0;
  uint8_t effect_counter = 0;
  float referenceSpeed = 0.0f;
};

}  // namespace Vyr
