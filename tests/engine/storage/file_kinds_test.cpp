/*
 * Exercises the file kinds against real files in the fixture's folder and against memory, covering
 * opening, seeking, short reads, the end of file, strings, lines and arrays of numbers. Most tests
 * keep their file in a Held, and where that sits in inner braces the closing brace destroys the
 * file, so what follows sees the finished result on disk. The saving tests compare the target with
 * its old content around a commit, including commits made to fail. Two helpers lean on the
 * platform: one lowers the process's file size limit, the other counts read calls from /proc.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <climits>
#include <cstring>
#include <fstream>
#include <functional>

#include "engine/storage/disk_file.h"
#include "engine/storage/file.h"
#include "engine/storage/memory_file.h"
#include "engine/storage/pac_file.h"
#include "engine/storage/save_file.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/pac_format.h"
#include "tests/engine/storage/storage_fixture.h"

namespace {

using StorageTest::StorageTest;
namespace fs = std::filesystem;

// Holds one reference for the test's duration.
template <class T>
struct Held {
  // A new file starts without a reference, so this one keeps it alive and the Release in the
  // destructor destroys it.
  explicit Held(T* f) : file(f) { file->AddRef(); }
  ~Held() { file->Release(); }
  T* operator->() const { return file; }
  T* file;
};

std::string ReadAll(Vyr::File& file) {
  std::string out(static_cast<size_t>(file.GetSize()), '\0');
  file.Seek(0, 0);
  // A negative count would turn into a huge size in the cast, so it is raised to 0. A short read
  // shortens the text.
  out.resize(static_cast<size_t>(std::max(0, file.Read(out.data(), static_cast<int>(out.size())))));
  return out;
}

using FileKindsTest = StorageTest;

TEST_F(FileKindsTest, KindsAreRegisteredWithOnlyADefaultFactory) {
  for (const char* name : {"DiskFile", "SaveFile", "MemoryFile", "VectorFile", "PacFile"}) {
    SCOPED_TRACE(name);
    Vyr::Class* cls = Vyr::Class::FindClass(name);
    ASSERT_NE(cls, nullptr);
    EXPECT_TRUE(cls->IsKindOf(Vyr::File::StaticClass()));
    EXPECT_EQ(cls->CreateObjInstance("x"), nullptr);
    Vyr::RefObj* made = cls->CreateRefInstance();
    ASSERT_NE(made, nullptr);
    auto* file = Vyr::Cast<Vyr::File>(made);
    ASSERT_NE(file, nullptr);
    bool alwaysOpen = std::string(name) == "MemoryFile" || std::string(name) == "VectorFile";
    EXPECT_EQ(file->IsOpen(), alwaysOpen);
    // The object has no reference yet, so this pair destroys it.
    made->AddRef();
    made->Release();
  }
  EXPECT_TRUE(Vyr::File::StaticClass()->IsAbstract());
}

TEST_F(FileKindsTest, DiskFileWritesReadsAndZeroFillsShortReads) {
  {
    Held<Vyr::DiskFile> out(new Vyr::DiskFile(Path("a.bin"), "wb"));
    ASSERT_TRUE(out->IsOpen());
    EXPECT_EQ(out->GetName(), Path("a.bin"));
    EXPECT_EQ(out->Write("hello", 5), 5);
  }
  Held<Vyr::DiskFile> in(new Vyr::DiskFile(Path("a.bin"), "rb"));
  ASSERT_TRUE(in->IsOpen());
  EXPECT_EQ(in->GetSize(), 5);
  // Seek returns the position held before the move, here 0. Seek(0, 1) moves nothing and so asks
  // for the current position, as at the end of this test.
  EXPECT_EQ(in->Seek(2, 0), 0);
  char buffer[6];
  // The fill shows that Read itself wrote the zeros: from position 2 of "hello" it gets 3 bytes
  // and clears the other 3.
  std::memset(buffer, 'x', sizeof buffer);
  EXPECT_EQ(in->Read(buffer, 6), 3);
  EXPECT_EQ(std::string(buffer, 6), std::string("llo\0\0\0", 6));
  EXPECT_TRUE(in->IsEOF());
  EXPECT_EQ(in->Seek(0, 1), 5);
}

TEST_F(FileKindsTest, DiskFileOfAMissingFileIsClosedWithoutAnError) {
  Held<Vyr::DiskFile> in(new Vyr::DiskFile(Path("missing.bin"), "rb"));
  EXPECT_FALSE(in->IsOpen());
  EXPECT_FALSE(log->Contains("SimpleFile::Open("));
  char c = 'x';
  EXPECT_EQ(in->Read(&c, 1), 0);
  // Creating a file where no folder exists is a real failure and is logged.
  Held<Vyr::DiskFile> out(new Vyr::DiskFile(Path("no_folder/x.bin"), "wb"));
  EXPECT_FALSE(out->IsOpen());
  EXPECT_TRUE(log->Contains("SimpleFile::Open(" + Path("no_folder/x.bin") + ", wb) failed."));
}

TEST_F(FileKindsTest, BackslashPathsReachTheDisk) {
  WriteBytes("sub/x.txt", "abc");
  // On this platform a backslash is a plain character in a file name, so the file is found only if
  // the separators are converted first.
  Held<Vyr::DiskFile> in(new Vyr::DiskFile(dir.string() + "\\sub\\x.txt", "rb"));
  ASSERT_TRUE(in->IsOpen());
  EXPECT_EQ(ReadAll(*in.file), "abc");
}

TEST_F(FileKindsTest, SaveFileChangesTheTargetOnlyWhenClosed) {
  WriteBytes("x.dat", "old content");
  auto* save = new Vyr::SaveFile(Path("x.dat"), "wbc");
  save->AddRef();
  ASSERT_TRUE(save->IsOpen());
  // New bytes collect in a neighbour of the target, and Close() puts it in the target's place.
  // Until then a reader of x.dat still sees the old content.
  EXPECT_EQ(save->GetTempName(), Path("x.dat") + ".tmp");
  EXPECT_EQ(save->Write("new", 3), 3);
  EXPECT_TRUE(fs::exists(Path("x.dat.tmp")));
  EXPECT_EQ(ReadBytes("x.dat"), "old content");
  EXPECT_TRUE(save->Close());
  EXPECT_EQ(ReadBytes("x.dat"), "new");
  EXPECT_FALSE(fs::exists(Path("x.dat.tmp")));
  EXPECT_FALSE(save->IsOpen());
  save->Release();
}

TEST_F(FileKindsTest, SaveFileDestructorCommits) {
  {
    // No Close() here: dropping the last reference commits.
    Held<Vyr::SaveFile> save(new Vyr::SaveFile(Path("x.dat"), "wbc"));
    EXPECT_EQ(save->Write("abc", 3), 3);
  }
  EXPECT_EQ(ReadBytes("x.dat"), "abc");
}

TEST_F(FileKindsTest, SaveFileShortensALeftoverTemporaryFile) {
  // Without truncation on opening, the end of this longer text would remain after "short".
  WriteBytes("x.dat.tmp", "a much longer leftover from an interrupted save");
  {
    Held<Vyr::SaveFile> save(new Vyr::SaveFile(Path("x.dat"), "wbc"));
    EXPECT_EQ(save->Write("short", 5), 5);
  }
  EXPECT_EQ(ReadBytes("x.dat"), "short");
}

TEST_F(FileKindsTest, SaveFileReadsAndSeeksTheTargetItself) {
  WriteBytes("x.dat", "0123456789");
  Held<Vyr::SaveFile> in(new Vyr::SaveFile(Path("x.dat"), "rb"));
  ASSERT_TRUE(in->IsOpen());
  EXPECT_EQ(in->GetSize(), 10);
  EXPECT_EQ(in->Seek(4, 0), 0);
  // Returns the old position 4 and moves to 8, so the read of 4 below gets "89" and two zeros.
  EXPECT_EQ(in->Seek(-2, 2), 4);
  char buffer[4];
  EXPECT_EQ(in->Read(buffer, 4), 2);
  EXPECT_EQ(std::string(buffer, 4), std::string("89\0\0", 4));
  EXPECT_TRUE(in->IsEOF());
  in->Seek(3, 0);
  EXPECT_FALSE(in->IsEOF());
  EXPECT_EQ(in->Seek(0, 1), 3);  // IsEOF put the position back
  EXPECT_TRUE(in->Close());
  EXPECT_FALSE(fs::exists(Path("x.dat.tmp")));
}

TEST_F(FileKindsTest, SaveFileOfAMissingFileIsClosedAndCommitsNothing) {
  Held<Vyr::SaveFile> in(new Vyr::SaveFile(Path("missing.dat"), "rb"));
  EXPECT_FALSE(in->IsOpen());
  EXPECT_TRUE(log->Contains("SimpleFile2::Open(" + Path("missing.dat") + ", rb) failed (code"));
  EXPECT_FALSE(in->Close());
  EXPECT_FALSE(fs::exists(Path("missing.dat")));
}

TEST_F(FileKindsTest, SaveFileCommitFailureIsLoggedAndKeepsTheTemporaryFile) {
  // A folder in the target's place cannot be replaced by a file.
  fs::create_directories(Path("x.dat/inside"));
  {
    Held<Vyr::SaveFile> save(new Vyr::SaveFile(Path("x.dat"), "wbc"));
    EXPECT_EQ(save->Write("abc", 3), 3);
    EXPECT_FALSE(save->Close());
  }
  EXPECT_TRUE(log->Contains("SaveFile::Close() -> failed with code 9999"));
  EXPECT_EQ(pauses.size(), 25u);
  // The written data stays available under the temporary name, since only the step that puts it in
  // place failed.
  EXPECT_EQ(ReadBytes("x.dat.tmp"), "abc");
  EXPECT_TRUE(fs::is_directory(Path("x.dat")));
}

// Limits how large this process may make a file, so that a write fails as on a full disk.
class FileSizeLimit {
 public:
  // The limit applies to the whole process, so other files that grow while this object lives are
  // affected too.
  explicit FileSizeLimit(rlim_t bytes) {
    // By default SIGXFSZ ends the process when a write crosses the limit. Ignored, it lets the
    // write fail with an error instead.
    previousHandler_ = signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &previous_);
    rlimit limit = previous_;
    // Only the soft limit is lowered: a process without privileges could not raise the hard one
    // again in the destructor.
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    // The limit goes back first, so the previous signal action is not in force while the small
    // limit still is.
    setrlimit(RLIMIT_FSIZE, &previous_);
    signal(SIGXFSZ, previousHandler_);
  }

 private:
  rlimit previous_{};
  sighandler_t previousHandler_;
};

TEST_F(FileKindsTest, SaveFileKeepsTheOldFileWhenAWriteFails) {
  WriteBytes("x.dat", "the good old file");
  std::string big(4096, 'z');
  {
    Held<Vyr::SaveFile> save(new Vyr::SaveFile(Path("x.dat"), "wbc"));
    ASSERT_TRUE(save->IsOpen());
    FileSizeLimit limit(1024);
    EXPECT_EQ(save->Write("head", 4), 4);
    // Bytes 4 to 4099 cross the limit of 1024. Write answers 0 and not the size of a part that
    // fitted.
    EXPECT_EQ(save->Write(big.data(), static_cast<int>(big.size())), 0);
    // A later write that succeeds does not make the version complete.
    save->Seek(4, 0);
    EXPECT_EQ(save->Write("tail", 4), 4);
    // The failure stays with the file, so Close() refuses to commit although the last write
    // succeeded.
    EXPECT_FALSE(save->Close());
  }
  EXPECT_TRUE(log->Contains("SimpleFile2::Write() failed (code"));
  EXPECT_EQ(ReadBytes("x.dat"), "the good old file");
}

TEST_F(FileKindsTest, AWholeFileCommitReplacesTheFileOnlyWhenEveryByteIsWritten) {
  WriteBytes("x.dat", "the good old file");
  EXPECT_TRUE(Vyr::CommitWholeFile(Path("x.dat"), "new", 3));
  EXPECT_EQ(ReadBytes("x.dat"), "new");
  EXPECT_TRUE(Vyr::CommitWholeFile(Path("x.dat"), nullptr, 0)) << "an empty file is a whole file";
  EXPECT_EQ(ReadBytes("x.dat"), "");
  WriteBytes("x.dat", "the good old file");
  {
    std::string big(4096, 'z');
    FileSizeLimit limit(1024);
    EXPECT_FALSE(Vyr::CommitWholeFile(Path("x.dat"), big.data(), big.size()));
  }
  EXPECT_EQ(ReadBytes("x.dat"), "the good old file");
  EXPECT_FALSE(Vyr::CommitWholeFile(Path("no such folder/x.dat"), "new", 3)) << "a file that cannot be made";
  {
    Held<Vyr::SaveFile> save(new Vyr::SaveFile(Path("x.dat"), "wbc"));
    // The size is one past what an int count holds, and only a few bytes lie behind the pointer,
    // so it has to be refused before the data is read.
    EXPECT_FALSE(save->WriteAllAndClose("new", static_cast<size_t>(INT_MAX) + 1)) << "more than one write can take";
  }
  // The holder is gone by now, so this also shows that its destructor did not commit the empty
  // temporary file.
  EXPECT_EQ(ReadBytes("x.dat"), "the good old file");
}

TEST_F(FileKindsTest, FileNameChecksAndBackslashTrimming) {
  struct Case {
    const char* name;
    bool valid;
  } cases[] = {{"Plain", true}, {"", true}, {"a:b", false}, {"name.", false}, {"name ", false},
               {"a<b", false}, {"a>b", false}, {"a\"b", false}, {"a|b", false}, {"a?b", false},
               {"a*b", false}, {"a.b c", true}};
  // A dot or space is refused at the end of a name but allowed inside it, and an empty name
  // passes.
  for (const Case& c : cases) EXPECT_EQ(Vyr::IsValidFileName(c.name), c.valid) << c.name;
  EXPECT_EQ(Vyr::TrimTrailingBackslashes("\\a\\b\\\\"), "\\a\\b");
  EXPECT_EQ(Vyr::TrimBackslashes("\\\\a\\b\\"), "a\\b");
  EXPECT_EQ(Vyr::TrimBackslashes("/a/"), "/a/");
  EXPECT_EQ(Vyr::TrimBackslashes("\\\\"), "");
}

// A .pac-like stream: some bytes before the entry, the entry scrambled, some bytes after.
TEST_F(FileKindsTest, PacFileReadsItsEntryUnscrambledAndSeeksWithinIt) {
  std::string entry = "0123456789";
  std::string bytes = "HEAD";
  // XOR with the same mask undoes itself, so scrambling here is the same step as unscrambling in
  // the reader.
  for (char c : entry) bytes += static_cast<char>(c ^ Vyr::kPacMask);
  bytes += "TAIL";
  WriteBytes("p.pac", bytes);
  // The entry starts after the 4 bytes of HEAD and is 10 long. Positions count from the entry's
  // start, not the package's.
  Held<Vyr::PacFile> file(new Vyr::PacFile(Path("p.pac"), 4, 10));
  ASSERT_TRUE(file->IsOpen());
  EXPECT_EQ(file->GetName(), "");
  EXPECT_EQ(file->GetSize(), 10);
  char buffer[16] = {};
  EXPECT_EQ(file->Read(buffer, 3), 3);
  EXPECT_EQ(std::string(buffer, 3), "012");
  // Moves from 3 to 5. Of the 16 bytes asked for next, 5 are left in the entry and TAIL is not
  // read.
  EXPECT_EQ(file->Seek(2, 1), 3);
  EXPECT_EQ(file->Read(buffer, 16), 5);
  EXPECT_EQ(std::string(buffer, 5), "56789");
  EXPECT_TRUE(file->IsEOF());
  EXPECT_EQ(file->Seek(-4, 2), 10);
  EXPECT_EQ(file->Read(buffer, 2), 2);
  EXPECT_EQ(std::string(buffer, 2), "67");
  EXPECT_EQ(file->Seek(1, 0), 8);
  EXPECT_EQ(file->Read(buffer, 1), 1);
  EXPECT_EQ(buffer[0], '1');
  EXPECT_EQ(file->Seek(5, 9), 0);  // unknown origin: nothing moves
  EXPECT_EQ(file->Seek(0, 1), 2);
  EXPECT_EQ(file->Seek(-5, 0), 2);  // before the entry: nothing is read
  EXPECT_EQ(file->Read(buffer, 4), 0);
}

// Read system calls this process has made so far.
long ReadCalls() {
  // The kernel lists its counters as pairs of name and number. Reading this file adds a few calls
  // of its own.
  std::ifstream io("/proc/self/io");
  std::string key;
  long value = 0;
  while (io >> key >> value)
    if (key == "syscr:") return value;
  return -1;
}

// A reader that asks for its size and position before every 4-byte field, as bounded readers do,
// and jumps back now and then, is served from the file's buffer: no system call per field.
TEST_F(FileKindsTest, DiskAndPacFilesReadFieldByFieldWithoutASystemCallPerField) {
  constexpr int kFields = 20000;
  std::string plain;
  for (int i = 0; i < kFields; ++i) plain.append(reinterpret_cast<const char*>(&i), 4);
  std::string scrambled = "HEAD";
  for (char c : plain) scrambled += static_cast<char>(c ^ Vyr::kPacMask);
  WriteBytes("plain.bin", plain);
  WriteBytes("p.pac", scrambled + "TAIL");
  struct Case {
    const char* kind;
    std::function<Vyr::File*()> open;
  } cases[] = {{"DiskFile", [&] { return new Vyr::DiskFile(Path("plain.bin"), "rb"); }},
               {"PacFile", [&] { return new Vyr::PacFile(Path("p.pac"), 4, kFields * 4); }}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    Held<Vyr::File> file(c.open());
    ASSERT_TRUE(file->IsOpen());
    long before = ReadCalls();
    ASSERT_GE(before, 0);
    int wrong = 0;
    for (int i = 0; i < kFields; ++i) {
      ASSERT_EQ(file->GetSize() - file->Seek(0, Vyr::File::SEEK_FROM_CURRENT), (kFields - i) * 4);
      int32_t value = -1;
      if (file->Read(&value, 4) != 4 || value != i) ++wrong;
      // At i = 99 the position is 400. Going back 8 bytes reads fields 98 and 99 again and ends at
      // 400, so the loop goes on undisturbed.
      if (i % 100 == 99) {
        file->Seek(-8, Vyr::File::SEEK_FROM_CURRENT);  // back over two fields, read again
        if (file->Read(&value, 4) != 4 || value != i - 1 || file->Read(&value, 4) != 4 || value != i) ++wrong;
      }
    }
    EXPECT_EQ(wrong, 0);
    long calls = ReadCalls() - before;
    // One call per filled buffer, with 4 to spare for the end of the file and for ReadCalls()
    // itself. A jump back that dropped the buffer would add up to 200 calls, and a call per field
    // 20,000.
    EXPECT_LE(calls, kFields * 4 / static_cast<long>(Vyr::SimpleFile::kBufferSize) + 4) << "read system calls";
    int32_t past = 7;
    EXPECT_EQ(file->Read(&past, 4), 0);
    EXPECT_TRUE(file->IsEOF());
    file->Seek(0, Vyr::File::SEEK_FROM_START);
    EXPECT_FALSE(file->IsEOF()) << "a seek clears the end";
  }
}

TEST_F(FileKindsTest, PacFileOfAMissingPackageLogsAndIsClosed) {
  Held<Vyr::PacFile> file(new Vyr::PacFile(Path("none.pac"), 0, 4));
  EXPECT_FALSE(file->IsOpen());
  EXPECT_TRUE(log->Contains("Can't open resource (pac) file " + Path("none.pac")));
}

TEST_F(FileKindsTest, StringsRoundTripAndAnOverlongLengthLeavesThePositionOnIt) {
  Held<Vyr::VectorFile> file(new Vyr::VectorFile);
  EXPECT_TRUE(file->WriteString(""));
  EXPECT_EQ(file.file->Bytes(), std::vector<uint8_t>(4, 0));
  EXPECT_TRUE(file->WriteString("abc"));
  uint32_t tooLong = 100;
  file->WriteU32Array(&tooLong, 1);
  file->Write("xy", 2);
  file->Seek(0, 0);
  std::string s = "junk";
  EXPECT_TRUE(file->ReadString(s));
  EXPECT_EQ(s, "");
  EXPECT_TRUE(file->ReadString(s));
  EXPECT_EQ(s, "abc");
  s = "junk";
  EXPECT_FALSE(file->ReadString(s));
  EXPECT_EQ(s, "");
  // The empty string takes 4 bytes and "abc" takes 7, which puts the bad length at 11. The reader
  // went back to it after the refusal, and s was emptied.
  EXPECT_EQ(file->Seek(0, 1), 11);
}

TEST_F(FileKindsTest, ReadLineHandlesEveryLineEnd) {
  // A carriage return with a line feed after it is one line end, while two line feeds hold an
  // empty line between them. The capacity includes the terminator, so 4 leaves room for three
  // characters.
  struct Case {
    std::string bytes;
    int capacity;
    std::vector<std::string> lines;
  } cases[] = {
      {"ab\r\ncd", 16, {"ab", "cd"}},
      {"ab\rcd", 16, {"ab", "cd"}},
      {"ab\n\ncd", 16, {"ab", "", "cd"}},
      {"abcdef\n", 4, {"abc", "ef"}},  // the d gives way to the terminator
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    Held<Vyr::MemoryFile> file(new Vyr::MemoryFile(c.bytes.data(), static_cast<int>(c.bytes.size()), nullptr));
    for (const std::string& expected : c.lines) {
      char buffer[16];
      EXPECT_EQ(file->ReadLine(buffer, c.capacity), static_cast<int>(expected.size()));
      EXPECT_EQ(std::string(buffer), expected);
    }
    EXPECT_TRUE(file->IsEOF());
  }
}

TEST_F(FileKindsTest, MemoryFilesNeverGrowAndVectorFilesZeroFillTheGap) {
  char region[8] = {};
  Held<Vyr::MemoryFile> memory(new Vyr::MemoryFile(region, 8, nullptr));
  // From 5 in a region of 8, 3 of the 10 bytes fit; the rest are dropped and the position stops at
  // the end.
  memory->Seek(5, 0);
  EXPECT_EQ(memory->Write("0123456789", 10), 3);
  EXPECT_EQ(std::string(region + 5, 3), "012");
  EXPECT_EQ(memory->GetSize(), 8);
  EXPECT_EQ(memory->Seek(0, 1), 8);

  Held<Vyr::VectorFile> vec(new Vyr::VectorFile);
  vec->Write("abcd", 4);
  // The position may lie past the end. After the write, bytes 4 to 9 in the gap are zeros and the
  // data sits at 10 and 11.
  vec->Seek(10, 0);
  EXPECT_EQ(vec->Write("xy", 2), 2);
  EXPECT_EQ(vec.file->Bytes(), (std::vector<uint8_t>{'a', 'b', 'c', 'd', 0, 0, 0, 0, 0, 0, 'x', 'y'}));
  EXPECT_EQ(vec->Seek(3, 7), 0);
  EXPECT_EQ(vec->Seek(0, 1), 12);
}

TEST_F(FileKindsTest, ArraysAreLittleEndianAndCountWholeValues) {
  Held<Vyr::VectorFile> file(new Vyr::VectorFile);
  uint16_t a[] = {0x0102, 0xA0B0};
  uint32_t b[] = {0x01020304};
  uint64_t c[] = {0x0102030405060708ull};
  bool d[] = {true, false};
  // The count returned is of values, not bytes: 2 here for 4 bytes.
  EXPECT_EQ(file->WriteU16Array(a, 2), 2);
  EXPECT_EQ(file->WriteU32Array(b, 1), 1);
  EXPECT_EQ(file->WriteU64Array(c, 1), 1);
  EXPECT_EQ(file->WriteBoolArray(d, 2), 2);
  // 0xA0B0 is stored as B0 A0, and a bool takes one byte.
  EXPECT_EQ(file.file->Bytes(), (std::vector<uint8_t>{2, 1, 0xB0, 0xA0, 4, 3, 2, 1, 8, 7, 6, 5, 4, 3, 2, 1, 1, 0}));
  file->Seek(0, 0);
  uint16_t a2[2];
  uint32_t b2;
  uint64_t c2;
  bool d2[2];
  EXPECT_EQ(file->ReadU16Array(a2, 2), 2);
  EXPECT_EQ(file->ReadU32Array(&b2, 1), 1);
  EXPECT_EQ(file->ReadU64Array(&c2, 1), 1);
  EXPECT_EQ(file->ReadBoolArray(d2, 2), 2);
  EXPECT_EQ(a2[1], 0xA0B0);
  EXPECT_EQ(b2, 0x01020304u);
  EXPECT_EQ(c2, 0x0102030405060708ull);
  EXPECT_TRUE(d2[0]);
  EXPECT_FALSE(d2[1]);
  file->Seek(-3, 2);
  uint32_t partial[2];
  EXPECT_EQ(file->ReadU32Array(partial, 2), 0);  // 3 bytes are no whole value
}

}  // namespace
