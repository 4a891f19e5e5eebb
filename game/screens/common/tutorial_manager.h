#pragma once
// Keeps the tutorials in two groups, the full-screen ones and the contextual popups, and loads and
// saves them from their data folders.
#include <string>

#include "engine/core/dyn_group.h"
#include "engine/core/singleton.h"
#include "game/rules/content/resource_class.h"

class DskTutorialClass;
namespace Vyr {
class AppLoaderLayer;
}

class DskTutorialManager : public Vyr::DynGroupHelper<Vyr::Object>, public Vyr::SingletonEx<DskTutorialManager> {
  VYR_DECLARE_CLASS(DskTutorialManager)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  enum Group : Vyr::VyrGroup { FULL = 0, CONTEXTUAL = 1 };
  static constexpr const char* kFolder = "tutorials";

  explicit DskTutorialManager(std::string name = "unnamed");
  ~DskTutorialManager() override;

  // The data folder of a group: "tutorials\full" or "tutorials\contextual".
  static const std::string& GetFolder(Vyr::VyrGroup group);

  // One load task per class file of both folders, full first.
  void QueueLoadTasks(Vyr::AppLoaderLayer* layer, DskResourceList* resources = nullptr);
  void ReloadAll();
  bool SaveAll();

  // The tutorial of that name in the group of the kind (FULL or CONTEXTUAL), or null.
  DskTutorialClass* FindTutorial(const std::string& name, Vyr::VyrGroup group);

  Vyr::StdVectorDynGroup<DskTutorialClass, 0>& Full() { return full_; }
  Vyr::StdVectorDynGroup<DskTutorialClass, 0>& Contextual() { return contextual_; }

 private:
  Vyr::StdVectorDynGroup<DskTutorialClass, 0> full_;
  Vyr::StdVectorDynGroup<DskTutorialClass, 0> contextual_;
};
