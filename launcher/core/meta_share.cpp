/*
 * Gathers achievements, avatars and counters from the stored profiles into one record and shares
 * it between games as an XML file in a common save folder. Synchronize builds a fresh record, lets
 * the registered readers fill a ProfileData for each profile, merges them and exports the result
 * along with the game's shared package. LoadGame and MountGamePackage go the other way, reading
 * what a game left there under its code. Readers must be registered before Synchronize runs, or
 * the export carries no profile data.
 */
#include "launcher/core/meta_share.h"

#include <tinyxml.h>

#include <climits>
#include <cstdio>
#include <cstdlib>

#include "engine/core/log_fail.h"
#include "engine/online/steam_api.h"
#include "engine/storage/disk_utils.h"
#include "engine/storage/file.h"
#include "engine/storage/root.h"
#include "engine/storage/save_manager2.h"
#include "engine/storage/text_utils.h"
#include "engine/storage/xml_file.h"
#include "launcher/core/profile.h"
#include "engine/storage/xml_text.h"
#include "platform/steam/steam_api.h"

namespace {

constexpr size_t kInitialAchievements = 80;

// A function-local static exists from its first use, so readers can be added during static
// initialisation whatever the order of the source files.
std::map<std::string, OrvMetaShare::ProfileReader>& Readers() {
  static std::map<std::string, OrvMetaShare::ProfileReader> readers;
  return readers;
}

// Codes come from the downloaded launcher configuration too; only plain names may become paths.
bool IsSafeCode(const std::string& code) { return !code.empty() && Vyr::IsValidIdentifier(code); }

// An optional "-" and a digit must start the text; reading stops at the first non-digit. Missing,
// malformed and out-of-range values read as -1.
int32_t ReadInt(const TiXmlElement* element, const char* name) {
  const char* text = element->Attribute(name);
  if (!text) return -1;
  const char* p = text;
  bool negative = *p == '-';
  if (negative) ++p;
  if (*p < '0' || *p > '9') return -1;
  int64_t value = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    value = value * 10 + (*p - '0');
    // One above INT32_MAX is let through so that "-2147483648" can be read; the same digits
    // without the sign are dropped by the range check below. Stopping here also keeps the 64-bit
    // value from wrapping on long input.
    if (value > static_cast<int64_t>(INT32_MAX) + 1) return -1;
  }
  if (negative) value = -value;
  if (value < INT32_MIN || value > INT32_MAX) return -1;
  return static_cast<int32_t>(value);
}

void RaiseTo(uint32_t& counter, uint32_t value) {
  if (value > counter) counter = value;
}

}  // namespace

OrvMetaShare::OrvMetaShare() : achievements(kInitialAchievements) {}

void OrvMetaShare::AddProfileReader(const std::string& name, ProfileReader reader) {
  Readers()[name] = std::move(reader);
}
void OrvMetaShare::RemoveProfileReader(const std::string& name) { Readers().erase(name); }
std::optional<int32_t> OrvMetaShare::GetAccount() {
  if (!Steam::SteamUser()) return std::nullopt;
  return static_cast<int32_t>(Vyr::VyrSteamAPI::GetLocalAccountId());
}

std::string OrvMetaShare::GetSharedFolder() {
  std::optional<int32_t> account = GetAccount();
  return Vyr::MakeSaveDirectory("Orv_Common", "_WIP1", account ? std::to_string(*account) : std::string());
}

std::string OrvMetaShare::GetFileName(const std::string& code) { return "metashare_" + code + ".xml"; }

std::string OrvMetaShare::JoinFolderAndName(const std::string& folder, const std::string& name) {
  return std::string(Vyr::TrimTrailingBackslashes(folder)) + "\\" + std::string(Vyr::TrimBackslashes(name));
}

std::vector<OrvMetaShare::Avatar> OrvMetaShare::GetAvatars() const {
  std::vector<Avatar> list;
  for (const auto& [id, avatar] : avatars) list.push_back(avatar);
  return list;
}

// For a known avatar the texture and sprite of the first merge stay, the type follows the latest,
// and the state can only move to 2: stored 2 with incoming 1 stays 2, stored 0 with incoming 1
// stays 0.
void OrvMetaShare::MergeAvatar(const Avatar& avatar) {
  auto it = avatars.find(avatar.id);
  if (it == avatars.end()) {
    avatars.emplace(avatar.id, avatar);
    return;
  }
  it->second.type = avatar.type;
  if (avatar.state == 2 && it->second.state != 2) it->second.state = 2;
}

