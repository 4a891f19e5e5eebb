/*
 * Keeps snapshots of objects by running their own Serialize against this class: loading_ chooses
 * reading or writing, and current_ selects the entry that the calls work on. CaptureUndo appends
 * an entry and writes into it; RestoreUndo rewinds an entry and reads it back. Plain values go to
 * the entry's file, while object references go to a separate list that is read back by position.
 * An object must therefore serialize its references in the same order both ways.
 */
#include "engine/storage/undo_manager.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "engine/core/log_fail.h"
#include "engine/storage/root.h"

namespace Vyr {

UndoManager::~UndoManager() {
  while (!history_.empty()) RemoveEntry(static_cast<int>(history_.size()) - 1);
}

// Gives back the file reference taken in CaptureUndo, which Entry does not do itself. current_ is
// left alone, so the caller adjusts it.
void UndoManager::RemoveEntry(int index) {
  Entry& entry = history_[static_cast<size_t>(index)];
  if (entry.file) entry.file->Release();
  history_.erase(history_.begin() + index);
}

File* UndoManager::CurrentFile() {
  if (current_ < 0 || current_ >= static_cast<int>(history_.size())) return nullptr;
  return history_[static_cast<size_t>(current_)].file;
}

bool UndoManager::SerializeBytes(void* buffer, uint32_t count) {
  File* file = CurrentFile();
  if (!file || count > static_cast<uint32_t>(INT_MAX)) return false;
  int n = static_cast<int>(count);
  if (!loading_) return file->Write(buffer, n) == n;
  int got = std::max(0, file->Read(buffer, n));
  // A short read still leaves the whole buffer defined: when 8 bytes are asked for and 5 arrive,
  // the last 3 become zero and the call returns false.
  if (got < n) std::memset(static_cast<char*>(buffer) + got, 0, static_cast<size_t>(n - got));
  return got == n;
}

bool UndoManager::SerializeBools(bool* values, uint32_t n) {
  File* file = CurrentFile();
  if (!file || n > static_cast<uint32_t>(INT_MAX)) return false;
  int count = static_cast<int>(n);
  return (loading_ ? file->ReadBoolArray(values, count) : file->WriteBoolArray(values, count)) == count;
}

bool UndoManager::Serialize16(uint16_t* values, uint32_t n) {
  File* file = CurrentFile();
  // The bound keeps the byte size, two per value, within an int; the 32- and 64-bit versions
  // divide by 4 and 8 for the same reason.
  if (!file || n > static_cast<uint32_t>(INT_MAX / 2)) return false;
  int count = static_cast<int>(n);
  return (loading_ ? file->ReadU16Array(values, count) : file->WriteU16Array(values, count)) == count;
}

bool UndoManager::Serialize32(uint32_t* values, uint32_t n) {
  File* file = CurrentFile();
  if (!file || n > static_cast<uint32_t>(INT_MAX / 4)) return false;
  int count = static_cast<int>(n);
  return (loading_ ? file->ReadU32Array(values, count) : file->WriteU32Array(values, count)) == count;
}

bool UndoManager::Serialize64(uint64_t* values, uint32_t n) {
  File* file = CurrentFile();
  if (!file || n > static_cast<uint32_t>(INT_MAX / 8)) return false;
  int count = static_cast<int>(n);
  return (loading_ ? file->ReadU64Array(values, count) : file->WriteU64Array(values, count)) == count;
}

bool UndoManager::SerializeString(std::string& value) {
  File* file = CurrentFile();
  if (!file) return false;
  return loading_ ? file->ReadString(value) : file->WriteString(value);
}

bool UndoManager::WriteObjectRef(Object* object) {
  if (current_ < 0 || current_ >= static_cast<int>(history_.size())) return false;
  history_[static_cast<size_t>(current_)].refs.emplace_back(object);
  return true;
}

bool UndoManager::ReadObjectRef(Object** slot) {
  Object* target = nullptr;
  if (current_ >= 0 && current_ < static_cast<int>(history_.size())) {
    WeakRefVector& refs = history_[static_cast<size_t>(current_)].refs;
    if (refIndex_ >= 0 && static_cast<size_t>(refIndex_) < refs.size())
      target = static_cast<Object*>(refs[static_cast<size_t>(refIndex_)].Get());
    // Advances even when the target is gone, so later references stay in step: with the second of
    // three objects gone, the second call gives null and the third still finds its object.
    ++refIndex_;
  }
  if (slot) *slot = target;
  return target != nullptr;
}

// With five entries and current_ at 2, entries 4 and 3 are dropped and the new state becomes entry
// 3. The redo branch is gone even if serializing then fails.
void UndoManager::CaptureUndo(Object* object) {
  if (!object) return;
  while (static_cast<int>(history_.size()) > current_ + 1) RemoveEntry(static_cast<int>(history_.size()) - 1);
  Entry entry;
  entry.object = object;
  entry.file = new VectorFile;
  entry.file->AddRef();
  history_.push_back(std::move(entry));
  loading_ = false;
  current_ = static_cast<int>(history_.size()) - 1;
  if (object->Serialize(this)) {
    // Trimmed only after a successful write, so a failed capture does not cost the oldest state.
    // Each removal at the front shifts the rest down, and current_ follows.
    while (static_cast<int>(history_.size()) > limit_) {
      RemoveEntry(0);
      --current_;
    }
    Log(LOG_INFO, "Undo state saved");
  } else {
    Log(LOG_ERROR, "UndoManager::CaptureUndo -> %s serialization failed", object->GetName().c_str());
    RemoveEntry(current_);
    --current_;
  }
}

Object* UndoManager::RestoreUndo(bool redo) {
  if (history_.empty()) {
    Log(LOG_INFO, "Undo/redo history is empty");
    return nullptr;
  }
  if (redo) {
    if (current_ >= static_cast<int>(history_.size()) - 1) {
      Log(LOG_INFO, "Redo history is empty");
      return nullptr;
    }
    ++current_;
  } else if (current_ < 0) {
    Log(LOG_INFO, "Undo history is empty");
    return nullptr;
  }
  Entry& entry = history_[static_cast<size_t>(current_)];
  auto* object = static_cast<Object*>(entry.object.Get());
  if (!object) {
    // After a redo, this takes back the step forward made above; after an undo, it moves on to the
    // earlier entry. `entry` must not be used once it is removed.
    RemoveEntry(current_);
    --current_;
    Log(LOG_WARNING, "Undo not possible (object no longer available). Remaining history: %d", current_ + 1);
    return nullptr;
  }
  // Writing or an earlier restore left the position further on, so both the file and the reference
  // index go back to the start.
  entry.file->Seek(0, File::SEEK_FROM_START);
  loading_ = true;
  refIndex_ = 0;
  bool ok = object->Serialize(this);
  // Cleared before the result is checked, so a failed restore does not leave the manager in
  // loading mode.
  loading_ = false;
  if (!ok) {
    return Vyr::Fail("UndoManager::RestoreUndo() -> Something has gone wrong! Please backup your work and exit vyr dev");
  }
  object->AfterLoad();
  if (redo) {
    Log(LOG_INFO, "Redo restored (remaining redo history = %d)", static_cast<int>(history_.size()) - current_);
  } else {
    Log(LOG_INFO, "Undo restored (remaining undo history = %d)", current_ + 1);
    --current_;
  }
  return object;
}

VYR_IMPLEMENT_CLASS(UndoManager, "UndoManager", nullptr, []() -> RefObj* { return new UndoManager(); }, nullptr,
                    nullptr, VYR_BASE(UndoManager, ObjectSerializator))

}  // namespace Vyr
