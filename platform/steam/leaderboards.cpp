// Leaderboards of the stand-in. Boards live in the store folder, one file each, shared by every
// user of that folder; without a folder they live in the client. Requests may come from worker
// threads: they wait here until their call result is registered and are answered on the main
// thread by SteamAPI_RunCallbacks.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unordered_set>
#include <utility>

#include "platform/steam/client_impl.h"

namespace Steam {
namespace {

// Downloads kept for reading rows; older ones are released.
constexpr size_t kKeptDownloads = 64;
constexpr size_t kMaxBoardName = 128;
// A board file is shared by every user of the store folder and read on each request: its bytes
// are held, and a row takes well under kMaxBoardLine (64 details and a persona name).
constexpr size_t kMaxBoardRows = kStandInBoardRowsMax;
constexpr size_t kMaxBoardLine = 4096;
constexpr size_t kMaxBoardBytes = kMaxBoardRows * 128;

// Board names may hold anything printable; the file name keeps letters, digits, '_' and '-' and
// escapes the rest, so no name reaches outside the store folder.
std::string BoardFile(const StandInState& s, const std::string& name) {
  if (s.storeFolder.empty()) return std::string();
  std::string file = s.storeFolder + "/leaderboard_";
  for (unsigned char c : name) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-') {
      file += static_cast<char>(c);
    } else {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", c);
      file += escaped;
    }
  }
  return file + ".txt";
}

bool ValidBoardName(const std::string& name) {
  if (name.empty() || name.size() > kMaxBoardName) return false;
  return std::none_of(name.begin(), name.end(),
                      [](char c) { return static_cast<unsigned char>(c) < ' ' || c == 0x7f; });
}

bool ValidSort(int sort) {
  return sort == k_ELeaderboardSortMethodAscending || sort == k_ELeaderboardSortMethodDescending;
}
bool ValidDisplay(int display) {
  return display == k_ELeaderboardDisplayTypeNumeric || display == k_ELeaderboardDisplayTypeTimeSeconds;
}

// Strict reading: a bad header makes no board, a bad row (or one longer than kMaxBoardLine) is
// skipped, and reading stops at kMaxBoardRows rows or kMaxBoardBytes, the line cut there dropped.
bool ParseBoard(std::istream& in, StandInLeaderboard& board) {
  std::string text;
  char chunk[65536];
  while (text.size() < kMaxBoardBytes) {
    in.read(chunk, static_cast<std::streamsize>(std::min(sizeof chunk, kMaxBoardBytes - text.size())));
    if (in.gcount() <= 0) break;
    text.append(chunk, static_cast<size_t>(in.gcount()));
  }
  if (text.size() == kMaxBoardBytes && in.peek() != std::char_traits<char>::eof()) {
    const size_t lastEnd = text.rfind('\n');
    text.resize(lastEnd == std::string::npos ? 0 : lastEnd + 1);
  }
  std::istringstream lines(std::move(text));
  std::string line;
  if (!std::getline(lines, line) || line.size() > kMaxBoardLine) return false;
  {
    std::istringstream header(line);
    std::string word;
    int sort = 0, display = 0;
    if (!(header >> word >> sort >> display) || word != "board" || !ValidSort(sort) || !ValidDisplay(display))
      return false;
    board.sort = static_cast<ELeaderboardSortMethod>(sort);
    board.display = static_cast<ELeaderboardDisplayType>(display);
  }
  std::unordered_set<AccountID_t> accounts;
  while (board.rows.size() < kMaxBoardRows && std::getline(lines, line)) {
    if (line.size() > kMaxBoardLine) continue;
    std::istringstream fields(line);
    std::string word;
    long long account = 0, score = 0;
    int count = 0;
    if (!(fields >> word >> account >> score >> count) || word != "row" || account <= 0 || account > 0xffffffffll ||
        score < INT32_MIN || score > INT32_MAX || count < 0 || count > k_cLeaderboardDetailsMax)
      continue;
    StandInLeaderboardRow row;
    row.account = static_cast<AccountID_t>(account);
    row.score = static_cast<int32_t>(score);
    bool ok = true;
    for (int i = 0; i < count && ok; ++i) {
      long long value = 0;
      ok = static_cast<bool>(fields >> value) && value >= INT32_MIN && value <= INT32_MAX;
      row.details.push_back(static_cast<int32_t>(value));
    }
    if (!ok) continue;
    if (fields.peek() == ' ') fields.get();
    std::getline(fields, row.persona);
    // The first row of an account counts; later ones are duplicates.
    if (accounts.insert(row.account).second) board.rows.push_back(std::move(row));
  }
  return true;
}

