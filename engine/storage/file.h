#pragma once
// Byte streams: the File interface and its memory, disk, save-file and archive kinds.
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

// A window onto memory the file does not own; an owner object, when given, keeps that memory alive.
class MemoryFile : public File {
  VYR_DECLARE_CLASS(MemoryFile)
 public:
  MemoryFile() = default;
  MemoryFile(const void* data, int size, RefObj* owner);
  ~MemoryFile() override;
  int Read(void* buffer, int count) override;
  int Write(const void* buffer, int count) override;
  int Seek(int offset, int origin) override;
  bool IsEOF() override { return data_ && position_ >= size_; }
  bool IsOpen() override { return true; }
  std::string GetName() override { return name_; }
  void SetName(const std::string& name) override { name_ = name; }

 private:
  std::string name_;
  uint8_t* data_ = nullptr;
  int size_ = 0;
  int position_ = 0;
  RefObj* owner_ = nullptr;
};

// A growing in-memory file.
class VectorFile : public File {
  VYR_DECLARE_CLASS(VectorFile)
 public:
  int Read(void* buffer, int count) override;
  int Write(const void* buffer, int count) override;
  int Seek(int offset, int origin) override;
  bool IsEOF() override { return position_ >= static_cast<int>(bytes_.size()); }
  bool IsOpen() override { return true; }
  const std::vector<uint8_t>& Bytes() const { return bytes_; }
  std::vector<uint8_t>& Bytes() { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
  int position_ = 0;
};

// A file on disk through a C stream; closed by the destructor.
class DiskFile : public File {
  VYR_DECLARE_CLASS(DiskFile)
 public:
  DiskFile() = default;
  DiskFile(const std::string& path, const char* mode);
  int Read(void* buffer, int count) override;
  int Write(const void* buffer, int count) override;
  int Seek(int offset, int origin) override;
  bool IsEOF() override;
  bool IsOpen() override { return stream_.IsOpen(); }
  std::string GetName() override { return name_; }
  void SetName(const std::string& name) override { name_ = name; }

 private:
  std::string name_;
  SimpleFile stream_;
};

// A file written through a temporary file beside it: with "w" in the mode the bytes go to
// path + ".tmp", and Close renames that over the path, so the path only ever holds a complete
// version. Without "w" the path itself is opened and must exist.
class SaveFile : public File {
  VYR_DECLARE_CLASS(SaveFile)
 public:
  SaveFile() = default;
  SaveFile(const std::string& path, const char* mode);
  ~SaveFile() override;
  int Read(void* buffer, int count) override;
  // 0 after logging when the write fails; the file then never replaces the path.
  int Write(const void* buffer, int count) override;
  int Seek(int offset, int origin) override;
  bool IsEOF() override;
  bool IsOpen() override { return file_.IsOpen(); }
  std::string GetName() override { return name_; }
  void SetName(const std::string& name) override;
  // Closes the file and, when it was written, commits the temporary file over the path. True when
  // the file was open and everything it was asked to do succeeded; after a failed write nothing is
  // committed, the old file stays and the result is false.
  bool Close();
  // Writes all the bytes and closes the file: true only when every byte was written and the file
  // committed, as Close says.
  bool WriteAllAndClose(const void* data, size_t size);
  const std::string& GetTempName() const { return tempName_; }

 private:
  std::string name_;
  std::string tempName_;
  SimpleFile2 file_;
  bool commit_ = false;
  bool writeFailed_ = false;
};

// Commits a whole file through a save file: true when the path now holds exactly these bytes;
// on false the previous file is untouched. Without `sync` the bytes are not forced to the disk: for
// files a caller syncs together later (a save slot before its marker).
bool CommitWholeFile(const std::string& path, const void* data, size_t size, bool sync = true);

// One entry of a .pac archive, read through its own stream on the archive and unscrambled.
class PacFile : public File {
  VYR_DECLARE_CLASS(PacFile)
 public:
  PacFile() = default;
  PacFile(const std::string& packagePath, int offset, int size);
  int Read(void* buffer, int count) override;
  int Seek(int offset, int origin) override;
  bool IsEOF() override { return position_ >= size_; }
  bool IsOpen() override { return stream_.IsOpen(); }

 private:
  SimpleFile stream_;
  int offset_ = 0;
  int size_ = 0;
  int position_ = 0;
};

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
