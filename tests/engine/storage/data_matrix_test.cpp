/*
 * Tests tables of typed cells that are loaded from semicolon-separated text and handed out by a
 * singleton manager. The fixture puts an in-memory package into the root, so a test stores a text
 * under a name with Put and asks the manager for a matrix of that name. Each cell keeps its text
 * plus the int, float and bool readings the text allows, with flags telling which are valid.
 * Failed queries answer with a shared default cell and failed loads with a shared null matrix, so
 * callers get an object in both cases. The texts live in the manager's string pools, which ties
 * their lifetime to the manager.
 */
#include "engine/storage/data_matrix.h"
#include "engine/storage/matrix_manager.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/engine/storage/memory_package.h"
#include "tests/support/fresh_root.h"

namespace {

using Vyr::DataMatrix;
using Vyr::MatrixCell;
using Vyr::MatrixManager;
using Vyr::StrongRef;

class MatrixTest : public VyrTest::FreshRootTest {
 protected:
  void SetUp() override {
    FreshRootTest::SetUp();
    package = new VyrTest::MemoryPackage("files");
    root->InsertObject(package, Vyr::Root::PACKAGES);
  }
  // The tests put the result into a StrongRef and then call Release once: that gives back the
  // reference that came with GetResource and leaves the StrongRef as the holder.
  DataMatrix* Get(const std::string& name) {
    return Vyr::Cast<DataMatrix>(MatrixManager::Get()->GetResource(name, true, nullptr));
  }
  // The cell pointer is used unchecked, so the row and column must lie inside the matrix.
  static uint8_t Flags(DataMatrix* m, int row, int column) { return m->PeekCell(row, column)->flags; }

