#pragma once
// An in-memory edit history of object states, kept through the objects' own Serialize.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/object_serializator.h"
#include "engine/storage/file.h"
#include "engine/storage/vector_file.h"

namespace Vyr {

// A bounded history of object states for editing. A state is what the object's own Serialize
// writes, kept in memory; references to other objects are kept as weak references. No records,
// headers or ids are involved.
class UndoManager : public ObjectSerializator {
  VYR_DECLARE_CLASS(UndoManager)
 public:
  static constexpr int kHistoryLimit = 30;

  UndoManager() = default;
  ~UndoManager() override;

  bool AddChild(Object* object, VyrGroup group) override { return false; }
  void DetachChildList() override {}
  bool IsLoading() override { return loading_; }
  uint8_t GetVersion() override { return 0; }
  File* GetFile() override { return nullptr; }
  bool SerializeBytes(void* buffer, uint32_t count) override;
  bool SerializeBools(bool* values, uint32_t n) override;
  bool Serialize16(uint16_t* values, uint32_t n) override;
  bool Serialize32(uint32_t* values, uint32_t n) override;
  bool Serialize64(uint64_t* values, uint32_t n) override;
  bool SerializeString(std::string& value) override;
  bool WriteObjectRef(Object* object) override;
  bool ReadObjectRef(Object** slot) override;

  // Records the object's present state after the current entry, dropping the redo branch.
  virtual void CaptureUndo(Object* object);
  // Undo restores the current entry and steps back; redo steps forward and restores that entry.
  // The object restored, or null.
  virtual Object* RestoreUndo(bool redo);

  int GetHistorySize() const { return static_cast<int>(history_.size()); }
  int GetCurrentIndex() const { return current_; }

 private:
  struct Entry {
    WeakRef object;
    VectorFile* file = nullptr;  // one reference held
    WeakRefVector refs;
  };
  void RemoveEntry(int index);
  File* CurrentFile();

  std::vector<Entry> history_;
  int limit_ = kHistoryLimit;
  int current_ = -1;
  bool loading_ = false;
  int refIndex_ = 0;
};

}  // namespace Vyr
