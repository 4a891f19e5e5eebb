#pragma once
// The sample adventure locations between floors, with their texts. Each family of action types
// adds the locations that show its actions.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/ref_obj.h"

class DskLocationClass;
class DskLocationManager;

namespace Vyr::Content {

struct DskLocationSample {
  StrongRef<DskLocationManager> locations;
  // String id and English text.
  std::vector<std::pair<std::string, std::string>> texts;
};

// One action of a sample location: its registered action type, text stem, price and texts.
struct DskSampleLocationAction {
  const char* actionType;
  const char* utfId;
  int16_t cost;
  const char* title;
  const char* description;
};

// A location named `name` for every hero class, with its actions in offer order and the texts
// "adventure_location_<name>", "adventure_location_<utf id>_title" and "..._desc".
DskLocationClass* AddSampleLocation(DskLocationSample& sample, const std::string& name, const std::string& title,
                                    const std::vector<DskSampleLocationAction>& actions);

// The families of sample locations.
void AddDskBasicLocations(DskLocationSample& sample);
void AddDskPartyLocations(DskLocationSample& sample);
void AddDskDeckLocations(DskLocationSample& sample);
void AddDskArtifactLocations(DskLocationSample& sample);
void AddDskUpgradeLocations(DskLocationSample& sample);
void AddDskWaysideLocations(DskLocationSample& sample);

// Every family's locations in turn. The manager is the published one while the sample lives.
DskLocationSample BuildDskLocationSample();
std::string DskLocationTexts();
// Writes the manager through its "Save All" below the working folder.
bool SaveDskLocationContent(std::string& error);

}  // namespace Vyr::Content