  VyrTest::MemoryPackage* package = nullptr;
};

TEST_F(MatrixTest, ManagerIsASingletonInTheRootsGroup) {
  MatrixManager* manager = MatrixManager::Get();
  EXPECT_EQ(MatrixManager::Get(), manager);
  EXPECT_EQ(manager->GetName(), "DataMatrixManager");
  // Finding the same object through the root's group shows that the root holds the manager, which
  // the teardown test at the end relies on.
  EXPECT_EQ(root->FindObject("DataMatrixManager", nullptr, Vyr::Root::RESOURCE_MANAGERS), manager);
  EXPECT_EQ(manager->GetTeardownPriority(), 0);
  EXPECT_EQ(DataMatrix::StaticClass()->GetResourceManager(), manager);
  EXPECT_EQ(manager->GetClass()->GroupProperties().size(), 1u);
}

TEST_F(MatrixTest, CellsAreReadInEveryFormTheyAllow) {
  package->Put("t.csv", "\xEF\xBB\xBFname;count;rate;flag\r\nx;1.5;true;0.0\r\n;12abc;FALSE;Prawda");
  StrongRef<DataMatrix> m(Get("t.csv"));
  m->Release();
  ASSERT_NE(m.Get(), nullptr);
  EXPECT_EQ(m->GetRowCount(), 3);
  EXPECT_EQ(m->GetColumnCount(), 4);

  const MatrixCell* half = m->PeekCell(1, 1);
  // "1.5" reads as the int 1 and the float 1.5 but not as a bool, whereas "0.0" in the last column
  // also counts as false.
  EXPECT_EQ(half->flags, MatrixCell::HAS_TEXT | MatrixCell::INT_VALID | MatrixCell::FLOAT_VALID);
  EXPECT_EQ(half->integer, 1);
  EXPECT_FLOAT_EQ(half->number, 1.5f);
  EXPECT_STREQ(half->text, "1.5");

  EXPECT_EQ(Flags(m.Get(), 1, 2), MatrixCell::HAS_TEXT | MatrixCell::BOOL_VALID);
  EXPECT_TRUE(m->PeekCell(1, 2)->boolean);
  const MatrixCell* zero = m->PeekCell(1, 3);
  EXPECT_EQ(zero->flags, MatrixCell::HAS_TEXT | MatrixCell::INT_VALID | MatrixCell::FLOAT_VALID | MatrixCell::BOOL_VALID);
  EXPECT_EQ(zero->integer, 0);
  EXPECT_FALSE(zero->boolean);
  // The row starts with a separator, so its first field is empty and carries no flag, not even
  // HAS_TEXT.
  EXPECT_EQ(Flags(m.Get(), 2, 0), MatrixCell::EMPTY);
  EXPECT_EQ(m->PeekCell(2, 1)->integer, 12) << "digits followed by letters read as the digits";
  EXPECT_EQ(Flags(m.Get(), 2, 2), MatrixCell::HAS_TEXT | MatrixCell::BOOL_VALID);
  EXPECT_FALSE(m->PeekCell(2, 2)->boolean);
  // "Prawda" is accepted as a word for true, and "FALSE" in the cell before shows that upper case
  // is understood.
  EXPECT_TRUE(m->PeekCell(2, 3)->boolean);
  EXPECT_STREQ(m->PeekCell(0, 0)->text, "name") << "the byte-order mark is not part of the first label";
}

TEST_F(MatrixTest, RowsEndWithLfAsWellAsCrLf) {
  package->Put("lf.csv", "label;count\nwolves;3\nbears;5\n");
  package->Put("crlf.csv", "label;count\r\nwolves;3\r\nbears;5\r\n");
  for (const char* name : {"lf.csv", "crlf.csv"}) {
    SCOPED_TRACE(name);
    StrongRef<DataMatrix> m(Get(name));
    m->Release();
    ASSERT_NE(m.Get(), nullptr);
    // The label row counts as a row, and the row end after the last line adds none: labels, wolves
    // and bears make 3.
    EXPECT_EQ(m->GetRowCount(), 3);
    EXPECT_EQ(m->GetColumnCount(), 2);
    int count = m->GetCol("count");
    ASSERT_EQ(count, 1);
    EXPECT_EQ(m->GetInt(2, count).integer, 5);
    EXPECT_STREQ(m->PeekCell(1, 0)->text, "wolves");
  }
  // The out-of-range and wrong-type warnings both begin with this word, so its absence shows that
  // no lookup fell back to the default cell.
  EXPECT_FALSE(log->Contains("Addressed"));
}

TEST_F(MatrixTest, QueriesAnswerWithTheDefaultCellAndWarn) {
  package->Put("q.csv", "a;b\r\n1;x");
  StrongRef<DataMatrix> m(Get("q.csv"));
  m->Release();
  EXPECT_EQ(m->GetInt(1, 0).integer, 1);
  EXPECT_TRUE(m->HasFlags(1, 0, MatrixCell::INT_VALID | MatrixCell::HAS_TEXT));

  const MatrixCell& fallback = m->GetInt(-1, 0);
  // Addresses are compared because the fallback is the shared default cell itself, not a copy with
  // the same values.
  EXPECT_EQ(&fallback, &m->GetDefaultCell());
  EXPECT_EQ(fallback.integer, 666);
  EXPECT_FLOAT_EQ(fallback.number, 666.0f);
  EXPECT_STREQ(fallback.text, "ZALGO!");
  EXPECT_TRUE(log->Contains("Addressed  cell -1,0 in matrix q.csv is OOB"));

  // Emptied so that the count below covers just the next query.
  log->Clear();
  EXPECT_EQ(m->GetInt(5, 0).integer, 666);
  EXPECT_EQ(log->lines.size(), 2u) << "an out-of-range query warns twice";
  EXPECT_TRUE(log->Contains("Addressed  cell 5,0 in matrix q.csv is OOB"));
  EXPECT_TRUE(log->Contains("Addressed cell in matrix q.csv is not of INT TYPE as assumed or out of bounds row 5, col 0"));
  // This cell exists but holds "x", so a reading of the wrong type ends in the same default cell
  // as a position outside the matrix.
  EXPECT_EQ(m->GetInt(1, 1).integer, 666);

  EXPECT_EQ(m->GetCol("b"), 1);
  EXPECT_EQ(m->GetCol("x"), -1) << "labels are only looked for in row 0";
  EXPECT_TRUE(log->Contains("GetCol labeled x failed in matrix q.csv."));

  // Made directly and never loaded, so it has no cells at all.
  StrongRef<DataMatrix> unloaded(new DataMatrix("empty"));
  EXPECT_EQ(unloaded->GetInt(0, 0).integer, 666);
  // A mask of 0 asks for no flag and would fit any cell, so the false comes from the matrix not
  // being loaded.
  EXPECT_FALSE(unloaded->HasFlags(0, 0, 0));
  EXPECT_TRUE(log->Contains("Addressed  matrix empty not loaded"));
}

TEST_F(MatrixTest, UnparsableOrMissingTablesGiveTheNullMatrix) {
  package->Put("bad.csv", "a;b\r\nc");
  package->Put("empty.csv", "");
  // The second row has one field instead of two, which the parser refuses.
  Vyr::Object* bad = MatrixManager::Get()->GetResource("bad.csv", true, nullptr);
  EXPECT_EQ(bad, DataMatrix::NullMatrix());
  EXPECT_TRUE(log->Contains("Could not load resource <bad.csv>..."));
  EXPECT_EQ(MatrixManager::Get()->GetResource("empty.csv", true, nullptr), DataMatrix::NullMatrix());
  Vyr::Object* missing = MatrixManager::Get()->GetResource("missing.csv", true, nullptr);
  EXPECT_EQ(missing, DataMatrix::NullMatrix());
  // None of the three failed names stays registered with the manager.
  EXPECT_EQ(MatrixManager::Get()->GetResourceCount(), 0u);
  // Releases never destroy it, and every query on it fails as not loaded.
  for (int i = 0; i < 3; ++i) DataMatrix::NullMatrix()->Release();
  EXPECT_EQ(DataMatrix::NullMatrix()->GetName(), "null_matrix");
  EXPECT_EQ(DataMatrix::NullMatrix()->GetInt(0, 0).integer, 666);
  EXPECT_TRUE(log->Contains("Addressed  matrix null_matrix not loaded"));
}

TEST_F(MatrixTest, ReloadKeepsTheCellsThatStillFit) {
  package->Put("r.csv", "1;2;3\r\n4;5;6\r\n7;8;9");
  StrongRef<DataMatrix> m(Get("r.csv"));
  m->Release();
  // Addresses of the 2 by 3 block that lies inside both the old 3 by 3 and the new 2 by 4 size.
  // They must stay valid over the reload, since callers may hold on to cell pointers.
  const MatrixCell* kept[2][3];
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 3; ++c) kept[r][c] = m->PeekCell(r, c);

