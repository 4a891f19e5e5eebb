// The game's widget-file loaders: the large variant first with the large text interface, the
// fallback and its log lines, and roots of the wrong kind refused before anything is made.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/fx/crash_sprite.h"
#include "engine/gui/gui_frame.h"
#include "engine/storage/file.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/cpp_package.h"
#include "engine/storage/folder_package.h"
#include "engine/storage/pac_mem_package.h"
#include "engine/storage/pac_package.h"
#include "engine/storage/package.h"
#include "engine/storage/basic_serializator.h"
#include "engine/storage/stream_serializator.h"
#include "game/screens/core/duskvane_game.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "launcher/gui/gui_utils.h"
#include "tests/engine/storage/memory_package.h"
#include "tests/launcher/app/startup_fixture.h"

// A stored root that is no widget; counts the objects made of it.
class CountedRoot : public Vyr::Object {
  VYR_DECLARE_CLASS(CountedRoot)
 public:
  // Counts every object made by name, including the one a test builds to write the file.
  explicit CountedRoot(std::string name) : Object(std::move(name)) { ++made; }
  static inline int made = 0;
};

// Registered with factories like a loadable class, so that a count of zero comes from the loader's
// refusal.
VYR_IMPLEMENT_CLASS(CountedRoot, "WidgetFilesTestCountedRoot", &Vyr::NamedFactoryOf<CountedRoot>,
                    &Vyr::DefaultFactoryOf<CountedRoot>, nullptr, nullptr, VYR_BASE(CountedRoot, Vyr::Object))
VYR_BUILDABLE_FROM_STREAMS(CountedRoot)

namespace {

using Vyr::StrongRef;

// Serves the loaders from files held in memory, with a game object made on demand to carry the
// text size. Tests fill the package first, then set the size, then load.
class WidgetFilesTest : public StartupTest::StartupFixture {
 protected:
  void SetUp() override {
    StartupFixture::SetUp();
    package = new VyrTest::MemoryPackage("test files");
    // The loaders take a name and no package, so the package has to be in the root's group to be
    // searched.
    root->InsertObject(package.Get(), Vyr::Root::PACKAGES);
  }
  void TearDown() override {
    // The game and the package go before the base fixture takes down what they were set up on.
    game.Reset();
    package.Reset();
    StartupFixture::TearDown();
  }
  // Sizes follow the case labels: 0 is small, 1 normal, 2 large. The game is made on the first
  // call and kept, so later calls only change the profile in use.
  void SetTextSize(uint8_t size) {
    if (!game) game = new DuskvaneGame(DuskvaneGame::kInstanceName);
    game->GetDuskvaneData().settings.CurrentProfile().textUiSize = size;
  }
  // Stores a tree under `name` whose root is named after the file.
  void WriteTree(const std::string& name, Vyr::Object* tree) {
    // Takes over the raw tree from the caller, so callers pass a new object and must not use it
    // after the call.
    StrongRef<Vyr::Object> held(tree);
    StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
    Vyr::BasicSerializator writer(file.Get());
    // A failed assertion leaves this helper only; the calling test goes on without the file.
    ASSERT_TRUE(writer.SaveHierarchy(tree));
    package->Put(name, file->Bytes());
  }
  void WriteWidget(const std::string& name) {
    auto* frame = new Vyr::GUIFrame(name);
    // The child lets a test tell a whole loaded tree from a root alone.
    frame->InsertObject(new Vyr::GUIWidget("child"));
    WriteTree(name, frame);
  }

