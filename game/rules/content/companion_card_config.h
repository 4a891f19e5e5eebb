#pragma once
// One change of the companion's deck. The object is named "+<card>" when the card is added and
// "-<card>" when it is removed.
#include <cstdint>
#include <string>

#include "engine/core/object.h"

class DskCardClass;

class DskCompanionCardConfig : public Vyr::Object {
  VYR_DECLARE_CLASS(DskCompanionCardConfig)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;

  // A name that begins with "+" or "-" is kept and copied whole into "Card"; any other name is
  // the card's, and the object is renamed "+<name>".
  explicit DskCompanionCardConfig(std::string name);

  bool Serialize(Vyr::ObjectSerializator* serializator) override;

  const std::string& GetCardName() const { return cardName_; }
  void SetCardName(const std::string& name);
  bool IsAdded() const { return added_ != 0; }
  void SetAdded(bool added);
  DskCardClass* FindCardClass() const;

 private:
  void Rename();
  std::string cardName_;
  // Kept as the raw byte of the record.
  uint8_t added_ = 1;
};
