#pragma once
// Typed tables loaded from the packages, and their resource manager.
#include <cstdint>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "engine/storage/resource.h"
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

namespace DataMatrixShared {

// Every live matrix, so that the manager can take the texts back before its pools go away.
struct LiveMatrices {
  std::mutex mutex;
  std::set<DataMatrix*> matrices;
};
LiveMatrices& Live();

}  // namespace DataMatrixShared

}  // namespace Vyr
