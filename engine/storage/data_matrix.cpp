/*
 * Reads semicolon-separated text into a grid of typed cells and answers queries by row and column.
 * Load parses the whole text first, fits the grid to its size and then has FillCell read every
 * field as integer, float, boolean and text at once, so later queries test flags instead of
 * parsing. The cell objects come from a shared, locked free list, while their texts belong to the
 * MatrixManager. Each matrix registers itself in Live() on construction and leaves it on
 * destruction.
 */
#include "engine/storage/data_matrix.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>
#include <set>

#include "engine/core/property.h"
#include "engine/storage/csv.h"
#include "engine/storage/file.h"
#include "engine/storage/matrix_manager.h"
#include "engine/storage/root.h"

namespace Vyr {

using namespace DataMatrixShared;

namespace {
// Cells of every matrix come from one free list, refilled a block at a time. Never destroyed, so
// matrices that die during exit can still give their cells back.
struct CellStore {
  static constexpr int kBlockCells = 512;
  std::mutex mutex;
  std::vector<MatrixCell*> free;
  std::vector<std::unique_ptr<MatrixCell[]>> blocks;
};

CellStore& Cells() {
  static auto* store = new CellStore;
  return *store;
}

MatrixCell* TakeCell() {
  CellStore& store = Cells();
  std::lock_guard<std::mutex> lock(store.mutex);
  // Refills while one cell is still left, so the list is not empty after a take: with one free
  // cell the refill makes 513 and the take leaves 512.
  if (store.free.size() < 2) {
    store.blocks.emplace_back(new MatrixCell[CellStore::kBlockCells]);
    for (int i = 0; i < CellStore::kBlockCells; ++i) store.free.push_back(&store.blocks.back()[i]);
  }
  // The cell is wiped after it leaves the list, so nothing of its former owner shows through.
  // GiveCell does not free the text, so callers do that first; otherwise the wipe here would lose
  // the pointer.
  MatrixCell* cell = store.free.back();
  store.free.pop_back();
  *cell = MatrixCell();
  return cell;
}

void GiveCell(MatrixCell* cell) {
  CellStore& store = Cells();
  std::lock_guard<std::mutex> lock(store.mutex);
  store.free.push_back(cell);
}

char kDefaultText[] = "ZALGO!";

// Takes the pointer by reference and nulls it, so a repeated call on the same cell does nothing.
void FreeText(char*& text) {
  if (!text) return;
  // A text only exists while the manager that gave it out does (see ~MatrixManager).
  if (MatrixManager* manager = MatrixManager::Instance()) manager->FreeString(text);
  text = nullptr;
}

bool EqualsAny(const std::string& value, std::initializer_list<const char*> words) {
  for (const char* word : words)
    if (value == word) return true;
  return false;
}

// Each form is tried on its own, so one field can set several flags: "1" gives integer 1, number
// 1.0, true and a text, flags 15, while "2.5" gives integer 2, number 2.5 and no boolean, flags 7.
// The scans accept a numeric prefix, so "12abc" counts as integer 12. A form that fails leaves the
// cell's previous value in place, so the flag must be tested before the value is used.
void FillCell(MatrixCell& cell, const std::string& field) {
  uint8_t flags = 0;
  int integer = 0;
  if (std::sscanf(field.c_str(), "%d", &integer) == 1) {
    cell.integer = integer;
    flags |= MatrixCell::INT_VALID;
  }
  float number = 0.0f;
  if (std::sscanf(field.c_str(), "%f", &number) == 1) {
    cell.number = number;
    flags |= MatrixCell::FLOAT_VALID;
  }
  std::string upper = field;
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  if (EqualsAny(upper, {"PRAWDA", "TRUE", "1", "1.0"})) {
    cell.boolean = true;
    flags |= MatrixCell::BOOL_VALID;
  } else if (EqualsAny(upper, {"FALSZ", "FALSE", "0", "0.0"})) {
    cell.boolean = false;
    flags |= MatrixCell::BOOL_VALID;
  }
  // A reload fills the same cells again, so the old text goes back to the manager before the
  // pointer is replaced.
  FreeText(cell.text);
  if (field.empty()) {
    flags |= MatrixCell::EMPTY;
  } else {
    // Counts the terminator: "abc" takes 4 bytes.
    auto length = static_cast<uint32_t>(field.size() + 1);
    cell.text = MatrixManager::Get()->AllocString(length);
    std::memcpy(cell.text, field.c_str(), length);
    flags |= MatrixCell::HAS_TEXT;
  }
  cell.flags = flags;
}
}  // namespace

namespace DataMatrixShared {

LiveMatrices& Live() {
  static auto* live = new LiveMatrices;
  return *live;
}

}  // namespace DataMatrixShared

DataMatrix::DataMatrix(std::string name) : Resource(name), matrixName_(std::move(name)) {
  defaultCell_.integer = 666;
  defaultCell_.number = 666.0f;
  // This text is a static array, not a pool string. The default cell stays out of cells_, so
  // FreeCells and ReleaseTexts do not hand it to the manager.
  defaultCell_.text = kDefaultText;
  defaultCell_.boolean = false;
  defaultCell_.flags = 0;
  std::lock_guard<std::mutex> lock(Live().mutex);
  Live().matrices.insert(this);
}

DataMatrix::~DataMatrix() {
  FreeCells(cells_);
  std::lock_guard<std::mutex> lock(Live().mutex);
  Live().matrices.erase(this);
}

void DataMatrix::DeleteThis() {
  // NullMatrix keeps giving out the same pointer, so that matrix ignores deletion.
  if (!permanent_) Resource::DeleteThis();
}

void DataMatrix::FreeCells(std::vector<MatrixCell*>& cells) {
  for (MatrixCell* cell : cells) {
    if (!cell) continue;
    FreeText(cell->text);
    GiveCell(cell);
  }
  cells.clear();
}

void DataMatrix::ReleaseTexts() {
  for (MatrixCell* cell : cells_) {
    FreeText(cell->text);
    // The flag must fall together with the pointer, because GetCol passes the text to strcmp on
    // the strength of HAS_TEXT. The numeric and boolean forms stay usable.
    cell->flags &= static_cast<uint8_t>(~MatrixCell::HAS_TEXT);
  }
}

DataMatrix* DataMatrix::NullMatrix() {
  static DataMatrix* matrix = [] {
    auto* m = new DataMatrix("null_matrix");
    m->permanent_ = true;
    return m;
  }();
  return matrix;
}

bool DataMatrix::Load(File* file) {
  if (!file) return false;
  std::string text;
  if (!ReadWholeFile(file, text, kMaxTextFileBytes)) return false;
  const char* cursor = text.c_str();
  SkipUtf8Bom(cursor);
  CsvTable table = ParseCsvText(cursor, ';', false);
  // A table that could not be parsed has no rows: the caller falls back to the null matrix, and a
  // reload keeps what the matrix held.
  if (table.flags & CsvTable::FLAG_ERROR || table.rows.empty()) return false;

  int rows = static_cast<int>(table.rows.size());
  int columns = static_cast<int>(table.rows.front().size());
  if (rows_ < 0 || cells_.empty()) {
    FreeCells(cells_);
    cells_.resize(static_cast<size_t>(rows) * static_cast<size_t>(columns));
    for (MatrixCell*& cell : cells_) cell = TakeCell();
  } else if (rows != rows_ || columns != columns_) {
    Log(LOG_WARNING, "Matrix %s is being resized since dimensions changed in the file", matrixName_.c_str());
    // Cells inside both sizes keep their object, so pointers to them survive the resize; the rest
    // are recycled or newly taken. Going from 2x3 to 3x2, the cell at (1,1) moves from index 4 to
    // index 3, (0,2) and (1,2) are given back, and row 2 gets fresh cells.
    std::vector<MatrixCell*> resized(static_cast<size_t>(rows) * static_cast<size_t>(columns), nullptr);
    for (int r = 0; r < rows_; ++r) {
      for (int c = 0; c < columns_; ++c) {
        MatrixCell*& old = cells_[static_cast<size_t>(r) * columns_ + c];
        if (r < rows && c < columns) resized[static_cast<size_t>(r) * columns + c] = old;
        else if (old) {
          FreeText(old->text);
          GiveCell(old);
        }
        // The cell now belongs to the new vector or the free list, so the old slot must not keep a
        // second reference to it.
        old = nullptr;
      }
    }
    for (MatrixCell*& cell : resized)
      if (!cell) cell = TakeCell();
    cells_.swap(resized);
  }
  rows_ = rows;
  columns_ = columns;
  for (MatrixCell* cell : cells_) cell->flags = 0;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c)
      FillCell(*cells_[static_cast<size_t>(r) * columns + c], table.rows[static_cast<size_t>(r)][static_cast<size_t>(c)]);
  return true;
}

