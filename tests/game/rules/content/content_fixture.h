#pragma once
// Content tests run in a scratch folder that is their working folder, so that the content package
// "dsk" is the folder "dsk" in it, as it is beside the program.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/storage/file.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/root.h"
#include "engine/storage/basic_serializator.h"
#include "engine/storage/serializator.h"
#include "game/rules/content/manager_item_serializator.h"
#include "tests/support/fresh_root.h"
#include "tests/support/scratch_folder.h"

namespace ContentTest {

namespace fs = std::filesystem;

class ContentFixture : public VyrTest::FreshRootTest {
 protected:
  void SetUp() override {
    FreshRootTest::SetUp();
    previous_ = fs::current_path();
    folder = VyrTest::MakeScratchFolder("game_content");
    fs::current_path(folder);
    fs::create_directories("dsk");
  }
  void TearDown() override {
    FreshRootTest::TearDown();
    fs::current_path(previous_);
  }

  // Mounts the content package, as listing a folder does.
  void MountContent() { ASSERT_NE(root->LoadPackage("dsk", false, true), nullptr); }

  // The root's warning and error lines.
  std::vector<std::string> Problems() const {
    std::vector<std::string> out;
    for (const std::string& line : log->lines)
      if (line.find(" W. ") != std::string::npos || line.find(" E. ") != std::string::npos) out.push_back(line);
    return out;
  }

  // Every file below a disk folder, by its path relative to it, with its bytes.
  static std::map<std::string, std::string> FilesBelow(const fs::path& dir) {
    std::map<std::string, std::string> files;
    if (!fs::exists(dir)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(dir))
      if (entry.is_regular_file()) {
        std::ifstream in(entry.path(), std::ios::binary);
        files[fs::relative(entry.path(), dir).generic_string()] =
            std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      }
    return files;
  }

  fs::path folder;

 private:
  fs::path previous_;
};

// The bytes of an object tree written with the content serializer.
inline std::vector<uint8_t> SaveTree(Vyr::Object* object) {
  Vyr::StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
  DskManagerItemSerializator serializator(file.Get());
  EXPECT_TRUE(serializator.SaveHierarchy(object));
  return file->Bytes();
}

// Reads an object tree with the content serializer; the caller owns one reference of the root.
inline Vyr::Object* LoadTree(const std::vector<uint8_t>& bytes) {
  Vyr::StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
  file->Bytes() = bytes;
  DskManagerItemSerializator serializator(file.Get());
  return serializator.LoadHierarchy(nullptr, true);
}

template <class T>
Vyr::StrongRef<T> Adopt(Vyr::Object* object) {
  Vyr::StrongRef<T> held(Vyr::Cast<T>(object));
  if (object) object->Release();
  return held;
}

// Writes a file with its bytes, making its folders.
inline void WriteDiskFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

}  // namespace ContentTest
