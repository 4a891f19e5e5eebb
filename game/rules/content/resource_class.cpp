/*
 * Formats resource-list lines and passes one shared list through the members of a child group.
 */
#include "game/rules/content/resource_class.h"

VYR_IMPLEMENT_INTERFACE(IDskResourceClass, "IDskResourceClass", nullptr)

void IDskResourceClass::AddResourceEntry(const Vyr::Class* resourceClass, const std::string& resourceName,
                                         DskResourceList& list) {
  if (!resourceClass || resourceName.empty()) return;
  // A class registered as "Texture" and the name "x.tex" give "Texture: x.tex".
  list.push_back(resourceClass->GetName() + ": " + resourceName);
}

void IDskResourceClass::CollectGroupResources(Vyr::Object* owner, Vyr::VyrGroup group, DskResourceList& list) {
  std::vector<Vyr::Object*> members;
  owner->EnumObjects(group, members);
  // The cast passes over members that are not resource classes, so a group may mix both.
  for (Vyr::Object* member : members)
    if (auto* resource = Vyr::Cast<IDskResourceClass>(member)) resource->CollectResources(list);
}
