#include "game/almanac/leaderboards.h"

#include <ctime>

#include "game/run/character_variants.h"

VYR_IMPLEMENT_CLASS(DskLeaderboardCollection, "DskLeaderboardCollection",
                    &Vyr::NamedFactoryOf<DskLeaderboardCollection>, &Vyr::DefaultFactoryOf<DskLeaderboardCollection>,
                    nullptr, nullptr, VYR_BASE(DskLeaderboardCollection, Vyr::Object))

DskLeaderboardDate DskLeaderboardDate::FromUtc(std::time_t time) {
  std::tm parts{};
  gmtime_r(&time, &parts);
  return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec};
}

std::string DskSteamLeaderboardBase::GetFullName(DskCharacterInstanceBase* hero) const {
  bool coop = Vyr::Cast<DskCharacterInstanceMulti>(hero) != nullptr;
  DskCharacterClass* cls = hero ? hero->GetCharacterClass() : nullptr;
  return baseName_ + (coop ? "_multi" : "_singl") + "_" + (cls ? cls->GetName() : std::string());
}

void DskSteamLeaderboardBase::UploadScore(DskCharacterInstanceBase* hero, int32_t score,
                                          const DskLeaderboardDate& date, std::initializer_list<int32_t> boardDetails) {
  DskLeaderboardUpload upload{GetFullName(hero), score, {0, date.year, date.month, date.day}};
  upload.details.insert(upload.details.end(), boardDetails);
  pendingUploads_.push_back(std::move(upload));
}

DskLeaderboardCollection::DskLeaderboardCollection(std::string name) : Object(std::move(name)) {
  for (const char* base : {"best_run", "highest_torment", "score", "wins", "speedrun", "endless_floor_v2",
                           "endless_floor"})
    boards_.emplace_back(base, std::string(base) != "speedrun");
}

DskLeaderboardCollection::~DskLeaderboardCollection() = default;

DskSteamLeaderboardBase* DskLeaderboardCollection::GetBoard(int index) {
  if (index < 0 || index >= static_cast<int>(boards_.size())) return nullptr;
  return &boards_[static_cast<size_t>(index)];
}

void DskLeaderboardCollection::UploadEndlessFloor(DskCharacterInstanceBase* hero, int32_t floor) {
  if (!hero || !hero->HasNoSkippedEndlessModifier()) return;
  GetBoard(ENDLESS_FLOOR_V2)->UploadScore(hero, floor, DskLeaderboardDate::FromUtc(std::time(nullptr)));
}
