#include "engine/anim/hier_hierarchy_instance.h"

#include "engine/anim/hier_renderers.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "engine/anim/hier_mover.h"
#include "engine/core/class_registry.h"

namespace Vyr {

HierHierarchyInstance::~HierHierarchyInstance() {
  if (HierRenderer* current = GetRenderer()) {
    renderer.Reset();
    current->Finish();
  }
  HierMover* mover = first_mover;
  first_mover = nullptr;
  while (mover) {
    HierMover* next = mover->next;
    mover->next = mover->prev = nullptr;
    mover->Release();
    mover = next;
  }
}

void HierHierarchyInstance::AddBodyPart(const std::string& name, bool visible, float fullAlpha) {
  if (parts.size() >= 255) return;  // the part count is a byte
  HierBodyPartState part;
  part.name = name;
  part.m_Visible = visible;
  part.fullAlpha = fullAlpha;
  part.m_Alpha = visible ? fullAlpha : 0.0f;
  parts.push_back(part);
}

bool HierHierarchyInstance::GetBodyPartEnabled(const char* name) const {
  if (!name) return false;
  for (const auto& part : parts)
    if (part.name == name) return part.m_Visible;
  return false;
}

bool HierHierarchyInstance::SetState(const char* name, float blend) {
  if (!name) return false;
  for (const auto& state : states) {
    if (state.name != name) continue;
    for (auto& part : parts) {
      bool show = std::find(state.shown.begin(), state.shown.end(), part.name) != state.shown.end();
      SetBodyPartShow(part.name.c_str(), show, blend);
    }
    currentState = name;
    return true;
  }
  return false;
}

HierRenderer* HierHierarchyInstance::GetRenderer() const { return renderer.GetAs<HierRenderer>(); }

void HierHierarchyInstance::SetRenderer(HierRenderer* newRenderer) { renderer = newRenderer; }

bool HierHierarchyInstance::SetBodyPartShow(const char* name, bool show, float fade) {
  if (!name) return false;
  bool found = false;
  for (auto& part : parts) {
    if (part.name != name) continue;
    found = true;
    part.m_Visible = show;
    if (fade <= 0.0f) {
      part.m_Alpha = show ? part.fullAlpha : 0.0f;
      part.m_FadeSpeed = 0.0f;
    } else {
      part.m_FadeSpeed = part.fullAlpha / fade;
    }
  }
  return found;
}

void HierHierarchyInstance::SetCurrentDir(uint8_t d) {
  direction = static_cast<uint8_t>((direction & 0x0F) | ((d & 0x0F) << 4));
}

HierMover* HierHierarchyInstance::FindMover(int32_t userId, const Class* cls) const {
  for (HierMover* mover = first_mover; mover; mover = mover->next) {
    if (userId >= 0 && mover->user_id != userId) continue;
    if (cls && !mover->GetClass()->IsKindOf(cls)) continue;
    return mover;
  }
  return nullptr;
}

void HierHierarchyInstance::InsertMover(HierMover* mover, bool pushBack) {
  if (!mover) return;
  // A mover belongs to one list at a time; a listed one is moved rather than linked twice.
  if (mover->prev || mover->next || first_mover == mover) RemoveMover(mover);
  mover->AddRef();
  if (!pushBack || !first_mover) {
    mover->prev = nullptr;
    mover->next = first_mover;
    if (first_mover) first_mover->prev = mover;
    first_mover = mover;
    return;
  }
  HierMover* last = first_mover;
  while (last->next) last = last->next;
  last->next = mover;
  mover->prev = last;
  mover->next = nullptr;
}

void HierHierarchyInstance::RemoveMover(HierMover* mover) {
  if (!mover) return;
  bool listed = first_mover == mover;
  for (HierMover* m = first_mover; m && !listed; m = m->next) listed = m == mover;
  if (!listed) return;  // a mover of another instance is not ours to release
  if (mover->prev)
    mover->prev->next = mover->next;
  else
    first_mover = mover->next;
  if (mover->next) mover->next->prev = mover->prev;
  mover->next = mover->prev = nullptr;
  mover->Release();
}

void HierHierarchyInstance::KillAllMovers(float timeToDie) {
  for (HierMover* mover = first_mover; mover; mover = mover->next) mover->Kill(timeToDie);
}

void HierHierarchyInstance::UpdateMovers(float dt) {
  HierMover* mover = first_mover;
  while (mover) {
    HierMover* next = mover->next;
    mover->Update(dt);
    if (mover->dead) RemoveMover(mover);
    mover = next;
  }
}

int8_t HierHierarchyInstance::AddEffect(const char*, bool, const char*, float) { return -1; }
bool HierHierarchyInstance::KillEffect(uint8_t, bool) { return false; }
bool HierHierarchyInstance::KillEffectByName(const char*, bool) { return false; }

int HierHierarchyInstance::Update(float dt, float, float) {
  direction = static_cast<uint8_t>((direction & 0xF0) | (direction >> 4));
  time += dt;
  for (auto& part : parts) {
    float target = part.m_Visible ? part.fullAlpha : 0.0f;
    if (part.m_FadeSpeed <= 0.0f) {
      part.m_Alpha = target;
    } else if (part.m_Alpha < target) {
      part.m_Alpha = std::min(target, part.m_Alpha + part.m_FadeSpeed * dt);
    } else {
      part.m_Alpha = std::max(target, part.m_Alpha - part.m_FadeSpeed * dt);
    }
  }
  UpdateMovers(dt);
  if (HierRenderer* current = GetRenderer()) {
    StrongRef<HierRenderer> held(current);
    if (!current->Update(dt)) {
      renderer.Reset();
      current->Finish();
    }
  }
  return 1;
}

namespace {
using namespace AngelScript;
using Instance = HierHierarchyInstance;

// Script strings may sit below their natural alignment on the engine's stack; their bytes are moved
// to an aligned spot before any member is read.
std::string PlainText(const std::string& text) {
  alignas(std::string) unsigned char bytes[sizeof(std::string)];
  std::memcpy(bytes, static_cast<const void*>(&text), sizeof bytes);
  const auto* aligned = std::launder(reinterpret_cast<const std::string*>(bytes));
  return std::string(aligned->data(), aligned->size());
}

bool ScriptGetWobbleEnabled(Instance* self) { return self->GetWobbleEnabled(); }
void ScriptSetWobbleEnabled(Instance* self, bool on) { self->SetWobbleEnabled(on); }
float ScriptGetWobbleSpeed(Instance* self) { return self->GetWobbleSpeed(); }
void ScriptSetWobbleSpeed(Instance* self, float v) { self->SetWobbleSpeed(v); }
float ScriptGetWobblePower(Instance* self) { return self->GetWobblePower(); }
void ScriptSetWobblePower(Instance* self, float v) { self->SetWobblePower(v); }
float ScriptGetReferenceSpeed(Instance* self) { return self->GetReferenceSpeed(); }
bool ScriptGetBodyPartEnabled(Instance* self, const char* name) { return self->GetBodyPartEnabled(name); }
bool ScriptSetState(Instance* self, const char* name, float blend) { return self->SetState(name, blend); }
bool ScriptSetBodyPartShow(Instance* self, const char* name, bool show, float fade) {
  return self->SetBodyPartShow(name, show, fade);
}
uint8_t ScriptGetCurrentDir(Instance* self) { return self->GetCurrentDir(); }
void ScriptSetCurrentDir(Instance* self, uint8_t d) { self->SetCurrentDir(d); }
HierMover* ScriptFindMover(Instance* self, int32_t userId, Class* cls) { return self->FindMover(userId, cls); }
HierMover* ScriptGetFirstMover(Instance* self) { return self->GetFirstMover(); }
void ScriptInsertMover(Instance* self, HierMover* mover, bool pushBack) { self->InsertMover(mover, pushBack); }
void ScriptRemoveMover(Instance* self, HierMover* mover) { self->RemoveMover(mover); }
void ScriptKillAllMovers(Instance* self, float time) { self->KillAllMovers(time); }
int8_t ScriptAddEffect(Instance* self, const std::string& file, bool front, const std::string& group, float ttl) {
  std::string f = PlainText(file), g = PlainText(group);
  return self->AddEffect(f.c_str(), front, g.c_str(), ttl);
}
bool ScriptKillEffect(Instance* self, uint8_t id, bool immediately) { return self->KillEffect(id, immediately); }
bool ScriptKillEffectByName(Instance* self, const std::string& name, bool immediately) {
  std::string n = PlainText(name);
  return self->KillEffectByName(n.c_str(), immediately);
}
}  // namespace

int HierHierarchyInstance::RegisterScriptMethods(asIScriptEngine* engine) {
  const char* t = "HierHierarchyInstance";
  struct Entry {
    const char* declaration;
    asSFuncPtr function;
  };
  const Entry entries[] = {
      {"bool GetWobbleEnabled()", asFUNCTION(ScriptGetWobbleEnabled)},
      {"void SetWobbleEnabled(bool)", asFUNCTION(ScriptSetWobbleEnabled)},
      {"f32 GetWobbleSpeed()", asFUNCTION(ScriptGetWobbleSpeed)},
      {"void SetWobbleSpeed(f32)", asFUNCTION(ScriptSetWobbleSpeed)},
      {"f32 GetWobblePower()", asFUNCTION(ScriptGetWobblePower)},
      {"void SetWobblePower(f32)", asFUNCTION(ScriptSetWobblePower)},
      {"f32 GetReferenceSpeed()", asFUNCTION(ScriptGetReferenceSpeed)},
      {"bool GetBodyPartEnabled(charptr)", asFUNCTION(ScriptGetBodyPartEnabled)},
      {"bool SetState(charptr,f32=0.3f)", asFUNCTION(ScriptSetState)},
      {"bool SetBodyPartShow(charptr,bool,f32=0.3f)", asFUNCTION(ScriptSetBodyPartShow)},
      {"u8 GetCurrentDir() const", asFUNCTION(ScriptGetCurrentDir)},
      {"void SetCurrentDir(u8)", asFUNCTION(ScriptSetCurrentDir)},
      {"HierMover@+ FindMover(s32,Class@+)", asFUNCTION(ScriptFindMover)},
      {"HierMover@+ GetFirstMover() const", asFUNCTION(ScriptGetFirstMover)},
      {"void InsertMover(HierMover@+,bool push_back=false)", asFUNCTION(ScriptInsertMover)},
      {"void RemoveMover(HierMover@+)", asFUNCTION(ScriptRemoveMover)},
      {"void KillAllMovers(f32 time_to_die=0.2f)", asFUNCTION(ScriptKillAllMovers)},
      {"s8 AddEffect(const string &in, bool, const string &in, f32 ttl = -1.f)", asFUNCTION(ScriptAddEffect)},
      {"bool KillEffect(u8, bool)", asFUNCTION(ScriptKillEffect)},
      {"bool KillEffectByName(const string &in, bool)", asFUNCTION(ScriptKillEffectByName)},
  };
  int result = 0;
  for (const Entry& e : entries) result = engine->RegisterObjectMethod(t, e.declaration, e.function, asCALL_CDECL_OBJFIRST);
  return result;
}

}  // namespace Vyr
