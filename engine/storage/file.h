#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/class_registry.h"

namespace Vyr {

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

// Seeks within [0, size] for the memory kinds; other origins do not move and return 0.
int SeekWithin(int& position, int size, int offset, int origin);

bool IsValidFileName(const std::string& name);
std::string_view TrimTrailingBackslashes(std::string_view text);
std::string_view TrimBackslashes(std::string_view text);

}  // namespace Vyr
