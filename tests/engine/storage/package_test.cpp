/*
 * These tests drive the package kinds a root can mount: archives streamed from disk or mounted in
 * memory, plain folders, and files built into the program. They write small real files into a
 * scratch folder, mount a package over them, then compare the bytes read, the names listed and the
 * lines logged. The archive tests share one archive built in the fixture and cut or patch copies
 * of its bytes to see how damage is handled. The last tests go through the root, where mount order
 * decides which package answers a name. Packages and files come back without a reference, so a
 * test takes one before use and gives it back to destroy the object.
 */
#include "engine/storage/cpp_package.h"
#include "engine/storage/folder_package.h"
#include "engine/storage/pac_mem_package.h"
#include "engine/storage/pac_package.h"
#include "engine/storage/package.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/core/property.h"
#include "engine/storage/file.h"
#include "engine/storage/pac_format.h"
#include "tests/engine/storage/storage_fixture.h"
#include "tools/pac_packer/pac_writer.h"

namespace {

namespace fs = std::filesystem;
using PackageTest = StorageTest::StorageTest;

// Reads a whole file from a package, or "<none>".
std::string Slurp(Vyr::File* file) {
  if (!file) return "<none>";
  // The pair of AddRef and Release destroys a file fresh from OpenFile. A file on which the caller
  // already holds a reference survives the call.
  file->AddRef();
  std::string bytes(static_cast<size_t>(file->GetSize()), '\0');
  int got = file->Read(bytes.data(), static_cast<int>(bytes.size()));
  // A short read shortens the result and a negative count gives an empty string, so the padding
  // zeros from the constructor are not mistaken for file content.
  bytes.resize(static_cast<size_t>(std::max(0, got)));
  file->Release();
  return bytes;
}

// Takes the test's reference and keeps the concrete type, so that calls such as IsInMemory or
// GetFolder need no cast. Each mounted package needs a matching Release.
template <class P>
P* Mount(P* package) {
  package->AddRef();
  return package;
}

// Writes data.pac with entries picked for their edge cases: a name with a backslash, one name used
// twice, an entry of no bytes, and one whose bytes include zero and 0xFF. Tests that need a
// damaged archive edit a copy of these bytes.
class PacTest : public PackageTest {
 protected:
  void SetUp() override {
    PackageTest::SetUp();
    Vyr::PacWriter writer;
    ASSERT_TRUE(writer.AddEntry("textures\\card.tex", "card texture"));
    ASSERT_TRUE(writer.AddEntry("a.txt", "first a"));
    ASSERT_TRUE(writer.AddEntry("empty", ""));
    ASSERT_TRUE(writer.AddEntry("a.txt", "second a"));  // the later entry wins
    // The explicit length is needed because the content starts with a zero byte; built from the
    // bare literal the string would be empty.
    ASSERT_TRUE(writer.AddEntry("Zed", std::string("\0\x6B\xFF", 3)));
    ASSERT_TRUE(writer.WriteToPath(Path("data.pac")));
    archive = ReadBytes("data.pac");
  }
  // The archive's bytes with the scramble undone.
  std::string Plain() const {
    // XOR with the same mask undoes itself, so this loop both scrambles and unscrambles. The
    // member stays as it is on disk.
    std::string plain = archive;
    for (char& c : plain) c = static_cast<char>(c ^ Vyr::kPacMask);
    return plain;
  }
  // Still scrambled, exactly as read from data.pac. Its 119 bytes are an 89-byte table followed by
  // 30 bytes of data.
  std::string archive;
};

// Pins the byte layout, so a change to the writer that its own reader would accept still fails
// here.
TEST_F(PacTest, PackerWritesTheTableThenTheDataAllScrambled) {
  std::string plain = Plain();
  ASSERT_GE(plain.size(), 4u);
  // The count is five, not four: both entries called a.txt stay in the table. It is stored in four
  // bytes, lowest first, and the length argument keeps the zeros in the expected string.
  EXPECT_EQ(plain.substr(0, 4), std::string("\5\0\0\0", 4));
  // First entry: name length 17, the name, then its offset just after the table.
  EXPECT_EQ(plain.substr(4, 2), std::string("\x11\0", 2));
  EXPECT_EQ(plain.substr(6, 17), "textures\\card.tex");
  // Four bytes of count, then for each entry ten fixed bytes (two of name length, four of offset,
  // four of size) plus the name itself: 4 + 50 + 35 = 89.
  size_t tableSize = 4 + 5 * 10 + 17 + 5 + 5 + 5 + 3;
  // The offset starts at 4 + 2 + 17 = 23. Each byte goes through uint8_t first, because a signed
  // char of 0x80 or more would extend its sign over the higher bytes.
  uint32_t offset = uint8_t(plain[23]) | uint8_t(plain[24]) << 8 | uint8_t(plain[25]) << 16 | uint8_t(plain[26]) << 24;
  EXPECT_EQ(offset, tableSize);
  EXPECT_EQ(plain.substr(tableSize, 12), "card texture");
  // Both contents of a.txt are stored, 7 and 8 bytes, though a lookup reaches just the second. The
  // empty entry adds nothing, which gives 89 + 30 = 119.
  EXPECT_EQ(plain.size(), tableSize + 12 + 7 + 0 + 8 + 3);
  // The readable text must not appear in the file as written.
  EXPECT_EQ(archive.find("card texture"), std::string::npos);
}

TEST_F(PacTest, StreamedAndInMemoryPackagesReadEveryEntryBack) {
  auto* streamed = Mount(new Vyr::PacPackage(Path("data.pac")));
  auto* memory = Mount(new Vyr::PacMemPackage(Path("data.pac")));
  EXPECT_TRUE(memory->IsInMemory());
  EXPECT_TRUE(log->Contains("Reading pac file into memory ("));
  EXPECT_EQ(streamed->GetName(), Path("data.pac"));
  // The same lookups run against both kinds, which must agree; the trace adds the class name to a
  // failure.
  for (Vyr::Package* package : {static_cast<Vyr::Package*>(streamed), static_cast<Vyr::Package*>(memory)}) {
    SCOPED_TRACE(package->GetClass()->GetName());
    EXPECT_EQ(Slurp(package->OpenFile("textures\\card.tex")), "card texture");
    EXPECT_EQ(Slurp(package->OpenFile("a.txt")), "second a");
    EXPECT_EQ(Slurp(package->OpenFile("empty")), "");
    EXPECT_EQ(Slurp(package->OpenFile("Zed")), std::string("\0\x6B\xFF", 3));
    // Lookups are exact.
    EXPECT_EQ(Slurp(package->OpenFile("zed")), "<none>");
    EXPECT_EQ(Slurp(package->OpenFile("textures/card.tex")), "<none>");
    EXPECT_EQ(Slurp(package->OpenFile("A.txt")), "<none>");
  }
  // The name already in the list shows that EnumFiles appends and does not clear what the caller
  // passed.
  std::vector<std::string> names{"kept"};
  streamed->EnumFiles(names);
  // The streamed package lists in table order, with a repeated name at the place of its last
  // entry: a.txt comes after "empty", not before it.
  EXPECT_EQ(names, (std::vector<std::string>{"kept", "textures\\card.tex", "empty", "a.txt", "Zed"}));
  names.clear();
  memory->EnumFiles(names);
  // The in-memory package lists by byte value, so the capital Z sorts ahead of the lower-case
  // names.
  EXPECT_EQ(names, (std::vector<std::string>{"Zed", "a.txt", "empty", "textures\\card.tex"}));
  streamed->Release();
  memory->Release();
}

// An open file must not depend on the package object that made it, since a reader may still hold
// it when the package is unmounted.
TEST_F(PacTest, FilesOfAnInMemoryPackageOutliveIt) {
  auto* memory = Mount(new Vyr::PacMemPackage(Path("data.pac")));
  Vyr::File* file = memory->OpenFile("textures\\card.tex");
  ASSERT_NE(file, nullptr);
  // The file needs its own reference before the package goes; the one taken by Mount covers the
  // package alone.
  file->AddRef();
  memory->Release();
  char buffer[12];
  EXPECT_EQ(file->Read(buffer, 12), 12);
  EXPECT_EQ(std::string(buffer, 12), "card texture");
  file->Release();
}

// On POSIX a rename or a remove changes the directory entry, while a file already open keeps its
// old content. Lookups after mounting have to reach that old content and not whatever the path
// names now.
TEST_F(PacTest, AnInMemoryPackageReadsTheArchiveItMountedWhateverBecomesOfThePath) {
  auto* memory = Mount(new Vyr::PacMemPackage(Path("data.pac")));
  ASSERT_TRUE(memory->IsInMemory());
  // Another archive put in its place, then none at all: the mounted one still answers, byte for byte.
  Vyr::PacWriter writer;
  ASSERT_TRUE(writer.AddEntry("a.txt", "other archive"));
  ASSERT_TRUE(writer.WriteToPath(Path("other.pac")));
  // The rename replaces data.pac in one step. Had the package opened the path again, a.txt would
  // now read "other archive".
  fs::rename(Path("other.pac"), Path("data.pac"));
  EXPECT_EQ(Slurp(memory->OpenFile("a.txt")), "second a");
  fs::remove(Path("data.pac"));
  EXPECT_EQ(Slurp(memory->OpenFile("textures\\card.tex")), "card texture");
  EXPECT_EQ(Slurp(memory->OpenFile("Zed")), std::string("\0\x6B\xFF", 3));
  // An empty entry is still a file that seeks and ends at once.
  Vyr::File* empty = memory->OpenFile("empty");
  ASSERT_NE(empty, nullptr);
  empty->AddRef();
  EXPECT_EQ(empty->GetSize(), 0);
  // Seeking to the end of nothing reports position 0, which is a valid position and not a failure.
  EXPECT_EQ(empty->Seek(0, Vyr::File::SEEK_FROM_END), 0);
  EXPECT_TRUE(empty->IsEOF());
  empty->Release();
  // That message belongs to an archive that shrank after mounting. Here the mounted archive is
  // unchanged, so it must not be logged.
  EXPECT_FALSE(log->Contains("no longer reads"));
  memory->Release();
}

TEST_F(PacTest, AnInMemoryPackagesEntryReadsTheSameInSmallAndLargeReadsAndAfterSeeks) {
  // Larger than what is fetched ahead for small reads, and not a multiple of it.
  std::string big(100 * 1024 + 7, '\0');
  // 131 times the index alone repeats every 256 bytes, which could hide a read from the wrong
  // chunk. The second term shifts the pattern by one every 977 bytes: byte 0 is 0 and byte 1024 is
  // 1, where both would otherwise be 0.
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>((i * 131 + i / 977) & 0xFF);
  Vyr::PacWriter writer;
  ASSERT_TRUE(writer.AddEntry("small", "before"));
  // With an entry on each side, a read that starts too early or runs past the end of "big" picks
  // up foreign bytes and fails the comparison.
  ASSERT_TRUE(writer.AddEntry("big", big));
  ASSERT_TRUE(writer.AddEntry("after", "after"));
  ASSERT_TRUE(writer.WriteToPath(Path("big.pac")));
  auto* memory = Mount(new Vyr::PacMemPackage(Path("big.pac")));
  ASSERT_TRUE(memory->IsInMemory());
  EXPECT_EQ(Slurp(memory->OpenFile("big")), big);
  Vyr::File* file = memory->OpenFile("big");
  ASSERT_NE(file, nullptr);
  file->AddRef();
  std::string got;
  char buffer[80 * 1024];
  // Small reads, then one larger than a chunk that starts inside the chunk fetched, then the rest.
  for (int count : {1, 17, 4096, 70000, 3, 100000}) {
    const int n = file->Read(buffer, count);
    got.append(buffer, static_cast<size_t>(std::max(0, n)));
  }
  EXPECT_EQ(got, big);
  EXPECT_TRUE(file->IsEOF());
  // At the end a read returns 0, not a negative count.
  EXPECT_EQ(file->Read(buffer, 10), 0);
  // Back to a place before the chunk now held, and to one inside it.
  for (int place : {5, 100 * 1024 - 2, 40000}) {
    file->Seek(place, Vyr::File::SEEK_FROM_START);
    ASSERT_EQ(file->Read(buffer, 9), 9) << place;
    EXPECT_EQ(std::string(buffer, 9), big.substr(static_cast<size_t>(place), 9)) << place;
  }
  file->Release();
  EXPECT_EQ(Slurp(memory->OpenFile("after")), "after");
  memory->Release();
}

// Unlike the rename above, this changes the very file the package has mounted, so an entry that
// was whole at mounting has to be checked again when it is opened.
TEST_F(PacTest, AnEntryCutFromTheArchiveAfterMountingIsNotFoundRatherThanMisread) {
  auto* memory = Mount(new Vyr::PacMemPackage(Path("data.pac")));
  ASSERT_TRUE(memory->IsInMemory());
  Vyr::File* before = memory->OpenFile("Zed");
  ASSERT_NE(before, nullptr);
  before->AddRef();
  // The archive shrinks in place: the last entry ("Zed") loses its final byte.
  fs::resize_file(Path("data.pac"), archive.size() - 1);
  EXPECT_EQ(memory->OpenFile("Zed"), nullptr);
  EXPECT_TRUE(log->Contains("PacPackage -> entry Zed no longer reads from the archive (" + Path("data.pac") + ")"));
  // What was open before reads what the archive still holds and no more; the entries that still
  // lie whole in the archive open.
  EXPECT_EQ(Slurp(before), std::string("\0\x6B", 2));
  before->Release();
  EXPECT_EQ(Slurp(memory->OpenFile("a.txt")), "second a");
  memory->Release();
}

TEST_F(PacTest, AnEntryPastTheEndOfTheArchiveIsRefusedInBothKinds) {
  // Cut the last entry ("Zed", 3 bytes) in half: it is refused, the whole entries still read, and
  // the in-memory package holds what remains.
  WriteBytes("short.pac", archive.substr(0, archive.size() - 2));
  auto* streamed = Mount(new Vyr::PacPackage(Path("short.pac")));
  auto* memory = Mount(new Vyr::PacMemPackage(Path("short.pac")));
  // Counted before anything is opened: each package refuses the entry once, while mounting.
  EXPECT_EQ(log->Count("PacPackage -> entry Zed lies past the end of the archive, refused (" + Path("short.pac") + ")"),
            2u);
  EXPECT_TRUE(memory->IsInMemory());
  for (Vyr::Package* package : {static_cast<Vyr::Package*>(streamed), static_cast<Vyr::Package*>(memory)}) {
    SCOPED_TRACE(package->GetClass()->GetName());
    EXPECT_EQ(Slurp(package->OpenFile("textures\\card.tex")), "card texture");
    EXPECT_EQ(Slurp(package->OpenFile("a.txt")), "second a");
    EXPECT_EQ(Slurp(package->OpenFile("Zed")), "<none>");
  }
  streamed->Release();
  memory->Release();

  // A tiny archive whose only entry claims 2 GB: nothing is opened, nothing that large allocated.
  std::string plain("\1\0\0\0" "\1\0" "a" "\0\0\0\0" "\xF0\xFF\xFF\x7F", 15);
  // The fields are a count of 1, a name length of 1, the name, an offset of 0 and a size of
  // 0x7FFFFFF0, which is 2147483632. The whole file has 15 bytes, so the size has to be compared
  // with the file before it is used for an allocation.
  for (char& c : plain) c = static_cast<char>(c ^ Vyr::kPacMask);
  WriteBytes("claims.pac", plain);
  for (Vyr::Package* package : {static_cast<Vyr::Package*>(new Vyr::PacPackage(Path("claims.pac"))),
                                static_cast<Vyr::Package*>(new Vyr::PacMemPackage(Path("claims.pac")))}) {
    package->AddRef();
    EXPECT_EQ(package->OpenFile("a"), nullptr);
    package->Release();
  }
  EXPECT_EQ(log->Count("PacPackage -> entry a lies past the end of the archive, refused (" + Path("claims.pac") + ")"),
            2u);
  // The in-memory package logs the byte count it reads, so a line with the claimed size would show
  // that the claim had been believed.
  EXPECT_FALSE(log->Contains("Reading pac file into memory (2147483632 bytes)"));
}

// Damage to the table costs the whole archive, where an entry that runs past the end costs just
// itself. Both kinds must then act as packages without entries: no names, null from OpenFile, and
// nothing held in memory.
TEST_F(PacTest, ADamagedTableFailsCleanly) {
  std::string plain = Plain();
  // Used for the cases patched in plain form. Slices taken from the archive member are scrambled
  // already and must not pass through it again.
  auto scramble = [](std::string s) {
    for (char& c : s) c = static_cast<char>(c ^ Vyr::kPacMask);
    return s;
  };
  std::string hugeCount = plain;
  hugeCount.replace(0, 4, std::string("\xFF\xFF\xFF\x7F", 4));
  std::string longName = plain;
  longName.replace(4, 2, std::string("\x80\0", 2));  // 128 bytes
  std::string farOffset = plain;
  // Bytes 23 to 26 hold the first entry's offset. The value 0xFFFFFFFF spoils the table as a
  // whole.
  farOffset.replace(23, 4, std::string("\xFF\xFF\xFF\xFF", 4));
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"cut_in_table.pac", archive.substr(0, 30)},
      {"cut_in_count.pac", archive.substr(0, 3)},
      {"empty_file.pac", ""},
      {"huge_count.pac", scramble(hugeCount)},
      {"long_name.pac", scramble(longName)},
      {"far_offset.pac", scramble(farOffset)},
  };
  // The first entry fills bytes 4 to 30, so a cut to 30 bytes loses the last byte of its size
  // field. The cut to 3 bytes does not even leave a full count.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(c.name, c.bytes);
    // Without this the count of two below would include lines from the cases before.
    log->Clear();
    auto* streamed = Mount(new Vyr::PacPackage(Path(c.name)));
    auto* memory = Mount(new Vyr::PacMemPackage(Path(c.name)));
    EXPECT_EQ(log->Count("PacPackage -> damaged entry table (" + Path(c.name) + ")"), 2u);
    EXPECT_EQ(streamed->GetName(), Path(c.name) + " (!)");
    EXPECT_TRUE(streamed->GetDirectory().empty());
    EXPECT_FALSE(memory->IsInMemory());
    std::vector<std::string> names;
    streamed->EnumFiles(names);
    // Both packages append to the same list, so one check covers both.
    memory->EnumFiles(names);
    EXPECT_TRUE(names.empty());
    EXPECT_EQ(streamed->OpenFile("textures\\card.tex"), nullptr);
    EXPECT_EQ(memory->OpenFile("textures\\card.tex"), nullptr);
    streamed->Release();
    memory->Release();
  }
}

