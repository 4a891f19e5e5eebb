/*
 * Keeps the online leaderboards: it uploads scores, downloads entries and turns them into rows of
 * text for display. Each board is split on the platform by single or multiplayer and by hero
 * class, and Sync queues one download for each combination with a range. The results are gathered
 * into six mutex-guarded lists per board, which GetEntries filters and copies. Update must be
 * called regularly, as it alone retires finished commands during a board's life, and Sync refuses
 * to start while downloads are pending. The detail words sent with a score have a fixed order that
 * upload and download share.
 */
#include "game/screens/almanac/leaderboard_collection.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <utility>

#include "engine/core/log_fail.h"
#include "engine/online/steam_api.h"
#include "engine/online/steam_api_commands.h"
#include "engine/storage/root.h"
#include "game/rules/content/character_class.h"
#include "game/rules/content/character_manager.h"
#include "game/rules/run/character_instance_companion.h"
#include "game/rules/run/character_instance_single.h"
#include "game/rules/run/character_variants.h"
#include "platform/steam/steam_api.h"

VYR_CLASS(DskLeaderboardCollection, Vyr::Object)

using DskLeaderboards::DskBestRunEntryDetails;
using DskLeaderboards::DskCommonEntryDetails;
using DskLeaderboards::DskSpeedrunEntryDetails;

namespace {

// A missing word reads as 0, so entries with fewer details than a board expects can still be
// decoded.
int32_t Word(const std::vector<int32_t>& words, size_t index) { return index < words.size() ? words[index] : 0; }

std::string Printed(const char* format, int32_t value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, format, value);
  return buffer;
}

// The platform's request kind of a range.
int32_t RequestOf(DskLeaderboardRange range) {
  switch (range) {
    case DskLeaderboardRange::Mine: return Vyr::SteamAPIDownloadCustomLeaderboardCommand::AROUND_USER;
    case DskLeaderboardRange::Friends: return Vyr::SteamAPIDownloadCustomLeaderboardCommand::FRIENDS;
    default: return Vyr::SteamAPIDownloadCustomLeaderboardCommand::GLOBAL;
  }
}

// Range start and end as the platform takes them: the own entry only, or the first hundred.
std::pair<int32_t, int32_t> BoundsOf(DskLeaderboardRange range) {
  // The two cases count differently, see RangeCapacity: 0 to 0 stands for one entry, 0 to 100 for
  // a hundred.
  return range == DskLeaderboardRange::Mine ? std::make_pair(0, 0) : std::make_pair(0, 100);
}

// A hero played with a companion counts as single player too.
bool IsSinglePlayerHero(DskCharacterInstanceBase* hero) {
  return Vyr::Cast<DskCharacterInstanceSingle>(hero) || Vyr::Cast<DskCharacterInstanceCompanion>(hero);
}

}  // namespace

// ---- details ----

DskLeaderboardDate DskLeaderboardDate::FromUtc(std::time_t time) {
  std::tm parts{};
  gmtime_r(&time, &parts);
  // The C library counts years from 1900 and months from 0, hence the two corrections.
  return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec};
}

std::vector<int32_t> DskLeaderboards::ExtraWords(const DskCommonEntryDetails&) { return {}; }
// These words follow the four common ones, so torment becomes word 4 and, for a best run, runTime
// word 5. FromWords reads them back at those positions; change both sides together.
std::vector<int32_t> DskLeaderboards::ExtraWords(const DskSpeedrunEntryDetails& details) { return {details.torment}; }
std::vector<int32_t> DskLeaderboards::ExtraWords(const DskBestRunEntryDetails& details) {
  return {details.torment, details.runTime};
}

void DskLeaderboards::FromWords(const std::vector<int32_t>& words, DskCommonEntryDetails& details) {
  details.reserved = Word(words, 0);
  // Only year, month and day are transmitted, in words 1 to 3, so the time of day comes back as
  // zero.
  details.date = DskLeaderboardDate{Word(words, 1), Word(words, 2), Word(words, 3), 0, 0, 0};
}

void DskLeaderboards::FromWords(const std::vector<int32_t>& words, DskSpeedrunEntryDetails& details) {
  // The cast selects the overload for the base details; without it the function would call itself
  // without end.
  FromWords(words, static_cast<DskCommonEntryDetails&>(details));
  details.torment = Word(words, 4);
}

