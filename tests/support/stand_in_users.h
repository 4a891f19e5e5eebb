#pragma once
// Several stand-in users in one process, sharing a lobby directory of their own, each with a
// scratch store; log lines of the stand-in are collected for the checks.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <deque>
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

// What one user hears about lobbies.
struct LobbyWatcher {
  std::vector<Steam::LobbyChatUpdate_t> chatUpdates;
  std::vector<Steam::LobbyChatMsg_t> chat;
  std::vector<Steam::LobbyDataUpdate_t> dataUpdates;
  std::vector<Steam::LobbyInvite_t> invites;
  std::vector<Steam::LobbyKicked_t> kicked;
  std::vector<Steam::LobbyCreated_t> created;
  std::vector<Steam::LobbyEnter_t> joined;
  std::vector<Steam::LobbyMatchList_t> lists;
  // Call results that came as input/output failures.
  size_t ioFailures = 0;
  void OnChatUpdate(Steam::LobbyChatUpdate_t* d) { chatUpdates.push_back(*d); }
  void OnChat(Steam::LobbyChatMsg_t* d) { chat.push_back(*d); }
  void OnData(Steam::LobbyDataUpdate_t* d) { dataUpdates.push_back(*d); }
  void OnInvite(Steam::LobbyInvite_t* d) { invites.push_back(*d); }
  void OnKicked(Steam::LobbyKicked_t* d) { kicked.push_back(*d); }
  void OnCreated(Steam::LobbyCreated_t* d, bool io) { Answered(created, *d, io); }
  void OnJoined(Steam::LobbyEnter_t* d, bool io) { Answered(joined, *d, io); }
  void OnList(Steam::LobbyMatchList_t* d, bool io) { Answered(lists, *d, io); }
  template <class T>
  void Answered(std::vector<T>& answers, const T& answer, bool ioFailure) {
    answers.push_back(answer);
    ioFailures += ioFailure ? 1 : 0;
  }
  Steam::CCallback<LobbyWatcher, Steam::LobbyChatUpdate_t> chatUpdateCb{this, &LobbyWatcher::OnChatUpdate};
  Steam::CCallback<LobbyWatcher, Steam::LobbyChatMsg_t> chatCb{this, &LobbyWatcher::OnChat};
  Steam::CCallback<LobbyWatcher, Steam::LobbyDataUpdate_t> dataCb{this, &LobbyWatcher::OnData};
  Steam::CCallback<LobbyWatcher, Steam::LobbyInvite_t> inviteCb{this, &LobbyWatcher::OnInvite};
  Steam::CCallback<LobbyWatcher, Steam::LobbyKicked_t> kickedCb{this, &LobbyWatcher::OnKicked};
  Steam::CCallResult<LobbyWatcher, Steam::LobbyCreated_t> createResult;
  Steam::CCallResult<LobbyWatcher, Steam::LobbyEnter_t> joinResult;
  Steam::CCallResult<LobbyWatcher, Steam::LobbyMatchList_t> listResult;
};

// Stand-in users who each listen to lobbies, with the steps the lobby tests take for them.
class LobbyUsers : public StandInUsers {
 protected:
  struct User {
    Steam::Client* client;
    std::unique_ptr<LobbyWatcher> watcher;
  };

  void TearDown() override {
    users_.clear();
    StandInUsers::TearDown();
  }

  // A user of the given account reaching lobbies through `process` (the shared directory when null).
  User& Add(Steam::AccountID_t account = 0, const std::shared_ptr<Steam::LobbyDirectory>& process = nullptr) {
    Steam::Client& client = AddUser(account);
    if (process) client.SetLobbyDirectory(process);
    Steam::ClientScope scope(client);
    users_.push_back(User{&client, std::make_unique<LobbyWatcher>()});
    return users_.back();
  }

  // The lobby the creation's answer names (none when the answer is a refusal or does not come).
  Steam::CSteamID Create(User& owner, int limit, Steam::ELobbyType type = Steam::k_ELobbyTypePublic) {
    const size_t before = owner.watcher->created.size();
    {
      Steam::ClientScope scope(*owner.client);
      owner.watcher->createResult.Set(Steam::SteamMatchmaking()->CreateLobby(type, limit), owner.watcher.get(),
                                      &LobbyWatcher::OnCreated);
    }
    EXPECT_TRUE(PumpUntil([&] { return owner.watcher->created.size() > before; }));
    return owner.watcher->created.size() > before ? Steam::CSteamID(owner.watcher->created.back().m_ulSteamIDLobby)
                                                  : Steam::CSteamID();
  }

  // The join's answer, 0 when none came.
  uint32_t Join(User& user, Steam::CSteamID lobby) {
    const size_t before = user.watcher->joined.size();
    {
      Steam::ClientScope scope(*user.client);
      user.watcher->joinResult.Set(Steam::SteamMatchmaking()->JoinLobby(lobby), user.watcher.get(),
                                   &LobbyWatcher::OnJoined);
    }
    EXPECT_TRUE(PumpUntil([&] { return user.watcher->joined.size() > before; }));
    return user.watcher->joined.size() > before ? user.watcher->joined.back().m_EChatRoomEnterResponse : 0;
  }

  static std::vector<Steam::AccountID_t> Members(User& user, Steam::CSteamID lobby) {
    Steam::ClientScope scope(*user.client);
    std::vector<Steam::AccountID_t> members;
    for (int i = 0; i < Steam::SteamMatchmaking()->GetNumLobbyMembers(lobby); ++i)
      members.push_back(Steam::SteamMatchmaking()->GetLobbyMemberByIndex(lobby, i).GetAccountID());
    return members;
  }

  std::deque<User> users_;
};

}  // namespace VyrTest
