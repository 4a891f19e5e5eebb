#pragma once
// The maker's launcher games by launcher game id (1 to 8): each id's short code, which names the
// game in file names and registry keys, and the string-table files that belong to it.
#include <map>
#include <string>
#include <vector>

namespace OrvGameInfo {

// This game's launcher id and code.
constexpr int kThisGameId = 2;
constexpr const char* kThisGameCode = "dsk";
constexpr int kFirstGameId = 1;
constexpr int kLastGameId = 8;

// Id -> code. Filled before the program's entry; the launcher configuration may change entries.
std::map<int, std::string>& GameCodes();
// Id -> string-table files, in load order.
const std::map<int, std::vector<std::string>>& GameStringFiles();

// The code of ids 1 to 8; any other id logs "wrong game id: %d" and gives "".
std::string GetGameName(int id);
// Overwrites or adds the code of an id from the launcher configuration; ids outside 1 to 8 are
// refused with the same message.
bool SetGameCode(int id, const std::string& code);
// True when `code` is the code of one of the eight games.
bool IsGameCode(const std::string& code);

}  // namespace OrvGameInfo
