#pragma once
// The File interface: a reference-counted byte stream, and the entry-count check of its readers.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/storage/simple_file.h"

namespace Vyr {

// Whether `count` entries of at least `entryBytes` bytes each fit in `left` bytes.
inline bool EntriesFit(int64_t left, uint64_t count, uint64_t entryBytes) {
  return entryBytes == 0 || count <= static_cast<uint64_t>(left > 0 ? left : 0) / entryBytes;
}

// A reference-counted byte stream. Every byte the engine reads or writes passes through one.
class File : public RefObj {
  VYR_DECLARE_CLASS(File)
 public:
  enum Origin : int { SEEK_FROM_START = 0, SEEK_FROM_CURRENT = 1, SEEK_FROM_END = 2 };

  virtual int Read(void* buffer, int count) = 0;
  // Read-only kinds keep this: nothing is written.
  virtual int Write(const void* buffer, int count) { return 0; }
  // Returns the position before the move; Seek(0, 1) asks for the current position.
  virtual int Seek(int offset, int origin) = 0;
  virtual bool IsEOF() = 0;
  virtual bool IsOpen() = 0;
  virtual int GetSize();
  // Bytes after the position, never negative: the one bound a count read from a stream is checked
  // against before anything is sized by it.
  int64_t BytesLeft();
  // Whether `count` entries of at least `entryBytes` bytes each can still follow the position.
  bool CountFits(uint64_t count, uint64_t entryBytes) { return EntriesFit(BytesLeft(), count, entryBytes); }
  virtual std::string GetName() { return std::string(); }
  virtual void SetName(const std::string&) {}

  // Little-endian, length-prefixed and array helpers.
  bool WriteString(const std::string& value);
  bool ReadString(std::string& value);
  int ReadLine(char* buffer, int capacity);
  int WriteBoolArray(const bool* values, int n);
  int ReadBoolArray(bool* values, int n);
  int WriteU16Array(const uint16_t* values, int n);
  int WriteU32Array(const uint32_t* values, int n);
  int WriteU64Array(const uint64_t* values, int n);
  int ReadU16Array(uint16_t* values, int n);
  int ReadU32Array(uint32_t* values, int n);
  int ReadU64Array(uint64_t* values, int n);
  // The CRC-32 of the whole file, read from the start; the position ends at the end.
  uint32_t CalcCRC();
};

// Commits a whole file through a save file: true when the path now holds exactly these bytes;
// on false the previous file is untouched. Without `sync` the bytes are not forced to the disk: for
// files a caller syncs together later (a save slot before its marker).
bool CommitWholeFile(const std::string& path, const void* data, size_t size, bool sync = true);

// Seeks within [0, size] for the memory kinds; other origins do not move and return 0.
int SeekWithin(int& position, int size, int offset, int origin);

// Upper bounds of whole-file reads: text files (tables, scripts, settings) and any other file.
constexpr int kMaxTextFileBytes = 64 << 20;
constexpr int kMaxWholeFileBytes = 256 << 20;

// Reads `file` whole, from its start, into `out`. A file of more than `limit` bytes is refused with
// a warning and not read; a file that yields fewer bytes than its size fails. Memory grows with the
// bytes that arrive, never with what a size claims. `out` is empty after a failure.
bool ReadWholeFile(File* file, std::string& out, int limit);
bool ReadWholeFile(File* file, std::vector<uint8_t>& out, int limit);

bool IsValidFileName(const std::string& name);
std::string_view TrimTrailingBackslashes(std::string_view text);
std::string_view TrimBackslashes(std::string_view text);

}  // namespace Vyr
