/*
 * Puts the steps of a screen change behind one reference-counted interface, so that one queue can
 * hold different transitions and poll each until it finishes.
 */
#pragma once
#include "engine/app/app_object.h"
#include "engine/core/singleton.h"
#include "engine/gui/events.h"
#include "game/run/screen_ids.h"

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
