#pragma once
// Several stand-in users in one process, sharing a lobby directory of their own, each with a
// scratch store; log lines of the stand-in are collected for the checks.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/steam/lobby_directory.h"
#include "platform/steam/steam_api.h"
#include "tests/support/scratch_folder.h"

namespace VyrTest {

inline std::vector<std::string>& StandInLog() {
  static std::vector<std::string> lines;
  return lines;
}

class StandInUsers : public ::testing::Test {
 protected:
  static constexpr Steam::AccountID_t kFirstAccount = 1001;

  void SetUp() override {
    StandInLog().clear();
    Steam::SetLogFunction([](const char* line) { StandInLog().push_back(line); });
    store_ = MakeScratchFolder("steam_users");
    ::setenv("VYR_STEAM_STORE", store_.c_str(), 1);
    directory = std::make_shared<Steam::LobbyDirectory>();
  }

  void TearDown() override {
    for (auto& client : clients_) {
      Steam::ClientScope scope(*client);
      Steam::SteamAPI_Shutdown();
    }
    clients_.clear();
    Steam::SetLogFunction(nullptr);
    ::unsetenv("VYR_STEAM_STORE");
    ::unsetenv("VYR_STEAM_ACCOUNT");
  }

  // A started user of the given account (by default the next of 1001, 1002, ...).
  Steam::Client& AddUser(Steam::AccountID_t account = 0) {
    if (account == 0) account = kFirstAccount + static_cast<Steam::AccountID_t>(clients_.size());
    clients_.push_back(std::make_unique<Steam::Client>());
    Steam::Client& client = *clients_.back();
    client.SetLobbyDirectory(directory);
    ::setenv("VYR_STEAM_ACCOUNT", std::to_string(account).c_str(), 1);
    Steam::ClientScope scope(client);
    Steam::SteamAPI_Init();
    return client;
  }

  static Steam::CSteamID IdOf(Steam::Client& client) { return Steam::CSteamID::FromAccount(client.Account()); }

  // One round of SteamAPI_RunCallbacks for every user, in the order they were added.
  void Pump() {
    for (auto& client : clients_) {
      Steam::ClientScope scope(*client);
      Steam::SteamAPI_RunCallbacks();
    }
  }

  // Pumps until `done` holds; a generous bound keeps a broken case from hanging the suite.
  bool PumpUntil(const std::function<bool()>& done) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
      if (std::chrono::steady_clock::now() > giveUp) return false;
      Pump();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  size_t LogLinesWith(const std::string& text) const {
    size_t n = 0;
    for (const std::string& line : StandInLog())
      if (line.find(text) != std::string::npos) ++n;
    return n;
  }

  std::shared_ptr<Steam::LobbyDirectory> directory;

 private:
  std::filesystem::path store_;
  std::vector<std::unique_ptr<Steam::Client>> clients_;
};

}  // namespace VyrTest
