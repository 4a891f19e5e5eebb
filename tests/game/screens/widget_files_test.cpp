// The game's widget-file loaders: the large variant first with the large text interface, the
// fallback and its log lines, and roots of the wrong kind refused before anything is made.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/fx/crash_sprite.h"
#include "engine/gui/frame.h"
#include "engine/storage/file.h"
#include "engine/storage/package.h"
#include "engine/storage/serializator.h"
#include "game/core/duskvane_game.h"
#include "game/screens/gui_frame.h"
#include "tests/engine/storage/memory_package.h"
#include "tests/launcher/app/startup_fixture.h"

namespace {

using Vyr::StrongRef;

// Serves widget files from memory through the root's package list. The game object is made only
// when a test sets a text size, so loaders that do not depend on the size can be called without
// it.
class WidgetFilesTest : public StartupTest::StartupFixture {
 protected:
  void SetUp() override {
    StartupFixture::SetUp();
    package = new VyrTest::MemoryPackage("test files");
    root->InsertObject(package.Get(), Vyr::Root::PACKAGES);
  }
  void TearDown() override {
    // The game and the package are released first, while the base fixture's root still exists.
    game.Reset();
    package.Reset();
    StartupFixture::TearDown();
  }
  void SetTextSize(uint8_t size) {
    // The game is made on the first call and kept, so later calls in the same test only change the
    // current profile's setting.
    if (!game) game = new DuskvaneGame(DuskvaneGame::kInstanceName);
    game->GetDuskvaneData().settings.CurrentProfile().textUiSize = size;
  }
  // Stores a tree under `name` whose root is named after the file.
  void WriteTree(const std::string& name, Vyr::Object* tree) {
    // Takes over the tree: it is freed on return unless someone else holds it, so callers pass a
    // new object and must not use it afterwards.
    StrongRef<Vyr::Object> held(tree);
    StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
    Vyr::BasicSerializator writer(file.Get());
    ASSERT_TRUE(writer.SaveHierarchy(tree));
    package->Put(name, file->Bytes());
  }
  void WriteWidget(const std::string& name) {
    auto* frame = new Vyr::GUIFrame(name);
    // The child lets a test tell a fully loaded tree from a bare root.
    frame->InsertObject(new Vyr::GUIWidget("child"));
    WriteTree(name, frame);
  }

  StrongRef<VyrTest::MemoryPackage> package;
  StrongRef<DuskvaneGame> game;
};

TEST_F(WidgetFilesTest, WidgetFilesPreferTheLargeVariantAndFallBackWithAnError) {
  struct Case {
    const char* label;
    uint8_t size;
    std::vector<std::string> present;
    std::string loaded;  // the root's name; empty for none
    size_t warnings, errors;
  };
  // Size 2 tries the _big name first. If only the plain file exists, that costs one failed open
  // and one fallback error; if neither exists, both opens fail but the fallback is still logged
  // once. Sizes 0 and 1 never ask for the large file, so a missing plain file gives a single
  // warning and no error.
  const Case cases[] = {
      {"large with both", 2, {"frames\\w_big.vyr", "frames\\w.vyr"}, "frames\\w_big.vyr", 0, 0},
      {"large with the plain one", 2, {"frames\\w.vyr"}, "frames\\w.vyr", 1, 1},
      {"large with neither", 2, {}, "", 2, 1},
      {"normal with both", 1, {"frames\\w_big.vyr", "frames\\w.vyr"}, "frames\\w.vyr", 0, 0},
      {"small with neither", 0, {}, "", 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    package->files.clear();
    for (const std::string& name : c.present) WriteWidget(name);
    SetTextSize(c.size);
    // Cleared after the size is set, so that the counts below hold nothing written while the game
    // was being made.
    log->lines.clear();
    StrongRef<Vyr::GUIWidget> widget(DskGUIHelpers::LoadVyrFile("frames\\w.vyr"));
    if (widget) widget->Release();  // the loader's reference for the caller
    if (c.loaded.empty()) {
      EXPECT_FALSE(widget);
    } else {
      ASSERT_TRUE(widget);
      EXPECT_EQ(widget->GetName(), c.loaded);
      EXPECT_TRUE(widget->FindObject("child")) << "the whole tree is loaded";
      // Release has already dropped the loader's reference, so the one left is this StrongRef's; a
      // higher count would mean a leak in the loader.
      EXPECT_EQ(widget->GetRefCount(), 1) << "one reference, the caller's";
    }
    // The text stops after the w, so it matches failed opens of both w_big.vyr and w.vyr.
    EXPECT_EQ(log->Count("Vyr::Root::OpenFile -> Could not open file frames\\w"), c.warnings);
    EXPECT_EQ(log->Count("DskGUIHelpers::LoadVyrFile -> .big file missing for frames\\w.vyr -> Fallback to regular file"),
              c.errors);
  }
}

TEST_F(WidgetFilesTest, ARootThatIsNoWidgetIsRefusedAndANullFileGivesNull) {
  EXPECT_EQ(DskGUIHelpers::LoadWidgetFromFile(nullptr), nullptr);
  // A crash sprite is stored correctly but is no widget, so the open succeeds and the class check
  // has to refuse it.
  WriteTree("frames\\pieces.vyr", new Vyr::CrashSprite("pieces"));
  EXPECT_EQ(DskGUIHelpers::OpenWidgetFile("frames\\pieces.vyr"), nullptr);
  // A name that does not end in the extension is used as it is.
  WriteWidget("frames\\plain");
  // Large text is on, yet the name has no extension in front of which the suffix could go, so the
  // exact name is opened.
  SetTextSize(2);
  log->lines.clear();
  StrongRef<Vyr::GUIWidget> widget(DskGUIHelpers::LoadVyrFile("frames\\plain"));
  ASSERT_TRUE(widget);
  widget->Release();
  EXPECT_EQ(widget->GetName(), "frames\\plain");
}

}  // namespace