  package->Put("r.csv", "a;b;c;d\r\ne;f;g;h");
  EXPECT_TRUE(MatrixManager::Get()->ReloadResource(m.Get()));
  EXPECT_TRUE(log->Contains("Matrix r.csv is being resized since dimensions changed in the file"));
  EXPECT_EQ(m->GetRowCount(), 2);
  EXPECT_EQ(m->GetColumnCount(), 4);
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 3; ++c) EXPECT_EQ(m->PeekCell(r, c), kept[r][c]);
  EXPECT_STREQ(m->PeekCell(1, 3)->text, "h");
  // The cell held "1", which reads as a number; with "a" in its place the number flags have to go.
  EXPECT_EQ(Flags(m.Get(), 0, 0), MatrixCell::HAS_TEXT) << "old readings are cleared";

  // A reload from text that does not parse keeps the matrix as it was.
  package->Put("r.csv", "a;b\r\nc");
  // The text is parsed before the matrix is touched, so a bad file costs neither the size nor the
  // cells.
  EXPECT_FALSE(MatrixManager::Get()->ReloadResource(m.Get()));
  EXPECT_STREQ(m->PeekCell(1, 3)->text, "h");
}

TEST_F(MatrixTest, StringPoolsServeTheSmallestFittingSize) {
  MatrixManager* manager = MatrixManager::Get();
  // The count comes first, then the size in bytes: two strings of 12 bytes, and below one of 50.
  manager->AddStringPool(2, 12);
  manager->AddStringPool(1, 50);
  char* small = manager->AllocString(12);
  char* medium = manager->AllocString(13);
  char* fromHeap = manager->AllocString(13);  // the 50-byte pool is used up: no fallback to others
  // Twelve characters and the terminator need 13 bytes, one more than the small pool offers.
  std::strcpy(medium, "twelve chars");
  std::strcpy(fromHeap, "twelve chars");
  EXPECT_EQ(small[0], '\0');
  manager->FreeString(medium);
  EXPECT_EQ(manager->AllocString(40), medium) << "the freed item is handed out again";
  manager->FreeString(fromHeap);
  manager->FreeString(small);

  manager->AddStringPool(3, 2);
  EXPECT_TRUE(log->Contains("Cannot allocate strings shorter than 4 bytes"));
  char* tiny = manager->AllocString(3);
  // Replacing a pool while one of its strings is out: that string still goes back safely.
  char* old = manager->AllocString(12);
  manager->AddStringPool(4, 12);
  manager->FreeString(old);
  manager->FreeString(tiny);
  // This pointer went out a second time with the 40-byte request, so it is due back a second time.
  manager->FreeString(medium);
}

TEST_F(MatrixTest, MatricesGiveTheirTextsBackBeforeTheManagerGoes) {
  MatrixManager::Get()->AddStringPool(16, 8);
  package->Put("k.csv", "ab;cd");
  StrongRef<DataMatrix> outside(new DataMatrix("outside"));
  StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
  // The length is the four characters without a terminator, so loading has to go by the file's
  // size.
  file->Write("xy;z", 4);
  ASSERT_TRUE(outside->Load(file.Get()));
  // No StrongRef is taken here, so the pointer is dead once the root is torn down and must not be
  // read after that.
  DataMatrix* managed = Get("k.csv");
  EXPECT_STREQ(managed->PeekCell(0, 0)->text, "ab");
  // Tearing the root down releases the manager, which destroys its matrices and drops the texts
  // of the one it does not manage.
  Vyr::Singleton<Vyr::Root>::DestroyCurrent();
  EXPECT_EQ(MatrixManager::Instance(), nullptr);
  // The cell itself survives because the StrongRef still holds its matrix. Its text pointer is
  // cleared along with the flag, as the memory behind it went with the manager.
  EXPECT_EQ(outside->PeekCell(0, 0)->text, nullptr);
  EXPECT_EQ(outside->PeekCell(0, 0)->flags & MatrixCell::HAS_TEXT, 0);
}

}  // namespace
