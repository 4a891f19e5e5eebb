#pragma once
// A tutorial as data: the content to show, an optional follow-up and whether it may be skipped.
#include <cstdint>
#include <string>

#include "engine/core/interfaces.h"

class DskTutorialClass : public Vyr::Object, public Vyr::IDuplicatable {
  VYR_DECLARE_CLASS(DskTutorialClass)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;

  explicit DskTutorialClass(std::string name = "unnamed");

  bool Serialize(Vyr::ObjectSerializator* serializator) override;

  std::string contentPath;
  std::string followUp;
  // Stored only: whether a full tutorial offers skipping is up to its content frame.
  bool skippable = true;
};
