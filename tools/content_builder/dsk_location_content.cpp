#include "tools/content_builder/dsk_location_content.h"

#include <algorithm>

#include "game/rules/run/location_action.h"
#include "game/rules/run/location_class.h"
#include "game/rules/run/location_manager.h"
#include "tools/content_builder/dsk_progress_bar_frames.h"

namespace Vyr::Content {

namespace {

// One line per family of sample locations.
using Family = void (*)(DskLocationSample&);
const std::vector<Family>& Families() {
  static const std::vector<Family> families = {
      &AddDskBasicLocations,
      &AddDskPartyLocations,
      &AddDskDeckLocations,
      &AddDskArtifactLocations,
      &AddDskUpgradeLocations,
      &AddDskWaysideLocations,
  };
  return families;
}

}  // namespace

DskLocationClass* AddSampleLocation(DskLocationSample& sample, const std::string& name, const std::string& title,
                                    const std::vector<DskSampleLocationAction>& actions) {
  auto* location = new DskLocationClass(name);
  for (const DskSampleLocationAction& a : actions) {
    auto* action = new DskLocationAction("action");
    action->cost = a.cost;
    action->utfId = a.utfId;
    action->SetActionType(a.actionType);
    location->InsertObject(action, DskLocationClass::ACTIONS, 1);
    // An action another location offers too keeps the texts it was first given.
    const std::string title = "adventure_location_" + std::string(a.utfId) + "_title";
    if (std::any_of(sample.texts.begin(), sample.texts.end(), [&](const auto& text) { return text.first == title; }))
      continue;
    sample.texts.emplace_back(title, a.title);
    sample.texts.emplace_back("adventure_location_" + std::string(a.utfId) + "_desc", a.description);
    // Shown instead when the offered items cannot be named: a text that names none stands for itself.
    const bool namesItems = std::string(a.description).find('\\') != std::string::npos;
    sample.texts.emplace_back("adventure_location_" + std::string(a.utfId) + "_alter_desc",
                              namesItems ? "Nothing here is of use to you now." : a.description);
  }
  // The run map names the location by its prefix's "_map" text.
  location->utfPrefix = location->GetTextId();
  sample.locations->InsertObject(location, 0, 1);
  sample.texts.emplace_back(location->GetTextId(), title);
  sample.texts.emplace_back(location->utfPrefix + "_map", title);
  return location;
}

DskLocationSample BuildDskLocationSample() {
  DskLocationSample sample;
  sample.locations = StrongRef<DskLocationManager>(new DskLocationManager("Locations"));
  for (Family family : Families()) family(sample);
  // Each location its own marker and miniature in the run map's sheets, in the order made.
  uint32_t k = 0;
  for (DskLocationClass* location : sample.locations->Locations().Members()) {
    location->iconSpriteId = NodeMarker(k);
    location->miniatureSpriteId = NodeIcon(k);
    location->disabledMiniatureSpriteId = NodeDisabledIcon(k);
    ++k;
  }
  sample.texts.emplace_back("adventure_screen_go_down", "Descend");
  // The notices of a run that cannot go on from the location screen.
  sample.texts.emplace_back("adventure_screen_no_way_down",
                            "The saved run has no way down from here, so it cannot go on. Your hero stays, and the "
                            "run is kept as it was.");
  sample.texts.emplace_back("adventure_screen_run_halted",
                            "The party screen could not be opened, so the run cannot go on. It is kept, saved on its "
                            "new floor.");
  // An option's price when the gemstones fall short and a lancet pays the rest in HP: \1 the
  // gemstones still paid, \2 the HP; the HP alone when no gemstone is left.
  sample.texts.emplace_back("adventure_location_price_hp", " (-\\1\\s@ -\\2 HP)");
  sample.texts.emplace_back("adventure_location_price_hp_only", " (-\\1 HP)");
  // A run-map floor's tooltip: \1 its monster, \2 its location.
  sample.texts.emplace_back("regular_floor_tooltip", "Fight \\1, then visit \\2.");
  sample.texts.emplace_back("boss_floor_tooltip", "Boss: \\1, then visit \\2.");
  sample.texts.emplace_back("final_boss_floor_tooltip", "The last battle: \\1.");
  return sample;
}

std::string DskLocationTexts() {
  std::string text = "# The sample adventure locations.\n";
  for (const auto& [id, english] : BuildDskLocationSample().texts) text += id + " = \"" + english + "\"\n";
  return text;
}

bool SaveDskLocationContent(std::string& error) {
  DskLocationSample sample = BuildDskLocationSample();
  if (!sample.locations->SaveAll()) {
    error = "cannot save the locations into dsk";
    return false;
  }
  return true;
}

}  // namespace Vyr::Content