  StrongRef<VyrTest::MemoryPackage> package;
  StrongRef<DuskvaneGame> game;
};

TEST_F(WidgetFilesTest, WidgetFilesPreferTheLargeVariantAndFallBackWithAnError) {
  // The two counts keep apart a file that could not be opened, which warns for each name tried,
  // and the fallback from large to plain, which is one error.
  struct Case {
    const char* label;
    uint8_t size;
    std::vector<std::string> present;
    std::string loaded;  // the root's name; empty for none
    size_t warnings, errors;
  };
  // Large with neither gives 2 and 1: the large name fails, the fallback is logged, then the plain
  // name fails. Normal and small sizes never try the large name, so a missing file gives 1 and 0.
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
    // The root carries the file's name, so the loaded widget's name tells which variant was read.
    for (const std::string& name : c.present) WriteWidget(name);
    SetTextSize(c.size);
    // Cleared for each case, as the counts below are exact.
    log->Clear();
    StrongRef<Vyr::GUIWidget> widget(DskGUIHelpers::LoadVyrFile("frames\\w.vyr"));
    // The loader's reference and the one held here make two; dropping the loader's leaves the
    // single one checked below.
    if (widget) widget->Release();  // the loader's reference for the caller
    if (c.loaded.empty()) {
      EXPECT_FALSE(widget);
    } else {
      ASSERT_TRUE(widget);
      EXPECT_EQ(widget->GetName(), c.loaded);
      EXPECT_TRUE(widget->FindObject("child")) << "the whole tree is loaded";
      EXPECT_EQ(widget->GetRefCount(), 1) << "one reference, the caller's";
    }
    // The text stops before the extension, so it matches both the plain and the large name and the
    // count covers both attempts.
    EXPECT_EQ(log->Count("Vyr::Root::OpenFile -> Could not open file frames\\w"), c.warnings);
    EXPECT_EQ(log->Count("DskGUIHelpers::LoadVyrFile -> .big file missing for frames\\w.vyr -> Fallback to regular file"),
              c.errors);
  }
}

TEST_F(WidgetFilesTest, FrameFilesPreferTheLargeVariantAndFallBackWithAnError) {
  struct Case {
    const char* label;
    uint8_t size;
    std::vector<std::string> present;
    std::string opened;  // the file's name; empty for none
    size_t warnings, errors;
  };
  // The last case shows that there is no fallback the other way: a small size with the large file
  // alone opens nothing.
  const Case cases[] = {
      {"large with both", 2, {"frames\\w_big.proto_frm", "frames\\w.proto_frm"}, "frames\\w_big.proto_frm", 0, 0},
      {"large with the plain one", 2, {"frames\\w.proto_frm"}, "frames\\w.proto_frm", 1, 1},
      {"large with neither", 2, {}, "", 2, 1},
      {"normal with both", 1, {"frames\\w_big.proto_frm", "frames\\w.proto_frm"}, "frames\\w.proto_frm", 0, 0},
      {"normal with neither", 1, {}, "", 1, 0},
      {"small with the large one only", 0, {"frames\\w_big.proto_frm"}, "", 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    package->files.clear();
    // The content of each file is its own name, so the bytes read back tell which one was opened.
    for (const std::string& name : c.present) package->Put(name, std::vector<uint8_t>(name.begin(), name.end()));
    SetTextSize(c.size);
    log->Clear();
    StrongRef<Vyr::File> file(DskGUIHelpers::LoadFrameFile("frames\\w.proto_frm"));
    if (c.opened.empty()) {
      EXPECT_FALSE(file);
    } else {
      ASSERT_TRUE(file);
      std::vector<uint8_t> bytes(c.opened.size());
      ASSERT_EQ(file->Read(bytes.data(), static_cast<int>(bytes.size())), static_cast<int>(bytes.size()));
      EXPECT_EQ(std::string(bytes.begin(), bytes.end()), c.opened);
    }
    EXPECT_EQ(log->Count("Vyr::Root::OpenFile -> Could not open file frames\\w"), c.warnings);
    if (c.warnings) {
      // At the large size the first name tried is the large one, so that is the name the warning
      // must carry, even when the plain file is found afterwards.
      EXPECT_TRUE(log->Contains(c.size == 2 ? "Could not open file frames\\w_big.proto_frm in any package"
                                            : "Could not open file frames\\w.proto_frm in any package"));
    }
    EXPECT_EQ(
        log->Count("DskGUIHelpers::LoadFrameFile -> .big file missing for frames\\w.proto_frm -> Fallback to regular file"),
        c.errors);
  }
}

TEST_F(WidgetFilesTest, TheLargeTextInterfaceIsTheProfilesFirstByte) {
  // The settings block of version 7: camera values, two switches, then the desktop and deck profiles.
  auto read = [this](uint8_t first, uint8_t third) {
    if (!game) game = new DuskvaneGame(DuskvaneGame::kInstanceName);
    // After the version come 50 and 15 as four bytes each, low byte first, then the switches 0 and
    // 1. The desktop profile is first, 0, third. The deck profile is all 2, so reading it by
    // mistake would report large text where false is expected.
    const std::vector<uint8_t> block = {7, 50, 0, 0, 0, 15, 0, 0, 0, 0, 1, first, 0, third, 2, 2, 2};
    StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
    file->Bytes() = block;
    Vyr::StreamSerializator in(file.Get(), true);
    DskGameplaySettings& settings = game->GetDuskvaneData().settings;
    // Picks the desktop profile, the one whose bytes the two parameters set.
    settings.steamDeck = false;
    EXPECT_TRUE(settings.Serialize(&in));
    return DskGUIHelpers::IsLargeTextInterface();
  };
  EXPECT_TRUE(read(2, 0));
  EXPECT_FALSE(read(0, 2)) << "the third byte is the battle interface's";
  // Only 2 counts as large; the normal size, 1, does not.
  EXPECT_FALSE(read(1, 1));
  // A profile never read starts at the normal text size, as the options' text choice shows it.
  EXPECT_EQ(DskGameplaySettings().desktopProfile.textUiSize, 1);
}

TEST_F(WidgetFilesTest, ARootThatIsNoWidgetIsRefusedUnmadeAndANullFileGivesNull) {
  EXPECT_EQ(DskGUIHelpers::LoadWidgetFromFile(nullptr), nullptr);
  // A valid stored tree of another class, so the refusal is about the kind of root and not about
  // unreadable bytes.
  WriteTree("frames\\pieces.vyr", new Vyr::CrashSprite("pieces"));
  EXPECT_EQ(DskGUIHelpers::OpenWidgetFile("frames\\pieces.vyr"), nullptr);
  // Nothing of a refused tree is made, not even its root.
  WriteTree("frames\\counted.vyr", new CountedRoot("counted"));
  // Writing the file made one object already, so the count restarts just before the load.
  CountedRoot::made = 0;
  EXPECT_EQ(DskGUIHelpers::OpenWidgetFile("frames\\counted.vyr"), nullptr);
  EXPECT_EQ(CountedRoot::made, 0);
  // A name that does not end in the extension is used as it is.
  WriteWidget("frames\\plain");
  // The large size is on, yet no large name can be formed without the extension, so the plain file
  // is found directly.
  SetTextSize(2);
  log->Clear();
  StrongRef<Vyr::GUIWidget> widget(DskGUIHelpers::LoadVyrFile("frames\\plain"));
  ASSERT_TRUE(widget);
  widget->Release();
  EXPECT_EQ(widget->GetName(), "frames\\plain");
}

}  // namespace

