#pragma once
// The list of card icons, loaded from the "card_icons" folder, and the icons a card's tags show.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/dyn_group.h"
#include "game/rules/content/card_icon.h"
#include "game/rules/content/card_icon_class.h"
#include "game/rules/content/list_manager.h"

class DskCardClass;

class DskCardIconManager : public DskListManager<DskCardIconManager, DskCardIconClass> {
  VYR_DECLARE_CLASS(DskCardIconManager)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr const char* kFolder = "card_icons";

  explicit DskCardIconManager(std::string name) : DskListManager(std::move(name)) {}

  // The icon of that name in the published manager, or null.
  static DskCardIconClass* FindByName(const char* name);
  // For each tag of the card in ascending order, the first icon of that name: its texture and
  // sprite. Tags without an icon add nothing.
  std::vector<DskCardIcon> GetIconsOfCard(const DskCardClass& card);

  Vyr::StdListDynGroup<DskCardIconClass>& Icons() { return items_; }
};
