#pragma once
// The client of the Twitch drops service: links the player's account by e-mail, asks which drops
// the account holds and reports the drops turned into unlocks. Observers hear the device and drops
// answers; it lives as long as the game object.
#include "engine/core/object.h"
#include "engine/core/singleton.h"

// Event tags of the answers sent to the observers.
extern const char DskEventTwitchDeviceAnswer;
extern const char DskEventTwitchDropsAnswer;

class DskTwitchDropsAPI : public Vyr::Object, public Vyr::Observable {
  VYR_DECLARE_CLASS(DskTwitchDropsAPI)
 public:
  explicit DskTwitchDropsAPI(std::string name = "unnamed");
  // Hands finished answers to the observers; no request exists yet, so there is nothing to poll.
  int Update(Vyr::VyrTime elapsed) override;
};
