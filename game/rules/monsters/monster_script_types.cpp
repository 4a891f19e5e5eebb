/*
 * Builds the part of the AngelScript interface that monster scripts use to animate themselves:
 * enums, global functions that create movers, accessors for the flying mover, and preloads of
 * hierarchies and effects. RegisterMonsterScriptInterface is the entry point and registers the
 * enums before the functions, since a declaration can only name a type the engine already knows.
 * The wrappers adapt script argument order and ownership to the native constructors. Preloads are
 * kept in two tables by name, where a release takes back one earlier preload.
 */
#include "game/rules/monsters/monster_script_types.h"

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <map>
#include <utility>
#include <vector>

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
#include "engine/anim/hier_hierarchy.h"
#include "engine/anim/hier_mover_idle.h"
#include "engine/anim/hier_movers.h"
#include "engine/anim/hierarchy_manager.h"
#include "engine/app/script_interface.h"
#include "engine/fx/effect_element.h"
#include "engine/fx/effect_manager.h"
#include "engine/fx/particle_effect.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/board/dungeon_helpers.h"
#include "game/rules/presentation/player_walk_mover.h"
#include "game/rules/presentation/rotate_mover.h"
#include "game/rules/presentation/teleport_mover.h"

using namespace AngelScript;

namespace {

using Values = std::initializer_list<std::pair<const char*, int32_t>>;

// The enum's name has to be registered before its values. The numbers are given explicitly because
// they cross the script boundary as plain integers and must equal the native ones.
void RegisterEnum(Vyr::asIScriptEngine* engine, const char* name, Values values) {
  engine->RegisterEnum(name);
  for (const auto& [valueName, value] : values) engine->RegisterEnumValue(name, valueName, value);
}

using Point = Vyr::Point2D<float>;

// ---- mover factories: a new mover without a reference; the script's handle takes the first ----
Vyr::HierMover* CreateHitMover(float strength, float rate) { return new EmwHitMover(strength, rate); }
// The speed is no constructor argument of this mover, so it is set before the mover is handed out.
Vyr::HierMover* CreateWalkMover(float multi, uint32_t footSound, EmwDungObj* owner) {
  auto* mover = new DskPlayerWalkMover(footSound, owner);
  mover->SetSpeed(multi);
  return mover;
}
Vyr::HierMover* CreateBounceAppearMover(float height, float duration) {
  return new EmwAppearBounceMover(height, duration);
}
// Scripts choose the height; the second constructor argument is the same for each of them.
Vyr::HierMover* CreateFloorAppearMover(float height) { return new EmwFloorAppearMover(height, 10); }
Vyr::HierMover* CreateBounceScaleAppearMover() { return new EmwAppearScaleMover(); }
Vyr::HierMover* CreateActionMover(Point delta, float speed, uint8_t numActions) {
  return new EmwActionMover(delta.x, delta.y, speed, numActions);
}
Vyr::HierMover* CreateDirectionalFadeMover(Point delta, float speed, bool reverse) {
  return new EmwDirectionalFadeMover(delta, speed, reverse);
}
Vyr::HierMover* CreateFlyMover(float speedMulti) { return new EmwFlyingMover(speedMulti); }
// The script passes the duration last while the constructor takes it first, so the arguments are
// reordered here. The fall, accel, fade and colorize wrappers below reorder theirs too; swapping
// two floats there would still compile.
Vyr::HierMover* CreateRotateMover(uint8_t rot, bool clockwise, float duration) {
  return new DskRotateMover(duration, rot, clockwise, 0.0f);
}
Vyr::HierMover* CreateFallDownMover(float height, bool keelRight, float duration) {
  return new EmwFallDownMover(height, duration, keelRight, 0.0f);
}
Vyr::HierMover* CreateAccelMover(Point accel, float duration) {
  return new EmwAccelMover(duration, 0.0f, accel.x, accel.y);
}
Vyr::HierMover* CreateFadeMover(bool fadeIn, float duration) { return new EmwFadeMover(duration, 0.0f, fadeIn); }
Vyr::HierMover* CreateDisappearSpiderStyleMover(float height, float duration) {
  return new EmwDisappearSpiderStyleMover(height, duration);
}
Vyr::HierMover* CreateStompMover(int32_t numStomps, int32_t numLegs, float speed, float scale) {
  return new EmwLegStompMover(numStomps, numLegs, speed, scale);
}
Vyr::HierMover* CreateTeleportMover(bool appear, Point position) { return new DskTeleportMover(appear, 1.0f, position); }
Vyr::HierMover* CreateElasticBounceFallMover(float height, float midHeight, float time, float midTime) {
  return new EmwAppearElasticBounceMover(height, midHeight, time, midTime);
}
Vyr::HierMover* CreateConstantScaleMover(float scale) { return new EmwConstantScaleMover(scale); }
// This mover comes from its own static function rather than from a constructor call, but it is
// handed out like the others.
Vyr::HierMover* CreateSmoothFallMover(float height, float fallDuration, float bounceHeight, float bounceDuration) {
  return EmwAppearSmoothFallMover::CreateScripted(height, fallDuration, bounceHeight, bounceDuration);
}
// The cast mover always hovers at its own height.
Vyr::HierMover* CreateCastMover(float) { return new EmwMonsterCastMover(); }
// The script order is both colours, duration, fade, delay; the constructor wants the duration
// ahead of the colours.
Vyr::HierMover* CreateColorizeMover(Vyr::Color multiColor, Vyr::Color addColor, float duration, float fadeTime,
                                    float delay) {
  return new EmwColorizeMover(duration, multiColor, addColor, fadeTime, delay);
}
Vyr::HierMover* CreateIdleMover(float multi) { return new Vyr::HierMoverIdle(multi); }
Vyr::HierMover* CreateBossIdleMover(float multi) { return new HierMoverBossIdle(multi); }
Vyr::HierMover* CreateJumpFlexMover(float flexPower, float speedMult, bool forPlayer, float delay) {
  return new EmwJumpFlexMover(flexPower, speedMult, forPlayer, delay);
}

DskDungeon* GetDungeon() { return DskDungeon::Instance(); }
int32_t DeltaToDir(float dx, float dy) { return DskDungeonHelpers::DirectionOfVector(dx, dy); }

// Preload and release convert the name in the same way, so both arrive at the same table key.
bool PreLoadHierarchyScript(const std::string& name) {
  return DskMonsterScriptPreloads::PreLoadHierarchy(Vyr::ScriptString(name));
}
bool ReleaseHierarchyScript(const std::string& name) {
  return DskMonsterScriptPreloads::ReleaseHierarchy(Vyr::ScriptString(name));
}
bool PreLoadEffectScript(const std::string& name) {
  return DskMonsterScriptPreloads::PreLoadEffect(Vyr::ScriptString(name));
}
bool ReleaseEffectScript(const std::string& name) {
  return DskMonsterScriptPreloads::ReleaseEffect(Vyr::ScriptString(name));
}

// ---- the flying mover: its speed, and the noise its hover follows (rate and target height) ----
float GetSpeedMultiplier(EmwFlyingMover* self) { return self->speedMulti; }
void SetSpeedMultiplier(EmwFlyingMover* self, float value) { self->speedMulti = value; }
float GetNoiseSpeed(EmwFlyingMover* self) { return self->followRate; }
void SetNoiseSpeed(EmwFlyingMover* self, float value) { self->SetFollowRate(value); }
float GetNoiseStrength(EmwFlyingMover* self) { return self->targetHeight; }
void SetNoiseStrength(EmwFlyingMover* self, float value) { self->SetTargetHeight(value); }
// A mover is no Object: the cast answers null rather than a pointer of the wrong kind.
Vyr::Object* FlyingToObject(EmwFlyingMover* self) {
  auto* object = dynamic_cast<Vyr::Object*>(static_cast<Vyr::RefObj*>(self));
  // The script declaration returns a plain handle without the plus sign, so the engine adds no
  // reference itself; the one the script later releases has to be added here.
  if (object) object->AddRef();
  return object;
}

// Registers a free function under its script declaration. Declaration and C++ signature must agree
// in the order and width of the parameters: the engine calls through the pointer by what the
// declaration says, and the C++ compiler cannot compare the two.
void Global(asIScriptEngine* engine, const char* declaration, const asSFuncPtr& fn) {
  engine->RegisterGlobalFunction(declaration, fn, asCALL_CDECL);
}

void RegisterMoverFactories(asIScriptEngine* engine) {
  // The namespace makes scripts call this as DskDungeon::Get(). It is a setting of the engine that
  // stays in force, so it is set back to the global one before the factories are registered.
  engine->SetDefaultNamespace("DskDungeon");
  Global(engine, "DskDungeon@+ Get()", asFUNCTION(GetDungeon));
  engine->SetDefaultNamespace("");
  // The plus sign on the returned handle makes the engine add the script's reference, which is why
  // the factories return movers without one. Default values exist in the declaration alone: a
  // script's CreateHitMover() reaches the C++ function with 4 and 4.
  Global(engine, "HierMover@+ CreateHitMover(f32=4.0f,f32=4.0f)", asFUNCTION(CreateHitMover));
  // EmwDungSoundType must already be registered when this declaration is parsed. The plus sign on
  // the owner makes the engine release the handle's reference after the call, so the wrapper need
  // not.
  Global(engine, "HierMover@+ CreateWalkMover(f32 multi, EmwDungSoundType foot_sound, EmwDungObj@+ owner)",
         asFUNCTION(CreateWalkMover));
  Global(engine, "HierMover@+ CreateBounceAppearMover(f32 height, f32 duration=1.0f)",
         asFUNCTION(CreateBounceAppearMover));
  Global(engine, "HierMover@+ CreateFloorAppearMover(f32 height)", asFUNCTION(CreateFloorAppearMover));
  Global(engine, "HierMover@+ CreateBounceScaleAppearMover(void)", asFUNCTION(CreateBounceScaleAppearMover));
  Global(engine, "HierMover@+ CreateActionMover(Point2D_f32 delta,f32 speed=1.0f,u8 num_actions=1)",
         asFUNCTION(CreateActionMover));
  Global(engine, "HierMover@+ CreateDirectionalFadeMover(Point2D_f32 delta,f32 speed=1.0f,bool reverse=false)",
         asFUNCTION(CreateDirectionalFadeMover));
  Global(engine, "HierMover@+ CreateFlyMover(f32 speed_multi)", asFUNCTION(CreateFlyMover));
  Global(engine, "HierMover@+ CreateRotateMover(u8 rot, bool clockwise, f32 duration)", asFUNCTION(CreateRotateMover));
  Global(engine, "HierMover@+ CreateFallDownMover(f32 height, bool keel_right, f32 duration)",
         asFUNCTION(CreateFallDownMover));
  Global(engine, "HierMover@+ CreateAccelMover(Point2D_f32 accel, f32 duration)", asFUNCTION(CreateAccelMover));
  Global(engine, "HierMover@+ CreateFadeMover(bool fade_in, f32 duration)", asFUNCTION(CreateFadeMover));
  Global(engine, "HierMover@+ CreateDisappearSpiderStyleMover(f32 height, f32 duration)",
         asFUNCTION(CreateDisappearSpiderStyleMover));
  Global(engine, "HierMover@+ CreateStompMover(int num_stomps, int num_legs, f32 speed, f32 scale=1.0f)",
         asFUNCTION(CreateStompMover));
  Global(engine, "HierMover@+ CreateTeleportMover(bool appear, Point2D_f32 monst_pos)", asFUNCTION(CreateTeleportMover));
  // With the defaults, CreateElasticBounceFallMover(50, 20) arrives as height 50, middle height
  // 20, time 1 and middle time 0.8.
  Global(engine,
         "HierMover@+ CreateElasticBounceFallMover(f32 height, f32 mid_height, f32 time=1.f, f32 mid_time=0.8f)",
         asFUNCTION(CreateElasticBounceFallMover));
  Global(engine, "HierMover@+ CreateConstantScaleMover(f32 scale)", asFUNCTION(CreateConstantScaleMover));
  Global(engine,
         "HierMover@+ CreateSmoothFallMover(f32 height, f32 fall_duration, f32 bounce_height, f32 bounce_duration)",
         asFUNCTION(CreateSmoothFallMover));
  // The height stays in the declaration so that scripts can pass it, but the wrapper drops it:
  // CreateCastMover(10) and CreateCastMover(80) make equal movers.
  Global(engine, "HierMover@+ CreateCastMover(f32 height)", asFUNCTION(CreateCastMover));
  Global(engine,
         "HierMover@+ CreateColorizeMover(Color multi_color, Color add_color, f32 duration, f32 fade_times, f32 delay)",
         asFUNCTION(CreateColorizeMover));
  Global(engine, "HierMover@+ CreateIdleMover(f32 multi)", asFUNCTION(CreateIdleMover));
  Global(engine, "HierMover@+ CreateBossIdleMover(f32 multi)", asFUNCTION(CreateBossIdleMover));
  Global(engine,
         "HierMover@+ CreateJumpFlexMover(f32 flex_power=0.25f,f32 speed_mult=1.0f,bool for_player=false, f32 "
         "delay=0.0f)",
         asFUNCTION(CreateJumpFlexMover));
  // The &in reference gives the function an input it does not write back, matching the const
  // std::string& of the wrapper. The bool tells the script whether a resource was held or dropped.
  Global(engine, "bool PreLoadHierarchy(const string &in)", asFUNCTION(PreLoadHierarchyScript));
  Global(engine, "bool ReleaseHierarchy(const string &in)", asFUNCTION(ReleaseHierarchyScript));
  Global(engine, "bool PreLoadEffect(const string &in)", asFUNCTION(PreLoadEffectScript));
  Global(engine, "bool ReleaseEffect(const string &in)", asFUNCTION(ReleaseEffectScript));
  Global(engine, "s32 DeltaToDir(f32, f32)", asFUNCTION(DeltaToDir));
}

void RegisterFlyingMover(asIScriptEngine* engine) {
  const char* type = "EmwFlyingMover";
  // The type has to exist before methods can be attached to it. The base mover's methods are then
  // registered under this type's own name, because registered AngelScript types do not inherit
  // methods from one another.
  Vyr::RegisterClassScriptType(engine, type, EmwFlyingMover::StaticClass());
  Vyr::HierMover::RegisterScriptMethods(engine, type);
  const auto method = [&](const char* declaration, const asSFuncPtr& fn) {
    engine->RegisterObjectMethod(type, declaration, fn, asCALL_CDECL_OBJFIRST);
  };
  method("f32 GetSpeedMultiplier()", asFUNCTION(GetSpeedMultiplier));
  method("void SetSpeedMultiplier(f32)", asFUNCTION(SetSpeedMultiplier));
  method("f32 GetNoiseSpeed()", asFUNCTION(GetNoiseSpeed));
  method("void SetNoiseSpeed(f32)", asFUNCTION(SetNoiseSpeed));
  method("f32 GetNoiseStrength()", asFUNCTION(GetNoiseStrength));
  method("void SetNoiseStrength(f32)", asFUNCTION(SetNoiseStrength));
  // The name opImplCast makes this an implicit conversion: a script may use the mover where an
  // Object handle is wanted, and gets a null handle when the cast finds no Object.
  method("Object@ opImplCast()", asFUNCTION(FlyingToObject));
}

// The references the preloads hold, by name; never destroyed, so that no resource is released
// after its manager at exit.
std::map<std::string, std::vector<Vyr::StrongRef<Vyr::Object>>>& Preloads(bool effects) {
  // The tables are made on first use. Hierarchies and effects are kept apart, so one name can be
  // preloaded as both and releasing one leaves the other held.
  static auto* hierarchies = new std::map<std::string, std::vector<Vyr::StrongRef<Vyr::Object>>>();
  static auto* effectTable = new std::map<std::string, std::vector<Vyr::StrongRef<Vyr::Object>>>();
  return effects ? *effectTable : *hierarchies;
}

// Adds one reference under the name for each successful call, so preloading the same name twice
// takes two releases. A null resource is refused before the table is touched, which keeps empty
// lists out of it.
bool Hold(bool effects, const std::string& name, Vyr::Object* resource) {
  if (!resource) return false;
  Preloads(effects)[name].emplace_back(resource);
  return true;
}

// Takes back one reference of that name. With two preloads, the first release leaves one entry,
// the second removes the name, and a third finds nothing and answers false.
bool Drop(bool effects, const std::string& name) {
  auto& table = Preloads(effects);
  auto it = table.find(name);
  if (it == table.end()) return false;
  // The list has at least one entry here, since Hold adds one as it creates the list and the next
  // line removes a list that has run empty.
  it->second.pop_back();
  if (it->second.empty()) table.erase(it);
  return true;
}

}  // namespace

