#pragma once
// The game's packages the content builder wrote for the tests, copied into a scratch folder and
// mounted as the game mounts them (content, interface atlas, English texts), with the log's warnings and errors at hand.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/gui/gui_proto_drawer.h"
#include "engine/gui/proto_drawer.h"
#include "engine/storage/root.h"
#include "tests/engine/render/texture_fixture.h"
#include "tests/support/built_content.h"
#include "tests/support/scratch_folder.h"
#include "tools/content_builder/dsk_content.h"

namespace VyrTest {

// The game sets its drawer before it opens a window; these loads get the plain interface drawer in
// its place, and leave none behind.
inline void SetAProtoDrawer() {
  auto* drawer = new Vyr::GUIProtoDrawer(0.5f);
  Vyr::IGUIDrawer::Register(drawer);
  Vyr::IGUIDrawer::SetCurrent(drawer);
}
inline void DropTheDrawers() {
  Vyr::IGUIDrawer::SetCurrent(nullptr);
  Vyr::IGUIDrawer::UnregisterAll();
}

class BuiltPackageFixture : public TextureTest::RenderFixture {
 protected:
  explicit BuiltPackageFixture(std::string scratchName) : scratchName_(std::move(scratchName)) {}

  void SetUp() override {
    previous_ = std::filesystem::current_path();
    RenderFixture::SetUp();
    if (HasFatalFailure()) return;
    folder_ = MakeScratchFolder(scratchName_);
    std::filesystem::create_directories(folder_ / "lang_en");
    std::string error;
    ASSERT_TRUE(CopyBuiltContent(BuiltContent::GAME, folder_, error)) << error;
    SetAProtoDrawer();
    std::filesystem::current_path(folder_);
    ASSERT_NE(root->LoadPackage("dsk", false, true), nullptr);
    ASSERT_NE(root->LoadPackage(Vyr::Content::kDskMemoryPackage, true, true), nullptr);
    ASSERT_NE(root->LoadPackage("lang_en", false, false), nullptr);
    ASSERT_GT(root->LoadStrings(Vyr::Content::kDskStrings), 0);
    log->Clear();
  }
  void TearDown() override {
    DropTheDrawers();
    RenderFixture::TearDown();
    std::filesystem::current_path(previous_);
  }
  // The warning and error lines logged since the packages were mounted.
  std::vector<std::string> Problems() const {
    std::vector<std::string> out;
    for (const std::string& line : log->lines)
      if (line.find(" W. ") != std::string::npos || line.find(" E. ") != std::string::npos) out.push_back(line);
    return out;
  }

 private:
  std::string scratchName_;
  std::filesystem::path folder_, previous_;
};

}  // namespace VyrTest
