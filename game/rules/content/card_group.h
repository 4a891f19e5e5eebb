#pragma once
// One folder of cards: the card manager keeps a list of groups, each holding the card classes of its
// own folder; a group may belong to one hero class.
#include <string>

#include "engine/core/dyn_group.h"
#include "game/rules/content/card_class.h"

class DskCardGroup : public Vyr::DynGroupHelper<Vyr::Object> {
  VYR_DECLARE_CLASS(DskCardGroup)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;
  enum Group : Vyr::VyrGroup { CARDS = 0 };

  explicit DskCardGroup(std::string name);
  ~DskCardGroup() override;

  // The group's own fields; its cards come from its folder, not from this record.
  bool Serialize(Vyr::ObjectSerializator* serializator) override;

  // Writes each card, front to back, to "<name>.vyr" in the disk folder. A card whose name cannot be
  // a file name is logged and skipped; the answer is true only when every card was written. A write
  // that fails is also reported through `writeFailed`.
  bool SaveCards(const std::string& folder, bool* writeFailed = nullptr);

  Vyr::StdListDynGroup<DskCardClass>& Cards() { return cards_; }

  // The object name of the hero class whose card pool this is; empty for cards every class shares.
  std::string className;
  // Kept in the record; nothing reads it.
  std::string reservedText;

 private:
  Vyr::StdListDynGroup<DskCardClass> cards_;
};
