#pragma once
// One live figure of a hierarchy: its direction and turned body types, the visibility and fade of
// each body part, its movers, an optional renderer of its own and the wobble settings. Every frame
// the owner calls Update once and Render once per pass; both rebuild the draw records, let the
// movers bend them and hand them on.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/hier_attached_effects.h"
#include "engine/anim/hier_element.h"
#include "engine/app/angel_script_addons/angel_script.h"
#include "engine/core/allocator.h"
#include "engine/core/ref_obj.h"

namespace Vyr {

class Class;
class HierBodyPart;
class HierHierarchy;
class HierIBodyPartInstance;
class HierMover;
class HierRenderer;
class ObjectSerializator;
struct HierRect;

// Which body parts a record build keeps.
struct HierRecordFilter {
  int32_t pass = -1;                 // the parts' render pass; -1 any
  bool spriteParts = false;          // only parts of kind 0
  bool visible = false;              // only shown parts whose alpha is not 0
  bool spriteElements = false;       // plain mode: only elements of exactly the sprite class
  bool noRefPoints = false;          // leave out reference-point elements
  const char* nameContains = nullptr;  // only elements whose name contains this text
  HierBodyPart* onlyPart = nullptr;  // turned mode: only that part's elements
};

class HierHierarchyInstance : public Allocator<HierHierarchyInstance, 32, 4, HierHierarchyInstance> {
 public:
  // Called with each saved mover and its id. On save the id comes in as the mover's identity in this
  // process and the owner may replace it by the number its stream knows the mover by; on load it is
  // the id read, with the mover that replaces the saved one.
  using MoverCallback = void (*)(uint32_t& id, HierMover* mover, void* user);

  // Made by HierHierarchy::CreateInstance; one of no hierarchy only keeps movers.
  explicit HierHierarchyInstance(HierHierarchy* hierarchy = nullptr);
  virtual ~HierHierarchyInstance();
  HierHierarchyInstance(const HierHierarchyInstance&) = delete;
  HierHierarchyInstance& operator=(const HierHierarchyInstance&) = delete;

  // The record of the instance inside its owner's record. False without a hierarchy, on a revision
  // other than the hierarchy's, and on a saved mover or part count this instance cannot take.
  virtual bool Serialize(ObjectSerializator* serializator, int32_t saveVersion, MoverCallback callback = nullptr,
                         void* user = nullptr);

  int Update(float dt, float x, float y);
  int Render(float dt, int32_t pass, Color color, bool skipSpecial, float x, float y);

  // Empties `out` and fills it with the records of the applied direction at (x, y).
  void BuildRecords(HierDrawList& out, float x, float y, Color color, const HierRecordFilter& filter);
  // Each mover's Apply on the records.
  void ApplyMovers(float dt, HierDrawList& records);
  // Whether any body type is turned (its applied offset not 0).
  bool IsTurned() const;
  // The part instance of an element's body part; null when the index names none.
  HierIBodyPartInstance* PartOf(const HierElementInstance* element) const;

  HierHierarchy* GetHierarchy() const { return hierarchy; }
  uint8_t GetPartCount() const { return part_count; }
  HierIBodyPartInstance* GetPart(uint32_t index) const { return index < part_count ? parts[index] : nullptr; }

  bool GetWobbleEnabled() const { return wobble_enabled != 0; }
  void SetWobbleEnabled(bool on) { wobble_enabled = on ? 1 : 0; }
  float GetWobbleSpeed() const { return wobble_speed; }
  void SetWobbleSpeed(float speed) { wobble_speed = speed; }
  float GetWobblePower() const { return wobble_power; }
  void SetWobblePower(float power) { wobble_power = power; }
  float GetReferenceSpeed() const;

  bool GetBodyPartEnabled(const char* name) const;
  bool SetState(const char* name, float blend = 0.3f);
  // Chooses parts by name: "*" or none every part, "x*!" those not containing x, "x!" those not
  // named x, "x*" those containing x, else those named exactly so.
  bool SetBodyPartShow(const char* name, bool show, float fade = 0.3f);
  void ControlEmitters(int32_t command);

