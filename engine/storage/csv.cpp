/*
 * Turns delimited text into a table of equally wide rows. ReadCsvFile loads the file, steps over a
 * byte-order mark and passes the text to ParseCsvText, which calls ParseCsvLine row by row. They
 * share one cursor that only moves forward, and the text must be zero-terminated because the
 * terminator is the only end they test for.
 */
#include "engine/storage/csv.h"

#include <algorithm>
#include <cstdio>

#include "engine/storage/disk_file.h"
#include "engine/storage/file.h"

namespace Vyr {

namespace {
// The length of the row end at the cursor, 0 when there is none. Rows end with CR LF or, in files
// saved with other line ends, with a lone LF.
size_t RowEndLength(const char* cursor) {
  if (cursor[0] == '\n') return 1;
  // Reading cursor[1] stays inside the text, because a CR at cursor[0] means the terminator lies
  // further on.
  return cursor[0] == '\r' && cursor[1] == '\n' ? 2 : 0;
}

void SkipRowEnds(const char*& cursor) {
  while (size_t length = RowEndLength(cursor)) cursor += length;
}
}  // namespace

// The tests run in order and stop at the first mismatch, so text shorter than three bytes is not
// read past its terminator.
void SkipUtf8Bom(const char*& cursor) {
  if (static_cast<unsigned char>(cursor[0]) == 0xEF && static_cast<unsigned char>(cursor[1]) == 0xBB &&
      static_cast<unsigned char>(cursor[2]) == 0xBF)
    cursor += 3;
}

std::vector<std::string> ParseCsvLine(const char*& cursor, char delimiter) {
  enum class State { UNQUOTED, QUOTED, QUOTE_SEEN };
  // Starts with one empty field, so `fields.back()` is valid from the first byte, and "a," gives
  // two fields, the second empty.
  std::vector<std::string> fields(1);
  State state = State::UNQUOTED;
  while (true) {
    char c = *cursor;
    // The terminator ends the text in every state, an open quote included: nothing is read past it.
    if (c == '\0') return fields;
    switch (state) {
      case State::UNQUOTED:
        if (c == delimiter) {
          fields.emplace_back();
        } else if (c == '"') {
          // A quote may open in the middle of a field: ab"c,d"e is the single field abc,de.
          state = State::QUOTED;
        } else if (size_t length = RowEndLength(cursor)) {
          cursor += length;
          return fields;
        } else {
          fields.back() += c;
        }
        ++cursor;
        break;
      case State::QUOTED:
        if (c == '"')
          state = State::QUOTE_SEEN;
        else
          fields.back() += c;
        ++cursor;
        break;
      // The byte after a quote decides what that quote was. In "b""c" the second quote of the pair
      // adds one quote to the field and returns to QUOTED, giving b"c; a delimiter ends the field.
      case State::QUOTE_SEEN:
        if (c == delimiter) {
          fields.emplace_back();
          state = State::UNQUOTED;
          ++cursor;
        } else if (c == '"') {
          fields.back() += '"';
          state = State::QUOTED;
          ++cursor;
        } else {
          // The cursor stays put, so a row end right after a closing quote is recognised by the
          // UNQUOTED case.
          state = State::UNQUOTED;  // the byte is looked at again there
        }
        break;
    }
  }
}

CsvTable ParseCsvText(const char* text, char delimiter, bool hasHeader) {
  CsvTable table;
  table.hasHeader = hasHeader;
  const char* cursor = text ? text : "";
  SkipRowEnds(cursor);
  if (*cursor == '\0') {
    table.error = "No data in file";
    table.flags |= CsvTable::FLAG_ERROR;
  }
  table.rows.push_back(ParseCsvLine(cursor, delimiter));
  size_t columns = table.rows.front().size();
  SkipRowEnds(cursor);
  while (*cursor != '\0') {
    std::vector<std::string> row = ParseCsvLine(cursor, delimiter);
    // Skipping here, before the loop tests for the terminator, keeps a final line end from
    // producing an extra row with one empty field.
    SkipRowEnds(cursor);
    // The first row sets the width: after "a,b", the row "1,2,3" has 3 fields instead of 2, so
    // parsing stops and the table comes back without rows.
    if (row.size() != columns) {
      char message[128];
      std::snprintf(message, sizeof message, "Line %u: Inconsistent number of columns (%u instead of %u)",
                    static_cast<unsigned>(table.rows.size()), static_cast<unsigned>(row.size()),
                    static_cast<unsigned>(columns));
      table.error = message;
      table.flags |= CsvTable::FLAG_ERROR;
      table.rows.clear();
      break;
    }
    table.rows.push_back(std::move(row));
  }
  return table;
}

CsvTable ReadCsvFile(const std::string& path) {
  auto failed = [](std::string error) {
    CsvTable table;
    table.error = std::move(error);
    table.flags = CsvTable::FLAG_ERROR;
    table.hasHeader = true;
    return table;
  };
  StrongRef<DiskFile> file(new DiskFile(path, "rb"));
  if (!file->IsOpen()) return failed("Could not open file " + path);
  std::string text;
  if (!ReadWholeFile(file.Get(), text, kMaxTextFileBytes)) return failed("Could not read file " + path);
  const char* cursor = text.c_str();
  // Must happen before parsing, or the mark's bytes would become part of the first field.
  SkipUtf8Bom(cursor);
  return ParseCsvText(cursor, ',', true);
}

}  // namespace Vyr
