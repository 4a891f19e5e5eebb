#pragma once
// The game's leaderboards: seven kinds of board, each kept per play mode and hero class on the
// platform. Each upload runs as a platform leaderboard command, kept until its thread ended.
#include <cstdint>
#include <ctime>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace Vyr {
class SteamAPIUploadCustomLeaderboardCommand;
}

class DskCharacterInstanceBase;

// The upload date; hour, minute and second are kept but not uploaded.
struct DskLeaderboardDate {
  int32_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  static DskLeaderboardDate FromUtc(std::time_t time);
};

// One upload on its way to the platform: the board's full name, the score, the detail words and the
// command sending them.
struct DskLeaderboardUpload {
  std::string boardName;
  int32_t score = 0;
  std::vector<int32_t> details;
  std::shared_ptr<Vyr::SteamAPIUploadCustomLeaderboardCommand> command;
};

class DskSteamLeaderboardBase {
 public:
  DskSteamLeaderboardBase(std::string baseName, bool higherIsBetter)
      : baseName_(std::move(baseName)), higherIsBetter_(higherIsBetter) {}
  DskSteamLeaderboardBase(DskSteamLeaderboardBase&&) = default;
  // Cancels the uploads still running, then waits for each.
  ~DskSteamLeaderboardBase();
  // The base name, "_singl" or "_multi" by the hero's mode, "_" and the hero class's name.
  std::string GetFullName(DskCharacterInstanceBase* hero) const;
  // Starts the upload of the hero's score (kept if better) with the common details (reserved 0, year,
  // month, day) and then the board's own detail words. Nothing for an excluded account.
  void UploadScore(DskCharacterInstanceBase* hero, int32_t score, const DskLeaderboardDate& date,
                   std::initializer_list<int32_t> boardDetails = {});
  // Drops the uploads whose command ended.
  void Update();
  const std::string& GetBaseName() const { return baseName_; }
  bool IsHigherBetter() const { return higherIsBetter_; }
  std::vector<DskLeaderboardUpload>& PendingUploads() { return pendingUploads_; }

 private:
  std::string baseName_;
  bool higherIsBetter_;
  std::vector<DskLeaderboardUpload> pendingUploads_;
};

class DskLeaderboardCollection : public Vyr::Object {
  VYR_DECLARE_CLASS(DskLeaderboardCollection)
 public:
  enum Board : int { BEST_RUN, HIGHEST_TORMENT, SCORE, WINS, SPEEDRUN, ENDLESS_FLOOR_V2, ENDLESS_FLOOR, COUNT };

  explicit DskLeaderboardCollection(std::string name);
  ~DskLeaderboardCollection() override;

  // The board of index 0 to 6, or null.
  DskSteamLeaderboardBase* GetBoard(int index);
  // Updates every board; 1.
  int Update(Vyr::VyrTime elapsed) override;
  // The floor an endless hero reached, dated now (UTC). A hero that skipped an endless modifier
  // reaches no board.
  void UploadEndlessFloor(DskCharacterInstanceBase* hero, int32_t floor);

 private:
  std::vector<DskSteamLeaderboardBase> boards_;
};
