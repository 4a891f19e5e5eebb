#pragma once
// The script engine's interface. The packaged library is built with its namespace on.
#ifndef AS_USE_NAMESPACE
#define AS_USE_NAMESPACE
#endif
#include <angelscript.h>

namespace Vyr {
using AngelScript::asIScriptContext;
using AngelScript::asIScriptEngine;
using AngelScript::asIScriptFunction;
using AngelScript::asIScriptGeneric;
using AngelScript::asIScriptModule;
using AngelScript::asITypeInfo;
}  // namespace Vyr
