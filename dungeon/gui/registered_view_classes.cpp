// Dungeon-layer classes that exist only as entries of the class registry: files, scripts and
// editors find them by name and test kinds against them, but nothing makes, casts to or derives
// from them, so they have no factories and are abstract.
#include "dungeon/scene/dung_obj.h"
#include "engine/core/class_registry.h"
#include "launcher/core/game_base.h"

namespace {

// The registration macro wants a type that owns the descriptor; these own nothing else.
struct EmwCamCtrlObj {
  static Vyr::CppClass* StaticClass();
};
struct EmwGameBase {
  static Vyr::CppClass* StaticClass();
};

}  // namespace

VYR_IMPLEMENT_INTERFACE(EmwCamCtrlObj, "EmwCamCtrlObj", nullptr, Vyr::CppClass::BaseEntry{EmwDungObj::StaticClass(), 0})
VYR_IMPLEMENT_INTERFACE(EmwGameBase, "EmwGameBase", nullptr, Vyr::CppClass::BaseEntry{OrvGameBase::StaticClass(), 0})
