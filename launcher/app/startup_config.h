#pragma once
// Configuration of this build: addresses are empty, and an empty address turns its service off.
#include <cstdint>
#include <string>
#include <vector>

struct OrvStartupConfig {
  std::string discordApplicationId = "100000000000000042";
  std::string steamAppNumber = "1000000";
  std::string crashReportAddress;
  std::vector<uint32_t> leaderboardExclusions;
};
OrvStartupConfig& GetOrvStartupConfig();
