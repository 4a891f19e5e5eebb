#pragma once
// The field interface over a plain stream: no object headers, children or references. Records that
// live inside other streams (run event lists, maps, peer ids) are read and written through it.
#include <cstdint>
#include <string>

#include "engine/core/object_serializator.h"

namespace Vyr {

class StreamSerializator : public ObjectSerializator {
 public:
  // The stream is not owned and must outlive the serializator.
  StreamSerializator(File* file, bool loading) : file_(file), loading_(loading) {}

  bool AddChild(Object*, VyrGroup) override { return false; }
  void DetachChildList() override {}
  bool IsLoading() override { return loading_; }
  uint8_t GetVersion() override { return 1; }
  File* GetFile() override { return file_; }
  // Reads fail when the stream holds fewer bytes than asked for.
  bool SerializeBytes(void* buffer, uint32_t count) override;
  bool SerializeBools(bool* values, uint32_t n) override;
  bool Serialize16(uint16_t* values, uint32_t n) override;
  bool Serialize32(uint32_t* values, uint32_t n) override;
  bool Serialize64(uint64_t* values, uint32_t n) override;
  // A 32-bit length and the bytes; a length beyond the bytes left fails, reads as empty and leaves
  // the position before the length.
  bool SerializeString(std::string& value) override;
  bool WriteObjectRef(Object*) override { return false; }
  bool ReadObjectRef(Object** slot) override;

  // Bytes left to read: up to the read limit when one is set, else to the stream's end.
  int64_t BytesLeft() override;
  // Reads stop at this stream position: a field reaching past it fails. Negative: no limit.
  void SetReadLimit(int64_t end) { limit_ = end; }

 private:
  File* file_;
  bool loading_;
  int64_t limit_ = -1;
};

// Bytes a read through `s` may still consume: up to its read limit or the end of the record being
// read where it keeps one, else to the end of its file. A serializator over no file keeps its bytes
// elsewhere and bounds each read itself: no limit here.
int64_t BytesLeft(ObjectSerializator* s);
// Whether `count` entries of at least `entryBytes` bytes each can still be read through `s`: a count
// read from a file or a peer is checked so before anything is sized by it.
bool CountFits(ObjectSerializator* s, uint64_t count, uint64_t entryBytes);

}  // namespace Vyr
