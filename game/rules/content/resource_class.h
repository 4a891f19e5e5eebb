#pragma once
// The contract of every content class that uses file resources (textures, sounds, effects, fonts):
// it lists them as resource-list lines, so that the game can load them all once content is read.
#include <string>
#include <vector>

#include "engine/core/class_registry.h"

// The resource-list lines ("Texture: textures\\x.tex") collected while content loads.
using DskResourceList = std::vector<std::string>;

class IDskResourceClass {
  VYR_DECLARE_INTERFACE(IDskResourceClass)
 public:
  // Appends a line for every file resource the object uses and asks its resource-class children.
  virtual void CollectResources(DskResourceList& list) = 0;

  // Appends "<registered class name>: <resource name>"; nothing without a class or a name.
  static void AddResourceEntry(const Vyr::Class* resourceClass, const std::string& resourceName,
                               DskResourceList& list);
  // Asks every member of one child group of `owner` that is a resource class for its resources.
  static void CollectGroupResources(Vyr::Object* owner, Vyr::VyrGroup group, DskResourceList& list);
};
