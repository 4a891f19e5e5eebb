#pragma once
// The factory the controllers whose effect reaches past their monster share (spark summon,
// influence and devour; each has a header of its own in this folder).
#include "engine/core/ref_obj.h"

namespace DskMonsterSummonControllersShared {

template <class T>
Vyr::RefObj* MakeController() {
  return new T;
}

}  // namespace DskMonsterSummonControllersShared