void DskLeaderboards::FromWords(const std::vector<int32_t>& words, DskBestRunEntryDetails& details) {
  FromWords(words, static_cast<DskSpeedrunEntryDetails&>(details));
  details.runTime = Word(words, 5);
}

std::vector<std::string> DskLeaderboards::GetDetailTexts(const DskCommonEntryDetails& details) {
  // Day and month are padded to two digits, so day 5 of month 3 starts as 05.03.
  char date[48];
  std::snprintf(date, sizeof date, "%02d.%02d.%04d", details.date.day, details.date.month, details.date.year);
  return {date};
}

std::vector<std::string> DskLeaderboards::GetDetailTexts(const DskSpeedrunEntryDetails& details) {
  // Each level appends to the texts of its base, giving date, torment, time. GetColumnTitles has
  // to list its titles in the same order.
  std::vector<std::string> texts = GetDetailTexts(static_cast<const DskCommonEntryDetails&>(details));
  texts.push_back(Printed("%d", details.torment));
  return texts;
}

std::vector<std::string> DskLeaderboards::GetDetailTexts(const DskBestRunEntryDetails& details) {
  std::vector<std::string> texts = GetDetailTexts(static_cast<const DskSpeedrunEntryDetails&>(details));
  const int32_t seconds = details.runTime;
  char time[48];
  // Splits seconds into hours, minutes and seconds: 3725 gives 3725 / 3600 = 1, 62 % 60 = 2 and
  // 3725 % 60 = 5, printed as " 1:02:05".
  std::snprintf(time, sizeof time, "%2d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
  texts.push_back(time);
  return texts;
}

// Returns 2 for the local user, 1 for a friend and 0 for everyone else, including when the
// platform interfaces are not available.
uint8_t DskLeaderboards::GetPlayerRelation(uint64_t userId) {
  const Steam::CSteamID user(userId);
  if (Steam::ISteamUser* local = Steam::SteamUser(); local && local->GetSteamID() == user) return 2;
  Steam::ISteamFriends* friends = Steam::SteamFriends();
  return friends && friends->GetFriendRelationship(user) == Steam::k_EFriendRelationshipFriend ? 1 : 0;
}

// ---- base ----

DskSteamLeaderboardBase::DskSteamLeaderboardBase(std::string baseName, bool higherIsBetter)
    : baseName_(std::move(baseName)), higherIsBetter_(higherIsBetter) {}

// A typed board has already dropped its downloads when this runs, so what is left to cancel is
// mainly the uploads.
DskSteamLeaderboardBase::~DskSteamLeaderboardBase() {
  for (auto& download : pendingDownloads_)
    if (download) download->Cancel();
  for (DskLeaderboardUpload& upload : pendingUploads_)
    if (upload.command) upload.command->Cancel();
  pendingDownloads_.clear();
  pendingUploads_.clear();
}

std::string DskSteamLeaderboardBase::FullName(const std::string& baseName, bool singlePlayer,
                                              const std::string& className) {
  // This string identifies the board on the platform, so a changed suffix would address a
  // different board. Base name "speedrun", single player and class "ABC" give
  // "speedrun_singl_ABC".
  return baseName + (singlePlayer ? "_singl" : "_multi") + "_" + className;
}

std::string DskSteamLeaderboardBase::GetFullName(DskCharacterInstanceBase* hero) const {
  DskCharacterClass* cls = hero ? hero->GetCharacterClass() : nullptr;
  return FullName(baseName_, IsSinglePlayerHero(hero), cls ? cls->GetName() : std::string());
}

size_t DskSteamLeaderboardBase::RangeCapacity(DskLeaderboardRange range) {
  const auto [start, end] = BoundsOf(range);
  // For the own entry both bounds are included, so 0 to 0 is 0 - 0 + 1 = 1; without the addition
  // that entry would be cut off. The other ranges give 100 - 0 = 100.
  return range == DskLeaderboardRange::Mine ? static_cast<size_t>(end - start + 1) : static_cast<size_t>(end - start);
}

// Looks at downloads only; uploads under way do not count. It turns true after Update has noticed
// that the downloads ended, not at the moment they end.
bool DskSteamLeaderboardBase::IsIdle() { return pendingDownloads_.empty(); }

void DskSteamLeaderboardBase::Update() {
  const bool running = std::any_of(pendingDownloads_.begin(), pendingDownloads_.end(),
                                   [](const auto& download) { return download && download->IsRunning(); });
  // Downloads are dropped as one batch. While a single one runs the finished ones stay too, which
  // keeps IsIdle false and Sync blocked until the whole batch is through. Uploads are independent
  // and leave one by one.
  if (!pendingDownloads_.empty() && !running) pendingDownloads_.clear();
  std::erase_if(pendingUploads_,
                [](const DskLeaderboardUpload& upload) { return !upload.command || !upload.command->IsRunning(); });
}

void DskSteamLeaderboardBase::StartDownloads() {
  for (auto& download : pendingDownloads_) download->Start();
}

void DskSteamLeaderboardBase::UploadScore(DskCharacterInstanceBase* hero, int32_t score,
                                          const DskLeaderboardDate& date, std::initializer_list<int32_t> boardDetails) {
  UploadScore(hero, score, date, std::vector<int32_t>(boardDetails));
}

void DskSteamLeaderboardBase::UploadScore(DskCharacterInstanceBase* hero, int32_t score,
                                          const DskLeaderboardDate& date, const std::vector<int32_t>& boardDetails) {
  if (baseName_.empty()) {
    return Vyr::Fail<void>("DskSteamLeaderboardBase::UploadScore -> leaderboard name is empty");
  }
  if (Vyr::VyrSteamAPI* steam = Vyr::VyrSteamAPI::Instance(); steam && steam->IsLeaderboardExcludedUser()) return;
  // A hero that skipped an endless modifier never reaches any board.
  if (hero && !hero->HasNoSkippedEndlessModifier()) return;
  // The first four detail words, a 0 and then the date, are the ones the common FromWords expects
  // at positions 0 to 3. Board-specific words are appended behind them, before the command is
  // given the details.
  DskLeaderboardUpload upload{GetFullName(hero), score, {0, date.year, date.month, date.day}, nullptr};
  upload.details.insert(upload.details.end(), boardDetails.begin(), boardDetails.end());
  upload.command = std::make_shared<Vyr::SteamAPIUploadCustomLeaderboardCommand>(
      upload.boardName, higherIsBetter_ ? 1 : 0, score, 0, upload.details,
      [](const Vyr::SteamAPILeaderboardUploadResult& result) {
        if (result.scoreChanged) Vyr::Log(Vyr::LOG_TRACE, "score changed");
      });
  upload.command->Start();
  // The command is kept until Update sees it finished, so that the destructor can cancel an upload
  // still running.
  pendingUploads_.push_back(std::move(upload));
}

// ---- typed boards ----

template <class T>
DskSteamLeaderboard<T>::~DskSteamLeaderboard() {
  // The downloads write into the lists: they are cancelled and gone before the lists.
  for (auto& download : pendingDownloads_)
    if (download) download->Cancel();
  pendingDownloads_.clear();
}

template <class T>
typename DskSteamLeaderboard<T>::EntryList& DskSteamLeaderboard<T>::GetEntryList(bool singlePlayer,
                                                                                   DskLeaderboardRange range) {
  const size_t index = range == DskLeaderboardRange::Global ? 0 : range == DskLeaderboardRange::Friends ? 1 : 2;
  // Single player uses lists 0 to 2 and multiplayer 3 to 5, each in the order global, friends,
  // own. Friends in multiplayer is therefore 3 + 1 = 4.
  return lists_[(singlePlayer ? 0 : 3) + index];
}

template <class T>
void DskSteamLeaderboard<T>::ClearEntries() {
  // All six locks are taken together, which std::scoped_lock does without risk of deadlock, so no
  // download can add to one list while another is being emptied.
  std::scoped_lock lock(lists_[0].mutex, lists_[1].mutex, lists_[2].mutex, lists_[3].mutex, lists_[4].mutex,
                        lists_[5].mutex);
  for (EntryList& list : lists_) list.entries.clear();
}

// Starts a full refresh. Two player modes, three ranges and one board per class give 6 downloads
// for each class, so 4 classes make 24. Without a character manager nothing is queued and the
// lists simply stay empty.
template <class T>
void DskSteamLeaderboard<T>::Sync() {
  if (!pendingDownloads_.empty()) {
    return Vyr::Fail<void>("DskSteamLeaderboard::Sync -> previous operation not finished");
  }
  if (baseName_.empty()) {
    return Vyr::Fail<void>("DskSteamLeaderboard::Sync -> leaderboard name is empty");
  }
  // Arriving entries are appended, so without this a second Sync would list every player again.
  ClearEntries();
  std::vector<std::string> classes;
  if (DskCharacterManager* characters = DskCharacterManager::Instance())
    for (DskCharacterClass* cls : characters->Classes().Members())
      if (cls) classes.push_back(cls->GetName());
  for (bool singlePlayer : {true, false})
    for (DskLeaderboardRange range : {DskLeaderboardRange::Global, DskLeaderboardRange::Friends,
                                      DskLeaderboardRange::Mine}) {
      const auto [start, end] = BoundsOf(range);
      for (const std::string& className : classes)
        pendingDownloads_.push_back(std::make_unique<Vyr::SteamAPIDownloadCustomLeaderboardCommand>(
            FullName(baseName_, singlePlayer, className), RequestOf(range), start, end, T::kWords,
            [this, singlePlayer, range, className](const std::vector<Vyr::SteamAPILeaderboardEntry>& rows) {
              OnEntriesDownloaded(singlePlayer, range, className, rows);
            }));
    }
  StartDownloads();
}

template <class T>
void DskSteamLeaderboard<T>::OnEntriesDownloaded(bool singlePlayer, DskLeaderboardRange range,
                                                 const std::string& className,
                                                 const std::vector<Vyr::SteamAPILeaderboardEntry>& rows) {
  EntryList& list = GetEntryList(singlePlayer, range);
  // Guards against readers in GetEntries and against other classes' downloads, which share this
  // list.
  std::lock_guard<std::mutex> lock(list.mutex);
  // The platform may bring more than was asked (friends come all at once): the range holds.
  const size_t count = std::min(rows.size(), RangeCapacity(range));
  for (size_t i = 0; i < count; ++i) {
    const Vyr::SteamAPILeaderboardEntry& row = rows[i];
    DskLeaderboardEntry<T> entry;
    entry.userId = row.steamId;
    entry.playerName = row.name;
    entry.score = row.score;
    entry.globalRank = row.globalRank;
    entry.className = className;
    DskLeaderboards::FromWords(row.details, entry.details);
    list.entries.push_back(std::move(entry));
  }
  // A list collects the entries of all classes, so it is sorted again after each arrival. Boards
  // such as the speedrun sort upwards, as less is better there. The sort is stable: on equal
  // scores, entries already listed stay ahead of the new ones.
  const bool descending = higherIsBetter_;
  std::stable_sort(list.entries.begin(), list.entries.end(),
                   [descending](const DskLeaderboardEntry<T>& a, const DskLeaderboardEntry<T>& b) {
                     return descending ? a.score > b.score : a.score < b.score;
                   });
}

template <class T>
void DskSteamLeaderboard<T>::UploadScore(DskCharacterInstanceBase* hero, int32_t score, T details) {
  // Only the date and the extra words travel on; the base puts the common words in front of them.
  DskSteamLeaderboardBase::UploadScore(hero, score, details.date, DskLeaderboards::ExtraWords(details));
}

template <class T>
std::vector<DskLeaderboardEntry<T>> DskSteamLeaderboard<T>::GetEntries(const DskLeaderboardFilter& filter,
                                                                       size_t maximum) {
  EntryList& list = GetEntryList(filter.singlePlayer, filter.range);
  std::lock_guard<std::mutex> lock(list.mutex);
  size_t n = list.entries.size();
  // A maximum of 0 means no limit.
  if (maximum != 0 && maximum < n) n = maximum;
  std::vector<DskLeaderboardEntry<T>> copies;
  for (const DskLeaderboardEntry<T>& entry : list.entries) {
    if (n == 0) break;
    // An empty set of class names lets every class through. Skipped entries do not use up the
    // maximum: with a maximum of 2 and matches at places 2, 4 and 5, the result holds places 2 and
    // 4.
    if (!filter.classNames.empty() && !filter.classNames.count(entry.className)) continue;
    copies.push_back(entry);
    --n;
  }
  return copies;
}

template <class T>
std::vector<DskLeaderboardRow> DskSteamLeaderboard<T>::GetRows(const DskLeaderboardFilter& filter, size_t maximum) {
  std::vector<DskLeaderboardRow> rows;
  // Works on copies, so the list's mutex is no longer held while the platform is asked about each
  // player.
  for (const DskLeaderboardEntry<T>& entry : GetEntries(filter, maximum))
    rows.push_back({entry.playerName, entry.className, entry.score, DskLeaderboards::GetPlayerRelation(entry.userId),
                    DskLeaderboards::GetDetailTexts(entry.details)});
  return rows;
}

// The member templates are defined only in this file, so a board with another details type needs
// its own line here, or its use elsewhere will not link.
template class DskSteamLeaderboard<DskCommonEntryDetails>;
template class DskSteamLeaderboard<DskSpeedrunEntryDetails>;
template class DskSteamLeaderboard<DskBestRunEntryDetails>;

// ---- collection ----

DskLeaderboardCollection::DskLeaderboardCollection(std::string name) : Object(std::move(name)) {
  // GetBoard uses the board constants as positions in this vector, so the boards must be added in
  // the order of those constants. The flag tells whether a higher score is better; only the
  // speedrun says no.
  boards_.reserve(COUNT);
  boards_.push_back(std::make_unique<DskSteamLeaderboard<DskBestRunEntryDetails>>("best_run", true));
  boards_.push_back(std::make_unique<DskSteamLeaderboard<DskCommonEntryDetails>>("highest_torment", true));
  boards_.push_back(std::make_unique<DskSteamLeaderboard<DskCommonEntryDetails>>("score", true));
  boards_.push_back(std::make_unique<DskSteamLeaderboard<DskCommonEntryDetails>>("wins", true));
  boards_.push_back(std::make_unique<DskSteamLeaderboard<DskSpeedrunEntryDetails>>("speedrun", false));
  boards_.push_back(std::make_unique<DskSteamLeaderboard<DskCommonEntryDetails>>("endless_floor_v2", true));
  boards_.push_back(std::make_unique<DskSteamLeaderboard<DskCommonEntryDetails>>("endless_floor", true));
}

DskLeaderboardCollection::~DskLeaderboardCollection() {
  while (!boards_.empty()) boards_.pop_back();
}

// Without this call finished downloads would stay pending and block each later Sync.
int DskLeaderboardCollection::Update(Vyr::VyrTime) {
  for (auto& board : boards_) board->Update();
  return 1;
}

// An index out of range gives null, which GetRows turns into an empty table.
DskSteamLeaderboardBase* DskLeaderboardCollection::GetBoard(int index) {
  if (index < 0 || index >= static_cast<int>(boards_.size())) return nullptr;
  return boards_[static_cast<size_t>(index)].get();
}

std::vector<std::string> DskLeaderboardCollection::GetColumnTitles(int index) {
  switch (index) {
    case BEST_RUN: return {"leaderboard_date", "leaderboard_torment", "leaderboard_time"};
    case SPEEDRUN: return {"leaderboard_date", "leaderboard_torment"};
    case HIGHEST_TORMENT:
    case SCORE:
    case WINS:
    case ENDLESS_FLOOR_V2:
    case ENDLESS_FLOOR: return {"leaderboard_date"};
    default: return {};
  }
}

std::vector<DskLeaderboardRow> DskLeaderboardCollection::GetRows(int index, const DskLeaderboardFilter& filter) {
  DskSteamLeaderboardBase* board = GetBoard(index);
  return board ? board->GetRows(filter, kMaxRows) : std::vector<DskLeaderboardRow>{};
}

void DskLeaderboardCollection::UploadRunTotals(DskCharacterInstanceBase* hero, int32_t experience, int32_t wins) {
  // One date is taken for both uploads, so they cannot differ around midnight. It is in UTC, not
  // the player's local time. The hero must not be null here.
  DskLeaderboardDate date = DskLeaderboardDate::FromUtc(std::time(nullptr));
  if (hero->HasNoSkippedEndlessModifier()) GetBoard(SCORE)->UploadScore(hero, experience, date);
  GetBoard(WINS)->UploadScore(hero, wins, date);
}

void DskLeaderboardCollection::UploadEndlessFloor(DskCharacterInstanceBase* hero, int32_t floor) {
  DskCommonEntryDetails details;
  details.date = DskLeaderboardDate::FromUtc(std::time(nullptr));
  // The cast reaches the typed UploadScore, which the base does not offer with a details object.
  // It is valid only as long as the constructor creates this board with DskCommonEntryDetails; the
  // compiler does not check it.
  static_cast<DskSteamLeaderboard<DskCommonEntryDetails>*>(GetBoard(ENDLESS_FLOOR_V2))->UploadScore(hero, floor,
                                                                                                      details);
}
