#pragma once
// The game's leaderboards: seven kinds of board, each kept per play mode and hero class on the
// platform. Uploads are queued here; the platform's leaderboard commands send them.
#include <cstdint>
#include <ctime>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/object.h"

class DskCharacterInstanceBase;

// The upload date; hour, minute and second are kept but not uploaded.
struct DskLeaderboardDate {
  int32_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  static DskLeaderboardDate FromUtc(std::time_t time);
};

// One upload waiting for the platform: the board's full name, the score and the detail words.
struct DskLeaderboardUpload {
  std::string boardName;
  int32_t score = 0;
  std::vector<int32_t> details;
};

class DskSteamLeaderboardBase {
 public:
  DskSteamLeaderboardBase(std::string baseName, bool higherIsBetter)
      : baseName_(std::move(baseName)), higherIsBetter_(higherIsBetter) {}
  // The base name, "_singl" or "_multi" by the hero's mode, "_" and the hero class's name.
  std::string GetFullName(DskCharacterInstanceBase* hero) const;
  // Queues the hero's score with the common details (reserved 0, year, month, day) and then the
  // board's own detail words.
  void UploadScore(DskCharacterInstanceBase* hero, int32_t score, const DskLeaderboardDate& date,
                   std::initializer_list<int32_t> boardDetails = {});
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
  // The floor an endless hero reached, dated now (UTC). A hero that skipped an endless modifier
  // reaches no board.
  void UploadEndlessFloor(DskCharacterInstanceBase* hero, int32_t floor);

 private:
  std::vector<DskSteamLeaderboardBase> boards_;
};
