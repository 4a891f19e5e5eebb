#pragma once
// The product window of a pedestal: what the player can do with one of the maker's games. Its
// creator sets the mode, the game and the listener after construction.
#include <cstdint>
#include <string>

#include "engine/gui/frame.h"

class OrvWindowGameManagement : public Vyr::GUIFrame {
  VYR_DECLARE_CLASS(OrvWindowGameManagement)
 public:
  explicit OrvWindowGameManagement(std::string name = "unnamed");
  ~OrvWindowGameManagement() override;

  int32_t mode = 2;
  int32_t launcherGameId = 0;
  Vyr::Object* listener = nullptr;  // not held
};
