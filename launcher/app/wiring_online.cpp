// Binds the start-up hooks to the online layer: the Steam wrapper, Discord and the HTTP client.
#include "engine/gui/input_box.h"
#include "engine/online/discord_api.h"
#include "engine/online/internet.h"
#include "engine/online/steam_api.h"
#include "engine/online/steam_multiplayer.h"
#include "launcher/app/startup_hooks.h"
#include "launcher/gui/gui_hooks.h"
#include "platform/steam/steam_api.h"

namespace {

// Routes start-up, GUI and text-field calls to Steam, Discord and the HTTP client. The bindings
// are made during static initialisation, but Steam itself comes up only when steamStart is called.
// Most Steam hooks check for the API or the interface they need and otherwise return an empty
// optional, false or a neutral value, so callers can run without Steam.
const bool kWired [[maybe_unused]] = [] {
  OrvStartupHooks& h = GetOrvStartupHooks();
  h.steamStart = [] {
    auto* steam = new Vyr::VyrSteamAPI();
    // The object is published before Init(), so code reached from Init() can already find it. On
    // failure the shared pointer is cleared before the delete, so it never points to a destroyed
    // object.
    Vyr::VyrExtPlatformFeaturesAPI::Instance() = steam;
    if (steam->Init()) return true;
    Vyr::VyrExtPlatformFeaturesAPI::Instance() = nullptr;
    delete steam;
    return false;
  };
  h.steamAccountId = []() -> std::optional<uint32_t> {
    // An empty optional tells the caller that there is no Steam user, which no numeric id could
    // express unambiguously.
    if (!Steam::SteamUser()) return std::nullopt;
    return Vyr::VyrSteamAPI::GetLocalAccountId();
  };
  h.setRichPresenceStatus = [](int status) {
    // Only 0 to 65535 survive the cast unchanged; 65536 would arrive as 0.
    if (Vyr::VyrSteamAPI* steam = Vyr::VyrSteamAPI::Instance()) steam->SetRichPresenceStatus(static_cast<uint16_t>(status));
  };
  h.steamMultiplayerInit = [] {
    // The object is built on the first call and lives until the program exits; later calls run
    // Init() on the same one.
    static Vyr::SteamMultiplayer multiplayer;
    multiplayer.Init();
  };
  h.setLeaderboardExclusions = [](const std::vector<uint32_t>& accounts) {
    if (Vyr::VyrSteamAPI* steam = Vyr::VyrSteamAPI::Instance()) steam->SetLeaderboardExcludedAccounts(accounts);
  };
  h.steamTimeFactor = [] {
    Vyr::VyrSteamAPI* steam = Vyr::VyrSteamAPI::Instance();
    // Without Steam the factor is 1.0, which leaves a multiplied time unchanged.
    return steam ? steam->GetTimeScale() : 1.0f;
  };
  h.discordInit = [](const std::string& id, const std::string& steamApp) { Vyr::VyrDiscord_API::Instance()->Init(id, steamApp); };
  h.discordTick = [] {
    Vyr::VyrDiscord_API* discord = Vyr::VyrDiscord_API::Instance();
    // Callbacks run only once a core exists, and a non-zero result clears the running state.
    if (discord->GetCore() && discord->RunCallbacks() != 0) discord->SetRunning(false);
  };
  h.postForm = [](const std::string& address, const std::vector<std::pair<std::string, std::string>>& fields) {
    // The map sorts the fields by name and keeps the first of any duplicates: a=1, b=2, a=3
    // becomes a=1, b=2.
    std::map<std::string, std::string> form(fields.begin(), fields.end());
    Vyr::Internet::Instance()->PostForm(address, form, -1, nullptr);
  };
  // The settings and the input-device icons read the Steam user through the GUI layer's hooks.
  OrvGuiHooks& gui = GetOrvGuiHooks();
  gui.steamAccountId = []() -> std::optional<uint32_t> {
    if (!Steam::SteamUser()) return std::nullopt;
    return Vyr::VyrSteamAPI::GetLocalAccountId();
  };
  gui.isSteamDeck = [] { return Steam::SteamUtils() && Steam::SteamUtils()->IsSteamRunningOnSteamDeck(); };
  gui.steamPersonaName = []() -> std::optional<std::string> {
    if (!Steam::SteamFriends()) return std::nullopt;
    return Vyr::VyrSteamAPI::GetPersonaName();
  };
  gui.steamGameLanguage = [] { return Vyr::VyrSteamAPI::GetGameLanguageCode(); };

  // Text fields open the platform's on-screen keyboard when a pad is in use.
  Vyr::GUIGamepadKeyboard& keyboard = Vyr::GetGamepadKeyboard();
  keyboard.UsesGamepadTextInput = &Vyr::VyrSteamAPI::UsesGamepadTextInput;
  keyboard.ShowGamepadTextInput = &Vyr::VyrSteamAPI::ShowGamepadTextInputFor;
  keyboard.TakeGamepadText = &Vyr::VyrSteamAPI::TakeGamepadText;
  return true;
}();

}  // namespace
