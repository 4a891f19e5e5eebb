/*
 * Gives AngelScript code access to the dungeon's objects, monsters, effects and board through
 * small free functions that take the object first and forward to C++. Registration runs in two
 * passes on one engine: the first declares the type names, an enumeration and the effect record,
 * the second attaches methods to the object types. The order matters because the method signatures
 * name one another's types. A Registrar gathers the refusals reported to it during a pass and
 * Register returns the outcome, while RegisterOnce runs both passes on the script manager's
 * engine.
 */
#include "game/screens/core/game_script_interface.h"

#include <cstddef>
#include <string>

#include "dungeon/objects/visual_base_obj.h"
#include "dungeon/scene/dung_obj.h"
#include "dungeon/scene/light_fx_obj.h"
#include "dungeon/scene/part_fx_obj.h"
#include "dungeon/scene/scene_view.h"
#include "engine/anim/generic_effect_params.h"
#include "engine/anim/hier_crumble_renderer.h"
#include "engine/anim/hier_mover.h"
#include "engine/app/script_interface.h"
#include "engine/app/script_manager.h"
#include "engine/audio/sound.h"
#include "engine/core/geometry.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/monsters/monster_script_types.h"
#include "game/rules/presentation/fire_obj.h"

using namespace AngelScript;

namespace DskGameScript {
namespace {

bool g_registered = false;

using Point = Vyr::Point2D<float>;

// Collects the engine's answers: one refusal makes the pass fail.
struct Registrar {
  asIScriptEngine* engine;
  bool ok = true;
  void Check(int result) {
    // AngelScript reports a refused registration with a negative code. The flag only ever falls,
    // so a later success can't hide an earlier failure, and the pass goes on to try the remaining
    // entries.
    if (result < 0) ok = false;
  }
  void Method(const char* type, const char* declaration, const asSFuncPtr& fn) {
    // This calling convention passes the script's object as the first C++ argument, which is why
    // the wrappers below are free functions that begin with self. A wrapper of another shape can't
    // be registered through this method.
    Check(engine->RegisterObjectMethod(type, declaration, fn, asCALL_CDECL_OBJFIRST));
  }
};

// ---- object base methods ----
template <class T>
T* AddRefCast(T* self) {
  // The casts are declared as returning a plain handle, and the script releases such a handle when
  // it is done with it. The reference added here pays for that release; without it each cast would
  // take one reference too many from the object.
  self->AddRef();
  return self;
}
Point GetPos(EmwDungObj* self) { return self->GetPos(); }
float GetRadius(EmwDungObj* self) { return self->radius; }
bool HasLight(EmwDungObj* self) { return self->light != nullptr; }
void SetLightParams(EmwDungObj* self, float size, Vyr::Color color, uint8_t flicker, bool firstSprite, bool flags) {
  self->SetLightParams(size, color, flicker, firstSprite, flags);
}
bool IsSerializationEnabled(EmwDungObj* self) { return self->HasFlags(EmwDungObj::FLAG_SAVED); }
void SetSerializationEnabled(EmwDungObj* self, bool on) {
  // Only the saved bit changes and the other flags keep their values. The cast makes the
  // complement an unsigned 32-bit mask of the same width as the flags.
  if (on) self->flags |= EmwDungObj::FLAG_SAVED;
  else self->flags &= ~static_cast<uint32_t>(EmwDungObj::FLAG_SAVED);
}
Vyr::RefObj* ToRefObj(EmwDungObj* self) { return AddRefCast<Vyr::RefObj>(self); }
// Registered for the visual, particle, light and monster types as well. The engine hands over the
// object's address unadjusted, so this relies on the EmwDungObj part lying at the very start of
// each of those classes; the same holds for the base methods above.
EmwDungObj* ToDungObj(EmwDungObj* self) { return AddRefCast(self); }

// ---- visual objects ----
bool SetHierarchy(EmwVisualBaseObj* self, const char* name, uint8_t direction) {
  return self->SetHierarchy(name, direction);
}
Vyr::HierHierarchyInstance* GetHierInst(EmwVisualBaseObj* self) { return self->GetInstance(); }

// ---- particle effects ----
bool GetFollowFront(EmwPartFXObj* self) { return self->followFront; }
void SetFollowFront(EmwPartFXObj* self, bool on) { self->followFront = on; }
bool GetAutoRelease(EmwPartFXObj* self) { return self->autoRelease; }
void SetAutoRelease(EmwPartFXObj* self, bool on) { self->autoRelease = on; }
float GetSplitRange(EmwPartFXObj* self) { return self->splitRange; }
void SetSplitRange(EmwPartFXObj* self, float range) { self->splitRange = range; }
Point GetEmitterOffset(EmwPartFXObj* self) { return self->emitterOffset; }
void SetEmitterOffset(EmwPartFXObj* self, Point offset) { self->emitterOffset = offset; }
void DestroyFx(EmwPartFXObj* self) { self->Destroy(); }
void KillFx(EmwPartFXObj* self) { self->Kill(); }

// ---- lights ----
float GetKeepTime(EmwLightFXObj* self) { return self->GetKeepTime(); }
void SetKeepTime(EmwLightFXObj* self, float keep) { self->SetKeepTime(keep); }

// ---- monsters: the handle is the monster figure, whose board object comes first ----
uint32_t GetState(DskMonsterObj* self) { return self->state; }
bool IsBoss(DskMonsterObj* self) { return self->IsBoss(); }
bool IsDead(DskMonsterObj* self) { return self->IsDead(); }
float GetMoveSpeed(DskMonsterObj* self) { return self->GetMoveSpeed(); }
bool IsPoisoned(DskMonsterObj* self) { return self->poisoned; }
bool IsFrozen(DskMonsterObj* self) { return self->IsFrozen(); }
bool IsPoison(DskMonsterObj* self) { return self->poison; }
bool IsFire(DskMonsterObj* self) { return self->fire; }
bool IsIce(DskMonsterObj* self) { return self->ice; }
bool IsStone(DskMonsterObj* self) { return self->stone; }
float GetScale(DskMonsterObj* self) { return self->scale; }
void SetScale(DskMonsterObj* self, float scale) { self->scale = scale; }
void AppearFromGround(DskMonsterObj* self, const std::string& effect, float rate, bool jump, Point size) {
  self->AppearFromGround(Vyr::ScriptString(effect), rate, jump, size);
}
void BounceAppear(DskMonsterObj* self, float height) { self->BounceAppear(height); }
void ElasticAppear(DskMonsterObj* self) { self->ElasticAppear(); }
void BounceScaleAppear(DskMonsterObj* self) { self->BounceScaleAppear(); }
// The script declaration returns HierMover@+, which makes the engine take the script's reference
// by itself. An AddRef here, as in the casts, would therefore leak the mover.
Vyr::HierMover* InsertFallDownMover(DskMonsterObj* self, float height, bool keelRight, float duration) {
  return self->InsertFallDownMover(height, keelRight, duration);
}
Vyr::HierMover* InsertAccelMover(DskMonsterObj* self, Point accel, float duration) {
  return self->InsertAccelMover(accel, duration);
}
void DisappearCustom(DskMonsterObj* self, Vyr::HierMover* mover, float delay) { self->DisappearCustom(mover, delay); }
void AppearCustom(DskMonsterObj* self, Vyr::HierMover* mover, float duration) { self->AppearCustom(mover, duration); }
void TeleportEffect(DskMonsterObj* self, bool appear, float duration) { self->TeleportEffect(appear, duration); }
// The figure crumbles (or assembles) from where it stands, in the drawing space of the scene.
void GenericEffect(DskMonsterObj* self, const Vyr::GenericEffectParams& params) {
  EmwDungeonBase* scene = EmwDungeonBase::GetCurrent();
  const float scale = EmwView::VerticalScale(scene);
  // Only y is converted: dividing by the scene's vertical scale turns the board position into the
  // drawing position. With a scale of 0.5, for example, a monster at y 100 starts its effect at y
  // 200, while x is passed on unchanged.
  Vyr::HierCrumbleRenderer::Start(self->GetInstance(), self->x, self->y / scale, params);
}
void ScheduleTimerCall(DskMonsterObj* self, float seconds, int32_t id) { self->ScheduleTimerCall(seconds, id); }
// The random number comes from the monster's own generator, not from a shared one, so what a
// script draws depends on the draws made earlier for the same monster. Rand then folds the number
// into the range from a to b, both included.
int32_t MonsterRand(DskMonsterObj* self, int32_t a, int32_t b) { return Rand(a, b, self->random.Next()); }
float MonsterRandFloat(DskMonsterObj* self, float a, float b) { return RandFloat(a, b, self->random.Next()); }
EmwVisualBaseObj* ToVisualBase(DskMonsterObj* self) { return AddRefCast<EmwVisualBaseObj>(self); }

// ---- the board ----
EmwPartFXObj* AddFxToObj(DskDungeon* self, const char* effect, EmwDungObj* object, bool follow, bool inFront,
                         float delay, bool floorPass) {
  return self->AddFxToObj(effect, object, follow, inFront, delay, floorPass);
}
EmwPartFXObj* AddFxOnPos(DskDungeon* self, const char* effect, Point pos, float delay, bool floorPass) {
  return self->AddFxOnPos(effect, pos.x, pos.y, delay, floorPass);
}
EmwLightFXObj* AddLightFxToObj(DskDungeon* self, EmwDungObj* object, float fadeIn, float keep, float fadeOut,
                               float size, Vyr::Color color) {
  return self->AddLightFxToObj(object, fadeIn, keep, fadeOut, size, color);
}
// The answer comes from the fire objects' own test on this board, not from a method of the board
// as with its neighbours here.
bool IsPointInFire(DskDungeon* self, Point point) { return DskFireObj::IsPointInFire(self, point); }
bool IsPointOnFloor(DskDungeon* self, float x, float y) { return self->IsPointOnFloor(x, y); }
EmwDungObj* AddDecalOnPos(DskDungeon* self, Point pos, int32_t preset, float lifetime, float delay, bool testFloor,
                          bool quickFade) {
  return self->AddDecalOnPos(pos.x, pos.y, preset, lifetime, delay, testFloor, quickFade);
}
void AddShrapnelsOnPos(DskDungeon* self, Point pos, float spread, float arc, uint32_t firstSprite, uint32_t endSprite,
                       int32_t decal, const char* effect, float aMin, float aMax, int32_t count, float bMin,
                       float bMax, bool unpaused, float startMin, float startMax) {
  self->AddShrapnelsOnPos(pos.x, pos.y, spread, arc, firstSprite, endSprite, decal, effect, aMin, aMax, count, bMin,
                          bMax, unpaused, startMin, startMax);
}
Point GetCamPos(DskDungeon* self) {
  return Point(static_cast<float>(self->cameraX), static_cast<float>(self->cameraY));
}
void PlayDungSound(DskDungeon* self, Vyr::Sound* sound, Point pos, float gain, float pitch, float fadeIn,
                   int32_t priority) {
  self->PlayDungSound(sound, pos.x, pos.y, gain, pitch, fadeIn, priority);
}
Vyr::Object* ToObject(DskDungeon* self) { return AddRefCast<Vyr::Object>(self); }

// ---- the generic effect record ----
void PresetEffect(Vyr::GenericEffectParams* self, int32_t preset) { self->Preset(preset); }

// A plain value of the record's size whose members scripts address by offset.
void RegisterGenericEffectParams(Registrar& r) {
  using Params = Vyr::GenericEffectParams;
  const char* type = "GenericEffectParams";
  // The POD flag lets the engine copy the record byte for byte with no constructor, destructor or
  // assignment registered. That holds only while its members stay plain data; a member that owns
  // memory would need those behaviours added.
  r.Check(r.engine->RegisterObjectType(type, sizeof(Params), asOBJ_VALUE | asOBJ_POD | asOBJ_APP_CLASS));
  r.Method(type, "void Preset(HierGenericEffectPreset)", asFUNCTION(PresetEffect));
  struct Member {
    const char* declaration;
    size_t offset;
  };
// The offset comes from the real structure, so reordering the C++ fields needs no change here. The
// type in the declaration is plain text that nothing compares with the field, so a field that
// changes its type needs its declaration changed by hand.
#define VYR_MEMBER(decl, field) Member{decl, offsetof(Params, field)}
  // Scripts refer to the members by these names, so renaming one breaks the scripts that use it.
  // The types named here, such as Color, Point2D_f32 and EaseType, must already be known to the
  // engine. The tab in the m_SpanMax entry is ordinary white space to the declaration parser.
  const Member members[] = {
      VYR_MEMBER("u32 m_Flags", m_Flags),
      VYR_MEMBER("f32 m_SpanMin", m_SpanMin),
      VYR_MEMBER("f32\tm_SpanMax", m_SpanMax),
      VYR_MEMBER("f32 m_SpeedMult", m_SpeedMult),
      VYR_MEMBER("f32 m_AngSpeedMin", m_AngSpeedMin),
      VYR_MEMBER("f32 m_AngSpeedMax", m_AngSpeedMax),
      VYR_MEMBER("f32 m_MaxDelay", m_MaxDelay),
      VYR_MEMBER("f32 m_FadeStart", m_FadeStart),
      VYR_MEMBER("f32 m_FadeEnd", m_FadeEnd),
      VYR_MEMBER("f32 m_FadeToVal", m_FadeToVal),
      VYR_MEMBER("f32 m_CrumbeEnd", m_CrumbeEnd),
      VYR_MEMBER("f32 m_CrumblePower", m_CrumblePower),
      VYR_MEMBER("f32 m_ScaleStart", m_ScaleStart),
      VYR_MEMBER("f32 m_ScaleEnd", m_ScaleEnd),
      VYR_MEMBER("f32 m_ScaleEndVal", m_ScaleEndVal),
      VYR_MEMBER("f32 m_ColorStart", m_ColorStart),
      VYR_MEMBER("f32 m_ColorEnd", m_ColorEnd),
      VYR_MEMBER("f32 m_FPS", m_FPS),
      VYR_MEMBER("Color m_ColorEndVal", m_ColorEndVal),
      VYR_MEMBER("f32 m_SimXMin", m_SimXMin),
      VYR_MEMBER("f32 m_SimXMax", m_SimXMax),
      VYR_MEMBER("f32 m_SimYMin", m_SimYMin),
      VYR_MEMBER("f32 m_SimYMax", m_SimYMax),
      VYR_MEMBER("Point2D_f32 m_SimGrav", m_SimGrav),
      VYR_MEMBER("f32 m_SimPullPower", m_SimPullPower),
      VYR_MEMBER("f32 m_SimPullYOffset", m_SimPullYOffset),
      VYR_MEMBER("f32 m_CrashTime", m_CrashTime),
      VYR_MEMBER("f32 m_BounceFloorOffset", m_BounceFloorOffset),
      VYR_MEMBER("f32 m_BounceFloorOffsetVar", m_BounceFloorOffsetVar),
      VYR_MEMBER("f32 m_ColorizeFadeTime", m_ColorizeFadeTime),
      VYR_MEMBER("f32 m_StartSpreadX", m_StartSpreadX),
      VYR_MEMBER("f32 m_StartSpreadY", m_StartSpreadY),
      VYR_MEMBER("f32 m_ShadowFadeDelay", m_ShadowFadeDelay),
      VYR_MEMBER("EaseType m_EaseX", m_EaseX),
      VYR_MEMBER("EaseType m_EaseY", m_EaseY),
      VYR_MEMBER("f32 m_CrashMaxX", m_CrashMaxX),
      VYR_MEMBER("f32 m_CrashMinX", m_CrashMinX),
      VYR_MEMBER("f32 m_CrashMaxY", m_CrashMaxY),
      VYR_MEMBER("f32 m_CrashMinY", m_CrashMinY),
      VYR_MEMBER("f32 m_CrashMaxOmega", m_CrashMaxOmega),
      VYR_MEMBER("f32 m_CrashMinOmega", m_CrashMinOmega),
      VYR_MEMBER("f32 m_CrashEffectSpeed", m_CrashEffectSpeed),
      VYR_MEMBER("f32 m_CrashDuration", m_CrashDuration),
      VYR_MEMBER("Color m_CrashColorStart", m_CrashColorStart),
      VYR_MEMBER("Color m_CrashColorEnd", m_CrashColorEnd),
      VYR_MEMBER("f32 f32CrashScaleMax", f32CrashScaleMax),
      VYR_MEMBER("f32 f32CrashScaleMin", f32CrashScaleMin),
  };
#undef VYR_MEMBER
  for (const Member& member : members)
    r.Check(r.engine->RegisterObjectProperty(type, member.declaration, static_cast<int>(member.offset)));
}

// Types registered by an application inherit nothing from each other in AngelScript, even when
// their C++ classes do. The shared methods are therefore registered again under each type name,
// with the same wrappers behind them.
void RegisterObjectBase(Registrar& r, const char* type) {
  Vyr::RegisterRefObjMethods(r.engine, type);
  r.Method(type, "Point2D_f32 GetPos() const", asFUNCTION(GetPos));
  r.Method(type, "f32 GetRadius() const", asFUNCTION(GetRadius));
  r.Method(type, "bool HasLight() const", asFUNCTION(HasLight));
  r.Method(type, "void SetLightParams(f32,Color,u8,bool,bool)", asFUNCTION(SetLightParams));
  r.Method(type, "bool IsSerializationEnabled()", asFUNCTION(IsSerializationEnabled));
  r.Method(type, "void SetSerializationEnabled(bool)", asFUNCTION(SetSerializationEnabled));
  // An implicit cast lets a script pass this handle where a RefObj handle is expected. A type may
  // have several of these, told apart by the type they return: the monster type ends up with casts
  // to RefObj, EmwDungObj and EmwVisualBaseObj.
  r.Method(type, "RefObj@ opImplCast()", asFUNCTION(ToRefObj));
}

void RegisterHierarchy(Registrar& r, const char* type) {
  r.Method(type, "bool SetHierarchy(charptr, u8)", asFUNCTION(SetHierarchy));
  r.Method(type, "HierHierarchyInstance@ GetHierInst() const", asFUNCTION(GetHierInst));
  r.Method(type, "EmwDungObj@ opImplCast()", asFUNCTION(ToDungObj));
}

void Declare(Registrar& r) {
  static const char* const kTileFunctions[] = {
      "TTF_NORMAL",   "TTF_FLEXI_START", "TTF_FLEXI_END",    "TTF_LEVEL_START", "TTF_LEVEL_END",
      "TTF_SARCOPHAGUS", "TTF_BOOKCASE", "TTF_SHRINE",      "TTF_ANCIENTTOME", "TTF_ERECTUS",
      "TTF_MULTIFUNCTION", "TTF_SPECIAL1", "TTF_SPECIAL2",  "TTF_SPECIAL3",    "TTF_SPECIAL4"};
  r.Check(r.engine->RegisterEnum("TileTemplateFunction"));
  // A name's position in the list is its value: TTF_NORMAL is 0, TTF_SARCOPHAGUS is 5 and
  // TTF_SPECIAL4 is 14. A name inserted in the middle shifts the value of every name after it, so
  // the order is part of the interface.
  for (int i = 0; i < static_cast<int>(std::size(kTileFunctions)); ++i)
    r.Check(r.engine->RegisterEnumValue("TileTemplateFunction", kTileFunctions[i], i));

  struct TypeEntry {
    const char* name;
    Vyr::CppClass* cls;
  };
  // The script name need not match the C++ class: scripts know DskVisualMonsterObj as
  // EmwMonsterObj. Define repeats these names as strings, so a name changed here must be changed
  // there too.
  const TypeEntry types[] = {
      {"EmwDungObj", EmwDungObj::StaticClass()},       {"EmwVisualBaseObj", EmwVisualBaseObj::StaticClass()},
      {"DskDungeon", DskDungeon::StaticClass()},       {"EmwPartFXObj", EmwPartFXObj::StaticClass()},
      {"EmwLightFXObj", EmwLightFXObj::StaticClass()}, {"EmwMonsterObj", DskVisualMonsterObj::StaticClass()}};
  for (const TypeEntry& type : types) {
    // The monster methods take the monster module's enumerations.
    if (type.cls == DskVisualMonsterObj::StaticClass()) {
      // Both calls run before the name check below, so the enumerations and the effect record are
      // registered even when the monster's type name turns out to be taken.
      RegisterMonsterScriptInterface(r.engine);
      RegisterGenericEffectParams(r);
    }
    // A name that is already taken fails the pass but doesn't end it; the remaining types are
    // still declared. This also means that a second DECLARE pass on the same engine returns false.
    if (r.engine->GetTypeInfoByName(type.name)) {
      r.ok = false;
      continue;
    }
    Vyr::RegisterClassScriptType(r.engine, type.name, type.cls);
    // The call above gives no result to check, so success is read from whether the engine now
    // knows the name.
    if (!r.engine->GetTypeInfoByName(type.name)) r.ok = false;
  }
}

// Needs the names from Declare, since the signatures cross between types: the board's AddFxToObj,
// for one, takes an EmwDungObj and returns an EmwPartFXObj. A name still unknown at this point
// makes the engine refuse the method that mentions it.
void Define(Registrar& r) {
  RegisterObjectBase(r, "EmwDungObj");

  RegisterObjectBase(r, "EmwVisualBaseObj");
  RegisterHierarchy(r, "EmwVisualBaseObj");

  const char* fx = "EmwPartFXObj";
  RegisterObjectBase(r, fx);
  r.Method(fx, "bool GetFollowFront()", asFUNCTION(GetFollowFront));
  r.Method(fx, "void SetFollowFront(bool)", asFUNCTION(SetFollowFront));
  r.Method(fx, "bool GetAutoRelease()", asFUNCTION(GetAutoRelease));
  r.Method(fx, "void SetAutoRelease(bool)", asFUNCTION(SetAutoRelease));
  r.Method(fx, "f32 GetSplitRange()", asFUNCTION(GetSplitRange));
  r.Method(fx, "void SetSplitRange(f32)", asFUNCTION(SetSplitRange));
  r.Method(fx, "Point2D_f32 GetEmitterOffset()", asFUNCTION(GetEmitterOffset));
  r.Method(fx, "void SetEmitterOffset(Point2D_f32)", asFUNCTION(SetEmitterOffset));
  r.Method(fx, "void Destroy()", asFUNCTION(DestroyFx));
  r.Method(fx, "void Kill()", asFUNCTION(KillFx));
  r.Method(fx, "EmwDungObj@ opImplCast()", asFUNCTION(ToDungObj));

  const char* light = "EmwLightFXObj";
  RegisterObjectBase(r, light);
  r.Method(light, "f32 GetKeepTime()", asFUNCTION(GetKeepTime));
  r.Method(light, "void SetKeepTime(f32)", asFUNCTION(SetKeepTime));
  r.Method(light, "EmwDungObj@ opImplCast()", asFUNCTION(ToDungObj));

  const char* monster = "EmwMonsterObj";
  RegisterObjectBase(r, monster);
  RegisterHierarchy(r, monster);
  r.Method(monster, "EmwMonsterState GetState() const", asFUNCTION(GetState));
  r.Method(monster, "bool IsBoss()", asFUNCTION(IsBoss));
  r.Method(monster, "bool IsDead()", asFUNCTION(IsDead));
  r.Method(monster, "f32 GetMoveSpeed()", asFUNCTION(GetMoveSpeed));
  r.Method(monster, "bool IsPoisoned()", asFUNCTION(IsPoisoned));
  r.Method(monster, "bool IsFrozen()", asFUNCTION(IsFrozen));
  r.Method(monster, "bool IsPoison()", asFUNCTION(IsPoison));
  r.Method(monster, "bool IsFire()", asFUNCTION(IsFire));
  r.Method(monster, "bool IsIce()", asFUNCTION(IsIce));
  r.Method(monster, "bool IsStone()", asFUNCTION(IsStone));
  r.Method(monster, "f32 GetScale()", asFUNCTION(GetScale));
  // Default values exist only in the script declaration. The engine fills them in when it compiles
  // a call, so the wrapper receives its full argument list; SetScale() without an argument puts
  // the scale back to 1.
  r.Method(monster, "void SetScale(f32=1.0f)", asFUNCTION(SetScale));
  r.Method(monster, "void AppearFromGround(const string &in, f32, bool=false, Point2D_f32=Point2D_f32(600.f,400.f))",
           asFUNCTION(AppearFromGround));
  r.Method(monster, "void BounceAppear(f32=125.0f)", asFUNCTION(BounceAppear));
  r.Method(monster, "void ElasticAppear()", asFUNCTION(ElasticAppear));
  r.Method(monster, "void BounceScaleAppear(void)", asFUNCTION(BounceScaleAppear));
  // With &in the engine gives the wrapper a reference to a copy, so the script's own record can't
  // be changed by starting the effect.
  r.Method(monster, "void GenericEffect(GenericEffectParams &in)", asFUNCTION(GenericEffect));
  r.Method(monster, "HierMover@+ InsertFallDownMover(f32=150.f, bool=false, f32=1.f)", asFUNCTION(InsertFallDownMover));
  r.Method(monster, "HierMover@+ InsertAccelMover(Point2D_f32, f32=1.f)", asFUNCTION(InsertAccelMover));
  r.Method(monster, "void DisappearCustom(HierMover@+, f32=0.f)", asFUNCTION(DisappearCustom));
  r.Method(monster, "void AppearCustom(HierMover@+, f32=1.0f)", asFUNCTION(AppearCustom));
  r.Method(monster, "void TeleportEffect(bool appear, f32=1.0f)", asFUNCTION(TeleportEffect));
  r.Method(monster, "void ScheduleTimerCall(f32,int)", asFUNCTION(ScheduleTimerCall));
  r.Method(monster, "s32 Rand(s32,s32)", asFUNCTION(MonsterRand));
  r.Method(monster, "f32 RandFloat(f32,f32)", asFUNCTION(MonsterRandFloat));
  r.Method(monster, "EmwVisualBaseObj@ opImplCast()", asFUNCTION(ToVisualBase));

  const char* board = "DskDungeon";
  // The board gets the methods of Object and not those of RegisterObjectBase, so scripts can't ask
  // it for a position, a radius or a light as they can with the things standing on it.
  Vyr::RegisterObjectMethods(r.engine, board);
  // The plus sign marks automatic handles: the engine looks after the references of the object
  // passed in and of the effect returned, so the wrapper neither releases the one nor adds to the
  // other.
  r.Method(board, "EmwPartFXObj@+ AddFxToObj(charptr,EmwDungObj@+,bool,bool,f32=0.0f,bool=false)",
           asFUNCTION(AddFxToObj));
  r.Method(board, "EmwPartFXObj@+ AddFxOnPos(charptr,Point2D_f32,f32=0.0f,bool=false)", asFUNCTION(AddFxOnPos));
  // The four numbers are fade-in, keep, fade-out and size, in that order. A script that passes
  // only the object gets 1 for each of them and the default colour.
  r.Method(board,
           "EmwLightFXObj@+ AddLightFxToObj(EmwDungObj@+,f32=1.f,f32=1.f,f32=1.f,f32=1.f,Color=Color(255,225,185,255))",
           asFUNCTION(AddLightFxToObj));
  r.Method(board, "bool IsPointOnFloor(f32,f32)", asFUNCTION(IsPointOnFloor));
  r.Method(board, "EmwDungObj@+ AddDecalOnPos(Point2D_f32,EmwDecalPreset,f32=10.0f,f32=0.0f,bool=true,bool=false)",
           asFUNCTION(AddDecalOnPos));
  // The engine can't compare this text with the C++ function, so order and types must be kept
  // equal by hand. The easy one to miss is the s32 count, which stands between the two pairs of
  // minimum and maximum values.
  r.Method(board,
           "void AddShrapnelsOnPos(Point2D_f32,f32,f32,u32,u32,EmwDecalPreset,charptr,f32,f32,s32,f32,f32,bool,"
           "f32=0.f,f32=0.f)",
           asFUNCTION(AddShrapnelsOnPos));
  r.Method(board, "Point2D_f32 GetCamPos()", asFUNCTION(GetCamPos));
  r.Method(board, "void PlayDungSound(Sound@+,Point2D_f32,f32=1.0f,f32=1.0f,f32=0.0f,EmwDungSoundPriority=EDSP_MEDIUM)",
           asFUNCTION(PlayDungSound));
  r.Method(board, "bool IsPointInFire(Point2D_f32)", asFUNCTION(IsPointInFire));
  r.Method(board, "Object@ opImplCast()", asFUNCTION(ToObject));
}

}  // namespace

int32_t Rand(int32_t a, int32_t b, uint32_t r) {
  // Both bounds are included, and a must not be greater than b. Unsigned arithmetic keeps the
  // subtraction defined when the bounds lie far apart. With a 3, b 7 and r 12 the span is 5, 12 %
  // 5 is 2 and the result is 5.
  const uint32_t span = static_cast<uint32_t>(b) - static_cast<uint32_t>(a) + 1u;
  // The span wraps to 0 when the bounds cover the whole 32-bit range, and also when b is a - 1.
  // Returning a here avoids a division by zero in the remainder below.
  if (span == 0) return a;
  return static_cast<int32_t>(static_cast<uint32_t>(a) + r % span);
}

float RandFloat(float a, float b, uint32_t r) {
  // Scales r by 1/2^32 to a fraction from 0 to 1 and stretches it over the range: with a 2, b 6
  // and r 2147483648 the fraction is 0.5 and the result 4. The largest r values round up to 2^32
  // as a float, so b itself can come out.
  return static_cast<float>(r) * (1.0f / 4294967296.0f) * (b - a) + a;
}

bool Register(asIScriptEngine* engine, Pass pass) {
  if (!engine) return false;
  Registrar r{engine};
  // All bits set makes what follows visible to any script module whose own access mask is not
  // zero. The mask is a setting of the engine and stays in force after this function returns.
  engine->SetDefaultAccessMask(0xFFFFFFFFu);
  if (pass == DECLARE) Declare(r);
  else Define(r);
  return r.ok;
}

void RegisterOnce() {
  // Repeating the passes on the same engine would have it refuse the names it already holds, so
  // later calls return at once.
  if (g_registered) return;
  asIScriptEngine* engine = Vyr::ScriptManager::Instance()->GetEngine();
  // DECLARE has to come first, because DEFINE attaches its methods to the type names made here.
  Register(engine, DECLARE);
  Register(engine, DEFINE);
  g_registered = true;
}

// True after RegisterOnce has gone through both passes; a direct call to Register leaves it
// unchanged.
bool IsRegistered() { return g_registered; }

}  // namespace DskGameScript