TEST_F(PackageTest, AMissingArchiveStaysMountedWithoutEntries) {
  auto* package = Mount(new Vyr::PacPackage(Path("none.pac")));
  EXPECT_TRUE(log->Contains("PacPackage -> package definition file not found (" + Path("none.pac") + ")"));
  // The mark at the end of the name shows a failed mount wherever the name is displayed; the
  // package object itself stays usable.
  EXPECT_EQ(package->GetName(), Path("none.pac") + " (!)");
  EXPECT_EQ(package->OpenFile("x"), nullptr);
  package->Release();
}

// The streamed kind needs the path again when an entry is opened. Its table is still in memory
// after the removal, but the lookup fails and says so in the log, where an in-memory package would
// go on reading.
TEST_F(PackageTest, AnEntryWhoseArchiveVanishedIsNotFound) {
  Vyr::PacWriter writer;
  writer.AddEntry("x", "bytes");
  ASSERT_TRUE(writer.WriteToPath(Path("gone.pac")));
  auto* package = Mount(new Vyr::PacPackage(Path("gone.pac")));
  fs::remove(Path("gone.pac"));
  EXPECT_EQ(package->OpenFile("x"), nullptr);
  EXPECT_TRUE(log->Contains("Can't open resource (pac) file " + Path("gone.pac")));
  package->Release();
}

