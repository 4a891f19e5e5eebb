#pragma once
// A registered class name for dropped orbs; nothing is made of it.
#include "dungeon/scene/dung_obj.h"

class EmwDroppedOrb : public EmwDungObj {
  VYR_DECLARE_CLASS(EmwDroppedOrb)
};