namespace DskMonsterScriptPreloads {

// The manager's answer goes straight to Hold, so a null hierarchy makes this false and leaves
// nothing to release.
bool PreLoadHierarchy(const std::string& name) {
  return Hold(false, name, Vyr::HierarchyManager::Get()->GetHierarchy(name, false));
}
bool ReleaseHierarchy(const std::string& name) { return Drop(false, name); }
bool PreLoadEffect(const std::string& name) { return Hold(true, name, Vyr::EffectManager::Get()->GetEffect(name, false)); }
bool ReleaseEffect(const std::string& name) { return Drop(true, name); }

}  // namespace DskMonsterScriptPreloads

// Has to run once the types named in the declarations, such as HierMover, EmwDungObj, Color and
// Point2D_f32, are known to the engine, and before scripts using these names are built.
void RegisterMonsterScriptInterface(Vyr::asIScriptEngine* engine) {
  // The entries are not in numeric order, so the numbers count and not the positions: DMS_CASTING
  // is 3 although it follows DMS_STONESKIN with 5. DskMonsterScript passes native states as raw
  // integers, so its DMS_HIDDEN has to be the 8 listed here.
  RegisterEnum(engine, "EmwMonsterState",
               {{"DMS_IDLE", 0}, {"DMS_MOVE_TO_DEST", 1}, {"DMS_ATTACK", 2}, {"DMS_DEAD", 9},
                {"DMS_DEAD_PRE_EXP", 10}, {"DMS_JUMP", 4}, {"DMS_STONESKIN", 5}, {"DMS_CASTING", 3},
                {"DMS_APPEAR", 6}, {"DMS_HIDDEN", 8}, {"DMS_DISAPPEAR", 7}});
  RegisterEnum(engine, "EmwDungSoundPriority", {{"EDSP_LOW", 0}, {"EDSP_MEDIUM", 1}, {"EDSP_HIGH", 2}});
  // These are the numbers a script's OnDamage receives as its result argument.
  RegisterEnum(engine, "EmwMonsterDmgResult", {{"EMDR_NORMAL", 0}, {"EMDR_REJECTED", 1}, {"EMDR_DEATH", 2}});
  RegisterEnum(engine, "HierGenericEffectPreset",
               {{"HGEP_DEFAULT_APPEAR", 0}, {"HGEP_DEFAULT_DISAPPEAR", 1}, {"HGEP_ZOMBIE_DISAPPEAR", 2},
                {"HGEP_FROZEN_DISAPPEAR", 4}, {"HGEP_FIRE_DISAPPEAR", 5}, {"HGEP_SKELETON_DISAPPEAR", 3},
                {"HGEP_GOAT_DISAPPEAR", 6}});
  // The values are single bits, so scripts can combine them with a bitwise or: HGEF_FADE_OUT with
  // HGEF_SCALING gives 2 + 32 = 34. A further flag needs an unused power of two.
  RegisterEnum(engine, "HierGenericEffectFlags",
               {{"HGEF_BACKWARDS", 1}, {"HGEF_FADE_OUT", 2}, {"HGEF_FADE_FPS_LIMIT", 4}, {"HGEF_CRUMBLE_FPS_LIMIT", 8},
                {"HGEF_DELAY_FROM_TOP", 16}, {"HGEF_SCALING", 32}, {"HGEF_SCALING_FPS_LIMIT", 64},
                {"HGEF_COLOR", 128}, {"HGEF_COLOR_FPS_LIMIT", 256}, {"HGEF_FORWARD_GRAVITY", 512},
                {"HGEF_FORWARD_PULL", 1024}, {"HGEF_FORWARD_CRASH", 2048}, {"HGEF_FORWARD_BOUNCE", 4096}});
  RegisterEnum(engine, "EaseType",
               {{"EASE_LINEAR", 0}, {"EASE_SCURVE", 1}, {"EASE_BACK", 2}, {"EASE_QUAD", 3}, {"EASE_CUBIC", 4},
                {"EASE_BOUNCE", 5}, {"EASE_QUART", 6}, {"EASE_ELASTIC", 7}});
  // The numbers jump from 5 to 9; 6 to 8 have no name for scripts.
  RegisterEnum(engine, "EmwDecalPreset",
               {{"DECAL_BLOOD", 0}, {"DECAL_POISON", 1}, {"DECAL_CRATER", 2}, {"DECAL_CRATER_BIG", 3},
                {"DECAL_ICE", 4}, {"DECAL_ICE_BIG", 5}, {"DECAL_MUD_SMALL", 9}});
  {
    // The sound types number their names in order.
    static const char* const kSoundTypes[] = {"EDST_HIT_PAW", "EDST_HIT_CRUST", "EDST_HIT_WET", "EDST_HIT_PLAYER", "EDST_HIT_HARD", "EDST_HIT_ARMOR", "EDST_HIT_FROZEN", "EDST_HIT_FIRE", "EDST_BLOODSPLAT", "EDST_EXP_CHARGE", "EDST_BARREL_CRASH", "EDST_BARREL_EXP", "EDST_DEBRIS", "EDST_FOOTSTEP_SILENT", "EDST_FOOTSTEP_PLAYER", "EDST_FOOTSTEP_SKELETON", "EDST_FOOTSTEP_ARMORED", "EDST_FOOTSTEP_HOOF", "EDST_FOOTSTEP_SNAKE", "EDST_FOOTSTEP_SPIDER", "EDST_FOOTSTEP_ZOMBIE", "EDST_FOOTSTEP_BOSS"};
    engine->RegisterEnum("EmwDungSoundType");
    // The position in the array is the value: the 22 names get 0 to 21, so EDST_FOOTSTEP_SILENT is
    // 13. A name inserted in the middle would shift those after it away from their native numbers;
    // a new one belongs at the place its native value demands.
    for (int32_t i = 0; i < static_cast<int32_t>(std::size(kSoundTypes)); ++i)
      engine->RegisterEnumValue("EmwDungSoundType", kSoundTypes[i], i);
  }
  // OnAttack receives one of these as its mode argument.
  RegisterEnum(engine, "EmwMonsterAttMode", {{"EMAM_NORMAL", 0}, {"EMAM_DOUBLE", 1}, {"EMAM_CRIT", 2}});
  RegisterEnum(engine, "EmwMonsterEvent",
               {{"EME_DEFAULT", 0}, {"EME_KANGAROO_HOP", 1}, {"EME_GHOST_HIDE", 2}, {"EME_GHOST_UNHIDE", 3},
                {"EME_WING_FLAP_START", 4}, {"EME_WING_FLAP_END", 5}});
  // The generic transition is negative and 0 has no name, so a script cannot treat 0 as the
  // default. OnEnterState gets its transition as a signed int, in which -1 survives.
  RegisterEnum(engine, "EmwMonsterTransType", {{"TRANS_GENERIC", -1}, {"TRANS_TELEPORT", 1}, {"TRANS_PIMP_RAIN", 2}});
  // This follows the enums because CreateWalkMover's declaration names EmwDungSoundType. The
  // factories name HierMover and not EmwFlyingMover, so the flying type can come last.
  RegisterMoverFactories(engine);
  RegisterFlyingMover(engine);
}
