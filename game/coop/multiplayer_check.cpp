/*
 * Tracks internet, Steam login and relay state, and derives from them whether co-op is available
 * and which reason to show. Update feeds each step into Check, which resets or advances the two
 * loss timers every time but reads the relay status only at intervals. IsMultiplayerAvailable
 * queries both connections afresh and uses the stored relay status, whereas GetUnavailableReason
 * relies on the timers alone.
 */
#include "game/coop/multiplayer_check.h"

#include <algorithm>

#include "engine/storage/root.h"
#include "platform/win32/internet_state.h"

namespace {

bool SteamLoggedOn() {
  // SteamUser gives null when the Steam API is not initialised, which counts as logged off.
  Steam::ISteamUser* user = Steam::SteamUser();
  return user && user->BLoggedOn();
}

bool InternetConnected() { return InternetGetConnectedState(nullptr, 0) == 1; }

const char* AvailabilityText(int value) {
  switch (value) {
    case -102:
      return "A dependent resource is missing, so this service is unavailable.  (E.g.we cannot talk to routers "
             "because Internet is down or we don't have the network config.)";
    case -101:
      return "We have tried for enough time that we would expect to have been successful by now.  We have never "
             "been successful";
    case -100:
      return "We tried and were successful at one time, but now it looks like we have a problem";
    case -10:
      return "We previously failed and are currently retrying";
    case 1:
      return "We don't know because we haven't ever checked/tried";
    case 2:
      return "We're waiting on a dependent resource to be acquired.  (E.g. we cannot obtain a cert until we are "
             "logged into Steam.  We cannot measure latency to relays until we have the network config.)";
    case 3:
      return "We're actively trying now, but are not yet successful.";
    case 100:
      return "Resource is online / available";
    default:
      return "Internal dummy / sentinel, or value is not applicable in this context";
  }
}

}  // namespace

VYR_IMPLEMENT_CLASS(DskMultiplayerCheck, "DskMultiplayerCheck", &Vyr::NamedFactoryOf<DskMultiplayerCheck>,
                    &Vyr::DefaultFactoryOf<DskMultiplayerCheck>, nullptr, nullptr,
                    VYR_BASE(DskMultiplayerCheck, Vyr::Object))

DskMultiplayerCheck::DskMultiplayerCheck(std::string name) : Vyr::Object(std::move(name)) { Check(0.0f); }

int DskMultiplayerCheck::Update(Vyr::VyrTime step) {
  lastStepSeconds = step;
  Check(step);
  return 1;
}

// The constructor passes a step of 0, yet the relay is still read at once because checkTimer
// starts at the full interval.
void DskMultiplayerCheck::Check(float step) {
  if (InternetConnected()) {
    internetSeen = true;
    noInternetSeconds = 0;
  } else {
    // The cap stops the timer at exactly five seconds, which still meets the >= tests: steps of 2
    // give 2, 4 and then 5.
    noInternetSeconds = std::min(noInternetSeconds + step, kLostAfterSeconds);
  }
  if (SteamLoggedOn()) noSteamSeconds = 0;
  else noSteamSeconds = std::min(noSteamSeconds + step, kLostAfterSeconds);

  checkTimer += step;
  if (checkTimer < kRelayCheckSeconds) return;
  Steam::ISteamNetworkingUtils* networking = Steam::SteamNetworkingUtils();
  if (networking) {
    networking->GetRelayNetworkStatus(&relayStatus);
    LogSdrAvailability(relayStatus);
    // A relay set-up that failed is retried by the next connection attempt; until then only the
    // ping data is refreshed once the connection has been missing for a while.
    if (!(relayStatus.m_eAvailNetworkConfig <= -100 && SteamLoggedOn()) &&
        (noInternetSeconds >= kLostAfterSeconds || noSteamSeconds >= kLostAfterSeconds))
      networking->CheckPingDataUpToDate(3.0f);
  }
  // Any overshoot is dropped: with steps of 0.8 the relay is read on the fourth, at 3.2, and
  // counting restarts from 0.
  checkTimer = 0;
}

void DskMultiplayerCheck::LogSdrAvailability(const Steam::SteamRelayNetworkStatus_t& status) {
  if (status.m_eAvail == Steam::k_ESteamNetworkingAvailability_Current) return;
  Vyr::Root::Log(Vyr::LOG_INFO, "LogSdrAvailability -> %s, %s", AvailabilityText(status.m_eAvail), status.m_debugMsg);
}

bool DskMultiplayerCheck::IsMultiplayerAvailable() const {
  // A missing connection counts only if one has been seen during this run. Until then the Steam
  // login and the relay status decide.
  if (!InternetConnected() && internetSeen) return false;
  if (!SteamLoggedOn()) return false;
  return relayStatus.m_eAvail == Steam::k_ESteamNetworkingAvailability_Current;
}

std::string DskMultiplayerCheck::GetUnavailableReason() const {
  // A loss is named only after five seconds, and internet only when Steam is gone too. With Steam
  // missing for 2 seconds the relay reason is still returned.
  if (noSteamSeconds >= kLostAfterSeconds)
    return noInternetSeconds >= kLostAfterSeconds ? "mainmenu_multiplayer_no_internet" : "mainmenu_multiplayer_no_steam";
  return "mainmenu_multiplayer_no_sdr";
}