// Takes the best of each counter over the merged profiles, not a sum: scores of 300 and 500 give
// 500.
void OrvMetaShare::MergeProfile(const ProfileData& data) {
  RaiseTo(badges1, data.badges1);
  RaiseTo(badges2, data.badges2);
  RaiseTo(badges3, data.badges3);
  RaiseTo(stars, data.stars);
  RaiseTo(score, data.score);
  for (size_t i = 0; i < data.achievements.size(); ++i) {
    Achievement candidate = data.achievements[i];
    // The position decides the id, so index 0 is achievement 1; Print and Import rely on the same
    // rule.
    candidate.id = static_cast<int32_t>(i + 1);
    candidate.present = true;
    if (achievements.size() <= i) achievements.resize(i + 1);
    Achievement& stored = achievements[i];
    // Level outranks progress: stored level 2 with progress 5 keeps its place against level 1 with
    // progress 90, and yields to level 2 with progress 6. An absent slot takes any candidate, even
    // one at level 0.
    if (!stored.present || stored.level < candidate.level ||
        (stored.level == candidate.level && stored.progress < candidate.progress))
      stored = candidate;
  }
  for (const Avatar& avatar : data.avatars) MergeAvatar(avatar);
}

// Both lists are looked up before anything is stored, so a failed import leaves the record as it
// was. Counters are only raised, while achievements and avatars in the file replace those already
// held under the same id.
bool OrvMetaShare::Import(const std::string& path) {
  TiXmlDocument document;
  Vyr::LoadXmlFile(document, path, TIXML_ENCODING_UNKNOWN);
  const TiXmlElement* root = document.FirstChildElement();
  if (!root || std::string(root->Value()) != "meta") return Vyr::Fail("Metashare Import: missing root");
  const TiXmlElement* list = root->FirstChildElement("achievements");
  if (!list) return Vyr::Fail("Metashare Import: missing achievements");
  const TiXmlElement* avatarList = root->FirstChildElement("avatars");
  if (!avatarList) return Vyr::Fail("Metashare Import: missing avatars");
  struct Counter {
    const char* name;
    uint32_t* value;
  };
  for (Counter c : {Counter{"badges1", &badges1}, Counter{"badges2", &badges2}, Counter{"badges3", &badges3},
                    Counter{"stars", &stars}, Counter{"score", &score}}) {
    int32_t value = ReadInt(list, c.name);
    if (value > 0) RaiseTo(*c.value, static_cast<uint32_t>(value));
  }
  for (const TiXmlElement* a = list->FirstChildElement("a"); a; a = a->NextSiblingElement("a")) {
    int32_t id = ReadInt(a, "id"), level = ReadInt(a, "level"), progress = ReadInt(a, "prog");
    int32_t max1 = ReadInt(a, "max1"), max2 = ReadInt(a, "max2"), max3 = ReadInt(a, "max3");
    int32_t single = ReadInt(a, "single");
    // Missing attributes read as -1, so an entry lacking any of the seven is skipped. The cap of
    // 999 on the id bounds the resize below.
    if (id < 1 || id > 999 || level < 0 || level > 3 || progress < 0 || max1 < 0 || max2 < 0 || max3 < 0 ||
        (single != 0 && single != 1))
      continue;
    // Slots created in between are not marked present: id 85 grows the 80 initial slots to 85, and
    // Print passes over 81 to 84 until they are set.
    if (achievements.size() < static_cast<size_t>(id)) achievements.resize(static_cast<size_t>(id));
    Achievement& record = achievements[static_cast<size_t>(id - 1)];
    record.level = static_cast<uint32_t>(level);
    record.progress = static_cast<uint32_t>(progress);
    record.max1 = static_cast<uint32_t>(max1);
    record.max2 = static_cast<uint32_t>(max2);
    record.max3 = static_cast<uint32_t>(max3);
    record.id = id;
    record.single = single == 1;
    record.present = true;
  }
  for (const TiXmlElement* a = avatarList->FirstChildElement("a"); a; a = a->NextSiblingElement("a")) {
    Avatar avatar;
    avatar.id = ReadInt(a, "id");
    avatar.state = ReadInt(a, "state");
    avatar.type = ReadInt(a, "type");
    avatar.sprite = ReadInt(a, "sprite");
    const char* texture = a->Attribute("tex");
    avatar.texture = texture ? texture : "";
    // The type and texture may be missing; id, state and sprite may not. A repeated id replaces
    // the earlier avatar.
    if (avatar.id != -1 && avatar.state != -1 && avatar.sprite != -1) avatars[avatar.id] = avatar;
  }
  return true;
}

