// The CSV reader and the data matrix over arbitrary bytes.
#include <cstdint>
#include <string>

#include "engine/storage/csv.h"
#include "engine/storage/data_matrix.h"
#include "engine/storage/memory_file.h"
#include "engine/storage/matrix_manager.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  VyrFuzz::QuietEngine();
  // Small pools, so that both pooled and heap strings are exercised.
  Vyr::MatrixManager::Get()->AddStringPool(64, 8);
  Vyr::MatrixManager::Get()->AddStringPool(16, 32);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  const char* cursor = text.c_str();
  Vyr::SkipUtf8Bom(cursor);
  Vyr::ParseCsvText(cursor, ',', true);

  // Load twice: the second load is a reload of the first half, which may resize the table.
  Vyr::StrongRef<Vyr::DataMatrix> matrix(new Vyr::DataMatrix("fuzz"));
  Vyr::StrongRef<Vyr::MemoryFile> whole(new Vyr::MemoryFile(data, static_cast<int>(size), nullptr));
  matrix->Load(whole.Get());
  Vyr::StrongRef<Vyr::MemoryFile> half(new Vyr::MemoryFile(data, static_cast<int>(size / 2), nullptr));
  matrix->Load(half.Get());
  matrix->GetInt(1, 1);
  matrix->GetCol("a");
  for (int r = 0; r < matrix->GetRowCount() && r < 4; ++r)
    for (int c = 0; c < matrix->GetColumnCount() && c < 4; ++c)
      if (const Vyr::MatrixCell* cell = matrix->PeekCell(r, c); cell && (cell->flags & Vyr::MatrixCell::HAS_TEXT))
        (void)std::string(cell->text);
  return 0;
}