TEST_F(PackageTest, FolderPackageResolvesBackslashNamesAndListsThemRelative) {
  WriteBytes("data/sub/x.txt", "x in sub");
  WriteBytes("data/top.txt", "top");
  auto* package = Mount(new Vyr::FolderPackage(Path("data")));
  EXPECT_EQ(package->GetName(), Path("data"));
  EXPECT_EQ(package->GetFolder(), Path("data"));
  EXPECT_EQ(Slurp(package->OpenFile("sub\\x.txt")), "x in sub");
  EXPECT_EQ(Slurp(package->OpenFile("top.txt")), "top");
  EXPECT_EQ(Slurp(package->OpenFile("missing.txt")), "<none>");
  // A file missing from one folder is an ordinary outcome, since the root may find it in another
  // package, so the package logs nothing about it.
  EXPECT_FALSE(log->Contains("SimpleFile::Open"));
  std::vector<std::string> names{"kept"};
  package->EnumFiles(names);
  // Names come back relative to the folder and with backslashes, the form OpenFile accepts. Files
  // of the folder itself precede those of its subfolder.
  EXPECT_EQ(names, (std::vector<std::string>{"kept", "top.txt", "sub\\x.txt"}));
  package->Release();
}

TEST_F(PackageTest, FolderPackageListingStripsOnlyItsOwnFolder) {
  // A parent folder with the package folder's name must not be taken for it.
  WriteBytes("data/game/data/x.txt", "x");
  auto* package = Mount(new Vyr::FolderPackage(Path("data/game/data")));
  std::vector<std::string> names;
  package->EnumFiles(names);
  // Cutting the path after the first "data" would give a name that starts with "game" instead.
  EXPECT_EQ(names, std::vector<std::string>{"x.txt"});
  package->Release();
}

