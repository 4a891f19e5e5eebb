#pragma once
// A prefab marking where two tile templates can be joined: its reference point, and the connector
// of the other side it fits.
#include <cstdint>

#include "dungeon/tileset/prefab.h"

class EmwConnector : public EmwPrefab {
  VYR_DECLARE_CLASS(EmwConnector)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kConnectorVersion = 1;
  using EmwPrefab::EmwPrefab;
  ~EmwConnector() override;
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void AfterLoad() override;

  EmwConnector* GetOtherSide() const { return otherSide_.GetAs<EmwConnector>(); }
  // Refuses the connector itself with a warning.
  void SetOtherSide(EmwConnector* other);

  Vyr::Point2D<int32_t> refPoint{0, 0};

 private:
  Vyr::WeakRef otherSide_;
  Vyr::Object* loadedOtherSide_ = nullptr;
};
