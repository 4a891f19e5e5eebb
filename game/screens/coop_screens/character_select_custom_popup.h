#pragma once
// The join popup of a custom (chosen-lobby) join: the plain status popup from its own frame file.
#include <string>

#include "engine/core/ref_obj.h"
#include "game/screens/coop_screens/character_select_join_popup.h"

class DskCharacterSelectCustomPopup : public DskCharacterSelectJoinPopup {
  VYR_DECLARE_CLASS(DskCharacterSelectCustomPopup)
 public:
  static constexpr const char* kFrameFile = "frames\\lobby\\join_popup.proto_frm";
  explicit DskCharacterSelectCustomPopup(std::string name = "Join Popup");
};