TEST_F(PackageTest, NamesThatLeaveTheFolderAreRefused) {
  WriteBytes("secret.txt", "secret");
  WriteBytes("data/in.txt", "inside");
  root->InsertObject(new Vyr::FolderPackage(Path("data")));
  // The file exists, so a null result means refusal and not absence. The names climb with either
  // separator, climb after first going down, give the file's own path, hide that path behind a
  // backslash, or are the bare parent.
  for (const std::string& name : {std::string("..\\secret.txt"), std::string("../secret.txt"),
                                  std::string("sub\\..\\..\\secret.txt"), Path("secret.txt"),
                                  std::string("\\") + Path("secret.txt"), std::string("..")}) {
    SCOPED_TRACE(name);
    log->Clear();
    EXPECT_EQ(root->OpenFile(name), nullptr);
    // A refusal looks to the caller like any file that was not found.
    EXPECT_TRUE(log->Contains("Vyr::Root::OpenFile -> Could not open file " + name + " in any package"));
  }
  EXPECT_EQ(Slurp(root->OpenFile("in.txt")), "inside");
  EXPECT_EQ(Slurp(root->OpenFile("..inside\\..x")), "<none>");  // dots inside a name are fine, just missing
  // Two dots count as a step to the parent when they are a whole part of the name; "a..b" is an
  // ordinary part. The empty name is not accepted either.
  EXPECT_TRUE(Vyr::FolderPackage::IsContainedName("a..b\\c"));
  EXPECT_FALSE(Vyr::FolderPackage::IsContainedName(""));
}

