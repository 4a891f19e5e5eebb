#include "game/rules/content/param_object.h"

#include "engine/core/property.h"

// The base is never created itself and stores nothing.
VYR_IMPLEMENT_CLASS(ParamObject, "ParamObject", nullptr, nullptr, nullptr, nullptr, VYR_BASE(ParamObject, Vyr::Object))
