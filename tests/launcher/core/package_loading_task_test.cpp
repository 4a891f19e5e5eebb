/*
 * Checks the tasks that mount a package while the program loads. A task gets a path without
 * extension and a flag that chooses between the packed and the folder form; Execute does the
 * mounting and GetResult returns the package, or null. The tests run tasks both directly and
 * through an AppLoaderLayer, using a small archive built by hand.
 */
#include "launcher/core/package_loading_task.h"

#include "engine/app/app_loader_layer.h"
#include "engine/storage/file.h"
#include "engine/storage/pac_format.h"
#include "engine/storage/folder_package.h"
#include "engine/storage/pac_mem_package.h"
#include "tests/launcher/core/launcher_fixture.h"

namespace LauncherTest {
namespace {

using PackageTaskTest = LauncherTest;

// A .pac archive with one entry, every byte masked.
std::string PacWithOneFile(const std::string& name, const std::string& data) {
  std::string bytes;
  // Appends a number with its lowest byte first, so 1 becomes 01 00 00 00.
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  u32(1);
  bytes += static_cast<char>(name.size());
  bytes += '\0';
  bytes += name;
  // The data offset counts from the start of the archive. The 8 covers this number and the size
  // after it: for "a.ogg", 4 + 1 + 1 + 5 = 11 bytes come before, so the data starts at 19.
  u32(static_cast<uint32_t>(bytes.size() + 8));
  u32(static_cast<uint32_t>(data.size()));
  bytes += data;
  // Masking comes last, once every length and offset is in place. It is an XOR, so applying the
  // same mask again restores the bytes.
  for (char& c : bytes) c = static_cast<char>(c ^ Vyr::kPacMask);
  return bytes;
}

TEST_F(PackageTaskTest, RegisteredWithTheirBases) {
  Vyr::Class* task = Vyr::Class::FindClass("OrvPackageLoadingTask");
  ASSERT_NE(task, nullptr);
  EXPECT_TRUE(task->IsKindOf(Vyr::ITask::StaticClass()));
  // The class can be found by name and used in casts, but not created by name. A task needs its
  // path and flag from the constructor.
  EXPECT_EQ(task->CreateObjInstance("x"), nullptr);
  Vyr::Class* loader = Vyr::Class::FindClass("OrvPackageLoader");
  ASSERT_NE(loader, nullptr);
  EXPECT_TRUE(loader->IsKindOf(Vyr::AppLoaderLayer::StaticClass()));
  EXPECT_EQ(loader->CreateObjInstance("x"), nullptr);

  OrvPackageLoadingTask made("dsk_memstr", true);
  Vyr::ITask* asTask = &made;
  EXPECT_EQ(Vyr::Cast<OrvPackageLoadingTask>(asTask), &made);
  EXPECT_TRUE(made.IsInMemory());
  EXPECT_TRUE(made.IsPackedFirst());
  EXPECT_EQ(made.GetResult(), nullptr);
}

TEST_F(PackageTaskTest, AMissingPackageLeavesNoResultAndTheLayerGoesOn) {
  fs::create_directories(dir / "movies");
  Vyr::StrongRef<Vyr::AppLoaderLayer> layer(new Vyr::AppLoaderLayer("loader"));
  // The failing task is added first, so the second one shows that the layer carries on. A task
  // without a result still counts as done, which gives 2.
  auto* missing = new OrvPackageLoadingTask(Path("nothing"), true);
  auto* present = new OrvPackageLoadingTask(Path("movies"), false);
  layer->AddTask(missing);
  layer->AddTask(present);
  layer->Run();
  EXPECT_EQ(layer->GetDoneCount(), 2);
  // Both tasks are read after Run, so the layer must keep finished tasks alive.
  EXPECT_EQ(missing->GetResult(), nullptr);
  ASSERT_NE(present->GetResult(), nullptr);
  EXPECT_TRUE(log->Contains("Neither folder nor pack found"));
  EXPECT_TRUE(log->Contains("Folder package added"));
}

TEST_F(PackageTaskTest, PackedFirstAndFolderTasksEachMountWhatTheRootFinds) {
  // Both forms exist under one name with different contents, so only the flag decides which one is
  // mounted.
  WriteBytes("dsk_memstr.pac", PacWithOneFile("a.ogg", "packed"));
  WriteBytes("dsk_memstr/a.ogg", "loose");
  OrvPackageLoadingTask packed(Path("dsk_memstr"), true);
  OrvPackageLoadingTask loose(Path("dsk_memstr"), false);
  EXPECT_TRUE(packed.Execute());
  EXPECT_TRUE(loose.Execute());
  ASSERT_NE(packed.GetResult(), nullptr);
  ASSERT_NE(loose.GetResult(), nullptr);
  EXPECT_TRUE(packed.GetResult()->IsKindOf(Vyr::PacMemPackage::StaticClass()));
  EXPECT_TRUE(loose.GetResult()->IsKindOf(Vyr::FolderPackage::StaticClass()));
  Vyr::File* file = packed.GetResult()->OpenFile("a.ogg");
  ASSERT_NE(file, nullptr);
  // OpenFile returns a raw pointer; the reference releases the file at the end of the test.
  Vyr::StrongRef<Vyr::File> hold(file);
  std::string bytes(6, '\0');
  EXPECT_EQ(file->Read(bytes.data(), 6), 6);
  EXPECT_EQ(bytes, "packed");
  EXPECT_TRUE(log->Contains("Memory pack added"));
}

}  // namespace
}  // namespace LauncherTest
