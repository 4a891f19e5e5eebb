#pragma once
// The built start-up content of the game's OpenGL tests: a scratch folder made current and its
// packages mounted.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/storage/root.h"
#include "tests/support/scratch_folder.h"
#include "tools/content_builder/content_builder.h"

namespace GameContentGl {

namespace fs = std::filesystem;

// Builds the start-up content in a scratch area and makes it the current folder, with an empty
// "lang_en" beside it.
inline void EnterStartupContent(const char* area, fs::path& folder) {
  folder = VyrTest::MakeScratchFolder(area);
  std::string error;
  ASSERT_TRUE(Vyr::Content::BuildStartupContent({folder.string(), VYR_CONTENT_FONT, VYR_CONTENT_SOURCES}, error))
      << error;
  fs::create_directories(folder / "lang_en");
  fs::current_path(folder);
}

// The start-up packages of the current folder, mounted as the game mounts them.
inline void MountStartupPackages(Vyr::Root* root) {
  for (const auto& package : Vyr::Content::StartupPackages())
    ASSERT_NE(root->LoadPackage(package.name, package.inMemory, true), nullptr) << package.name;
}

}  // namespace GameContentGl
