#pragma once
// The frame that shows the view and tells its observers which button was pressed.
#include <string>
#include <utility>

#include "engine/core/ref_obj.h"
#include "engine/core/singleton.h"
#include "engine/gui/gui_frame.h"
#include "game/rules/coop_net/disconnect_view.h"

class DskDisconnectDisplay : public Vyr::GUIFrame, public Vyr::Observable {
  VYR_DECLARE_CLASS(DskDisconnectDisplay)
 public:
  explicit DskDisconnectDisplay(std::string name) : Vyr::GUIFrame(std::move(name), {0, 0, 0}, false) {}
  virtual void SetView(const DskDisconnectView& view) = 0;
};
