#pragma once
// The shared definition of a hierarchy-drawn figure, loaded once by file name through the
// hierarchy manager. This build keeps the record's own fields (texture name, revision, note,
// direction count, reference speed); the body parts, directions and their drawing are not built.
#include <cstdint>
#include <string>

#include "engine/core/dyn_group.h"
#include "engine/core/singleton.h"
#include "engine/storage/resource_manager.h"

namespace Vyr {

class HierHierarchyInstance;

class HierHierarchy : public Resource, public IDuplicatable {
  VYR_DECLARE_CLASS(HierHierarchy)
 public:
  static constexpr uint8_t kVersion = 2;

  explicit HierHierarchy(std::string name);
  ~HierHierarchy() override;

  // Hierarchies are object trees: the manager reads them, never this single-file load.
  bool Load(File*) override { return false; }
  bool Serialize(ObjectSerializator* serializator) override;
  void AfterLoad() override { loaded = 1; }

  // A new instance of the figure; the caller owns it.
  HierHierarchyInstance* CreateInstance();

  std::string textureName;
  std::string note;
  int32_t direction_count = 16;
  float reference_speed = 50.0f;
  uint8_t revision = 1;
  uint8_t loaded = 0;
};

class HierarchyManager : public ResourceManager<HierHierarchy>, public Singleton<HierarchyManager> {
  VYR_DECLARE_CLASS(HierarchyManager)
 public:
  // The manager, created on first use and kept in the root's "Resource Managers" group.
  static HierarchyManager* Get();
  int GetTeardownPriority() override { return 10; }
  // The hierarchy of that file name: the loaded one, else read from the first package that opens
  // the file. Null, with a warning, when it is missing or no hierarchy.
  Object* GetResource(const std::string& name, bool addReference, Class* cls = nullptr) override;
  HierHierarchy* GetHierarchy(const std::string& name, bool addReference) {
    return Cast<HierHierarchy>(GetResource(name, addReference));
  }
  bool ReloadResource(Object* resource) override;
};

}  // namespace Vyr
