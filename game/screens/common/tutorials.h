#pragma once
// Tutorials are data: each class names the content to show, an optional follow-up and whether it
// may be skipped. The manager keeps the full-screen ones and the contextual popups in two groups.
#include <string>

#include "engine/core/dyn_group.h"
#include "engine/core/interfaces.h"
#include "engine/core/singleton.h"
#include "game/rules/content/resource_class.h"

namespace Vyr {
class AppLoaderLayer;
}

class DskTutorialClass : public Vyr::Object, public Vyr::IDuplicatable {
  VYR_DECLARE_CLASS(DskTutorialClass)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;

  explicit DskTutorialClass(std::string name = "unnamed");

  bool Serialize(Vyr::ObjectSerializator* serializator) override;

  std::string contentPath;
  std::string followUp;
  // Stored only: whether a full tutorial offers skipping is up to its content frame.
  bool skippable = true;
};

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
