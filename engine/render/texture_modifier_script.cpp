// The script interface of texture modifiers and sprite ranges, handed to the script interface's
// graphics registration through its registrar hook.
#include "engine/app/script_interface.h"
#include "engine/core/log_fail.h"
#include "engine/render/sprite_range.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/render/texture_modifier.h"
#include "engine/storage/root.h"

using namespace AngelScript;

namespace Vyr {

namespace {

// The cast is declared as returning a plain handle, and AngelScript takes over the reference
// behind such a handle. The AddRef supplies it; without it the script's later release would take
// away a reference somebody else holds.
RefObj* ToRefObjScript(RefObj* self) {
  self->AddRef();
  return self;
}

// Returns null when the lookup fails. The declaration returns an auto handle (@+), so AngelScript
// adds the script's reference itself and no AddRef belongs here, unlike in the cast above.
TextureModifier* CreateTextureModifierScript(const char* name, int32_t value) {
  const char* shown = name ? name : "";
  Texture* texture = name ? TextureManager::Get()->GetTexture(name, true) : nullptr;
  // The lookup can answer with the shared null texture instead of a null pointer, and both count
  // as not found. The null texture came with a reference too, so it is released before failing.
  if (!texture || texture == Texture::PeekNullTexture()) {
    if (texture) texture->Release();
    return Vyr::Fail("texture \"%s\" not found", shown);
  }
  auto* modifier = new TextureModifier(texture, static_cast<uint32_t>(value));
  texture->Release();  // the modifier holds its own reference
  return modifier;
}

SpriteRange* SpritesScript(TextureModifier* self, const char* text, bool skipComposites) {
  return self->Sprites(text, skipComposites);
}
void CommitScript(TextureModifier* self) { self->Commit(); }

// Like the other edits below, this hands back the range it gets from the method, so a script can
// chain edits: range.AdjustGamma(g).GrayScale().
SpriteRange* AddNoiseLightnessScript(SpriteRange* self, float amount, float probability) {
  return self->AddNoiseLightness(amount, probability);
}
SpriteRange* AddNoiseIntensityScript(SpriteRange* self, float amount, float probability) {
  return self->AddNoiseIntensity(amount, probability);
}
SpriteRange* AdjustContrastAndBrightnessScript(SpriteRange* self, float contrast, float brightness) {
  return self->AdjustContrastAndBrightness(contrast, brightness);
}
SpriteRange* AdjustIntensityScript(SpriteRange* self, float intensity) { return self->AdjustIntensity(intensity); }
SpriteRange* AdjustHSLScript(SpriteRange* self, float h, float s, float l) { return self->AdjustHSL(h, s, l); }
SpriteRange* AdjustGammaScript(SpriteRange* self, float gamma) { return self->AdjustGamma(gamma); }
SpriteRange* GrayScaleScript(SpriteRange* self) { return self->GrayScale(); }
SpriteRange* BlackAndWhiteScript(SpriteRange* self, uint8_t threshold) { return self->BlackAndWhite(threshold); }
SpriteRange* ColorBalanceScript(SpriteRange* self, float sr, float sg, float sb, float mr, float mg, float mb, float hr,
                                float hg, float hb, bool preserveLightness) {
  return self->ColorBalance(sr, sg, sb, mr, mg, mb, hr, hg, hb, preserveLightness);
}
std::string ToStringScript(SpriteRange* self) { return self->ToString(); }

// The order matters: AngelScript rejects a declaration that names an unknown type. Each type is
// therefore registered before its methods, and Sprites, which belongs to TextureModifier but
// returns a SpriteRange, waits until both types exist.
void RegisterTextureModifierScriptTypes(asIScriptEngine* engine) {
  RegisterClassScriptType(engine, "TextureModifier", TextureModifier::StaticClass());
  RegisterRefObjMethods(engine, "TextureModifier");
  engine->RegisterObjectMethod("TextureModifier", "RefObj@ opImplCast()", asFUNCTION(ToRefObjScript),
                               asCALL_CDECL_OBJFIRST);
  engine->RegisterGlobalFunction("TextureModifier@+ CreateTextureModifier(charptr,s32=0)",
                                 asFUNCTION(CreateTextureModifierScript), asCALL_CDECL);

  RegisterClassScriptType(engine, "SpriteRange", SpriteRange::StaticClass());
  RegisterRefObjMethods(engine, "SpriteRange");
  engine->RegisterObjectMethod("SpriteRange", "RefObj@ opImplCast()", asFUNCTION(ToRefObjScript),
                               asCALL_CDECL_OBJFIRST);

  // Called without arguments, this passes a null text and true for skipComposites.
  engine->RegisterObjectMethod("TextureModifier", "SpriteRange@+ Sprites(charptr=0,bool=true)",
                               asFUNCTION(SpritesScript), asCALL_CDECL_OBJFIRST);
  engine->RegisterObjectMethod("TextureModifier", "void Commit()", asFUNCTION(CommitScript), asCALL_CDECL_OBJFIRST);

  struct Method {
    const char* declaration;
    asSFuncPtr function;
  };
  // asFUNCTION drops the C++ signature, so nothing checks a declaration against its wrapper.
  // Parameter count, order and width must be kept equal by hand, for example u8 with uint8_t; the
  // object itself arrives as the first argument and is not in the declaration.
  const Method methods[] = {
      {"SpriteRange@+ AddNoiseLightness(f32,f32)", asFUNCTION(AddNoiseLightnessScript)},
      {"SpriteRange@+ AddNoiseIntensity(f32,f32)", asFUNCTION(AddNoiseIntensityScript)},
      {"SpriteRange@+ AdjustContrastAndBrightness(f32,f32)", asFUNCTION(AdjustContrastAndBrightnessScript)},
      {"SpriteRange@+ AdjustIntensity(f32)", asFUNCTION(AdjustIntensityScript)},
      {"SpriteRange@+ AdjustHSL(f32,f32,f32)", asFUNCTION(AdjustHSLScript)},
      {"SpriteRange@+ AdjustGamma(f32)", asFUNCTION(AdjustGammaScript)},
      {"SpriteRange@+ GrayScale()", asFUNCTION(GrayScaleScript)},
      {"SpriteRange@+ BlackAndWhite(u8)", asFUNCTION(BlackAndWhiteScript)},
      {"SpriteRange@+ ColorBalance(f32,f32,f32, f32,f32,f32, f32,f32,f32, bool)", asFUNCTION(ColorBalanceScript)},
      {"string ToString()", asFUNCTION(ToStringScript)},
  };
  for (const Method& m : methods)
    engine->RegisterObjectMethod("SpriteRange", m.declaration, m.function, asCALL_CDECL_OBJFIRST);
}

// The comma expression calls the setter while static objects are initialised and then yields true,
// which merely gives the constant a value. The registrar is thus installed without a call from
// elsewhere, but only if this object file is linked into the program.
const bool kRegistrarInstalled [[maybe_unused]] =
    (SetTextureModifierScriptRegistrar(&RegisterTextureModifierScriptTypes), true);

}  // namespace

}  // namespace Vyr
