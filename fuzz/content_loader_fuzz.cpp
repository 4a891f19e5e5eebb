// The content loader over arbitrary bytes: one class file of a content manager's folder, read by the
// loader's own path (the root class checked against the group, then the tree loaded with the content
// serializer) into the game's managers as the start-up makes them, and the card manager's own file.
// The first byte chooses the manager's folder; the loaded members and resources are let go again.
#include <cstdint>
#include <functional>
#include <list>
#include <string>
#include <vector>

#include "fuzz/content_loader_support.h"
#include "fuzz/fuzz_support.h"
#include "game/rules/content/card_manager.h"
#include "game/rules/content/manager_helper.h"

namespace {

VyrTest::MemoryPackage* g_package = nullptr;
std::vector<VyrFuzz::ContentPlace> g_places;
Vyr::StrongRef<DskCardManager> g_cards;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  VyrFuzz::QuietEngine();
  g_package = VyrFuzz::MountMemoryPackage();
  g_places = VyrFuzz::ContentPlaces();
  g_cards = Vyr::StrongRef<DskCardManager>(new DskCardManager("Cards"));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const std::vector<uint8_t> file(data + 1, data + size);
  const size_t choice = data[0] % (g_places.size() + 1);
  g_package->files.clear();
  if (choice == g_places.size()) {
    // The card manager's file names its groups; loading it again replaces them.
    g_package->Put("cards\\manager.vyr", file);
    g_cards->LoadManagerFile();
    return 0;
  }
  const VyrFuzz::ContentPlace& place = g_places[choice];
  const std::string name = place.folder + "\\fuzz.vyr";
  g_package->Put(name, file);
  DskResourceList resources;
  DskManagerHelper::LoadClassFile(place.manager.Get(), name, place.folder, place.group, &resources);
  std::list<Vyr::Object*> members;
  place.manager->EnumObjects(place.group, members);
  for (Vyr::Object* member : members) place.manager->RemoveObject(member, place.group);
  return 0;
}
