#pragma once
// Reading delimiter-separated (CSV) text and files into rows of fields.
#include <cstdint>
#include <string>
#include <vector>

namespace Vyr {

// The CSV reader's result. Every row is kept, a header row included.
struct CsvTable {
  enum Flags : uint32_t { FLAG_ERROR = 1 };
  std::string error;  // empty when there is none
  std::vector<std::vector<std::string>> rows;
  bool hasHeader = false;  // the caller's statement that the first row is a header
  uint32_t flags = 0;
};

// Moves a text cursor past a UTF-8 byte-order mark.
void SkipUtf8Bom(const char*& cursor);
// One row of zero-terminated text; the cursor ends past the row's end, or on the terminator. CR LF
// and a lone LF end a row outside quotes; a lone CR belongs to the field.
std::vector<std::string> ParseCsvLine(const char*& cursor, char delimiter);
// Every row of zero-terminated text. Blank lines give no rows; a row whose field count differs from
// the first row's fails the table and drops all rows.
CsvTable ParseCsvText(const char* text, char delimiter, bool hasHeader);
// A comma-separated file with a header row, read straight from the disk.
CsvTable ReadCsvFile(const std::string& path);

}  // namespace Vyr
