/*
 * Builds the byte stream's helpers on the virtual Read, Write and Seek. Fixed-width arrays pass
 * through WriteLE and ReadLE, strings put a 32-bit length in front of their bytes, and whole-file
 * reads gather chunks up to the size that GetSize reports. Size and remaining bytes are found by
 * moving the position and putting it back, which relies on Seek returning the position before the
 * move. CommitWholeFile goes another way and hands its bytes to a SaveFile.
 */
#include "engine/storage/file.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

#include "engine/core/log_fail.h"
#include "engine/storage/byte_order.h"
#include "engine/storage/disk_utils.h"
#include "engine/storage/pac_format.h"
#include "engine/storage/root.h"
#include "engine/storage/save_file.h"

namespace Vyr {

namespace {
// Little-endian fixed-width arrays, written or read in one call.
template <class T>
int WriteLE(File& file, const T* values, int n) {
  if (n <= 0) return 0;
  std::vector<uint8_t> bytes(static_cast<size_t>(n) * sizeof(T));
  for (int i = 0; i < n; ++i) StoreLE<T>(bytes.data() + i * sizeof(T), values[i]);
  // Counts whole values: 6 bytes written of a uint32_t array return 1, and a result of -1 divides
  // to 0.
  return file.Write(bytes.data(), static_cast<int>(bytes.size())) / static_cast<int>(sizeof(T));
}

template <class T>
int ReadLE(File& file, T* values, int n) {
  if (n <= 0) return 0;
  std::vector<uint8_t> bytes(static_cast<size_t>(n) * sizeof(T));
  // Only whole values are stored: 10 bytes got for three uint32_t give 2, the two odd bytes are
  // consumed from the stream, and values[2] keeps what it held.
  int got = std::max(0, file.Read(bytes.data(), static_cast<int>(bytes.size()))) / static_cast<int>(sizeof(T));
  for (int i = 0; i < got; ++i) values[i] = LoadLE<T>(bytes.data() + i * sizeof(T));
  return got;
}

// A size of 0 succeeds with `out` empty. The stream is left where reading stopped, not at its
// earlier position.
template <class Bytes>
bool ReadWhole(File* file, Bytes& out, int limit) {
  out.clear();
  if (!file || limit < 0) return false;
  int size = file->GetSize();
  if (size > limit) {
    std::string name = file->GetName();
    Log(LOG_WARNING, "File %s holds %d bytes, more than the %d read whole; not read",
        name.empty() ? "(unnamed)" : name.c_str(), size, limit);
    return false;
  }
  if (size < 0) return false;
  file->Seek(0, File::SEEK_FROM_START);
  constexpr int kChunk = 1 << 20;
  while (static_cast<int>(out.size()) < size) {
    // A size of 2.5 MiB is read as 1 MiB, 1 MiB and 0.5 MiB, so a size that claims too much
    // extends `out` by one chunk at most before the read comes up short.
    int want = std::min(kChunk, size - static_cast<int>(out.size()));
    size_t at = out.size();
    out.resize(at + static_cast<size_t>(want));
    int got = file->Read(out.data() + at, want);
    out.resize(at + static_cast<size_t>(std::max(got, 0)));
    if (got <= 0) break;
  }
  if (static_cast<int>(out.size()) == size) return true;
  out.clear();
  return false;
}
}  // namespace

// The first Seek returns the old position; the second restores it and returns the end it leaves,
// which is the size.
int File::GetSize() {
  int position = Seek(0, SEEK_FROM_END);
  return Seek(position, SEEK_FROM_START);
}

int64_t File::BytesLeft() {
  int64_t left = static_cast<int64_t>(GetSize()) - Seek(0, SEEK_FROM_CURRENT);
  return left > 0 ? left : 0;
}

bool File::WriteString(const std::string& value) {
  uint32_t length = static_cast<uint32_t>(value.size());
  if (WriteU32Array(&length, 1) != 1) return false;
  if (length == 0) return true;
  return Write(value.data(), static_cast<int>(length)) == static_cast<int>(length);
}

bool File::ReadString(std::string& value) {
  uint32_t length = 0;
  if (ReadU32Array(&length, 1) != 1) return false;
  // A length that cannot fit puts the position back in front of the four length bytes, so the
  // caller finds the stream where it was.
  if (static_cast<int64_t>(length) > BytesLeft()) {
    Seek(-4, SEEK_FROM_CURRENT);
    value.clear();
    return false;
  }
  value.assign(length, '\0');
  if (length == 0) return true;
  // After a short read `value` already has its full length, so its content counts only when this
  // returns true.
  return Read(value.data(), static_cast<int>(length)) == static_cast<int>(length);
}

int File::ReadLine(char* buffer, int capacity) {
  if (capacity <= 0) return 0;
  int stored = 0;
  while (true) {
    char c;
    if (Read(&c, 1) != 1) break;
    if (c == '\n') break;
    if (c == '\r') {
      char next;
      // A lone \r ends a line too, so a next byte other than \n belongs to the following line and
      // is given back.
      if (Read(&next, 1) == 1 && next != '\n') Seek(-1, SEEK_FROM_CURRENT);
      break;
    }
    buffer[stored++] = c;
    if (stored == capacity) {
      buffer[capacity - 1] = '\0';  // the last stored byte gives way to the terminator
      return capacity - 1;
    }
  }
  buffer[stored] = '\0';
  return stored;
}

int File::WriteBoolArray(const bool* values, int n) {
  int written = 0;
  for (int i = 0; i < n; ++i) {
    uint8_t b = values[i] ? 1 : 0;
    written += std::max(0, Write(&b, 1));
  }
  return written;
}

int File::ReadBoolArray(bool* values, int n) {
  int read = 0;
  for (int i = 0; i < n; ++i) {
    uint8_t b = 0;
    int got = std::max(0, Read(&b, 1));
    read += got;
    // Every element is set, to false where no byte came, unlike ReadLE, which leaves such elements
    // alone.
    values[i] = got == 1 && b != 0;
  }
  return read;
}

int File::WriteU16Array(const uint16_t* values, int n) { return WriteLE(*this, values, n); }

int File::WriteU32Array(const uint32_t* values, int n) { return WriteLE(*this, values, n); }

int File::WriteU64Array(const uint64_t* values, int n) { return WriteLE(*this, values, n); }

int File::ReadU16Array(uint16_t* values, int n) { return ReadLE(*this, values, n); }

int File::ReadU32Array(uint32_t* values, int n) { return ReadLE(*this, values, n); }

int File::ReadU64Array(uint64_t* values, int n) { return ReadLE(*this, values, n); }

int SeekWithin(int& position, int size, int offset, int origin) {
  int previous = position;
  switch (origin) {
    case File::SEEK_FROM_START: position = offset; break;
    case File::SEEK_FROM_CURRENT: position += offset; break;
    case File::SEEK_FROM_END: position = size + offset; break;
    default: return 0;
  }
  return previous;
}

bool ReadWholeFile(File* file, std::string& out, int limit) { return ReadWhole(file, out, limit); }

bool ReadWholeFile(File* file, std::vector<uint8_t>& out, int limit) { return ReadWhole(file, out, limit); }

// Separators are not refused, so a path can pass, and only its very end is checked for a space or
// dot. An empty name passes.
bool IsValidFileName(const std::string& name) {
  if (name.find_first_of("<>:\"|?*") != std::string::npos) return false;
  if (!name.empty() && (name.back() == ' ' || name.back() == '.')) return false;
  return true;
}

// The result views the caller's characters, so it must not outlive them.
std::string_view TrimTrailingBackslashes(std::string_view text) {
  while (!text.empty() && text.back() == '\\') text.remove_suffix(1);
  return text;
}

std::string_view TrimBackslashes(std::string_view text) {
  while (!text.empty() && text.front() == '\\') text.remove_prefix(1);
  return TrimTrailingBackslashes(text);
}

bool CommitWholeFile(const std::string& path, const void* data, size_t size, bool sync) {
  StrongRef<SaveFile> file(new SaveFile(path, sync ? "wbc" : "wb"));
  return file->WriteAllAndClose(data, size);
}

VYR_CLASS(File, RefObj)

}  // namespace Vyr
