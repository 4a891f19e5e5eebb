#pragma once
// The built game program as the child-process tests run it: its folder with the packages, and the
// check that a run logged no error line.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/launcher/app/program_run.h"

namespace GameProgram {

// The folder of the game program with its packages beside it; empty when they are not built.
inline std::filesystem::path Folder() {
  const std::filesystem::path data = VyrTest::ProgramFolderWithPackages(DUSKVANE_BINARY);
  if (data.empty() || !std::filesystem::exists(data / "dsk.pac")) return {};
  return data;
}

inline void ExpectNoErrorLines(const VyrTest::ProgramResult& result) {
  for (const std::string& line : result.lines) EXPECT_EQ(line.find(" E. "), std::string::npos) << line;
}

}  // namespace GameProgram
