#pragma once
// The button at the foot of the run map between battles: by state it asks for a path or an endless
// modifier, or reads ready, cancel or play. Its owner screens set the state.
#include <cstdint>
#include <string>

#include "engine/core/ref_obj.h"
#include "engine/gui/gui_button.h"

class EmwGUIButtonParam;

class DskReadyButton : public Vyr::GUIButton {
  VYR_DECLARE_CLASS(DskReadyButton)
 public:
  enum State : uint8_t { NOT_SELECTED = 0, READY = 1, ENDLESS_NOT_SELECTED = 2, CANCEL = 3, PLAY = 4 };

  explicit DskReadyButton(std::string name = "unnamed");
  ~DskReadyButton() override;

  // Label and background of the state; an unknown state only logs.
  void SetButtonStatus(uint8_t state);

  uint8_t GetState() const { return state_; }
  EmwGUIButtonParam* GetStyle() const { return style_.Get(); }

 private:
  uint8_t state_ = NOT_SELECTED;
  Vyr::StrongRef<EmwGUIButtonParam> style_;
};