// The board as the store holds it now (another user of the folder may have changed it); null when
// there is none.
StandInLeaderboard* LoadBoard(StandInState& s, const std::string& name) {
  std::string path = BoardFile(s, name);
  if (path.empty()) {
    auto it = s.leaderboards.find(name);
    return it == s.leaderboards.end() ? nullptr : &it->second;
  }
  std::ifstream in(path);
  StandInLeaderboard board;
  if (!in || !ParseBoard(in, board)) {
    s.leaderboards.erase(name);
    return nullptr;
  }
  return &(s.leaderboards[name] = std::move(board));
}

// No board of that name was ever made (a damaged file is a board that cannot be read, not a missing one).
bool NeverMade(const StandInState& s, const std::string& name) {
  const std::string path = BoardFile(s, name);
  if (path.empty()) return s.leaderboards.find(name) == s.leaderboards.end();
  std::error_code error;
  return !std::filesystem::exists(path, error) && !error;
}

// Written beside the old file and renamed over it.
bool SaveBoard(StandInState& s, const std::string& name, const StandInLeaderboard& board) {
  std::string path = BoardFile(s, name);
  if (path.empty()) return true;
  if (!MakeStoreFolders(s.storeFolder)) return false;
  std::string tmp = path + ".tmp";
  {
    std::ofstream out(tmp, std::ios::trunc);
    if (!out) return false;
    out << "board " << board.sort << " " << board.display << "\n";
    for (const StandInLeaderboardRow& row : board.rows) {
      out << "row " << row.account << " " << row.score << " " << row.details.size();
      for (int32_t value : row.details) out << " " << value;
      std::string persona = row.persona;
      for (char& c : persona)
        if (static_cast<unsigned char>(c) < ' ') c = '?';
      out << " " << persona << "\n";
    }
    out.flush();
    if (!out) return false;
  }
  return std::rename(tmp.c_str(), path.c_str()) == 0;
}

// Rows best first, equal scores in upload order, each with its global rank.
std::vector<StandInLeaderboardRow> RankedRows(const StandInLeaderboard& board) {
  std::vector<StandInLeaderboardRow> rows = board.rows;
  bool ascending = board.sort == k_ELeaderboardSortMethodAscending;
  std::stable_sort(rows.begin(), rows.end(), [&](const StandInLeaderboardRow& a, const StandInLeaderboardRow& b) {
    return ascending ? a.score < b.score : a.score > b.score;
  });
  for (size_t i = 0; i < rows.size(); ++i) rows[i].globalRank = static_cast<int32_t>(i + 1);
  return rows;
}

int32_t RankOf(const StandInLeaderboard& board, AccountID_t account) {
  for (const StandInLeaderboardRow& row : RankedRows(board))
    if (row.account == account) return row.globalRank;
  return 0;
}

SteamLeaderboard_t HandleFor(StandInState& s, const std::string& name) {
  auto it = std::find(s.leaderboardHandles.begin(), s.leaderboardHandles.end(), name);
  if (it == s.leaderboardHandles.end()) it = s.leaderboardHandles.insert(s.leaderboardHandles.end(), name);
  return static_cast<SteamLeaderboard_t>(it - s.leaderboardHandles.begin()) + 1;
}

const std::string* NameOf(const StandInState& s, SteamLeaderboard_t handle) {
  if (handle == 0 || handle > s.leaderboardHandles.size()) return nullptr;
  return &s.leaderboardHandles[handle - 1];
}

