#pragma once
// The Steam stand-in started for one test, its store in a scratch folder; what the client reports
// is then set through Steam::StandIn(). Stopped and cleared at the end.
#include <cstdlib>
#include <filesystem>

#include "platform/steam/steam_api.h"
#include "tests/support/scratch_folder.h"

namespace VyrTest {

class SteamStandInScope {
 public:
  SteamStandInScope() {
    Steam::ResetStandIn();
    for (const char* name : {"VYR_STEAM_ACCOUNT", "VYR_STEAM_PERSONA", "VYR_STEAM_LANGUAGE"}) ::unsetenv(name);
    store_ = MakeScratchFolder("steam_store");
    ::setenv("VYR_STEAM_STORE", store_.c_str(), 1);
    Steam::SteamAPI_Init();
  }
  ~SteamStandInScope() {
    Steam::SteamAPI_Shutdown();
    Steam::ResetStandIn();
    ::unsetenv("VYR_STEAM_STORE");
    std::error_code ec;
    std::filesystem::remove_all(store_, ec);
  }
  SteamStandInScope(const SteamStandInScope&) = delete;
  SteamStandInScope& operator=(const SteamStandInScope&) = delete;

 private:
  std::filesystem::path store_;
};

}  // namespace VyrTest
