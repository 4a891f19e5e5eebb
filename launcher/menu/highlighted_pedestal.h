#pragma once
// The featured pedestal of slot 5: it falls into place the first time a profile sees the menu and
// stays highlighted until the player has touched it.
#include <string>

#include "launcher/menu/pedestal.h"
#include "launcher/menu/pedestals.h"

class OrvPedestal;

class OrvHighlightedPedestal : public OrvPedestal {
  VYR_DECLARE_CLASS(OrvHighlightedPedestal)
 public:
  explicit OrvHighlightedPedestal(std::string name = "unnamed");

  int Update(Vyr::VyrTime dt) override;
  int Render(Vyr::VyrTime dt) override;
  bool HandleInput() override;

  float landingTimer = 3.0f;
  float showTimer = 0.4f;
  bool interacted = false;
  bool entranceStarted = false;
  OrvPedestalEffect fallEffect, stillEffect;
};