void AnswerFind(Client::Impl& c, const LeaderboardRequest& r) {
  StandInState& s = c.state;
  LeaderboardFindResult_t result;
  if (ValidBoardName(r.name)) {
    StandInLeaderboard* board = LoadBoard(s, r.name);
    if (!board && r.kind == LeaderboardRequest::FIND_OR_CREATE && ValidSort(r.sort) && ValidDisplay(r.display)) {
      StandInLeaderboard created;
      created.sort = r.sort;
      created.display = r.display;
      if (SaveBoard(s, r.name, created)) board = &(s.leaderboards[r.name] = created);
    }
    // Every board of the game is the platform's from the start: one never made is found, empty, until a score makes it.
    if (board || (r.kind == LeaderboardRequest::FIND && NeverMade(s, r.name))) {
      result.m_bLeaderboardFound = 1;
      result.m_hSteamLeaderboard = HandleFor(s, r.name);
    }
  }
  c.self.PostCallResult(r.call, LeaderboardFindResult_t::k_iCallback, std::make_shared<LeaderboardFindResult_t>(result),
                        false);
}

void AnswerDownload(Client::Impl& c, const LeaderboardRequest& r) {
  StandInState& s = c.state;
  LeaderboardScoresDownloaded_t result;
  result.m_hSteamLeaderboard = r.board;
  const std::string* name = NameOf(s, r.board);
  const StandInLeaderboard unmade;
  const StandInLeaderboard* board = name ? LoadBoard(s, *name) : nullptr;
  if (!board && name && NeverMade(s, *name)) board = &unmade;
  if (!board) {
    // An unknown handle, or a board that cannot be read, is a failed request.
    c.self.PostCallResult(r.call, LeaderboardScoresDownloaded_t::k_iCallback,
                          std::make_shared<LeaderboardScoresDownloaded_t>(result), true);
    return;
  }
  std::vector<StandInLeaderboardRow> ranked = RankedRows(*board), picked;
  const auto count = static_cast<long long>(ranked.size());
  auto take = [&](long long first, long long last) {  // positions from 0, inclusive
    for (long long i = std::max(first, 0ll); i <= std::min(last, count - 1); ++i)
      picked.push_back(ranked[static_cast<size_t>(i)]);
  };
  if (r.request == k_ELeaderboardDataRequestGlobalAroundUser) {
    auto own = std::find_if(ranked.begin(), ranked.end(), [&](auto& row) { return row.account == s.account; });
    if (own != ranked.end()) {
      long long at = own - ranked.begin();
      take(at + r.rangeStart, at + r.rangeEnd);
    }
  } else if (r.request == k_ELeaderboardDataRequestFriends) {
    for (const StandInLeaderboardRow& row : ranked)
      if (row.account == s.account || s.friends.count(row.account)) picked.push_back(row);
  } else {
    take(std::max(r.rangeStart, 1) - 1ll, r.rangeEnd - 1ll);
  }
  result.m_hSteamLeaderboardEntries = s.nextEntriesHandle++;
  result.m_cEntryCount = static_cast<int>(picked.size());
  s.downloadedEntries[result.m_hSteamLeaderboardEntries] = std::move(picked);
  while (s.downloadedEntries.size() > kKeptDownloads) s.downloadedEntries.erase(s.downloadedEntries.begin());
  c.self.PostCallResult(r.call, LeaderboardScoresDownloaded_t::k_iCallback,
                        std::make_shared<LeaderboardScoresDownloaded_t>(result), false);
}

void AnswerUpload(Client::Impl& c, const LeaderboardRequest& r) {
  StandInState& s = c.state;
  LeaderboardScoreUploaded_t result;
  result.m_hSteamLeaderboard = r.board;
  result.m_nScore = r.score;
  const std::string* name = NameOf(s, r.board);
  StandInLeaderboard* board = name ? LoadBoard(s, *name) : nullptr;
  auto ownRow = [&](StandInLeaderboard& b) {
    return std::find_if(b.rows.begin(), b.rows.end(), [&](auto& row) { return row.account == s.account; });
  };
  // A full board takes no new account: its file would not read the row back.
  const bool full = board && board->rows.size() >= kMaxBoardRows && ownRow(*board) == board->rows.end();
  if (board && r.validDetails && !s.failLeaderboardUpload && s.account != 0 && !full) {
    StandInLeaderboard changed = *board;
    result.m_nGlobalRankPrevious = RankOf(changed, s.account);
    auto own = ownRow(changed);
    bool ascending = changed.sort == k_ELeaderboardSortMethodAscending;
    bool better = own == changed.rows.end() || (ascending ? r.score < own->score : r.score > own->score);
    if (r.method == k_ELeaderboardUploadScoreMethodForceUpdate || better) {
      if (own == changed.rows.end()) own = changed.rows.insert(changed.rows.end(), StandInLeaderboardRow{});
      result.m_bScoreChanged = own->score != r.score || own->account == 0;
      own->account = s.account;
      own->score = r.score;
      own->details = r.details;
      own->persona = s.persona;
    }
    if (SaveBoard(s, *name, changed)) {
      *board = std::move(changed);
      result.m_bSuccess = 1;
      result.m_nGlobalRankNew = RankOf(*board, s.account);
    } else {
      result.m_bScoreChanged = 0;
    }
  }
  c.self.PostCallResult(r.call, LeaderboardScoreUploaded_t::k_iCallback,
                        std::make_shared<LeaderboardScoreUploaded_t>(result), false);
}

}  // namespace

