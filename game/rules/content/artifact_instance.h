#pragma once
// One artifact a hero owns during a run: its class, its id within the hero, whether it is still
// active, and a short text the behaviours keep with this copy.
#include <cstdint>
#include <string>

#include "engine/core/object.h"

class DskArtifactClass;

class DskArtifactInstance : public Vyr::Object {
  VYR_DECLARE_CLASS(DskArtifactInstance)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  enum State : uint8_t { STATE_ACTIVE = 0, STATE_USED = 1, STATE_LOST = 2 };

  explicit DskArtifactInstance(std::string name);
  // Named after the class, on which it holds a reference.
  DskArtifactInstance(DskArtifactClass* artifactClass, int16_t id);
  ~DskArtifactInstance() override;

  // The text of the first behaviour of the class that words the description itself, when that
  // text is not empty; otherwise the class's own description.
  std::string GetDescription();

  DskArtifactClass* GetArtifactClass() const { return class_.Get(); }
  int16_t GetId() const { return id_; }
  uint8_t GetState() const { return state_; }
  void SetState(uint8_t state) { state_ = state; }
  const std::string& GetParameter() const { return parameter_; }
  void SetParameter(std::string parameter) { parameter_ = std::move(parameter); }

 private:
  Vyr::StrongRef<DskArtifactClass> class_;
  int16_t id_ = 0;
  uint8_t state_ = STATE_ACTIVE;
  std::string parameter_;
};