// Runs the test body inside the scratch folder.
class WorkingFolder {
 public:
  // The old folder is saved in the initializer, before the body changes it. The working folder
  // belongs to the whole process, so it has to be put back for the tests that follow.
  explicit WorkingFolder(const fs::path& folder) : previous_(fs::current_path()) { fs::current_path(folder); }
  // Runs also when an ASSERT leaves the test early, and before the fixture's TearDown.
  ~WorkingFolder() { fs::current_path(previous_); }

 private:
  fs::path previous_;
};

TEST_F(PackageTest, EmptyNamedFolderPackageIsTheWorkingFolder) {
  WriteBytes("bare.txt", "bare");
  WorkingFolder here(dir);
  auto* package = Mount(new Vyr::FolderPackage(""));
  EXPECT_EQ(package->GetName(), "WorkingFolderPackage");
  // With an empty name this text stands in for both the name and the folder. It is a label and not
  // a path: files are opened relative to the working folder.
  EXPECT_EQ(package->GetFolder(), "WorkingFolderPackage");
  EXPECT_EQ(Slurp(package->OpenFile("bare.txt")), "bare");
  std::vector<std::string> names;
  package->EnumFiles(names);
  // The working folder is readable by name but is not listed, although bare.txt lies in it.
  EXPECT_TRUE(names.empty());
  package->Release();
}