namespace {

// The name of a created widget is the last part of the path: an empty path and one ending in a
// slash both give an empty name.
TEST_F(WidgetFilesTest, TheLookupOfAPlainWidgetWithAnEmptyPathMakesOneWithAnEmptyName) {
  StrongRef<Vyr::GUIWidget> window(new Vyr::GUIWidget("window"));
  window->InsertObject(new Vyr::GUIWidget("Box"));
  // The call hands over a reference, which is adopted here without adding another.
  StrongRef<Vyr::GUIWidget> made = Vyr::AdoptRef(GetWidgetOrCreateWidget(window.Get(), ""));
  EXPECT_EQ(made->GetName(), "");
  EXPECT_EQ(made->GetLabel(), "");
  EXPECT_EQ(made->GetSize().x, 100.0f);
  EXPECT_TRUE(log->Contains("GetWidgetOrCreate<GUIWidget>('window', '') -> not found, creating"));
  log->Clear();
  // The last argument turns the log line off; the widget is made all the same.
  StrongRef<Vyr::GUIWidget> quiet = Vyr::AdoptRef(GetWidgetOrCreateWidget(window.Get(), "Box/", false));
  EXPECT_EQ(quiet->GetName(), "");
  EXPECT_FALSE(log->Contains("not found"));
  // Box exists but has no child of that name, so a frame is made and the log shows the whole path
  // asked for.
  StrongRef<Vyr::GUIFrame> frame = Vyr::AdoptRef(GetWidgetOrCreateFrame(window.Get(), "Box/Frame"));
  EXPECT_EQ(frame->GetName(), "Frame");
  EXPECT_EQ(frame->GetPosition().x, 300.0f);
  EXPECT_TRUE(log->Contains("GetWidgetOrCreate<GUIFrame>('window', 'Box/Frame') -> not found, creating"));
}

}  // namespace
