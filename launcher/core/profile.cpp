/*
 * Implements the launcher profile's creation, saving, stream format and copying. Setters mark the
 * profile dirty, and Update later turns that mark into a save request to the save manager.
 * Serialize reads and writes the record behind a version byte, so older records still load.
 * Creation and duplication also depend on the save manager, which holds new profiles and names the
 * folder where their files lie.
 */
#include "launcher/core/profile.h"

#include "engine/core/object_serializator.h"
#include "engine/core/property.h"
#include "engine/storage/disk_utils.h"
#include "engine/storage/root.h"
#include "engine/storage/save_manager2.h"
#include "engine/storage/serializator.h"
#include "engine/storage/text_utils.h"

// While this is false, Update leaves the dirty mark set, so changes made meanwhile are saved by
// the first Update after it is turned on.
std::atomic<bool> ProfileSavingEnabled{true};

namespace {

Vyr::Object* CreateNamed(const char* name) { return new OrvProfile(name ? name : "", false); }
Vyr::RefObj* CreateDefault() { return new OrvProfile("unnamed", false); }

// The accessors are template arguments, so the lambdas need no captures. Writing through the
// setter also marks the profile dirty, as a direct field write would not.
template <bool (OrvProfile::*Get)() const, void (OrvProfile::*SetFn)(bool)>
void AddBool(Vyr::CppClass* cls, const char* name) {
  cls->AddValueProperty(new Vyr::GetSetMemberProp<OrvProfile, bool>(
      name, 0, [](OrvProfile& p) { return (p.*Get)(); }, [](OrvProfile& p, const bool& v) { (p.*SetFn)(v); }));
}

}  // namespace

void OrvProfile::RegisterProperties(Vyr::CppClass* cls) {
  AddBool<&OrvProfile::GetGamePlayedEmw, &OrvProfile::SetGamePlayedEmw>(cls, "Game played: Emw");
  AddBool<&OrvProfile::GetGamePlayedThird, &OrvProfile::SetGamePlayedThird>(cls, "Game played: Ash");
  AddBool<&OrvProfile::GetTestProfile, &OrvProfile::SetTestProfile>(cls, "Test profile");
  AddBool<&OrvProfile::GetBeta, &OrvProfile::SetBeta>(cls, "Beta");
  AddBool<&OrvProfile::GetShowAvatarUnlockedWindow, &OrvProfile::SetShowAvatarUnlockedWindow>(
      cls, "ShowAvatarUnlockedWindow");
  AddBool<&OrvProfile::GetShowAvatarAutoResearchedWindow, &OrvProfile::SetShowAvatarAutoResearchedWindow>(
      cls, "ShowAvatarAutoResearchedWindow");
  cls->AddValueProperty(new Vyr::GetSetMemberProp<OrvProfile, std::string>(
      "LastPlayedGame", 0, [](OrvProfile& p) { return p.GetLastPlayedGame(); },
      [](OrvProfile& p, const std::string& v) { p.SetLastPlayedGame(v); }));
}

VYR_IMPLEMENT_CLASS(OrvProfile, "OrvProfile", &CreateNamed, &CreateDefault, nullptr, &OrvProfile::RegisterProperties,
                    VYR_BASE(OrvProfile, Vyr::Object), VYR_BASE(OrvProfile, Vyr::IDuplicatable))
VYR_BUILDABLE_FROM_STREAMS(OrvProfile)

OrvProfile::OrvProfile(const std::string& name, bool beta)
    : Vyr::Object(name), beta_(beta), testProfile_(name.compare(0, 5, kTestCode) == 0 && name.size() >= 5) {}

OrvProfile::~OrvProfile() = default;

OrvProfile* OrvProfile::GetCurrent() {
  return Vyr::Cast<OrvProfile>(Vyr::SaveManager2::Get()->GetCurProfile());
}

bool OrvProfile::IsAcceptableName(const std::string& name) {
  return name != Vyr::SaveManager2::kGlobalName && Vyr::IsValidName(name);
}