const MatrixCell* DataMatrix::PeekCell(int row, int column) const {
  // Before a successful load both sizes are -1, so every position is refused.
  if (row < 0 || column < 0 || row >= rows_ || column >= columns_) return nullptr;
  return cells_[static_cast<size_t>(row) * columns_ + column];
}

bool DataMatrix::HasFlags(int row, int column, uint8_t mask) {
  if (rows_ < 1 || columns_ < 1) {
    Log(LOG_WARNING, "Addressed  matrix %s not loaded", matrixName_.c_str());
    return false;
  }
  const MatrixCell* cell = PeekCell(row, column);
  if (!cell) {
    Log(LOG_WARNING, "Addressed  cell %d,%d in matrix %s is OOB", row, column, matrixName_.c_str());
    return false;
  }
  // With mask 6 (integer and float), flags 7 pass and flags 5 fail. A mask of 0 passes for any
  // cell inside the table.
  return (cell->flags & mask) == mask;
}

const MatrixCell& DataMatrix::GetInt(int row, int column) {
  if (rows_ <= 0 || columns_ <= 0) {
    Log(LOG_WARNING, "Addressed  matrix %s not loaded", matrixName_.c_str());
    return defaultCell_;
  }
  if (row < 0 || column < 0) {
    Log(LOG_WARNING, "Addressed  cell %d,%d in matrix %s is OOB", row, column, matrixName_.c_str());
    return defaultCell_;
  }
  if (HasFlags(row, column, MatrixCell::INT_VALID))
    if (const MatrixCell* cell = PeekCell(row, column)) return *cell;
  Log(LOG_WARNING, "Addressed cell in matrix %s is not of INT TYPE as assumed or out of bounds row %d, col %d",
      matrixName_.c_str(), row, column);
  return defaultCell_;
}

// The HAS_TEXT test comes first and guards the strcmp, since it fails for cells without a text.
// The comparison is case-sensitive, and with duplicate labels the leftmost column wins. A null
// label is logged as an empty one and gives -1.
int DataMatrix::GetCol(const char* label) {
  if (label) {
    for (int column = 0; column < columns_; ++column)
      if (HasFlags(0, column, MatrixCell::HAS_TEXT) && std::strcmp(PeekCell(0, column)->text, label) == 0)
        return column;
  }
  Log(LOG_WARNING, "GetCol labeled %s failed in matrix %s.", label ? label : "", matrixName_.c_str());
  return -1;
}

// ---- the manager and its string pools ----

VYR_IMPLEMENT_CLASS(DataMatrix, "DataMatrix", &NamedFactoryOf<DataMatrix>, &DefaultFactoryOf<DataMatrix>,
                    []() -> Object* { return MatrixManager::Get(); }, nullptr, VYR_BASE(DataMatrix, Resource))

}  // namespace Vyr
