// Files read whole: the shared bounded read, and the readers of tables and texts that use it.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>

#include "engine/storage/csv.h"
#include "engine/storage/data_matrix.h"
#include "engine/storage/file.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/string_table.h"
#include "tests/engine/storage/storage_fixture.h"

namespace {

using Vyr::StrongRef;
namespace fs = std::filesystem;

// A file that claims `claimed` bytes but yields only `real` of them (the byte 'x').
class ClaimingFile : public Vyr::File {
 public:
  ClaimingFile(std::string name, int claimed, int real) : name_(std::move(name)), claimed_(claimed), real_(real) {}
  int Read(void* buffer, int count) override {
    int n = std::max(0, std::min(count, real_ - position_));
    std::memset(buffer, 'x', static_cast<size_t>(n));
    position_ += n;
    return n;
  }
  int Seek(int offset, int origin) override { return Vyr::SeekWithin(position_, claimed_, offset, origin); }
  bool IsEOF() override { return position_ >= real_; }
  bool IsOpen() override { return true; }
  std::string GetName() override { return name_; }

 private:
  std::string name_;
  int claimed_;
  int real_;
  int position_ = 0;
};

using WholeFileTest = StorageTest::StorageTest;

TEST_F(WholeFileTest, ReadsTheWholeFileOnlyWithinItsBound) {
  StrongRef<Vyr::VectorFile> small(new Vyr::VectorFile);
  small->Write("abcdef", 6);  // the position is at the end: the read starts over
  std::string text;
  EXPECT_TRUE(Vyr::ReadWholeFile(small.Get(), text, 6));
  EXPECT_EQ(text, "abcdef");
  std::vector<uint8_t> bytes;
  EXPECT_TRUE(Vyr::ReadWholeFile(small.Get(), bytes, 100));
  EXPECT_EQ(bytes.size(), 6u);

  EXPECT_FALSE(Vyr::ReadWholeFile(small.Get(), text, 5));
  EXPECT_TRUE(text.empty());
  EXPECT_TRUE(log->Contains("File (unnamed) holds 6 bytes, more than the 5 read whole; not read"));
  EXPECT_FALSE(Vyr::ReadWholeFile(nullptr, text, 5));

  // A size that the file does not deliver fails, and memory follows the bytes that came.
  StrongRef<ClaimingFile> liar(new ClaimingFile("liar.bin", 60 << 20, 10));
  EXPECT_FALSE(Vyr::ReadWholeFile(liar.Get(), text, Vyr::kMaxTextFileBytes));
  EXPECT_TRUE(text.empty());
  EXPECT_LT(text.capacity(), size_t{4} << 20);
}

TEST_F(WholeFileTest, TableAndTextReadersRefuseFilesAboveTheBound) {
  const int tooBig = Vyr::kMaxTextFileBytes + 1;
  const std::string refused = "holds " + std::to_string(tooBig) + " bytes, more than the " +
                              std::to_string(Vyr::kMaxTextFileBytes) + " read whole; not read";

  StrongRef<ClaimingFile> strings(new ClaimingFile("huge.utf8", tooBig, tooBig));
  Vyr::StringTable table;
  EXPECT_EQ(table.Load(strings.Get()), -1);
  EXPECT_TRUE(log->Contains("File huge.utf8 " + refused));

  StrongRef<ClaimingFile> cells(new ClaimingFile("huge.csv", tooBig, tooBig));
  StrongRef<Vyr::DataMatrix> matrix(new Vyr::DataMatrix("huge.csv"));
  EXPECT_FALSE(matrix->Load(cells.Get()));
  EXPECT_TRUE(log->Contains("File huge.csv " + refused));

  // A sparse file on disk: large to the reader, nothing on the disk.
  fs::path sparse = dir / "huge_table.csv";
  { std::ofstream(sparse).put(' '); }
  fs::resize_file(sparse, static_cast<uintmax_t>(tooBig));
  Vyr::CsvTable csv = Vyr::ReadCsvFile(sparse.string());
  EXPECT_EQ(csv.error, "Could not read file " + sparse.string());
  EXPECT_EQ(csv.flags, Vyr::CsvTable::FLAG_ERROR);
  EXPECT_TRUE(csv.rows.empty());
  EXPECT_TRUE(log->Contains(refused));
}

}  // namespace
