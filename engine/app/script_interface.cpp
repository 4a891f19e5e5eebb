/*
 * Publishes engine classes, value types and helper functions to AngelScript through small static
 * wrappers. ScriptManager::RegisterCoreAPI registers the aliases first and then the sections
 * chosen by RegistrationFlags. InitGraphicsScriptFeatures later adds value types and application
 * classes to the same engine, building on those aliases and on Object and Class. Each class type
 * carries its class descriptor as user data, which the explicit cast reads back. Texts coming from
 * scripts pass through ScriptString before other engine code uses them. Three replaceable hooks
 * supply extra types, the resource list parser and random numbers.
 */
#include "engine/app/script_interface.h"

#include <angelscript/scriptstdstring.h>

#include <cstring>
#include <new>
#include <list>
#include <map>
#include <vector>

#include "engine/app/angel_script_addons/script_array.h"
#include "engine/app/app.h"
#include "engine/app/script_manager.h"
#include "engine/core/geometry.h"
#include "engine/core/property.h"
#include "engine/storage/file.h"
#include "engine/storage/platform_hooks.h"
#include "engine/storage/random_engine.h"
#include "engine/storage/resource_manager.h"
#include "engine/storage/root.h"

using namespace AngelScript;

namespace Vyr {

namespace {
// While null, InitGraphicsScriptFeatures adds no types beyond its own.
ScriptTypesRegistrar g_textureModifierRegistrar = nullptr;
ResourceListParserFn g_resourceListParser = &ResListParser::ParseResourceList;
// Null selects the shared random engine.
ScriptRandomSource g_randomSource = nullptr;

uint32_t NextRandom() { return g_randomSource ? g_randomSource() : SharedRandomEngine().Next(); }

// --- RefObj set ---------------------------------------------------------------------------------

void AddRefScript(RefObj* self) { self->AddRef(); }
void ReleaseScript(RefObj* self) { self->Release(); }
int32_t GetRefCountScript(RefObj* self) { return self->GetRefCount(); }

// The explicit cast: the target type's class descriptor decides, through the object's own cast.
void CastScript(RefObj* self, void* out, int typeId) {
  // The engine's output slot may sit on a 4-byte boundary of its stack: write it bytewise.
  auto store = [out](void* value) { std::memcpy(out, &value, sizeof value); };
  // Written first, so every early return below leaves the script with a null handle.
  store(nullptr);
  // There is an active context only while a script is running on this thread; otherwise the live
  // manager's engine resolves the type id.
  asIScriptContext* context = asGetActiveContext();
  asIScriptEngine* engine = context ? context->GetEngine() : nullptr;
  if (!engine) {
    if (ScriptManager* manager = ScriptManager::Live()) engine = manager->GetEngine();
  }
  asITypeInfo* type = engine ? engine->GetTypeInfoById(typeId) : nullptr;
  // AttachClass fills slot 0. A type registered without it has no descriptor, so the cast yields
  // null.
  auto* cls = type ? static_cast<Class*>(type->GetUserData(0)) : nullptr;
  if (!cls) return;
  if (void* cast = self->CastTo(cls)) {
    // The handle stored in the script's variable owns a reference, which the script engine
    // releases later.
    self->AddRef();
    store(cast);
  }
}

// --- Object set ---------------------------------------------------------------------------------

const std::string& GetNameScript(Object* self) { return self->GetName(); }
void SetNameScript(Object* self, const std::string& name) { self->SetName(ScriptString(name)); }
int UpdateScript(Object* self, float elapsed) { return self->Update(elapsed); }

uint32_t EnumObjectsScript(Object* self, int32_t group, ScriptArray* out) {
  std::list<Object*> children;
  uint32_t count = self->EnumObjects(group, children);
  // The array holds handles, so it is given the address of the pointer rather than the object
  // itself.
  for (Object* child : children) out->InsertLast(&child);
  return count;
}

int InsertObjectScript(Object* self, Object* object, int group, uint32_t flags, RefObj* parameter) {
  // `param` is declared as RefObj@ for scripts, while the engine's InsertObject takes an Object;
  // the cast bridges the two.
  return self->InsertObject(object, group, flags, Cast<Object>(parameter));
}

int RemoveObjectScript(Object* self, Object* object, int group, uint32_t flags) {
  return self->RemoveObject(object, group, flags);
}

// Script strings cannot be null, so an empty name stands for no name. The result points into
// `name`, which is why callers keep their copy in a local variable until the search returns.
const char* NameOrNull(const std::string& name) { return name.empty() ? nullptr : name.c_str(); }

Object* FindParentScript(Object* self, const std::string& name, Class* cls, bool recursive) {
  std::string copy = ScriptString(name);
  return self->FindParent(NameOrNull(copy), cls, recursive);
}

uint32_t EnumParentsScript(Object* self, ScriptArray* out) {
  std::list<Object*> parents;
  uint32_t count = self->EnumParents(parents);
  for (Object* parent : parents) out->InsertLast(&parent);
  return count;
}

Object* FindObjectScript(Object* self, const std::string& name, Class* cls, int group) {
  std::string copy = ScriptString(name);
  return self->FindObject(NameOrNull(copy), cls, group);
}

RefObj* ToRefObjScript(Object* self) {
  // The cast is registered as returning "RefObj@" without '+', so the script takes over a
  // reference that must be added here.
  self->AddRef();
  return self;
}

Object* ToObjectScript(Object* self) {
  // Same ownership rule as ToRefObjScript: the plain "Object@" result hands one reference to the
  // script.
  self->AddRef();
  return self;
}

// --- core globals ---------------------------------------------------------------------------------

int32_t RandScript(int32_t a, int32_t b) { return ScriptRand(a, b, NextRandom()); }
float RandFloatScript(float a, float b) { return ScriptRandFloat(a, b, NextRandom()); }
const char* CharPtrScript(const std::string* text) { return StringToCharPtr(ScriptString(*text)); }

// The text goes in as an argument of "%s", so a percent sign in a script's message is printed and
// not read as a format.
void LogScript(const std::string& text) { Log(LOG_INFO, "%s", ScriptString(text).c_str()); }
void LogErrorScript(const std::string& text) { Log(LOG_ERROR, "%s", ScriptString(text).c_str()); }
void LogWarningScript(const std::string& text) { Log(LOG_WARNING, "%s", ScriptString(text).c_str()); }
void LogTempScript(const std::string& text) { Log(LOG_TRACE, "%s", ScriptString(text).c_str()); }

void RootCloseScript(Root* root) { root->Close(); }
Root* RootGetScript() { return Root::Get(); }
bool CreateClassAliasScript(Class* cls, const std::string& alias) { return Class::CreateClassAlias(cls, ScriptString(alias)); }
Class* FindClassScript(const std::string& name) { return Class::FindClass(ScriptString(name)); }
// An empty script string converts to a null charptr, which becomes an empty name again here.
Object* CreateObjInstanceScript(Class* cls, const char* name) { return cls->CreateObjInstance(name ? name : ""); }
RefObj* CreateRefInstanceScript(Class* cls) { return cls->CreateRefInstance(); }

Object* DevSelObjScript() { return nullptr; }
void DevSetSelObjScript(Object*) {}

bool DevSetPropScript(Object* object, const std::string& scriptName, const std::string& scriptValue) {
  if (!object) return false;
  std::string name = ScriptString(scriptName), value = ScriptString(scriptValue);
  std::list<Class*> chain;
  Class* own = object->GetClass();
  own->EnumBases(chain, true);
  // The object's own class goes last, so a property of the same name in a base class is found
  // first and the search ends there.
  chain.push_back(own);
  for (Class* cls : chain) {
    for (ValueProperty* property : cls->ValueProperties()) {
      if (property->GetName() == name) {
        property->SetText(object, value);
        // True means the property was found; it says nothing about how the text was converted.
        return true;
      }
    }
  }
  Log(LOG_WARNING, "Property %s not found in %s", name.c_str(), object->GetName().c_str());
  return false;
}

bool DevCallObjPropFuncScript(Object* object, const std::string& scriptName) {
  if (!object || !object->GetClass()) return false;
  std::string name = ScriptString(scriptName);
  // Only the list of the object's own class is walked, without a chain of bases as in
  // DevSetPropScript, and a miss is not logged.
  for (FunctionPropertyBase* function : object->GetClass()->FunctionProperties()) {
    if (function->GetName() == name) {
      function->Invoke(object);
      return true;
    }
  }
  return false;
}

void LoadResFileScript(const std::string& path) {
  File* opened = Root::Get()->OpenFile(ScriptString(path));
  if (!opened) return;
  StrongRef<File> file(opened);
  std::list<ITask*> tasks;
  if (g_resourceListParser) g_resourceListParser(file.Get(), 1, &tasks);
  // The file is let go before the tasks run, so a task cannot count on this reference keeping it
  // open.
  file.Reset();
  int successes = 0, errors = 0;
  for (ITask* task : tasks) {
    (task->Execute() ? successes : errors)++;
    // The list holds plain pointers, so each task is deleted right after its only run, whether it
    // succeeded or not.
    delete task;
  }
  Log(LOG_INFO, "Res file loaded: %d success, %d errors", successes, errors);
}

// --- value types ----------------------------------------------------------------------------------

template <class V>
void ConstructZero(void* memory) {
  // The script engine provides the memory and passes it as the last argument, matching
  // asCALL_CDECL_OBJLAST. The empty parentheses value-initialise the object.
  new (memory) V();
}
template <class E>
void ConstructPoint2(E x, E y, void* memory) {
  new (memory) Point2D<E>(x, y);
}
template <class E>
void ConstructPoint3(E x, E y, E z, void* memory) {
  new (memory) Point3D<E>(x, y, z);
}
void ConstructColor(uint8_t r, uint8_t g, uint8_t b, uint8_t a, void* memory) { new (memory) Color(r, g, b, a); }

// Registers the two- and three-component point for one element type. They are plain data to the
// script engine, which copies their bytes and needs no destructor. `layoutFlag` tells it whether
// the members are all floats or all integers, which decides the registers used when a point is
// passed or returned by value in a native call.
template <class E>
void RegisterPointTypes(asIScriptEngine* engine, const char* elementName, const char* name2, const char* name3,
                        asDWORD layoutFlag) {
  // The member offsets below assume elements packed without padding: for 4-byte elements m_Y lies
  // at 4 and m_Z at 8.
  static_assert(sizeof(Point2D<E>) == 2 * sizeof(E) && sizeof(Point3D<E>) == 3 * sizeof(E));
  // Reused for each declaration, since the engine parses the text during the call. The longest,
  // "void f(f32,f32,f32)", takes 19 characters and the terminator.
  char declaration[64];
  engine->RegisterObjectType(name2, sizeof(Point2D<E>), asOBJ_VALUE | asOBJ_POD | asOBJ_APP_CLASS_C | layoutFlag);
  engine->RegisterObjectBehaviour(name2, asBEHAVE_CONSTRUCT, "void f()", asFUNCTION(ConstructZero<Point2D<E>>),
                                  asCALL_CDECL_OBJLAST);
  std::snprintf(declaration, sizeof declaration, "void f(%s,%s)", elementName, elementName);
  engine->RegisterObjectBehaviour(name2, asBEHAVE_CONSTRUCT, declaration, asFUNCTION(ConstructPoint2<E>),
                                  asCALL_CDECL_OBJLAST);
  std::snprintf(declaration, sizeof declaration, "%s m_X", elementName);
  engine->RegisterObjectProperty(name2, declaration, 0);
  std::snprintf(declaration, sizeof declaration, "%s m_Y", elementName);
  engine->RegisterObjectProperty(name2, declaration, sizeof(E));

  engine->RegisterObjectType(name3, sizeof(Point3D<E>), asOBJ_VALUE | asOBJ_POD | asOBJ_APP_CLASS_C | layoutFlag);
  engine->RegisterObjectBehaviour(name3, asBEHAVE_CONSTRUCT, "void f()", asFUNCTION(ConstructZero<Point3D<E>>),
                                  asCALL_CDECL_OBJLAST);
  std::snprintf(declaration, sizeof declaration, "void f(%s,%s,%s)", elementName, elementName, elementName);
  engine->RegisterObjectBehaviour(name3, asBEHAVE_CONSTRUCT, declaration, asFUNCTION(ConstructPoint3<E>),
                                  asCALL_CDECL_OBJLAST);
  std::snprintf(declaration, sizeof declaration, "%s m_X", elementName);
  engine->RegisterObjectProperty(name3, declaration, 0);
  std::snprintf(declaration, sizeof declaration, "%s m_Y", elementName);
  engine->RegisterObjectProperty(name3, declaration, sizeof(E));
  std::snprintf(declaration, sizeof declaration, "%s m_Z", elementName);
  engine->RegisterObjectProperty(name3, declaration, 2 * sizeof(E));
}

void RegisterValueTypes(asIScriptEngine* engine) {
  // The names f32 and s32 are aliases from RegisterCoreAPI, and the u8 of Color is another, so
  // that function must have run on this engine.
  RegisterPointTypes<float>(engine, "f32", "Point2D_f32", "Point3D_f32", asOBJ_APP_CLASS_ALLFLOATS);
  RegisterPointTypes<int32_t>(engine, "s32", "Point2D_s32", "Point3D_s32", asOBJ_APP_CLASS_ALLINTS);
  static_assert(sizeof(Color) == 4);
  engine->RegisterObjectType("Color", sizeof(Color), asOBJ_VALUE | asOBJ_POD | asOBJ_APP_CLASS_C | asOBJ_APP_CLASS_ALLINTS);
  engine->RegisterObjectBehaviour("Color", asBEHAVE_CONSTRUCT, "void f()", asFUNCTION(ConstructZero<Color>),
                                  asCALL_CDECL_OBJLAST);
  engine->RegisterObjectBehaviour("Color", asBEHAVE_CONSTRUCT, "void f(u8,u8,u8,u8)", asFUNCTION(ConstructColor),
                                  asCALL_CDECL_OBJLAST);
  // The bytes of the 32-bit value in memory: blue, green, red, alpha.
  engine->RegisterObjectProperty("Color", "u8 r", 2);
  // For the value 0xFF102030 the bytes in memory are 30 20 10 FF, so offset 1 reads 0x20 as green.
  engine->RegisterObjectProperty("Color", "u8 g", 1);
  engine->RegisterObjectProperty("Color", "u8 b", 0);
  engine->RegisterObjectProperty("Color", "u8 a", 3);
}

int AppObjectRenderScript(AppObject* self, float elapsed) { return self->Render(elapsed); }
}  // namespace

void RegisterCoreScriptInterface() {
  // Without a live manager nothing happens; this call does not create one.
  if (ScriptManager* manager = ScriptManager::Live()) manager->RegisterCoreAPI();
}

// Stores the function only. Registration takes place when the hook is called.
void BindScriptInterfaceEdge() { GetPlatformHooks().RegisterCoreScriptInterface = &RegisterCoreScriptInterface; }

void SetTextureModifierScriptRegistrar(ScriptTypesRegistrar registrar) { g_textureModifierRegistrar = registrar; }
void SetResourceListParser(ResourceListParserFn parser) {
  // Null restores the built-in parser, so the hook is never left empty.
  g_resourceListParser = parser ? parser : static_cast<ResourceListParserFn>(&ResListParser::ParseResourceList);
}
ResourceListParserFn GetResourceListParser() { return g_resourceListParser; }
void SetScriptRandomSource(ScriptRandomSource source) { g_randomSource = source; }

// Both ends are included. With a = 5, b = 10 and r = 20 the span is 6, the offset 20 % 6 = 2 and
// the result 7.
int32_t ScriptRand(int32_t a, int32_t b, uint32_t r) {
  // Unsigned arithmetic wraps where signed would overflow: for a = -2 and b = 1 the span is 4, and
  // r = 7 gives offset 3 and result 1.
  uint32_t span = static_cast<uint32_t>(b) - static_cast<uint32_t>(a) + 1u;
  // b = a - 1 (or a span covering every value) gives a span of 0: the draw itself is the offset.
  uint32_t offset = span == 0 ? r : r % span;
  return static_cast<int32_t>(static_cast<uint32_t>(a) + offset);
}

float ScriptRandFloat(float a, float b, uint32_t r) {
  // Divides the draw by 2^32: r = 2147483648 gives 0.5, so a = 2 and b = 6 yield 4. The largest
  // draws round up to 2^32 as a float, so b itself can come out.
  float unit = static_cast<float>(r) * (1.0f / 4294967296.0f);
  return a + (b - a) * unit;
}

// All conversions share one static buffer. A returned pointer shows its text only until the next
// non-empty conversion, so two charptr values held at once both read the later text. Callers must
// copy what they want to keep.
const char* StringToCharPtr(const std::string& text) {
  static char buffer[kCharPtrBufferSize];
  if (text.empty()) return nullptr;
  size_t length = text.size();
  if (length >= kCharPtrBufferSize) {
    Log(LOG_WARNING, "charptr conversion: text of %zu characters cut to %zu", length, kCharPtrBufferSize - 1);
    // Leaves room for the terminator written below.
    length = kCharPtrBufferSize - 1;
  }
  std::memcpy(buffer, text.data(), length);
  buffer[length] = '\0';
  return buffer;
}

// Gives a reference type what the script engine needs to count its handles, plus the explicit
// cast. The object arrives as the first argument, as asCALL_CDECL_OBJFIRST says.
void RegisterRefObjMethods(asIScriptEngine* engine, const char* typeName) {
  engine->RegisterObjectBehaviour(typeName, asBEHAVE_ADDREF, "void f()", asFUNCTION(AddRefScript), asCALL_CDECL_OBJFIRST);
  engine->RegisterObjectBehaviour(typeName, asBEHAVE_RELEASE, "void f()", asFUNCTION(ReleaseScript),
                                  asCALL_CDECL_OBJFIRST);
  engine->RegisterObjectMethod(typeName, "s32 GetRefCount()", asFUNCTION(GetRefCountScript), asCALL_CDECL_OBJFIRST);
  // The "?&out" parameter reaches CastScript as two arguments, the output address and the type id
  // of the target variable.
  engine->RegisterObjectMethod(typeName, "void opCast(?&out)", asFUNCTION(CastScript), asCALL_CDECL_OBJFIRST);
}

// Adds the common Object methods to one type. Application types do not inherit methods in
// AngelScript, so this is repeated for each class derived from Object. The same wrappers take an
// Object* for all of them, so the Object part must start at the address the script holds. The
// declarations name string, array, RefObj, Class and the group constants, which must all be
// registered beforehand.
void RegisterObjectMethods(asIScriptEngine* engine, const char* typeName) {
  RegisterRefObjMethods(engine, typeName);
  engine->RegisterObjectMethod(typeName, "const string& GetName()", asFUNCTION(GetNameScript), asCALL_CDECL_OBJFIRST);
  engine->RegisterObjectMethod(typeName, "void SetName(string)", asFUNCTION(SetNameScript), asCALL_CDECL_OBJFIRST);
  engine->RegisterObjectMethod(typeName, "int Update(VyrTime)", asFUNCTION(UpdateScript), asCALL_CDECL_OBJFIRST);
  engine->RegisterObjectMethod(typeName, "u32 EnumObjects(s32, array<Object@>&inout)", asFUNCTION(EnumObjectsScript),
                               asCALL_CDECL_OBJFIRST);
  // With "@+" the script engine handles the references of arguments and results itself, so these
  // wrappers neither add nor release any.
  engine->RegisterObjectMethod(typeName,
                               "VyrGroup InsertObject(Object@+, VyrGroup gr = VYR_GROUP_DEFAULT, u32 flags = 0, "
                               "RefObj@+ param = null)",
                               asFUNCTION(InsertObjectScript), asCALL_CDECL_OBJFIRST);
  engine->RegisterObjectMethod(typeName, "int RemoveObject(Object@+, VyrGroup gr = VYR_GROUP_MULTIPLE, u32 flags = 0)",
                               asFUNCTION(RemoveObjectScript), asCALL_CDECL_OBJFIRST);
  engine->RegisterObjectMethod(typeName,
                               "Object@+ FindParent(const string&in, Class@+ cls = null, bool recursive = false)",
                               asFUNCTION(FindParentScript), asCALL_CDECL_OBJFIRST);
  engine->RegisterObjectMethod(typeName, "u32 EnumParents(array<Object@>&inout)", asFUNCTION(EnumParentsScript),
                               asCALL_CDECL_OBJFIRST);
  engine->RegisterObjectMethod(typeName,
                               "Object@+ FindObject(const string&in, Class@+ cls = null, VyrGroup gr = VYR_GROUP_MULTIPLE)",
                               asFUNCTION(FindObjectScript), asCALL_CDECL_OBJFIRST);
  engine->RegisterObjectMethod(typeName, "RefObj@ opImplCast()", asFUNCTION(ToRefObjScript), asCALL_CDECL_OBJFIRST);
}

namespace {
// Answers "Class@+ StaticGetClass()" for one class; lives as long as the engine that calls it.
struct ClassAnswer {
  Class* cls;
  Class* Get() { return cls; }
};

void RegisterStaticGetClass(asIScriptEngine* engine, const char* typeName, Class* cls) {
  // Scripts write the call as `Object::StaticGetClass()`. The namespace is reset below, or every
  // later registration would land inside it.
  engine->SetDefaultNamespace(typeName);
  // One answer per class, shared by every engine and kept for the whole run.
  static auto* answers = new std::map<Class*, ClassAnswer>();
  // The function is bound to the address of its answer, and map nodes do not move when others are
  // added. Registering the same class on another engine finds the existing entry.
  ClassAnswer& answer = answers->try_emplace(cls, ClassAnswer{cls}).first->second;
  engine->RegisterGlobalFunction("Class@+ StaticGetClass()", asMETHOD(ClassAnswer, Get), asCALL_THISCALL_ASGLOBAL,
                                 &answer);
  engine->SetDefaultNamespace("");
}

void AttachClass(asIScriptEngine* engine, const char* typeName, CppClass* cls) {
  // Must follow the type's registration, because the type is looked up by name and an unknown name
  // is skipped without a message.
  if (asITypeInfo* type = engine->GetTypeInfoByName(typeName)) type->SetUserData(cls, 0);
}

template <class T>
void RegisterClassType(asIScriptEngine* engine, const char* typeName) {
  RegisterClassScriptType(engine, typeName, T::StaticClass());
}
}  // namespace

// Makes the type known, ties it to its descriptor and publishes StaticGetClass, but adds no
// methods or reference counting. The caller follows up with RegisterObjectMethods. The type
// "Class" must already exist, since the declaration of StaticGetClass returns it.
void RegisterClassScriptType(asIScriptEngine* engine, const char* typeName, CppClass* cls) {
  engine->RegisterObjectType(typeName, 0, asOBJ_REF);
  AttachClass(engine, typeName, cls);
  RegisterStaticGetClass(engine, typeName, cls);
}

// Order matters throughout: a declaration can only name types registered before it. The flags are
// not checked against each other, and the object section relies on the string and array types of
// the basics section as well as on RefObj.
void ScriptManager::RegisterCoreAPI() {
  asIScriptEngine* engine = engine_;
  if (!engine) return;
  uint32_t flags = RegistrationFlags;

  // All bits are set, so the aliases are visible to modules whatever their own access mask.
  engine->SetDefaultAccessMask(0xFFFFFFFFu);
  static const char* const kAliases[][2] = {{"u8", "uint8"},   {"s8", "int8"},    {"u16", "uint16"},
                                            {"s16", "int16"},  {"s32", "int"},    {"u32", "uint"},
                                            {"s64", "int64"},  {"u64", "uint64"}, {"f32", "float"},
                                            {"f64", "double"}, {"VyrTime", "float"}, {"VyrGroup", "int"}};
  // Comes before the sections because their declarations are written with s32, u32, VyrTime and
  // VyrGroup.
  for (const auto& alias : kAliases) engine->RegisterTypedef(alias[0], alias[1]);

  if (flags & SCRIPT_REG_BASICS) {
    // An access mask applies to everything registered after it until the next change, so a section
    // that sets none takes the one left by the section before.
    engine->SetDefaultAccessMask(1);
    RegisterStdString(engine);
    ScriptArray::Register(engine);
    engine->RegisterGlobalFunction("s32 Rand(s32,s32)", asFUNCTION(RandScript), asCALL_CDECL);
    engine->RegisterGlobalFunction("f32 RandFloat(f32,f32)", asFUNCTION(RandFloatScript), asCALL_CDECL);
    // A pointer-sized value the script engine treats like a primitive. The conversion below lets
    // scripts pass a string where a charptr is expected, so the string type must be registered
    // first.
    engine->RegisterObjectType("charptr", sizeof(const char*), asOBJ_VALUE | asOBJ_POD | asOBJ_APP_PRIMITIVE);
    engine->RegisterObjectMethod("string", "charptr opImplConv()", asFUNCTION(CharPtrScript), asCALL_CDECL_OBJFIRST);
  }
  if (flags & SCRIPT_REG_LOG) {
    engine->SetDefaultAccessMask(2);
    engine->RegisterGlobalFunction("void LOG(const string &in)", asFUNCTION(LogScript), asCALL_CDECL);
    engine->RegisterGlobalFunction("void LOG_ERR(const string &in)", asFUNCTION(LogErrorScript), asCALL_CDECL);
    engine->RegisterGlobalFunction("void LOG_WRN(const string &in)", asFUNCTION(LogWarningScript), asCALL_CDECL);
    engine->RegisterGlobalFunction("void LOG_TMP(const string &in)", asFUNCTION(LogTempScript), asCALL_CDECL);
  }
  if (flags & SCRIPT_REG_REFOBJ) {
    engine->RegisterObjectType("RefObj", 0, asOBJ_REF);
    AttachClass(engine, "RefObj", RefObj::StaticClass());
    RegisterRefObjMethods(engine, "RefObj");
  }
  if (flags & SCRIPT_REG_OBJECTS) {
    engine->RegisterEnum("VyrGroupSpecialType");
    engine->RegisterEnumValue("VyrGroupSpecialType", "VYR_GROUP_DEFAULT", VYR_GROUP_DEFAULT);
    engine->RegisterEnumValue("VyrGroupSpecialType", "VYR_GROUP_NONE", VYR_GROUP_NONE);
    engine->RegisterEnumValue("VyrGroupSpecialType", "VYR_GROUP_MULTIPLE", VYR_GROUP_MULTIPLE);
    // Registered bare at first, because StaticGetClass and the Object methods name Class in their
    // declarations. Its own methods follow further down, once Object is known.
    engine->RegisterObjectType("Class", 0, asOBJ_REF);
    // Done here and not in the RefObj section, as the declaration returns a Class handle.
    RegisterStaticGetClass(engine, "RefObj", RefObj::StaticClass());

    RegisterClassType<Object>(engine, "Object");
    RegisterObjectMethods(engine, "Object");

    RegisterClassType<Root>(engine, "Root");
    RegisterObjectMethods(engine, "Root");
    engine->RegisterObjectMethod("Root", "void Close()", asFUNCTION(RootCloseScript), asCALL_CDECL_OBJFIRST);
    // The implicit cast lets a script pass a Root where an Object handle is wanted; to the script
    // engine the two types are otherwise unrelated.
    engine->RegisterObjectMethod("Root", "Object@ opImplCast()", asFUNCTION(ToObjectScript), asCALL_CDECL_OBJFIRST);
    engine->SetDefaultNamespace("Root");
    engine->RegisterGlobalFunction("Root@+ Get()", asFUNCTION(RootGetScript), asCALL_CDECL);
    engine->SetDefaultNamespace("");

    if (!engine->GetTypeInfoByName("Class")) engine->RegisterObjectType("Class", 0, asOBJ_REF);
    AttachClass(engine, "Class", Class::StaticClass());
    RegisterStaticGetClass(engine, "Class", Class::StaticClass());
    engine->SetDefaultNamespace("Class");
    engine->RegisterGlobalFunction("bool CreateClassAlias(Class@+, string &in)", asFUNCTION(CreateClassAliasScript),
                                   asCALL_CDECL);
    engine->RegisterGlobalFunction("Class@+ FindClass(const string &in)", asFUNCTION(FindClassScript), asCALL_CDECL);
    engine->SetDefaultNamespace("");
    RegisterObjectMethods(engine, "Class");
    engine->RegisterObjectMethod("Class", "Object@+ CreateObjInstance(charptr)", asFUNCTION(CreateObjInstanceScript),
                                 asCALL_CDECL_OBJFIRST);
    engine->RegisterObjectMethod("Class", "RefObj@+ CreateRefInstance()", asFUNCTION(CreateRefInstanceScript),
                                 asCALL_CDECL_OBJFIRST);
    // Lets a Class handle serve as an Object handle, under the same reference rule as for Root.
    engine->RegisterObjectMethod("Class", "Object@ opImplCast()", asFUNCTION(ToObjectScript), asCALL_CDECL_OBJFIRST);
  }
  // These declarations use Object and string, so the basics and object sections must be registered
  // too.
  if (flags & SCRIPT_REG_DEV) {
    engine->RegisterGlobalFunction("Object@+ VYR_DEV_SEL_OBJ()", asFUNCTION(DevSelObjScript), asCALL_CDECL);
    engine->RegisterGlobalFunction("void VYR_DEV_SET_SEL_OBJ(Object@+)", asFUNCTION(DevSetSelObjScript), asCALL_CDECL);
    engine->RegisterGlobalFunction("bool VYR_DEV_SET_PROP(Object@+,string &in, string &in)",
                                   asFUNCTION(DevSetPropScript), asCALL_CDECL);
    engine->RegisterGlobalFunction("bool VYR_DEV_CALL_OBJ_PROP_FUNC(Object@+,string &in)",
                                   asFUNCTION(DevCallObjPropFuncScript), asCALL_CDECL);
    engine->RegisterGlobalFunction("void LoadResFile(string &in)", asFUNCTION(LoadResFileScript), asCALL_CDECL);
  }
}

// Second stage of registration, for the engine RegisterCoreAPI has already prepared. The manager
// has to exist by now; if it has no engine, nothing is registered. An extra type registrar must be
// set before this call to take effect.
void InitGraphicsScriptFeatures() {
  LogScope scope(LOG_INFO, "InitGraphicsScriptFeatures...");
  ScriptManager* manager = ScriptManager::Instance();
  asIScriptEngine* engine = manager->GetEngine();
  if (!engine) return;
  uint32_t flags = manager->RegistrationFlags;
  if (flags & SCRIPT_REG_GRAPHICS) {
    RegisterValueTypes(engine);
    if (g_textureModifierRegistrar) g_textureModifierRegistrar(engine);
  }
  if (flags & SCRIPT_REG_APP) {
    // Needs the object section of the core stage, as the declarations here name Class and Object.
    RegisterClassType<AppObject>(engine, "AppObject");
    RegisterObjectMethods(engine, "AppObject");
    engine->RegisterObjectMethod("AppObject", "int Render(VyrTime)", asFUNCTION(AppObjectRenderScript),
                                 asCALL_CDECL_OBJFIRST);
    engine->RegisterObjectMethod("AppObject", "Object@ opImplCast()", asFUNCTION(ToObjectScript),
                                 asCALL_CDECL_OBJFIRST);
    RegisterClassType<App>(engine, "App");
    RegisterObjectMethods(engine, "App");
    engine->RegisterObjectMethod("App", "Object@ opImplCast()", asFUNCTION(ToObjectScript), asCALL_CDECL_OBJFIRST);
  }
}

// The bytes move to an aligned spot before any member is touched; the copy's character pointer
// still leads to the engine's live characters.
std::string ScriptString(const std::string& text) {
  // Holds only a byte image of the string. No destructor runs on it, so the characters still
  // belong to `text` and are not freed twice.
  alignas(std::string) unsigned char bytes[sizeof(std::string)];
  std::memcpy(bytes, static_cast<const void*>(&text), sizeof bytes);
  const auto* aligned = std::launder(reinterpret_cast<const std::string*>(bytes));
  // Builds an independent string from pointer and length, so zero characters inside the text are
  // kept and the result outlives the script's own string.
  return std::string(aligned->data(), aligned->size());
}

}  // namespace Vyr
