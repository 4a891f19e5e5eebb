#pragma once
// One entry of a card's "Upgrades": the card class it can be upgraded into. The file keeps the
// target's name; the card manager resolves it once every card is loaded.
#include <string>

#include "engine/core/object.h"

class DskCardClass;

class DskCardUpgradeConfig : public Vyr::Object {
  VYR_DECLARE_CLASS(DskCardUpgradeConfig)
 public:
  static constexpr uint8_t kVersion = 1;
  static constexpr const char* kNoTarget = "NULL";

  // The given name is ignored: a config is named after its target, "NULL" while it has none.
  explicit DskCardUpgradeConfig(const std::string& ignoredName = std::string());

  // Sets the target and renames the config after it ("NULL" for none or a dead class).
  void SetUpgradeCard(DskCardClass* card);
  DskCardClass* GetUpgradeCard() const;

  // Reading registers the stored name with the card manager, which resolves it later.
  bool Serialize(Vyr::ObjectSerializator* serializator) override;

  // Registers "Upgrade Card" with the card class's descriptor as its value class.
  static void AddUpgradeCardProperty(Vyr::CppClass* cardClass);

 private:
  Vyr::WeakRef card_;
};
