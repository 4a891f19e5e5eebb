#pragma once
// One torment taken by one hero: it lives in the hero's run state.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "game/rules/content/artifact_class.h"

class DskCharacterInstanceBase;
class DskTormentClass;
class DskTormentInstance;

class DskTormentInstance : public Vyr::Object {
  VYR_DECLARE_CLASS(DskTormentInstance)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 3;

  // Serves reading only.
  explicit DskTormentInstance(std::string name);
  // Named after the class; a class with a parameter gives its default when none is passed.
  DskTormentInstance(DskTormentClass* tormentClass, int16_t id, int32_t paramValue = 0, bool hasParamValue = false);
  ~DskTormentInstance() override;

  bool Serialize(Vyr::ObjectSerializator* serializator) override;

  // The id of the hero's first active artifact of that class whose source is `source`, if any.
  static std::optional<uint16_t> FindLinkedArtifact(DskCharacterInstanceBase* hero, DskArtifactClass* artifactClass,
                                                    const std::string& source);
  // Gives the hero every artifact linked to the torment that it does not hold from this torment.
  void AddLinkedArtifacts(DskCharacterInstanceBase* hero);
  // Loses every artifact the hero holds from this torment; a missing one is logged.
  void RemoveLinkedArtifacts(DskCharacterInstanceBase* hero);

  DskTormentClass* GetTormentClass() const { return class_.Get(); }
  int16_t GetId() const { return id_; }
  // The parameter value when set, else the class's default.
  int32_t GetEffectiveParam() const;
  // The floor from which the hero's uses of location actions count against this torment: 1 outside
  // endless; in endless, the floor begin of the hero's endless modifier that holds this torment (1,
  // with an error line, when none does).
  int32_t GetActiveFromFloor(DskCharacterInstanceBase* hero) const;
  // The hero's uses of location actions whose name passes the test, from its run log: the floor
  // changes logged before a use must have reached GetActiveFromFloor.
  int32_t CountUsedLocationActions(DskCharacterInstanceBase* hero,
                                   const std::function<bool(const std::string&)>& test) const;

  std::map<std::string, std::string> state;

 private:
  Vyr::StrongRef<DskTormentClass> class_;
  int16_t id_ = 0;
  int32_t paramValue_ = 0;
  bool hasParamValue_ = false;
};
