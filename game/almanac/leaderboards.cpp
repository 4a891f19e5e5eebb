/*
 * Sends hero scores to the platform's leaderboards. An upload builds the board's full name from
 * the hero, starts a command and keeps it in that board's pending list. The regular update drops
 * commands that no longer run, and destroying a board cancels those still pending. The collection
 * owns the boards and finds them by their position.
 */
#include "game/almanac/leaderboards.h"

#include <ctime>

#include "engine/online/steam_api.h"
#include "engine/online/steam_api_commands.h"
#include "engine/storage/root.h"
#include "game/run/character_variants.h"

VYR_IMPLEMENT_CLASS(DskLeaderboardCollection, "DskLeaderboardCollection",
                    &Vyr::NamedFactoryOf<DskLeaderboardCollection>, &Vyr::DefaultFactoryOf<DskLeaderboardCollection>,
                    nullptr, nullptr, VYR_BASE(DskLeaderboardCollection, Vyr::Object))

DskLeaderboardDate DskLeaderboardDate::FromUtc(std::time_t time) {
  // The C calendar counts years from 1900 and months from 0, so March 2024 arrives as 124 and 2
  // and leaves as 2024 and 3.
  std::tm parts{};
  gmtime_r(&time, &parts);
  return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec};
}

std::string DskSteamLeaderboardBase::GetFullName(DskCharacterInstanceBase* hero) const {
  bool coop = Vyr::Cast<DskCharacterInstanceMulti>(hero) != nullptr;
  // A hero without a class leaves the name ending in an underscore, for example "wins_singl_".
  DskCharacterClass* cls = hero ? hero->GetCharacterClass() : nullptr;
  return baseName_ + (coop ? "_multi" : "_singl") + "_" + (cls ? cls->GetName() : std::string());
}

DskSteamLeaderboardBase::~DskSteamLeaderboardBase() {
  // Every command is cancelled before the list lets go of the first, so they wind down together
  // and not one after another.
  for (DskLeaderboardUpload& upload : pendingUploads_)
    if (upload.command) upload.command->Cancel();
  pendingUploads_.clear();
}

void DskSteamLeaderboardBase::UploadScore(DskCharacterInstanceBase* hero, int32_t score,
                                          const DskLeaderboardDate& date, std::initializer_list<int32_t> boardDetails) {
  if (baseName_.empty()) {
    Vyr::Root::Log(Vyr::LOG_ERROR, "DskSteamLeaderboard::UploadScore -> leaderboard name is empty");
    return;
  }
  if (Vyr::VyrSteamAPI* steam = Vyr::VyrSteamAPI::Instance(); steam && steam->IsLeaderboardExcludedUser()) return;
  // For 7 March 2024 the details begin 0, 2024, 3, 7; the board's own words follow from the fifth
  // place on.
  DskLeaderboardUpload upload{GetFullName(hero), score, {0, date.year, date.month, date.day}, nullptr};
  upload.details.insert(upload.details.end(), boardDetails);
  upload.command = std::make_shared<Vyr::SteamAPIUploadCustomLeaderboardCommand>(
      upload.boardName, higherIsBetter_ ? 1 : 0, score, 0, upload.details,
      [](const Vyr::SteamAPILeaderboardUploadResult& result) {
        if (result.scoreChanged) Vyr::Root::Log(Vyr::LOG_TRACE, "score changed");
      });
  upload.command->Start();
  pendingUploads_.push_back(std::move(upload));
}

void DskSteamLeaderboardBase::Update() {
  std::erase_if(pendingUploads_,
                [](const DskLeaderboardUpload& upload) { return !upload.command || !upload.command->IsRunning(); });
}

DskLeaderboardCollection::DskLeaderboardCollection(std::string name) : Object(std::move(name)) {
  // Room for all boards up front, so adding one never moves the others. The names below must keep
  // the order of the Board enum, since GetBoard uses its values as positions.
  boards_.reserve(COUNT);
  for (const char* base : {"best_run", "highest_torment", "score", "wins", "speedrun", "endless_floor_v2",
                           "endless_floor"})
    boards_.emplace_back(base, std::string(base) != "speedrun");
}

// A vector leaves the order of destroying its elements open, so the boards are popped one by one
// to fix it.
DskLeaderboardCollection::~DskLeaderboardCollection() {
  // "endless_floor" first, "best_run" last.
  while (!boards_.empty()) boards_.pop_back();
}

int DskLeaderboardCollection::Update(Vyr::VyrTime) {
  for (DskSteamLeaderboardBase& board : boards_) board.Update();
  return 1;
}

DskSteamLeaderboardBase* DskLeaderboardCollection::GetBoard(int index) {
  if (index < 0 || index >= static_cast<int>(boards_.size())) return nullptr;
  return &boards_[static_cast<size_t>(index)];
}

void DskLeaderboardCollection::UploadEndlessFloor(DskCharacterInstanceBase* hero, int32_t floor) {
  // The floor itself is the score, with no further detail words. The constructor made every board
  // in the enum, so the pointer from GetBoard is used without a test.
  if (!hero || !hero->HasNoSkippedEndlessModifier()) return;
  GetBoard(ENDLESS_FLOOR_V2)->UploadScore(hero, floor, DskLeaderboardDate::FromUtc(std::time(nullptr)));
}
