/*
 * A join popup variant that adds only its own layout path and constructor, taking the rest of its
 * behaviour from DskCharacterSelectJoinPopup.
 */
#pragma once
#include <string>

#include "engine/gui/frame.h"
#include "game/coop_net/lobby_advanced_search.h"
#include "game/coop_screens/join_popups/character_select_join_popup.h"

class DskCharacterSelectCustomPopup : public DskCharacterSelectJoinPopup {
  VYR_DECLARE_CLASS(DskCharacterSelectCustomPopup)
 public:
  static constexpr const char* kFrameFile = "frames\\lobby\\join_popup.proto_frm";
  explicit DskCharacterSelectCustomPopup(std::string name = "Join Popup");
};