// Two files called x.txt with different content show which folder answered. The folder is changed
// on a mounted package, so later lookups must use the new prefix at once.
TEST_F(PackageTest, FolderPropertySetsTheFolderAndPrefix) {
  WriteBytes("data/x.txt", "x");
  WriteBytes("x.txt", "working x");
  WorkingFolder here(dir);
  auto* package = Mount(new Vyr::FolderPackage("unnamed"));
  Vyr::ValueProperty* folder = Vyr::FolderPackage::StaticClass()->FindValueProperty("Folder");
  ASSERT_NE(folder, nullptr);
  EXPECT_EQ(folder->GetText(package), "unnamed");
  EXPECT_TRUE(folder->SetText(package, "data"));
  EXPECT_EQ(Slurp(package->OpenFile("x.txt")), "x");
  // An empty text brings back the working folder together with its label, the same state an empty
  // constructor argument gives.
  EXPECT_TRUE(folder->SetText(package, ""));
  EXPECT_EQ(folder->GetText(package), "WorkingFolderPackage");
  EXPECT_EQ(Slurp(package->OpenFile("x.txt")), "working x");
  package->Release();
}

TEST_F(PackageTest, PackageClassesAreRegisteredWithTheirFactories) {
  EXPECT_TRUE(Vyr::Package::StaticClass()->IsAbstract());
  for (const char* name : {"CppPackage", "PacPackage", "PacMemPackage", "FolderPackage"}) {
    SCOPED_TRACE(name);
    Vyr::Class* cls = Vyr::Class::FindClass(name);
    ASSERT_NE(cls, nullptr);
    EXPECT_TRUE(cls->IsKindOf(Vyr::Package::StaticClass()));
    Vyr::Object* named = cls->CreateObjInstance(Path("named").c_str());
    ASSERT_NE(named, nullptr);
    // Compared as a prefix because nothing exists at that path, and an archive package then adds
    // its failure mark to the name.
    EXPECT_EQ(named->GetName().substr(0, Path("named").size()), Path("named"));
    named->AddRef();
    named->Release();
    Vyr::RefObj* unnamed = cls->CreateRefInstance();
    ASSERT_NE(unnamed, nullptr);
    EXPECT_EQ(Vyr::Cast<Vyr::Package>(unnamed)->GetName().substr(0, 7), "unnamed");
    // Created objects start without a reference, so taking one and giving it back destroys the
    // instance.
    unnamed->AddRef();
    unnamed->Release();
  }
}

