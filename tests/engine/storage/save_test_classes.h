#pragma once
// Small saveable objects for the save manager's tests and its crash-test child.
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/class_registry.h"

namespace SaveTest {

// A profile with a number and a text; both are written by Serialize.
class TestProfile : public Vyr::Object {
  VYR_DECLARE_CLASS(TestProfile)
 public:
  explicit TestProfile(std::string name) : Object(std::move(name)) {}
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  uint32_t value = 0;
  std::string text;
};

// A setting object of the global area.
class TestSetting : public Vyr::Object {
  VYR_DECLARE_CLASS(TestSetting)
 public:
  explicit TestSetting(std::string name) : Object(std::move(name)) {}
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  uint32_t value = 0;
};

// Records the save manager's events and the thread each arrived on.
class EventRecorder : public Vyr::Object {
 public:
  explicit EventRecorder(std::string name = "recorder") : Object(std::move(name)) {}
  int ProcessEvent(Vyr::VyrEvent* event) override;
  struct Entry {
    const void* kind;
    int32_t parameter;
    std::thread::id thread;
  };
  std::vector<Entry> entries;
  std::vector<const void*> Kinds() const;
};

// The profile text the crash test stores with the number n: its length changes with n, so a file
// made of two saves would not read back as either.
std::string CrashTestText(uint32_t n);

}  // namespace SaveTest
