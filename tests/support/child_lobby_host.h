#pragma once
// A lobby hosted by a forked child process, a user of its own over a shared entry folder: the child creates the
// lobby, reports its id through a pipe and answers its guests until it is killed, or for at most a minute; it ends
// too when the test process goes, which closes the hold pipe.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/steam/lobby_directory.h"
#include "platform/steam/steam_api.h"

namespace VyrTest {

class ChildLobbyHost {
 public:
  // `create` runs in the child with its client current and answers the lobby id, 0 when it failed.
  // False when the child could not report a lobby within 20 s.
  bool Start(const std::string& folder, const char* account, const std::function<uint64_t()>& create) {
    int idPipe[2], holdPipe[2];
    if (::pipe(idPipe) != 0) return false;
    if (::pipe(holdPipe) != 0) {
      ::close(idPipe[0]);
      ::close(idPipe[1]);
      return false;
    }
    child_ = ::fork();
    if (child_ < 0) return false;
    if (child_ == 0) {
      ::close(idPipe[0]);
      ::close(holdPipe[1]);
      {
        Steam::Client client;
        client.SetLobbyDirectory(
            std::make_shared<Steam::LobbyDirectory>(Steam::LobbyDirectory::Reach::BetweenProcesses, folder));
        ::setenv("VYR_STEAM_ACCOUNT", account, 1);
        Steam::ClientScope scope(client);
        Steam::SteamAPI_Init();
        const uint64_t id = create();
        if (id == 0 || ::write(idPipe[1], &id, sizeof(id)) != sizeof(id)) ::_exit(1);
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < giveUp) {
          Steam::SteamAPI_RunCallbacks();
          pollfd hold{holdPipe[0], POLLIN, 0};
          if (::poll(&hold, 1, 1) > 0) break;
        }
      }
      ::_exit(0);
    }
    ::close(idPipe[1]);
    ::close(holdPipe[0]);
    hold_ = holdPipe[1];
    pollfd ready{idPipe[0], POLLIN, 0};
    const bool reported =
        ::poll(&ready, 1, 20000) > 0 && ::read(idPipe[0], &lobby_, sizeof(lobby_)) == sizeof(lobby_);
    ::close(idPipe[0]);
    return reported;
  }

  uint64_t LobbyId() const { return lobby_; }

  // Ends the child without letting it leave its lobby or remove its entry.
  pid_t Pid() const { return child_; }
  void Kill() {
    if (child_ <= 0) return;
    ::kill(child_, SIGKILL);
    Reap();
  }

  ~ChildLobbyHost() { Kill(); }

 private:
  void Reap() {
    int status = 0;
    ::waitpid(child_, &status, 0);
    child_ = -1;
    if (hold_ >= 0) ::close(hold_);
    hold_ = -1;
  }

  pid_t child_ = -1;
  int hold_ = -1;
  uint64_t lobby_ = 0;
};

}  // namespace VyrTest