// Built-in files are registered through free functions and not through the root, so they would
// outlast a test. TearDown takes the bytes away from each known name.
class BuiltInTest : public PackageTest {
 protected:
  void TearDown() override {
    for (const std::string& name : Vyr::BuiltInFileNames()) Vyr::SetBuiltInFile(name, nullptr, 0);
    PackageTest::TearDown();
  }
};

TEST_F(BuiltInTest, BuiltInPackageIsMountedByTheFirstInitAndAnswersExactNames) {
  // Static, so the bytes are still there when TearDown unregisters them after the test body has
  // ended.
  static const uint8_t kImage[] = {0x89, 'P', 'N', 'G'};
  EXPECT_TRUE(Vyr::SetBuiltInFile("debugfont.png", kImage, sizeof kImage));
  // The set of built-in names is fixed; a name outside it is refused, whatever the bytes.
  EXPECT_FALSE(Vyr::SetBuiltInFile("other.png", kImage, sizeof kImage));
  EXPECT_TRUE(root->VyrInit(Vyr::GraphicsSettings{}));
  auto* builtIn = Vyr::Cast<Vyr::CppPackage>(root->FindObject("_cpp_res_package", nullptr, Vyr::Root::PACKAGES));
  ASSERT_NE(builtIn, nullptr);
  EXPECT_EQ(Slurp(root->OpenFile("debugfont.png")), std::string("\x89PNG", 4));
  EXPECT_EQ(root->OpenFile("Debugfont.png", false), nullptr);
  // A built-in file whose bytes were never given is not there.
  EXPECT_EQ(root->OpenFile("debugfont.vyr", false), nullptr);
  std::vector<std::string> names;
  builtIn->EnumFiles(names);
  // The listing gives each known name, including those without bytes, so a listed name can still
  // fail to open.
  EXPECT_EQ(names, (std::vector<std::string>{"debugfont.png", "debugfont.vyr", "debugfont.png_ex"}));
}