std::string OrvMetaShare::Print() const {
  TiXmlDocument document;
  document.LinkEndChild(new TiXmlDeclaration("1.0", "utf-8", ""));
  // LinkEndChild gives the node to its parent, which frees it, and returns the same pointer, so
  // the elements need no delete here.
  auto* meta = static_cast<TiXmlElement*>(document.LinkEndChild(new TiXmlElement("meta")));
  auto* list = static_cast<TiXmlElement*>(meta->LinkEndChild(new TiXmlElement("achievements")));
  list->SetAttribute("badges1", static_cast<int>(badges1));
  list->SetAttribute("badges2", static_cast<int>(badges2));
  list->SetAttribute("badges3", static_cast<int>(badges3));
  list->SetAttribute("stars", static_cast<int>(stars));
  list->SetAttribute("score", static_cast<int>(score));
  for (size_t i = 0; i < achievements.size(); ++i) {
    const Achievement& record = achievements[i];
    if (!record.present) continue;
    auto* a = static_cast<TiXmlElement*>(list->LinkEndChild(new TiXmlElement("a")));
    a->SetAttribute("id", static_cast<int>(i + 1));
    a->SetAttribute("level", static_cast<int>(record.level));
    a->SetAttribute("prog", static_cast<int>(record.progress));
    a->SetAttribute("max1", static_cast<int>(record.max1));
    a->SetAttribute("max2", static_cast<int>(record.max2));
    a->SetAttribute("max3", static_cast<int>(record.max3));
    a->SetAttribute("single", record.single ? 1 : 0);
  }
  auto* avatarList = static_cast<TiXmlElement*>(meta->LinkEndChild(new TiXmlElement("avatars")));
  for (const auto& [id, avatar] : avatars) {
    auto* a = static_cast<TiXmlElement*>(avatarList->LinkEndChild(new TiXmlElement("a")));
    a->SetAttribute("id", avatar.id);
    a->SetAttribute("state", avatar.state);
    a->SetAttribute("type", avatar.type);
    a->SetAttribute("tex", avatar.texture);
    a->SetAttribute("sprite", avatar.sprite);
  }
  return Vyr::PrintXml(document);
}

bool OrvMetaShare::Export(const std::string& path) const { const std::string text = Print();
  return Vyr::CommitWholeFile(path, text.data(), text.size()); }

// Returns a new record the caller must delete, or null for a refused code, a missing file or a
// failed import.
OrvMetaShare* OrvMetaShare::LoadGame(const std::string& code) {
  if (!IsSafeCode(code)) return nullptr;
  std::string path = GetSharedFolder() + "/" + GetFileName(code);
  if (!DiskUtils::IsRegularFile(path)) return nullptr;
  auto* record = new OrvMetaShare();
  if (!record->Import(path)) {
    Vyr::Log(Vyr::LOG_ERROR, "Metashare load (%s): failed", code.c_str());
    delete record;
    return nullptr;
  }
  return record;
}

bool OrvMetaShare::MountGamePackage(const std::string& code) {
  if (!IsSafeCode(code)) return false;
  std::string path = JoinFolderAndName(GetSharedFolder(), "common_shared_" + code);
  // The package may be a single ".pac" file or a directory; the root is given the path without the
  // extension in both cases.
  if (!DiskUtils::IsRegularFile(path + ".pac") && !DiskUtils::IsDirectory(path)) return false;
  return Vyr::Root::Get()->LoadPackage(path, false, true) != nullptr;
}

void OrvMetaShare::Synchronize() {
  // Starts empty and does not read the earlier export, so the file reflects just the profiles
  // stored now.
  OrvMetaShare record;
  // Each profile is read as it is stored; the current profile is never switched for it.
  std::vector<Vyr::Object*> profiles;
  Vyr::SaveManager2::Get()->EnumObjects(Vyr::SaveManager2::PROFILES, profiles);
  for (Vyr::Object* object : profiles) {
    auto* profile = Vyr::Cast<OrvProfile>(object);
    if (!profile) continue;
    // Fresh for each profile but shared by the readers, which run in order of name, so a later one
    // can see or overwrite what an earlier one filled in.
    ProfileData data;
    for (const auto& [name, reader] : Readers()) reader(profile, data);
    record.MergeProfile(data);
  }

  std::string folder = GetSharedFolder();
  if (!DiskUtils::IsDirectory(folder)) DiskUtils::MakeDirectories(folder);
  record.Export(JoinFolderAndName(folder, GetFileName(kThisGameCode)));

  std::string package = "common_shared_";
  package += kThisGameCode;
  // Looked up relative to the working directory; the ".pac" file wins when a directory of that
  // name exists too.
  if (DiskUtils::IsRegularFile(package + ".pac"))
    DiskUtils::CopyDiskFile(package + ".pac", JoinFolderAndName(folder, package + ".pac"), true);
  else if (DiskUtils::IsDirectory(package))
    DiskUtils::CopyDirectory(package, JoinFolderAndName(folder, package), true);
}
