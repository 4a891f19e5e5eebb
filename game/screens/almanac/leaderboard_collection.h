#pragma once
// The game's leaderboards: seven kinds of board, each kept per play mode and hero class on the
// platform. A board uploads a hero's score with a few detail words, each upload a platform command
// kept until its thread ended, and downloads three ranges of entries (the player's own, the global
// top 100, the player's friends) for both play modes and every hero class; the leaderboards frame
// filters and reads what the last download brought without asking the platform again.
#include <cstdint>
#include <ctime>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "game/rules/edges/game_edges.h"

namespace Vyr {
class SteamAPIDownloadCustomLeaderboardCommand;
class SteamAPIUploadCustomLeaderboardCommand;
struct SteamAPILeaderboardEntry;
}  // namespace Vyr

class DskCharacterInstanceBase;

// The upload date; hour, minute and second are kept but not uploaded.
struct DskLeaderboardDate {
  int32_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  static DskLeaderboardDate FromUtc(std::time_t time);
};

namespace DskLeaderboards {

// Detail words, read back by position: 0 reserved, 1 to 3 year, month and day, then the board's own.
struct DskCommonEntryDetails {
  static constexpr int32_t kWords = 4;
  int32_t reserved = 0;
  DskLeaderboardDate date;
};
struct DskSpeedrunEntryDetails : DskCommonEntryDetails {
  static constexpr int32_t kWords = 5;
  int32_t torment = 0;
};
struct DskBestRunEntryDetails : DskSpeedrunEntryDetails {
  static constexpr int32_t kWords = 6;
  int32_t runTime = 0;  // whole seconds
};

// The words a board uploads after the common four.
std::vector<int32_t> ExtraWords(const DskCommonEntryDetails& details);
std::vector<int32_t> ExtraWords(const DskSpeedrunEntryDetails& details);
std::vector<int32_t> ExtraWords(const DskBestRunEntryDetails& details);
// Decodes downloaded words; a word the platform did not return reads as 0, and the time of day is 0.
void FromWords(const std::vector<int32_t>& words, DskCommonEntryDetails& details);
void FromWords(const std::vector<int32_t>& words, DskSpeedrunEntryDetails& details);
void FromWords(const std::vector<int32_t>& words, DskBestRunEntryDetails& details);

// "dd.mm.yyyy"; then the torment; then the run time as "hh:mm:ss" with the hours space-padded.
std::vector<std::string> GetDetailTexts(const DskCommonEntryDetails& details);
std::vector<std::string> GetDetailTexts(const DskSpeedrunEntryDetails& details);
std::vector<std::string> GetDetailTexts(const DskBestRunEntryDetails& details);

// 2 the local user, 1 a friend of the local user, 0 anybody else.
uint8_t GetPlayerRelation(uint64_t userId);

}  // namespace DskLeaderboards

template <class T>
struct DskLeaderboardEntry {
  uint64_t userId = 0;
  // The platform's persona name of the user: shown as text, never interpreted.
  std::string playerName;
  int32_t score = 0;
  int32_t globalRank = 0;
  // The class whose board the entry came from.
  std::string className;
  T details;
};

// One row of the leaderboards frame; the frame numbers the rows itself.
struct DskLeaderboardRow {
  std::string playerName;
  std::string className;
  int32_t score = 0;
  uint8_t relation = 0;
  std::vector<std::string> detailTexts;
};

enum class DskLeaderboardRange : uint8_t { Mine = 0, Global = 1, Friends = 2 };

struct DskLeaderboardFilter {
  // Empty: every class.
  std::set<std::string> classNames;
  bool singlePlayer = true;
  DskLeaderboardRange range = DskLeaderboardRange::Global;
};

// One upload on its way to the platform: the board's full name, the score, the detail words and the
// command sending them.
struct DskLeaderboardUpload {
  std::string boardName;
  int32_t score = 0;
  std::vector<int32_t> details;
  std::shared_ptr<Vyr::SteamAPIUploadCustomLeaderboardCommand> command;
};

template <class T>
class DskLeaderboard {
 public:
  DskLeaderboard() = default;
  DskLeaderboard(const DskLeaderboard&) = delete;
  DskLeaderboard& operator=(const DskLeaderboard&) = delete;
  virtual ~DskLeaderboard() = default;
  virtual void Sync() = 0;
  virtual void UploadScore(DskCharacterInstanceBase* hero, int32_t score, T details) = 0;
  virtual bool IsIdle() = 0;
  virtual void Update() = 0;
  virtual std::vector<DskLeaderboardEntry<T>> GetEntries(const DskLeaderboardFilter& filter, size_t maximum) = 0;
};

// What every board does whatever its details: names, uploads and the life of its commands.
class DskSteamLeaderboardBase {
 public:
  DskSteamLeaderboardBase(std::string baseName, bool higherIsBetter);
  DskSteamLeaderboardBase(const DskSteamLeaderboardBase&) = delete;
  DskSteamLeaderboardBase& operator=(const DskSteamLeaderboardBase&) = delete;
  // Cancels the commands still running, then waits for each.
  virtual ~DskSteamLeaderboardBase();

