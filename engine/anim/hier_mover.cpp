#include "engine/anim/hier_mover.h"

#include "engine/app/script_interface.h"
#include "engine/core/object_serializator.h"

namespace Vyr {

// Movers are made in code only; they take part in casts through their own descriptor.
VYR_IMPLEMENT_CLASS(HierMover, "HierMover", nullptr, nullptr, nullptr, nullptr, VYR_BASE(HierMover, RefObj))

uint32_t HierMover::NextSavedId() {
  static uint32_t counter = 0;
  return ++counter;
}

void HierMover::Update(float dt) {
  if (kill_speed > -1.0f) {
    const float step = kill_speed * dt;
    weight -= step;
    // Steps that add up to the whole weight leave a rounding residue of a few millionths of a step:
    // a mover killed over whole frames dies in its last frame, not one frame later.
    if (weight <= step * 1e-4f) dead = 1;
  }
}

void HierMover::Kill(float time) {
  if (time <= 0.0f)
    dead = 1;
  else
    kill_speed = 1.0f / time;
}

bool HierMover::Serialize(ObjectSerializator* serializator) {
  bool isDead = dead != 0;
  bool ok = serializator->SerializeBools(&isDead, 1) && SerializeFiniteFloats(serializator, {&weight, &kill_speed}) &&
            serializator->SerializeBytes(&user_id, 1);
  dead = isDead ? 1 : 0;
  return ok;
}

namespace {
using namespace AngelScript;

bool MoverIsSerializable(HierMover* self) { return self->IsSerializable(); }
bool MoverIsBeingKilled(HierMover* self) { return self->IsBeingKilled(); }
void MoverKill(HierMover* self, float time) { self->Kill(time); }
float MoverGetKillSpeed(HierMover* self) { return self->GetKillSpeed(); }
uint8_t MoverGetUserID(HierMover* self) { return self->GetUserID(); }
void MoverSetUserID(HierMover* self, uint8_t id) { self->SetUserID(id); }
HierMover* MoverGetNext(HierMover* self) { return self->GetNext(); }
// The implicit cast to "RefObj" hands out a new reference, as a handle returned without "+" must.
RefObj* MoverToRefObj(HierMover* self) {
  self->AddRef();
  return self;
}
}  // namespace

int HierMover::RegisterScriptMethods(asIScriptEngine* engine, const char* typeName) {
  // Add-reference, release, GetRefCount and the generic cast, in that order.
  RegisterRefObjMethods(engine, typeName);
  struct Entry {
    const char* declaration;
    asSFuncPtr function;
    asDWORD convention;
  };
  const Entry entries[] = {
      {"bool IsSerializable()", asFUNCTION(MoverIsSerializable), asCALL_CDECL_OBJFIRST},
      {"bool IsBeingKilled()", asFUNCTION(MoverIsBeingKilled), asCALL_CDECL_OBJFIRST},
      {"void Kill(f32=0.2f)", asFUNCTION(MoverKill), asCALL_CDECL_OBJFIRST},
      {"f32 GetKillSpeed()", asFUNCTION(MoverGetKillSpeed), asCALL_CDECL_OBJFIRST},
      {"u8 GetUserID()", asFUNCTION(MoverGetUserID), asCALL_CDECL_OBJFIRST},
      {"void SetUserID(u8)", asFUNCTION(MoverSetUserID), asCALL_CDECL_OBJFIRST},
      {"HierMover@+ GetNext() const", asFUNCTION(MoverGetNext), asCALL_CDECL_OBJFIRST},
      {"RefObj@ opImplCast()", asFUNCTION(MoverToRefObj), asCALL_CDECL_OBJLAST},
  };
  // The first failure is the one to report: a later success must not hide it.
  int result = 0;
  for (const Entry& e : entries) {
    const int r = engine->RegisterObjectMethod(typeName, e.declaration, e.function, e.convention);
    if (r < 0 && result >= 0) result = r;
  }
  return result;
}

}  // namespace Vyr