// An unacceptable name is replaced by the default one, so null comes only from a refused
// insertion.
OrvProfile* OrvProfile::CreateProfile(const std::string& proposed) {
  std::string name = IsAcceptableName(proposed) ? proposed : std::string(Vyr::kDefaultPlayerName);
  Vyr::SaveManager2* manager = Vyr::SaveManager2::Get();
  // Held until the manager has its own reference; a refused profile goes away with this one.
  Vyr::StrongRef<OrvProfile> profile(new OrvProfile(name, false));
  if (manager->InsertObject(profile.Get(), Vyr::VYR_GROUP_DEFAULT) == Vyr::VYR_GROUP_NONE) return nullptr;
  manager->SetCurProfile(profile.Get());
  // The local reference ends here; the returned pointer stays valid through the manager's own
  // reference, and the caller receives none.
  return profile.Get();
}

// Several setter calls between two updates lead to a single save request.
int OrvProfile::Update(Vyr::VyrTime) {
  if (dirty_ && ProfileSavingEnabled) {
    Vyr::SaveManager2* manager = Vyr::SaveManager2::Get();
    manager->SaveBlock(manager->GetCurProfile() == this ? Vyr::SaveManager2::SAVE_CURRENT_PROFILE
                                                        : Vyr::SaveManager2::SAVE_PROFILE);
    dirty_ = false;
  }
  return 1;
}

// The sequence of fields is the stream format, so it must not be reordered: the version 2 text
// comes before the version 1 flag. A new field needs a higher kVersion and its own version check.
// Loading writes the fields directly and so does not mark the profile dirty.
bool OrvProfile::Serialize(Vyr::ObjectSerializator* s) {
  uint8_t version = kVersion;
  // A profile loaded from an old record still carries the old number. Without this line the
  // version byte would say 7 while the checks below left out the newer fields, and the next load
  // would read past what was written.
  if (!s->IsLoading()) version_ = kVersion;
  s->SerializeBytes(&version, 1);
  if (s->IsLoading()) version_ = version;
  s->SerializeBools(&beta_, 1);
  s->SerializeBools(&gamePlayedEmw_, 1);
  s->SerializeBools(&gamePlayedThird_, 1);
  s->SerializeBools(&testProfile_, 1);
  s->SerializeBools(&showAvatarUnlocked_, 1);
  s->SerializeBools(&showAvatarAutoResearched_, 1);
  s->SerializeString(lastPlayedGame_);
  if (version_ >= 2) s->SerializeString(email_);
  if (version_ >= 1) s->SerializeBools(&showSurvey_, 1);
  if (version_ >= 3) s->SerializeBools(&highlightShown_, 1);
  if (version_ >= 4) s->SerializeBools(&showNewsletter_, 1);
  // A record of version 4 ends before this field, so loading it leaves the avatar id as it was, 1
  // in a new profile.
  if (version_ >= 5) {
    // The id travels as its unsigned bit pattern: -1 is written as 0xFFFFFFFF and comes back as
    // -1. When saving, the assignment back changes nothing.
    uint32_t avatar = static_cast<uint32_t>(avatarId_);
    s->Serialize32(&avatar, 1);
    avatarId_ = static_cast<int32_t>(avatar);
  }
  if (version_ >= 6) s->SerializeBools(&reservedFlag6_, 1);
  if (version_ >= 7) s->SerializeBools(&reservedFlag7_, 1);
  return true;
}

// The object tree is copied first, then the files on disk. A failure with the files is only
// logged, and the copied object is returned all the same.
Vyr::Object* OrvProfile::Duplicate(const std::string& newName) {
  Vyr::Object* copy = Vyr::DuplicateObjectTree(this, newName);
  if (copy) copy->SetName(newName);
  // Names reach the disk here; only one that stays inside the save folder is copied to.
  if (!Vyr::SaveManager2::IsSafeFolderName(newName) || !Vyr::SaveManager2::IsSafeFolderName(GetName())) {
    Vyr::Log(Vyr::LOG_WARNING, "Problem occured while attempting to copu profile files:%d",
             DISK_UTILS_ERROR_NOT_FOUND);
    return copy;
  }
  const std::string& folder = Vyr::SaveManager2::Get()->GetSavePath();
  // Each profile's files lie in a folder named after it: copying "Ann" to "Ben" takes "Ann.files"
  // to "Ben.files" under the save path.
  int result = DiskUtils::CopyDirectory(folder + "\\" + GetName() + ".files", folder + "\\" + newName + ".files", false);
  if (result != DISK_UTILS_OK)
    Vyr::Log(Vyr::LOG_WARNING, "Problem occured while attempting to copu profile files:%d", result);
  return copy;
}
