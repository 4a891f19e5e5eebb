#pragma once
// The built start-up content of the game's OpenGL tests: a scratch folder made current and its
// packages mounted.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/storage/root.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/built_content.h"
#include "tools/content_builder/content_builder.h"

namespace GameContentGl {

namespace fs = std::filesystem;

// The built start-up content (the game's included) copied into a scratch area, made the current folder.
inline void EnterStartupContent(const char* area, fs::path& folder) {
  folder = VyrTest::MakeScratchFolder(area);
  std::string error;
  ASSERT_TRUE(VyrTest::CopyBuiltContent(VyrTest::BuiltContent::STARTUP, folder, error)) << error;
  fs::create_directories(folder / "lang_en");
  fs::current_path(folder);
}

// The start-up packages of the current folder, mounted as the game mounts them.
inline void MountStartupPackages(Vyr::Root* root) {
  for (const auto& package : Vyr::Content::StartupPackages())
    ASSERT_NE(root->LoadPackage(package.name, package.inMemory, true), nullptr) << package.name;
}

}  // namespace GameContentGl
