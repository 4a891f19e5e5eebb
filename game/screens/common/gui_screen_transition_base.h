#pragma once
// A change from one screen to another as the navigator runs it: started, updated until it is done,
// then finished.
#include "engine/core/ref_obj.h"
#include "game/rules/edges/screen_ids.h"

class DskGUIScreenTransitionBase : public Vyr::RefObj {
  VYR_DECLARE_CLASS(DskGUIScreenTransitionBase)
 public:
  virtual DskScreenId GetFromScreen() = 0;
  virtual DskScreenId GetToScreen() = 0;
  virtual void Start() = 0;
  // True when the transition is done.
  virtual bool Update(float elapsed) = 0;
  virtual void Finish() = 0;
};
