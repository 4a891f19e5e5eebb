#pragma once
// The summary of launcher achievements and avatars that the maker's games share with each other:
// every game writes its own "metashare_<code>.xml" into a folder common to all of them and copies
// its shared package beside it; the others read it to show this game's progress.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

class OrvProfile;

class OrvMetaShare {
 public:
  struct Achievement {
    uint32_t level = 0;
    uint32_t progress = 0;
    uint32_t max1 = 1, max2 = 1, max3 = 1;
    int32_t id = 0;
    bool single = false;
    bool present = false;
  };
  struct Avatar {
    int32_t id = 0;
    int32_t state = 0;  // 2 = unlocked
    int32_t type = 0;
    std::string texture;
    int32_t sprite = 0;
  };
  // What one profile holds: summary counters, the achievements by id (1 upwards) and this game's
  // avatars.
  struct ProfileData {
    uint32_t badges1 = 0, badges2 = 0, badges3 = 0, stars = 0, score = 0;
    std::vector<Achievement> achievements;
    std::vector<Avatar> avatars;
  };
  // Reads a profile's data for the summary. It reads that profile's own files (the current
  // profile's data may come from memory) and never changes which profile is current, so no
  // manager saves one profile's data into another's files.
  using ProfileReader = std::function<void(OrvProfile* profile, ProfileData& out)>;
  static constexpr const char* kThisGameCode = "dsk";

  OrvMetaShare();

  uint32_t badges1 = 0, badges2 = 0, badges3 = 0, stars = 0, score = 0;
  std::vector<Achievement> achievements;  // achievement id n at position n - 1
  std::map<int32_t, Avatar> avatars;

  // Collects this game's summary over every launcher profile, writes metashare_dsk.xml and copies
  // the shared package into the shared folder.
  static void Synchronize();
  // Another game's summary from the shared folder, or null. The caller owns the record.
  static OrvMetaShare* LoadGame(const std::string& code);
  // Mounts another game's shared package from the shared folder; true when one was mounted.
  static bool MountGamePackage(const std::string& code);
  static std::string GetSharedFolder();
  static std::string GetFileName(const std::string& code);
  static std::string JoinFolderAndName(const std::string& folder, const std::string& name);

  bool Import(const std::string& path);
  // Writes the summary through a temporary file; the previous file stays whole on failure.
  bool Export(const std::string& path) const;
  std::string Print() const;
  std::vector<Avatar> GetAvatars() const;
  // A new avatar is taken whole; a known one takes the new type and becomes unlocked when the new
  // one is.
  void MergeAvatar(const Avatar& avatar);
  // Raises the counters, keeps the better achievement records and merges the avatars.
  void MergeProfile(const ProfileData& data);

  // The readers of the launcher's achievement and avatar managers register here.
  static void AddProfileReader(const std::string& name, ProfileReader reader);
  static void RemoveProfileReader(const std::string& name);
  // The platform user's account number (signed), which gives every account its own shared folder;
  // none while the platform client has no user.
  static std::optional<int32_t> GetAccount();
};
