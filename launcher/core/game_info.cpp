/*
 * Keeps the launcher's id-to-code table and the fixed list of string files per id. Lookups and
 * changes by id pass the same range check first, so an id such as 9 is refused before the table is
 * touched, while the search by code walks the table itself. The code table is handed out by
 * reference, so a change made through it shows in later lookups.
 */
#include "launcher/core/game_info.h"

#include "engine/core/log_fail.h"
#include "engine/storage/root.h"

namespace OrvGameInfo {

namespace {
bool IsValidId(int id) { return id >= kFirstGameId && id <= kLastGameId; }
}  // namespace

std::map<int, std::string>& GameCodes() {
  // The other titles' codes are deployment configuration; these are the shipped ones.
  static std::map<int, std::string> codes = {
      {1, "emw"}, {2, kThisGameCode}, {3, "ash"}, {4, "brk"}, {5, "cnd"}, {6, "frs"}, {7, "mrw"}, {8, "tdl"},
  };
  return codes;
}

const std::map<int, std::vector<std::string>>& GameStringFiles() {
  static const std::map<int, std::vector<std::string>> files = {
      {1, {"emw_main.utf8", "emw_dlc.utf8"}},
      {2, {"emw_dsk_main.utf8", "dev_emw_dsk_main.utf8"}},
      {3, {"ash_main.utf8"}},
      {4, {"brk_main.utf8"}},
      {5, {"cnd_main.utf8"}},
      {6, {"frs_main.utf8"}},
      {7, {"mrw_main.utf8"}},
      {8, {"tdl_main.utf8"}},
  };
  return files;
}

std::string GetGameName(int id) {
  if (!IsValidId(id)) {
    Vyr::Log(Vyr::LOG_ERROR, "wrong game id: %d", id);
    return std::string();
  }
  // find() is used because operator[] would add an empty entry for an id without a code.
  auto it = GameCodes().find(id);
  return it == GameCodes().end() ? std::string() : it->second;
}

bool SetGameCode(int id, const std::string& code) {
  if (!IsValidId(id)) return Vyr::Fail("wrong game id: %d", id);
  GameCodes()[id] = code;
  return true;
}

bool IsGameCode(const std::string& code) {
  for (const auto& [id, known] : GameCodes())
    if (known == code) return true;
  return false;
}

}  // namespace OrvGameInfo