  // Refreshes the six entry lists for every hero class; refused while downloads are pending.
  virtual void Sync() = 0;
  // No download pending.
  virtual bool IsIdle();
  // Reaps the ended commands.
  virtual void Update();
  // The filtered entries (at most `maximum`, 0 for all) as frame rows.
  virtual std::vector<DskLeaderboardRow> GetRows(const DskLeaderboardFilter& filter, size_t maximum) = 0;

  // The base name, "_singl" or "_multi", "_" and the class name.
  static std::string FullName(const std::string& baseName, bool singlePlayer, const std::string& className);
  // The same by the hero's mode (a single-player or companion hero plays single) and class.
  std::string GetFullName(DskCharacterInstanceBase* hero) const;
  // Starts the upload of the hero's score (kept if better) with the common details (reserved 0, year,
  // month, day) and then the board's own detail words. Nothing for an excluded account or a hero that
  // skipped an endless modifier.
  void UploadScore(DskCharacterInstanceBase* hero, int32_t score, const DskLeaderboardDate& date,
                   std::initializer_list<int32_t> boardDetails = {});
  void UploadScore(DskCharacterInstanceBase* hero, int32_t score, const DskLeaderboardDate& date,
                   const std::vector<int32_t>& boardDetails);
  const std::string& GetBaseName() const { return baseName_; }
  bool IsHigherBetter() const { return higherIsBetter_; }
  std::vector<DskLeaderboardUpload>& PendingUploads() { return pendingUploads_; }
  size_t PendingDownloadCount() const { return pendingDownloads_.size(); }

  // The most entries one download of the range may bring: the own entry, or a hundred.
  static size_t RangeCapacity(DskLeaderboardRange range);

 protected:
  // Starts every pending download in list order.
  void StartDownloads();

  std::string baseName_;
  bool higherIsBetter_;
  std::vector<std::unique_ptr<Vyr::SteamAPIDownloadCustomLeaderboardCommand>> pendingDownloads_;
  std::vector<DskLeaderboardUpload> pendingUploads_;
};

template <class T>
class DskSteamLeaderboard final : public DskLeaderboard<T>, public DskSteamLeaderboardBase {
 public:
  DskSteamLeaderboard(std::string baseName, bool higherIsBetter)
      : DskSteamLeaderboardBase(std::move(baseName), higherIsBetter) {}
  ~DskSteamLeaderboard() override;

  using DskSteamLeaderboardBase::UploadScore;
  void Sync() override;
  void UploadScore(DskCharacterInstanceBase* hero, int32_t score, T details) override;
  bool IsIdle() override { return DskSteamLeaderboardBase::IsIdle(); }
  void Update() override { DskSteamLeaderboardBase::Update(); }
  std::vector<DskLeaderboardEntry<T>> GetEntries(const DskLeaderboardFilter& filter, size_t maximum) override;
  std::vector<DskLeaderboardRow> GetRows(const DskLeaderboardFilter& filter, size_t maximum) override;
  // What one download of a class's board brings (the platform calls it after a download that was not
  // cancelled): appended to the list of its mode and range, cut to the range, and the list sorted
  // stably by score, so that equal scores keep the order in which they arrived.
  void OnEntriesDownloaded(bool singlePlayer, DskLeaderboardRange range, const std::string& className,
                           const std::vector<Vyr::SteamAPILeaderboardEntry>& rows);

 private:
  struct EntryList {
    std::mutex mutex;
    std::vector<DskLeaderboardEntry<T>> entries;
  };
  // Single Global, Friends, Mine, then co-op Global, Friends, Mine.
  EntryList& GetEntryList(bool singlePlayer, DskLeaderboardRange range);
  void ClearEntries();

  EntryList lists_[6];
};

class DskLeaderboardCollection : public Vyr::Object, public IDskRunLeaderboards {
  VYR_DECLARE_CLASS(DskLeaderboardCollection)
 public:
  enum Board : int { BEST_RUN, HIGHEST_TORMENT, SCORE, WINS, SPEEDRUN, ENDLESS_FLOOR_V2, ENDLESS_FLOOR, COUNT };
  // The frame asks for at most this many rows.
  static constexpr size_t kMaxRows = 100;

  explicit DskLeaderboardCollection(std::string name = "unnamed");
  // The boards go in reverse order: "endless_floor" first, "best_run" last.
  ~DskLeaderboardCollection() override;

  // The board of index 0 to 6, or null.
  DskSteamLeaderboardBase* GetBoard(int index);
  // Updates every board; 1.
  int Update(Vyr::VyrTime elapsed) override;
  // The string ids of the board's detail columns; none for an index outside 0 to 6.
  static std::vector<std::string> GetColumnTitles(int index);
  // At most a hundred rows of the board, in the board's order; none for an index outside 0 to 6.
  std::vector<DskLeaderboardRow> GetRows(int index, const DskLeaderboardFilter& filter);
  // ---- IDskRunLeaderboards ----
  void UploadRunTotals(DskCharacterInstanceBase* hero, int32_t experience, int32_t wins) override;
  void UploadEndlessFloor(DskCharacterInstanceBase* hero, int32_t floor) override;

 private:
  std::vector<std::unique_ptr<DskSteamLeaderboardBase>> boards_;
};
