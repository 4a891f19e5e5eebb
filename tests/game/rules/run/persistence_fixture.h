/*
 * Puts a save manager over a scratch folder on top of the run world, so a test can save through
 * the game's own calls and then inspect or replace the files on disk. SetUp makes a profile
 * current, and the file helpers resolve relative paths against that profile's files folder. They
 * all go through Files(), which first waits for the save thread, so a test sees finished writes.
 * RoundTrip needs no disk: it saves and loads an object tree in memory.
 */
#pragma once
// The run-state world with a save manager over a temporary profile, a look manager, and a byte
// builder for hand-made records.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/storage/save_manager2.h"
#include "engine/storage/basic_serializator.h"
#include "engine/storage/serializator.h"
#include "game/rules/content/character_look.h"
#include "game/rules/content/character_look_manager.h"
#include "game/rules/run/loader_saver.h"
#include "tests/engine/storage/save_test_classes.h"
#include "tests/game/rules/run/run_fixture.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/byte_builder.h"

namespace RunTest {

using Bytes = VyrTest::ByteBuilder;

class PersistenceFixture : public RunFixture {
 protected:
  void SetUp() override {
    RunFixture::SetUp();
    dir = VyrTest::MakeScratchFolder("game_run");
    manager = Vyr::SaveManager2::Get();
    manager->SetSaveOnDelete(false);
    manager->SetSavePath(dir.string());
    profile = new SaveTest::TestProfile("Player");
    manager->InsertObject(profile, Vyr::SaveManager2::PROFILES);
    manager->SetCurProfile(profile);
    looks = new DskCharacterLookManager("Looks");
    knightDefault = new DskCharacterLook("knight_default");
    looks->InsertObject(knightDefault.Get(), 0, 1);
  }
  // The save thread must be idle before its folder is deleted, and the manager and looks are let
  // go while the base world still exists, so the base teardown comes last. The error_code overload
  // keeps a failed delete from throwing.
  void TearDown() override {
    manager->WaitForSaveThread();
    root->RemoveObject(manager);
    knightDefault.Reset();
    looks.Reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    RunFixture::TearDown();
  }

  // The profile's files folder on disk, and a file below it.
  std::filesystem::path Files() {
    manager->WaitForSaveThread();
    std::string path = manager->GetCurrentProfileFilesPath();
    // On POSIX systems a backslash is an ordinary file name character, not a separator.
    for (char& c : path)
      if (c == '\\') c = '/';
    return std::filesystem::path(path);
  }
  // A missing file gives an empty vector, not an error.
  std::vector<uint8_t> ReadFile(const std::string& relative) {
    std::ifstream in(Files() / relative, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  void WriteFile(const std::string& relative, const std::vector<uint8_t>& bytes) {
    std::filesystem::path path = Files() / relative;
    std::filesystem::create_directories(path.parent_path());
    // The temporary stream closes at the end of the statement, so the bytes are written out before
    // the caller goes on.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }
  bool FileExists(const std::string& relative) { return std::filesystem::exists(Files() / relative); }

  // Through an object tree in memory and back; null when the tree did not load.
  static Vyr::StrongRef<DskCharacterInstanceBase> RoundTrip(DskCharacterInstanceBase* hero) {
    Vyr::StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
    EXPECT_TRUE(Vyr::BasicSerializator(file.Get()).SaveHierarchy(hero));
    file->Seek(0, Vyr::File::SEEK_FROM_START);
    Vyr::BasicSerializator reader(file.Get());
    Vyr::StrongRef<Vyr::Object> loaded;
    if (Vyr::Object* object = reader.LoadHierarchy(nullptr, true, false)) {
      loaded = object;
      // The strong reference holds its own count, so the one that came from the loader is dropped.
      object->Release();
    }
    return Vyr::Cast<DskCharacterInstanceBase>(loaded.Get());
  }

  std::filesystem::path dir;
  Vyr::SaveManager2* manager = nullptr;
  SaveTest::TestProfile* profile = nullptr;
  Vyr::StrongRef<DskCharacterLookManager> looks;
  Vyr::StrongRef<DskCharacterLook> knightDefault;
};

}  // namespace RunTest
