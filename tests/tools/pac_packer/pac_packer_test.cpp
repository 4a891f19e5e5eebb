/*
 * Tests the packing of a folder into an archive from two sides. The packer executable is run as a
 * child process and judged by its exit status, error text and output bytes, while the writer class
 * is called directly for name limits and the empty archive. Finished archives are opened again
 * with the engine's package classes, so writer and readers are checked against each other.
 */
#include "tools/pac_packer/pac_writer.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/storage/file.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/pac_format.h"
#include "engine/storage/pac_mem_package.h"
#include "engine/storage/pac_package.h"
#include "engine/storage/package.h"
#include "tests/support/fresh_root.h"

namespace {

namespace fs = std::filesystem;

class PacPackerTest : public VyrTest::FreshRootTest {
 protected:
  void SetUp() override {
    FreshRootTest::SetUp();
    // An unset or empty variable falls back to the system's temporary folder. The test's own name
    // ends the path, which keeps the tests of this fixture out of each other's files.
    const char* tmp = std::getenv("VYR_TEST_TMP");
    dir = (tmp && *tmp ? fs::path(tmp) : fs::temp_directory_path()) / "pac_packer" /
          ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // A run that died before TearDown may have left files here, and they would otherwise be packed
    // too.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    fs::remove_all(dir);
    FreshRootTest::TearDown();
  }
  void Write(const std::string& relative, const std::string& bytes) {
    fs::create_directories((dir / relative).parent_path());
    std::ofstream(dir / relative, std::ios::binary) << bytes;
  }
  std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // Runs the packer executable without a shell, its error output going to `errors` when given; its
  // exit status.
  int RunPacker(std::vector<std::string> args, const fs::path& errors = {}) {
    // execv does not add the program name, so it has to be the first argument.
    args.insert(args.begin(), PAC_PACKER_EXE);
    std::vector<char*> argv;
    // These pointers refer to the strings inside args, so they are taken only after the insert,
    // which may move the strings, and args must stay unchanged until execv.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = fork();
    // The child leaves through _exit so that it neither flushes stdio buffers copied from the test
    // process nor runs its exit handlers. 126 means the redirection failed and 127 that execv did,
    // both apart from the 0, 1 and 2 expected of the packer.
    if (pid == 0) {
      if (!errors.empty()) {
        std::FILE* out = std::fopen(errors.c_str(), "w");
        if (!out || dup2(fileno(out), 2) < 0) _exit(126);
      }
      execv(argv[0], argv.data());
      _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by a signal has no exit status; -1 cannot match an expected one.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Open(Vyr::Package& package, const std::string& name) {
    Vyr::File* file = package.OpenFile(name);
    if (!file) return "<none>";
    file->AddRef();
    std::string bytes(static_cast<size_t>(file->GetSize()), '\0');
    file->Read(bytes.data(), static_cast<int>(bytes.size()));
    file->Release();
    return bytes;
  }

  fs::path dir;
};

TEST_F(PacPackerTest, PacksAFolderUnderBackslashNamesInNameOrder) {
  Write("in/b.txt", "bee");
  // The length is spelled out because the data starts with a zero byte, where a plain C string
  // would end.
  Write("in/a/deep/c.bin", std::string("\0\1\2", 3));
  Write("in/a/z.txt", "zed");
  ASSERT_EQ(RunPacker({(dir / "out.pac").string(), (dir / "in").string()}), 0);
  EXPECT_FALSE(fs::exists(dir / "out.pac.tmp"));

  auto* package = new Vyr::PacPackage((dir / "out.pac").string());
  package->AddRef();
  std::vector<std::string> names;
  package->EnumFiles(names);
  // The list comes back in reverse of the stored order: a\deep\c.bin is first in the archive and
  // last here.
  EXPECT_EQ(names, (std::vector<std::string>{"b.txt", "a\\z.txt", "a\\deep\\c.bin"}));
  EXPECT_EQ(Open(*package, "a\\deep\\c.bin"), std::string("\0\1\2", 3));
  EXPECT_EQ(Open(*package, "b.txt"), "bee");
  package->Release();

  // Entries are written in name order, so the same folder always gives the same bytes.
  std::string plain = Read(dir / "out.pac");
  // XOR with the same mask undoes itself, so this recovers the plain bytes.
  for (char& c : plain) c = static_cast<char>(c ^ Vyr::kPacMask);
  // The first name follows 4 + 2 bytes and is 12 characters long.
  EXPECT_EQ(plain.substr(6, 12), "a\\deep\\c.bin");
  ASSERT_EQ(RunPacker({(dir / "again.pac").string(), (dir / "in").string()}), 0);
  EXPECT_EQ(Read(dir / "again.pac"), Read(dir / "out.pac"));
}

TEST_F(PacPackerTest, BadArgumentsFailAndKeepAnOldArchive) {
  EXPECT_EQ(RunPacker({}), 2);
  Write("old.pac", "old archive");
  EXPECT_EQ(RunPacker({(dir / "old.pac").string(), (dir / "missing").string()}), 1);
  EXPECT_EQ(Read(dir / "old.pac"), "old archive");
}

TEST_F(PacPackerTest, NamesThatCollideOnceSeparatorsAreUnifiedFailThePack) {
  // A file literally named with a backslash beside a folder of the first part's name: both would be
  // the entry back\slash.txt.
  Write("in/back\\slash.txt", "literal");
  // On POSIX systems a backslash is an ordinary character in a file name, so both files can exist
  // side by side.
  Write("in/back/slash.txt", "nested");
  Write("old.pac", "old archive");
  EXPECT_EQ(RunPacker({(dir / "old.pac").string(), (dir / "in").string()}, dir / "errors.txt"), 1);
  EXPECT_EQ(Read(dir / "old.pac"), "old archive");
  EXPECT_EQ(Read(dir / "errors.txt"),
            "pac_packer: two files are both named back\\slash.txt once path separators are unified\n");
}

TEST_F(PacPackerTest, WriterRefusesNamesTheFormatCannotHold) {
  Vyr::PacWriter writer;
  EXPECT_FALSE(writer.AddEntry("", "x"));
  // One character over the limit is refused, and the next line shows that the limit itself is
  // still allowed.
  EXPECT_FALSE(writer.AddEntry(std::string(Vyr::kPacMaxNameLength + 1, 'n'), "x"));
  EXPECT_TRUE(writer.AddEntry(std::string(Vyr::kPacMaxNameLength, 'n'), "x"));
  // Refused entries must leave nothing behind, so only the third call counts.
  EXPECT_EQ(writer.EntryCount(), 1u);
  auto* out = new Vyr::VectorFile;
  out->AddRef();
  EXPECT_TRUE(writer.Write(*out));
  // 4 bytes occur once; the entry then takes 2, its name, 8 more and the single byte of content.
  EXPECT_EQ(out->Bytes().size(), 4u + 2 + Vyr::kPacMaxNameLength + 8 + 1);
  out->Release();
}

TEST_F(PacPackerTest, AnEmptyArchiveMountsWithNoEntries) {
  Vyr::PacWriter writer;
  ASSERT_TRUE(writer.WriteToPath((dir / "empty.pac").string()));
  auto* memory = new Vyr::PacMemPackage((dir / "empty.pac").string());
  memory->AddRef();
  std::vector<std::string> names;
  memory->EnumFiles(names);
  EXPECT_TRUE(names.empty());
  EXPECT_EQ(memory->GetName(), (dir / "empty.pac").string());
  memory->Release();
}

}  // namespace
