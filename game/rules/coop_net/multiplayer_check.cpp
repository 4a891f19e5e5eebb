/*
 * Keeps two clocks of how long the internet and the Steam login have been missing, and polls the
 * state of the Steam relay network every few seconds. Check does this work, once from the
 * constructor and then from each Update. IsMultiplayerAvailable asks for the internet and the
 * login afresh but takes the relay state from the last poll, while the two text lookups go by the
 * clocks alone. The rest turns the reconnect cookie into text and back and keeps it in a timed
 * profile file, apart from the checks.
 */
#include "game/rules/coop_net/multiplayer_check.h"

#include <algorithm>
#include <vector>

#include "engine/online/steam_p2p_connection_pool.h"
#include "engine/storage/root.h"
#include "engine/storage/save_manager2.h"
#include "engine/storage/text_utils.h"
#include "game/rules/run/character_instance_base.h"
#include "launcher/core/timed_file.h"
#include "platform/win32/internet_state.h"

namespace {

// Without a Steam user interface the player counts as logged off.
bool SteamLoggedOn() {
  Steam::ISteamUser* user = Steam::SteamUser();
  return user && user->BLoggedOn();
}

bool InternetConnected() { return InternetGetConnectedState(nullptr, 0) == 1; }

// Takes the number of a Steam networking availability state. Unlisted values, 0 among them, get
// the default text.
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

// A pool that accepts connections, made and let go at once: its listener makes the client set up its relay access
// again. The pool logs a listener it cannot open.
void RetryRelayAccess() {
  Vyr::SteamP2PConnectionPool pool(DskMultiplayerCheck::kRelayRetryTimeoutMs, DskMultiplayerCheck::kRelayRetryTimeoutMs);
  pool.SetAcceptConnections(true);
}

}  // namespace

VYR_CLASS(DskMultiplayerCheck, Vyr::Object)

DskMultiplayerCheck::DskMultiplayerCheck(std::string name) : Vyr::Object(std::move(name)) { Check(0.0f); }

int DskMultiplayerCheck::Update(Vyr::VyrTime step) {
  lastStepSeconds = step;
  Check(step);
  return 1;
}

void DskMultiplayerCheck::Check(float step) {
  if (InternetConnected()) {
    // Set on the first connection found and not reset by any method here; IsMultiplayerAvailable
    // lets a missing internet count only after that.
    internetSeen = true;
    noInternetSeconds = 0;
  } else {
    // The cap makes the clock stop exactly at the limit that the >= tests look for. With steps of
    // 2 s it runs 2, 4, 5 and stays at 5, until one good check sets it back to 0.
    noInternetSeconds = std::min(noInternetSeconds + step, kLostAfterSeconds);
  }
  if (SteamLoggedOn()) noSteamSeconds = 0;
  else noSteamSeconds = std::min(noSteamSeconds + step, kLostAfterSeconds);

  checkTimer += step;
  // The timer starts at kRelayCheckSeconds, so even the constructor's step of 0 passes and the
  // relay is polled at once.
  if (checkTimer < kRelayCheckSeconds) return;
  Steam::ISteamNetworkingUtils* networking = Steam::SteamNetworkingUtils();
  if (networking) {
    networking->GetRelayNetworkStatus(&relayStatus);
    LogSdrAvailability(relayStatus);
    // A relay set-up that failed is started again while a user is logged on; otherwise the ping
    // data is refreshed once the connection has been missing for a while.
    if (relayStatus.m_eAvailNetworkConfig <= Steam::k_ESteamNetworkingAvailability_Previously && SteamLoggedOn())
      RetryRelayAccess();
    else if (noInternetSeconds >= kLostAfterSeconds || noSteamSeconds >= kLostAfterSeconds)
      networking->CheckPingDataUpToDate(3.0f);
  }
  // Starts from 0 and drops any surplus: steps of 0.8 s poll at 3.2 s, then 3.2 s later. Without a
  // networking interface the next try waits just as long.
  checkTimer = 0;
}

void DskMultiplayerCheck::LogSdrAvailability(const Steam::SteamRelayNetworkStatus_t& status) {
  if (status.m_eAvail == Steam::k_ESteamNetworkingAvailability_Current) return;
  Vyr::Log(Vyr::LOG_INFO, "LogSdrAvailability -> %s, %s", AvailabilityText(status.m_eAvail), status.m_debugMsg);
}

