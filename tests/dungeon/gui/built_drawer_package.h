#pragma once
// The drawer's atlas and paper overlay as the content builder writes them, in a package mounted in
// the root, for tests that draw them on a real device.
#include <gtest/gtest.h>

#include <string>

#include "engine/storage/root.h"
#include "tests/engine/storage/memory_package.h"
#include "tools/content_builder/emw_gui_atlas.h"

namespace DrawerTest {

inline void MountBuiltDrawerTextures(Vyr::Root* root) {
  Vyr::Content::AtlasFiles gui, paper;
  std::string error;
  ASSERT_TRUE(Vyr::Content::BuildEmwGuiAtlas(gui, error)) << error;
  ASSERT_TRUE(Vyr::Content::BuildPaperTreatTexture(paper, error)) << error;
  auto* package = new VyrTest::MemoryPackage();
  package->Put(Vyr::Content::kEmwGuiTexture, gui.descriptor);
  package->Put(Vyr::Content::kEmwGuiImage, gui.image);
  package->Put(Vyr::Content::kEmwGuiTable, gui.spriteTable);
  package->Put(Vyr::Content::kPaperTreatTexture, paper.descriptor);
  package->Put(Vyr::Content::kPaperTreatImage, paper.image);
  root->InsertObject(package, Vyr::Root::PACKAGES);
}

}  // namespace DrawerTest
