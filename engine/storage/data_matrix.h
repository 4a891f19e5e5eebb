#pragma once
// Typed tables loaded from the packages, and their resource manager.
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/singleton.h"
#include "engine/storage/resource_manager.h"

namespace Vyr {

// One cell of a data matrix, read once at load in every form it allows.
struct MatrixCell {
  enum Flags : uint8_t { HAS_TEXT = 1, INT_VALID = 2, FLOAT_VALID = 4, BOOL_VALID = 8, EMPTY = 16 };
  int32_t integer = 0;   // as "%d" reads it
  float number = 0.0f;   // as "%f" reads it
  char* text = nullptr;  // a pool string, zero-terminated
  bool boolean = false;
  uint8_t flags = 0;
};

// A semicolon-separated table loaded from the packages, answering typed cell queries.
class DataMatrix : public Resource {
  VYR_DECLARE_CLASS(DataMatrix)
 public:
  explicit DataMatrix(std::string name);
  ~DataMatrix() override;
  void DeleteThis() override;

  // Fails, leaving the matrix as it was, when the text is not a consistent table.
  bool Load(File* file) override;

  // True when every bit of mask is set in the cell's flags.
  bool HasFlags(int row, int column, uint8_t mask);
  // The cell when it holds an integer, else the default cell.
  const MatrixCell& GetInt(int row, int column);
  // The first column whose row-0 cell has exactly this text, or -1.
  int GetCol(const char* label);

  int GetRowCount() const { return rows_; }
  int GetColumnCount() const { return columns_; }
  // The cell at a position inside the table, or null; never logs.
  const MatrixCell* PeekCell(int row, int column) const;
  const MatrixCell& GetDefaultCell() const { return defaultCell_; }
  const std::string& GetMatrixName() const { return matrixName_; }

  // The fallback matrix, created once: no cells, never destroyed.
  static DataMatrix* NullMatrix();
  // Drops every cell's text; the manager calls it before its string pools go away.
  void ReleaseTexts();

 private:
  void FreeCells(std::vector<MatrixCell*>& cells);

  std::string matrixName_;
  std::vector<MatrixCell*> cells_;  // rows x columns, row-major
  int rows_ = -1;
  int columns_ = -1;
  MatrixCell defaultCell_;
  bool permanent_ = false;
};

// The resource manager of data matrices; it also owns the fixed-size pools of the cells' texts.
class MatrixManager : public ResourceManager<DataMatrix>, public Singleton<MatrixManager> {
  VYR_DECLARE_CLASS(MatrixManager)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  // The singleton, created on first use and entered in the root's resource-manager group.
  static MatrixManager* Get();
  MatrixManager();
  ~MatrixManager() override;

  int GetTeardownPriority() override { return 0; }
  // "null_matrix", with one reference added for the caller.
  Object* GetDefaultResource() override;

  // One block of count x itemSize bytes; replaces the pool of that item size for new strings.
  void AddStringPool(uint32_t count, uint32_t itemSize);
  // A string of `length` bytes (terminator included), from the smallest pool that fits.
  char* AllocString(uint32_t length);
  void FreeString(char* text);

 private:
  struct Pool {
    uint8_t* block = nullptr;
    uint32_t blockSize = 0;
    uint32_t itemSize = 0;
    uint32_t freeHead = 0;  // index of the first free item, kNoItem when none
    bool Contains(const char* text) const {
      auto* p = reinterpret_cast<const uint8_t*>(text);
      return p >= block && p < block + blockSize;
    }
  };
  static constexpr uint32_t kNoItem = 0xFFFFFFFFu;

  std::mutex poolMutex_;  // matrices load on the loader thread too
  std::map<uint32_t, Pool> pools_;
  // Pools replaced by a pool of the same item size: strings still out in them come back here.
  std::vector<Pool> retired_;
};

}  // namespace Vyr
