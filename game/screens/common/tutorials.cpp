/*
 * Implements the tutorial record and the manager that stores such records. A record streams its
 * own fields behind a version number, while the manager pairs each of its two groups with a folder
 * and leaves the file work to the shared helper. The Group values serve as slot indexes, as the
 * choice of folder and as the search range in FindTutorial, so they have to stay in step.
 */
#include "game/screens/common/tutorials.h"

#include "engine/core/property.h"
#include "engine/storage/disk_utils.h"
#include "game/rules/content/content_record.h"
#include "game/rules/content/manager_helper.h"

void DskTutorialManager::RegisterProperties(Vyr::CppClass* cls) {
  using M = DskTutorialManager;
  DskManagerHelper::RegisterSaveAndReload<M>(cls, DskManagerHelper::RELOAD_FIRST);
  cls->AddGroupProperty(new Vyr::GroupProperty("Full", M::FULL, DskTutorialClass::StaticClass()));
  cls->AddGroupProperty(new Vyr::GroupProperty("Contextual", M::CONTEXTUAL, DskTutorialClass::StaticClass()));
}

void DskTutorialClass::RegisterProperties(Vyr::CppClass* cls) {
  using T = DskTutorialClass;
  // The text properties read and write the members directly, with no check of the path or of the
  // follow-up's name.
  cls->AddValueProperty(new Vyr::GetSetMemberProp<T, std::string>(
      "Content path", 0, [](T& t) { return t.contentPath; }, [](T& t, const std::string& v) { t.contentPath = v; }));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<T, std::string>(
      "Follow up", 0, [](T& t) { return t.followUp; }, [](T& t, const std::string& v) { t.followUp = v; }));
  // Its text form is a number: above 0 is on.
  cls->AddValueProperty(new Vyr::GetSetMemberProp<T, int32_t>(
      "Skippable", 0, [](T& t) { return t.skippable ? 1 : 0; }, [](T& t, const int32_t& v) { t.skippable = v > 0; }));
}

VYR_CLASS(DskTutorialClass, Vyr::Object, Vyr::IDuplicatable)
VYR_BUILDABLE_FROM_STREAMS(DskTutorialClass)

VYR_CLASS(DskTutorialManager, Vyr::Object)

DskTutorialClass::DskTutorialClass(std::string name) : Object(std::move(name)) {}

bool DskTutorialClass::Serialize(Vyr::ObjectSerializator* s) {
  uint8_t version = kVersion;
  // Only version 1 is accepted, and the check comes before the fields so that a stream of another
  // layout cannot alter them.
  if (!DskRecord::SerializeVersion(s, kVersion, version) || version != kVersion) return false;
  // If contentPath fails, followUp is not attempted, yet skippable has already been handled; a
  // false result can therefore leave a partly read record.
  return DskRecord::SerializeBool(s, skippable) && s->SerializeString(contentPath) && s->SerializeString(followUp);
}

DskTutorialManager::DskTutorialManager(std::string name) : DynGroupHelper(std::move(name)) {
  full_.flags = contextual_.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES | Vyr::IDynGroup::FLAG_SERIALIZED;
  // Two slots have to exist before FULL (0) and CONTEXTUAL (1) are assigned. The slots point at
  // member groups, so the manager and its groups share one lifetime.
  SetGroupCount(2);
  SetGroup(FULL, &full_);
  SetGroup(CONTEXTUAL, &contextual_);
}

// Detaches the groups before the members are destroyed, since the base class outlives them.
DskTutorialManager::~DskTutorialManager() { RemoveAllGroups(true); }

const std::string& DskTutorialManager::GetFolder(Vyr::VyrGroup group) {
  // Each path is joined once, on the first call, and the returned reference stays valid between
  // calls.
  static const std::string full = Vyr::JoinPath(kFolder, "full");
  static const std::string contextual = Vyr::JoinPath(kFolder, "contextual");
  return group == CONTEXTUAL ? contextual : full;
}

void DskTutorialManager::QueueLoadTasks(Vyr::AppLoaderLayer* layer, DskResourceList* resources) {
  for (Vyr::VyrGroup group : {FULL, CONTEXTUAL})
    DskManagerHelper::QueueLoadTasks(this, layer, GetFolder(group), group, resources);
}

void DskTutorialManager::ReloadAll() {
  for (Vyr::VyrGroup group : {FULL, CONTEXTUAL}) DskManagerHelper::ReloadAll(this, group, GetFolder(group));
}

bool DskTutorialManager::SaveAll() {
  bool full = DskManagerHelper::SaveAll(this, FULL, GetFolder(FULL));
  bool contextual = DskManagerHelper::SaveAll(this, CONTEXTUAL, GetFolder(CONTEXTUAL));
  // True only if both groups were saved; both saves have been tried by this point.
  return full && contextual;
}

DskTutorialClass* DskTutorialManager::FindTutorial(const std::string& name, Vyr::VyrGroup group) {
  // The search is limited to the given group, so a full and a contextual tutorial may share a
  // name.
  return Vyr::Cast<DskTutorialClass>(FindObject(name.c_str(), DskTutorialClass::StaticClass(), group));
}
