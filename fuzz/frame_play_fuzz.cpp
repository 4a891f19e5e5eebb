// Bytes read as a frame file, then laid out and drawn once as the game shows it: the game's drawer
// (the dungeon look, over the built GUI atlas and paper texture) is current, the frame opens and is
// updated and drawn, its deferred top layers included, on the recording device. A frame file may
// hold any widget the program registers, each with the sizes it likes.
#include <cstdint>
#include <string>

#include "engine/gui/i_gui_drawer.h"
#include "engine/gui/gui_frame.h"
#include "engine/storage/memory_file.h"
#include "fuzz/play_support.h"
#include "game/screens/common/duskvane_gui_drawer.h"
#include "tools/content_builder/emw_gui_atlas.h"

namespace {
Vyr::StrongRef<DskDuskvaneGUIDrawer> g_drawer;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  VyrFuzz::StartPlayWorld();
  Vyr::Content::AtlasFiles gui, paper;
  std::string error;
  if (!Vyr::Content::BuildEmwGuiAtlas(gui, error) || !Vyr::Content::BuildPaperTreatTexture(paper, error)) std::abort();
  VyrTest::MemoryPackage* package = VyrFuzz::MountMemoryPackage();
  package->Put(Vyr::Content::kEmwGuiTexture, gui.descriptor);
  package->Put(Vyr::Content::kEmwGuiImage, gui.image);
  package->Put(Vyr::Content::kEmwGuiTable, gui.spriteTable);
  package->Put(Vyr::Content::kPaperTreatTexture, paper.descriptor);
  package->Put(Vyr::Content::kPaperTreatImage, paper.image);
  g_drawer = new DskDuskvaneGUIDrawer;
  Vyr::IGUIDrawer::SetCurrent(g_drawer.Get());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Vyr::VisualRandomEngine().seed(1);
  Vyr::StrongRef<Vyr::MemoryFile> file(new Vyr::MemoryFile(data, static_cast<int>(size), nullptr));
  Vyr::StrongRef<Vyr::GUIFrame> frame(new Vyr::GUIFrame("fuzz"));
  if (!frame->Import(0, file.Get())) return 0;
  frame->SetState(Vyr::GUIFrame::OPEN);
  VyrFuzz::RecordedFrame([&] {
    frame->UpdateWidget(1.0f / 60, {0, 0, 0});
    frame->RenderWidget(1.0f / 60, {0, 0, 0}, 0);
  });
  return 0;
}