SteamAPICall_t QueueLeaderboardRequest(Client::Impl& client, LeaderboardRequest request) {
  request.call = client.self.NewCall();
  SteamAPICall_t call = request.call;
  std::lock_guard<std::mutex> lock(client.mutex);
  client.leaderboardRequests.push_back(std::make_shared<LeaderboardRequest>(std::move(request)));
  return call;
}

bool ReadDownloadedLeaderboardEntry(Client::Impl& client, SteamLeaderboardEntries_t entries, int index,
                                    LeaderboardEntry_t* entry, int32_t* details, int detailsMax) {
  StandInState& s = client.state;
  auto it = s.downloadedEntries.find(entries);
  if (!entry || it == s.downloadedEntries.end() || index < 0 || static_cast<size_t>(index) >= it->second.size())
    return false;
  const StandInLeaderboardRow& row = it->second[static_cast<size_t>(index)];
  entry->m_steamIDUser = CSteamID::FromAccount(row.account);
  entry->m_nGlobalRank = row.globalRank;
  entry->m_nScore = row.score;
  entry->m_cDetails = static_cast<int32_t>(row.details.size());
  if (details && detailsMax > 0) {
    size_t copied = std::min(row.details.size(), static_cast<size_t>(detailsMax));
    std::copy_n(row.details.begin(), copied, details);
  }
  if (row.account != s.account && !row.persona.empty()) s.knownPersonas[row.account] = row.persona;
  return true;
}

void AnswerLeaderboardRequests(Client::Impl& client) {
  std::vector<std::shared_ptr<LeaderboardRequest>> ready;
  {
    // A request is answered once somebody waits for it, so a worker that registers just after
    // asking never misses its answer.
    std::lock_guard<std::mutex> lock(client.mutex);
    auto waited = [&](const std::shared_ptr<LeaderboardRequest>& r) {
      return std::any_of(client.results.begin(), client.results.end(), [&](auto& e) { return e.second == r->call; });
    };
    auto split = std::stable_partition(client.leaderboardRequests.begin(), client.leaderboardRequests.end(),
                                       [&](auto& r) { return !waited(r); });
    ready.assign(split, client.leaderboardRequests.end());
    client.leaderboardRequests.erase(split, client.leaderboardRequests.end());
  }
  for (const auto& r : ready) {
    ++client.state.leaderboardRequestsAnswered;
    if (client.state.failLeaderboardIO) {
      int id = r->kind == LeaderboardRequest::DOWNLOAD ? LeaderboardScoresDownloaded_t::k_iCallback
               : r->kind == LeaderboardRequest::UPLOAD ? LeaderboardScoreUploaded_t::k_iCallback
                                                       : LeaderboardFindResult_t::k_iCallback;
      std::shared_ptr<const void> empty;
      if (id == LeaderboardScoresDownloaded_t::k_iCallback)
        empty = std::make_shared<LeaderboardScoresDownloaded_t>();
      else if (id == LeaderboardScoreUploaded_t::k_iCallback)
        empty = std::make_shared<LeaderboardScoreUploaded_t>();
      else
        empty = std::make_shared<LeaderboardFindResult_t>();
      client.self.PostCallResult(r->call, id, std::move(empty), true);
    } else if (r->kind == LeaderboardRequest::DOWNLOAD) {
      AnswerDownload(client, *r);
    } else if (r->kind == LeaderboardRequest::UPLOAD) {
      AnswerUpload(client, *r);
    } else {
      AnswerFind(client, *r);
    }
  }
}

}  // namespace Steam
