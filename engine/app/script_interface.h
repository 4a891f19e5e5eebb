#pragma once
// The engine's script interface: the types, functions and methods scripts are written against.
#include <cstdint>
#include <list>
#include <string>

#include "engine/app/angel_script_addons/angel_script.h"

namespace Vyr {

class CppClass;

// The reference-object methods (add-reference and release behaviours, GetRefCount, the explicit
// cast) on script type `typeName`. The pointers the engine holds for that type must have their
// RefObj part at the same address, as every single-inheritance class of the registry does.
void RegisterRefObjMethods(asIScriptEngine* engine, const char* typeName);
// The RefObj methods, then the Object methods (name, update, groups, parents, lookups).
void RegisterObjectMethods(asIScriptEngine* engine, const char* typeName);
// Registers `typeName` as a reference type without factories for class `cls`: the descriptor is
// the type's user data and "Class@+ StaticGetClass()" is registered in the namespace `typeName`.
// The method set is the caller's.
void RegisterClassScriptType(asIScriptEngine* engine, const char* typeName, CppClass* cls);

// The root's hook for its first initialisation: registers the core interface when a script
// manager exists. Installed into the platform hooks at start-up.
void RegisterCoreScriptInterface();
// Binds the root's edge that registers the core script interface when the root starts.
void BindScriptInterfaceEdge();

// The graphics part of the interface (points, Color, texture modifiers, AppObject, App); creates
// the script manager when none exists.
void InitGraphicsScriptFeatures();
// Filled by the renderer: registers TextureModifier, SpriteRange and CreateTextureModifier.
using ScriptTypesRegistrar = void (*)(asIScriptEngine* engine);
void SetTextureModifierScriptRegistrar(ScriptTypesRegistrar registrar);

// Reads a resource list into load tasks appended to `tasks` (the caller owns them); returns the
// number made. The resource layer's parser by default; null restores it.
class File;
class ITask;
using ResourceListParserFn = int (*)(File* file, int action, std::list<ITask*>* tasks);
void SetResourceListParser(ResourceListParserFn parser);
ResourceListParserFn GetResourceListParser();

// The draw of a random 32-bit number that Rand and RandFloat use; the shared random engine by default.
using ScriptRandomSource = uint32_t (*)();
void SetScriptRandomSource(ScriptRandomSource source);

// An integer in [a, b] from the draw r (b >= a).
int32_t ScriptRand(int32_t a, int32_t b, uint32_t r);
// A float in [a, b] from the draw r.
float ScriptRandFloat(float a, float b, uint32_t r);
// A copy of a string the script engine hands over: it keeps string values on its own stack with
// 4-byte alignment, below their natural alignment.
std::string ScriptString(const std::string& text);
// The characters of `text` in the shared conversion buffer (null for an empty text); valid until
// the next conversion. Longer texts are cut at the buffer's capacity.
const char* StringToCharPtr(const std::string& text);
constexpr size_t kCharPtrBufferSize = 1024;

}  // namespace Vyr
