// The sound part of the script interface (module bit 0x80).
#include <string>

#include "engine/app/script_interface.h"
#include "engine/app/script_manager.h"
#include "engine/audio/audio.h"
#include "engine/audio/sound_manager.h"

using namespace AngelScript;

namespace Vyr {

namespace {
// A plain handle return passes one reference to the script, which will release it, so the cast
// adds that reference first. A null sound comes back as a null handle.
Object* SoundToObject(Sound* sound) {
  if (sound) sound->AddRef();
  return sound;
}

// No AddRef here: the @+ in the registered declaration makes the script engine take its own
// reference.
Sound* GetSoundScript(const std::string& name) { return SoundManager::Instance()->GetSound(name, false); }

void PlaySoundScript(const std::string& name, float volume, float pan, float pitch, uint32_t group) {
  SoundManager::Instance()->PlaySound(name, volume, pan, pitch, group, 0.0f, false, SP_MEDIUM);
}
}  // namespace

namespace Audio {

void RegisterScriptInterface() {
  ScriptManager* manager = ScriptManager::Live();
  if (!manager || !(manager->RegistrationFlags & SCRIPT_REG_AUDIO)) return;
  asIScriptEngine* engine = manager->GetEngine();
  // Audio may be opened more than once; the interface is registered once per engine.
  if (!engine || engine->GetTypeInfoByName("Sound")) return;
  // What is registered below carries this mask, so a script module sees it when its own access
  // mask shares the bit.
  engine->SetDefaultAccessMask(SCRIPT_REG_AUDIO);
  // The enum goes in before the Play declaration, which names it as a parameter type and would
  // otherwise fail to register.
  engine->RegisterEnum("SoundPriority");
  engine->RegisterEnumValue("SoundPriority", "SP_LOW", SP_LOW);
  engine->RegisterEnumValue("SoundPriority", "SP_MEDIUM", SP_MEDIUM);
  engine->RegisterEnumValue("SoundPriority", "SP_HIGH", SP_HIGH);
  RegisterClassScriptType(engine, "Sound", Sound::StaticClass());
  if (engine->GetTypeInfoByName("Object")) RegisterObjectMethods(engine, "Sound");
  engine->RegisterObjectMethod(
      "Sound", "s32 Play(f32=1.0f,f32=0.0f,bool=false,f32=1.0f,u32=0,f32=0.0f,bool=false,bool=false,SoundPriority=SP_MEDIUM)",
      asMETHOD(Sound, Play), asCALL_THISCALL);
  // The cast's declaration names Object, so it is registered where the engine already knows that
  // type.
  if (engine->GetTypeInfoByName("Object"))
    engine->RegisterObjectMethod("Sound", "Object@ opImplCast()", asFUNCTION(SoundToObject), asCALL_CDECL_OBJFIRST);
  engine->SetDefaultNamespace("SoundManager");
  engine->RegisterGlobalFunction("Sound@+ GetSound(const string &in)", asFUNCTION(GetSoundScript), asCALL_CDECL);
  engine->RegisterGlobalFunction("void PlaySound(const string &in,f32=1.0f,f32=0.0f,f32=1.0f,u32=0)",
                                 asFUNCTION(PlaySoundScript), asCALL_CDECL);
  // The namespace is engine-wide state; left set, later registrations would land in SoundManager.
  engine->SetDefaultNamespace("");
}

}  // namespace Audio
}  // namespace Vyr