TEST_F(PacTest, RootMountsArchivesAndFoldersNewestFirst) {
  WriteBytes("data/a.txt", "folder a");
  Vyr::Package* folder = root->LoadPackage(Path("data"), false, true);
  ASSERT_NE(folder, nullptr);
  // The third argument allows an archive: the path is then tried with ".pac" added before it is
  // tried as a folder. The second argument chooses the in-memory kind.
  EXPECT_NE(Vyr::Cast<Vyr::PacPackage>(folder), nullptr);  // data.pac is found before the folder
  EXPECT_TRUE(log->Contains("Root::LoadPackage(" + Path("data.pac") + ") -> Pack added"));
  EXPECT_EQ(Slurp(root->OpenFile("a.txt")), "second a");

  Vyr::Package* plainFolder = root->LoadPackage(Path("data"), false, false);
  ASSERT_NE(Vyr::Cast<Vyr::FolderPackage>(plainFolder), nullptr);
  EXPECT_TRUE(log->Contains("Root::LoadPackage(" + Path("data") + ") -> Folder package added"));
  // Both packages hold a.txt, and the one mounted last is asked first.
  EXPECT_EQ(Slurp(root->OpenFile("a.txt")), "folder a");

  // Mounting again moves the package to the front and returns the same object.
  EXPECT_EQ(root->LoadPackage(Path("data"), false, true), folder);
  EXPECT_EQ(Slurp(root->OpenFile("a.txt")), "second a");
  std::vector<Vyr::Object*> packages;
  root->EnumObjects(Vyr::Root::PACKAGES, packages);
  // Still two after three calls, because mounting a known package again adds no second entry.
  EXPECT_EQ(packages.size(), 2u);

  fs::copy_file(Path("data.pac"), Path("mem.pac"));
  Vyr::Package* memory = root->LoadPackage(Path("mem"), true, true);
  EXPECT_NE(Vyr::Cast<Vyr::PacMemPackage>(memory), nullptr);
  EXPECT_TRUE(log->Contains("Root::LoadPackage(" + Path("mem.pac") + ") -> Memory pack added"));

  EXPECT_EQ(root->LoadPackage(Path("nothing"), false, true), nullptr);
  EXPECT_TRUE(log->Contains("Root::LoadPackage(" + Path("nothing") + ") -> Neither folder nor pack found"));
  EXPECT_EQ(root->LoadPackage(Path("nothing"), false, false), nullptr);
  // The message depends on what was looked for: with archives not allowed it speaks of the folder
  // alone.
  EXPECT_TRUE(log->Contains("Root::LoadPackage(" + Path("nothing") + ") -> Folder not found"));
}

TEST_F(PackageTest, RootLoadsStringsThroughItsPackages) {
  WriteBytes("lang/en.utf8", "hello = \"Hello\"\nbye = \"Bye\"\n");
  WriteBytes("lang/empty.utf8", "");
  root->LoadPackage(Path("lang"), false, false);
  EXPECT_EQ(root->LoadStrings("en.utf8"), 2);
  EXPECT_EQ(root->GetStringTable().GetString("bye"), "Bye");
  // An empty file gives -1 like a missing one, not a count of 0.
  EXPECT_EQ(root->LoadStrings("empty.utf8"), -1);
  log->Clear();
  // The false argument keeps a missing file out of the log; by default it is reported.
  EXPECT_EQ(root->LoadStrings("missing.utf8", false), -1);
  EXPECT_TRUE(log->lines.empty());
  EXPECT_EQ(root->LoadStrings("missing.utf8"), -1);
  EXPECT_TRUE(log->Contains("Could not open file missing.utf8 in any package"));
}

}  // namespace