bool DskMultiplayerCheck::IsMultiplayerAvailable() const {
  // A machine on which no connection was ever seen is not turned away here; the login and the
  // relay decide alone.
  if (!InternetConnected() && internetSeen) return false;
  if (!SteamLoggedOn()) return false;
  // This state may be as old as the last poll, about kRelayCheckSeconds.
  return relayStatus.m_eAvail == Steam::k_ESteamNetworkingAvailability_Current;
}

std::string DskMultiplayerCheck::GetUnavailableReason() const {
  // The Steam clock is asked first, and the internet is named only when both have run out. With
  // Steam gone for 2 s, or only the internet gone, the answer is still the relay text; with both
  // gone for 5 s it is the internet.
  if (noSteamSeconds >= kLostAfterSeconds)
    return noInternetSeconds >= kLostAfterSeconds ? "mainmenu_multiplayer_no_internet" : "mainmenu_multiplayer_no_steam";
  return "mainmenu_multiplayer_no_sdr";
}

// Chooses by the same order as GetUnavailableReason, so a change to one belongs in the other.
const char* DskMultiplayerCheck::GetConnectionLostDescription() const {
  if (noSteamSeconds >= kLostAfterSeconds)
    return noInternetSeconds >= kLostAfterSeconds ? "connection_lost_internet" : "connection_lost_steam";
  return "connection_lost_sdr";
}

// ---- reconnect cookie ----

std::string DskMultiplayerCheck::CookieText(const DskReconnectCookie& cookie) {
  // ParseCookieText splits at the same sign, so neither id may contain a semicolon.
  return cookie.saveId + ";" + Vyr::PeerIdToString(cookie.lobbyId) + ";" + std::to_string(cookie.gameVariant);
}

std::optional<DskReconnectCookie> DskMultiplayerCheck::ParseCookieText(const std::string& text) {
  const std::vector<std::string> parts = Vyr::SplitString(text, ';');
  // Two parts are enough: a text without a variant keeps the default of 0.
  if (parts.size() < 2) return std::nullopt;
  DskReconnectCookie cookie;
  cookie.saveId = parts[0];
  cookie.lobbyId = Vyr::NoPeerId();
  // The kind of the empty peer id tells which kind of id is in use here. For numbers the text is
  // converted, and one that is no number becomes 0; otherwise it is kept as text.
  if (cookie.lobbyId.GetKind() == Vyr::VariantId::KIND_NUMBER)
    cookie.lobbyId = Vyr::VariantId(Vyr::PeerIdToNumber(Vyr::VariantId(parts[1])).value_or(0));
  else
    cookie.lobbyId = Vyr::VariantId(parts[1]);
  if (parts.size() >= 3) {
    const std::optional<int32_t> variant = Vyr::ParseWholeNumber<int32_t>(parts[2]);
    // A variant that is present but no whole number voids the entire cookie, unlike a missing one.
    if (!variant) return std::nullopt;
    // The variant picks the run's screens and save slots: one the game does not have rejoins nothing.
    if (*variant != GAME_VARIANT_STANDARD && *variant != GAME_VARIANT_ENDLESS) {
      Vyr::Log(Vyr::LOG_WARNING, "DskMultiplayerCheck::ParseCookieText -> game variant %d refused", *variant);
      return std::nullopt;
    }
    cookie.gameVariant = *variant;
  }
  return cookie;
}

void DskMultiplayerCheck::SaveReconnectCookie(const DskReconnectCookie& cookie) {
  reconnectCookie = cookie;
  OrvUtils::WriteTimedFile(CookieText(cookie), kCookieFile, kCookieLifetimeSeconds);
}

const std::optional<DskReconnectCookie>& DskMultiplayerCheck::LoadReconnectCookie() {
  const std::optional<std::string> text = OrvUtils::ReadTimedFile(kCookieFile);
  // Replaces the cookie in memory even when nothing was read, so an earlier one does not linger.
  // The reference returned is to the member and changes with the next load or save.
  reconnectCookie = text ? ParseCookieText(*text) : std::nullopt;
  return reconnectCookie;
}

// The cookie in memory outlives the file and can still be used for a rejoin, until a load finds
// the file gone.
void DskMultiplayerCheck::DeleteReconnectCookie() {
  Vyr::SaveManager2* saves = Vyr::SaveManager2::Get();
  saves->BeginSave();
  saves->RemoveProfileFileOrDirectory(kCookieFile);
  saves->EndSave();
}