  // The requested direction (high nibble); the applied one follows at the next Update.
  uint8_t GetCurrentDir() const { return static_cast<uint8_t>(direction >> 4); }
  void SetCurrentDir(uint8_t d);
  uint8_t GetAppliedDir() const { return static_cast<uint8_t>(direction & 0x0F); }

  HierMover* FindMover(int32_t userId, const Class* cls) const;
  HierMover* FindMoverOfClass(const Class* cls) const { return FindMover(-1, cls); }
  HierMover* GetFirstMover() const { return first_mover; }
  void InsertMover(HierMover* mover, bool pushBack = false);
  void RemoveMover(HierMover* mover);
  void KillAllMovers(float timeToDie = 0.2f);
  void UpdateMovers(float dt);

  // Attaches the effect of that file along the outline of a polygon group, drawn after the body
  // parts (front) or before them; a ttl above 0 stops it after so many seconds. The effect's id (0 to
  // 126), or -1 when the group gives no outline for the current direction.
  int8_t AddEffect(const char* file, bool front, const char* polygonGroup, float ttl = -1.0f);
  // Stops the emission of the effect of that id, or of the first whose effect has that name, in the
  // front or the back list; it is removed once its last particle is gone.
  bool KillEffect(uint8_t id, bool front);
  bool KillEffectByName(const char* file, bool front);
  // Recomputes every outline of the attached effects for the current direction and stored offset.
  void RebuildPartContainers();
  bool HasAttachedEffects() const { return !front_effects.empty() || !back_effects.empty(); }

  // The renderer that replaces the hierarchy's default one while it lives (held weakly).
  HierRenderer* GetRenderer() const;
  void SetRenderer(HierRenderer* renderer);

  // The rectangle of the visible main-pass sprites at the stored offset.
  void GetBounds(HierRect& out);

  // The first failing method registration's result, or 0 when all succeed.
  static int RegisterScriptMethods(asIScriptEngine* engine);

  HierMover* first_mover = nullptr;
  WeakRef renderer;
  uint8_t body_type_dirs[4] = {0, 0, 0, 0};  // low nibble requested offset, high nibble applied
  float x = 0.0f;
  float y = 0.0f;
  float wobble_speed = 2.0f;
  float wobble_power = 2.0f;
  float time = 0.0f;
  uint8_t reset_emitters_on_turn = 0;
  uint8_t wobble_enabled = 0;
  uint8_t direction = 0;  // high nibble requested, low nibble applied
  uint8_t effect_counter = 0;
  std::vector<std::unique_ptr<HierAttachedEffect>> front_effects;
  std::vector<std::unique_ptr<HierAttachedEffect>> back_effects;
  std::vector<std::unique_ptr<HierInstPartVectContainer>> part_containers;

 private:
  // Gives the record the container of its polygon group, made when the instance has none; false,
  // with a warning, when the group gives no outline.
  bool AttachContainer(HierAttachedEffect& record);
  // Ages both lists, removes the finished effects and the containers no one uses any more.
  void AgeEffects(float dt, float px, float py);
  void DrawEffects(const std::vector<std::unique_ptr<HierAttachedEffect>>& effects, float px, float py);
  bool SerializeEffects(ObjectSerializator* serializator, std::vector<std::unique_ptr<HierAttachedEffect>>& effects,
                        bool front, int32_t& largestId);
  void ResetEmitters();
  // The direction drawn for a body type's offset: A + o wrapped into the direction count.
  uint32_t DirectionFor(int32_t bodyType) const;
  void FadeParts(float dt);
  // The renderer's update; one that has finished leaves the slot.
  void UpdateRenderer(float dt);

  HierHierarchy* hierarchy;
  std::vector<HierIBodyPartInstance*> parts;
  uint8_t part_count = 0;
};

// The animation types scripts see, in the order they expect: "HierMover" with its methods, then the
// "HierHierarchyInstance" handle with its own.
void RegisterAnimationScriptTypes(asIScriptEngine* engine);

}  // namespace Vyr
