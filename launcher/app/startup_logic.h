#pragma once
// The launcher's start-up: one pass that loads the saves, mounts the packages, configures sound,
// display and scripting, initialises the root and builds the application; then an object in the
// application that shows the logos while the loader works, may ask for a language and finally
// opens the launcher main menu.
#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "engine/app/app_object.h"
#include "engine/storage/graphics_settings.h"

namespace Vyr {
class LogoScreenSequence;
}
class OrvLoader;
class OrvProfile;

class OrvStartupLogic : public Vyr::AppObject {
  VYR_DECLARE_CLASS(OrvStartupLogic)
 public:
  enum State : int32_t { STATE_FINISHED = 0, STATE_LOADING = 1, STATE_LANGUAGE = 2 };
  static constexpr uint8_t kNewestProfileVersion = 7;
  static constexpr int32_t kDeviceFailureCode = 99002;

  // `sameVersion`: the settings recorded this version at the previous start; `versionChanged`: they
  // recorded another one (a first start records none, and sees no changelog).
  explicit OrvStartupLogic(std::string name = "unnamed", bool sameVersion = false, bool versionChanged = false);
  ~OrvStartupLogic() override;

  // The start-up sequence: -1 a normal start (windows layer and this object), 2 starts the game
  // directly, 1 neither.
  static void Run(int mode);

  int Update(Vyr::VyrTime dt) override;
  int Render(Vyr::VyrTime dt) override;

  // The display record for the root, from the settings.
  static Vyr::GraphicsSettings BuildDisplayRecord();
  // Of 1920 x 1080 and 1920 x 1200, the design size whose aspect is nearest to width / height
  // (the first wins a tie); (0, 0) for a height of 0.
  static std::pair<int32_t, int32_t> ChooseVirtualSize(int32_t width, int32_t height);
  // The renderer's failure callback: for 99002 stores a 1024 x 768 window for the next start.
  static void OnDeviceFailure(int32_t code);

  // Profiles and folders.
  static int MigrateSaveFolder(const std::string& sharedFolder, const std::string& accountFolder);
  static void SetupProfile();
  static void BackupProfiles(const std::string& saveFolder, const std::vector<OrvProfile*>& profiles);
  static void RenameDefaultProfile();
  static void ArchiveLanguageFolders();
  using ListingRoutine = std::function<int(const std::string& folder, std::vector<std::string>& out)>;
  static std::vector<std::string> ListLanguageEntries(const ListingRoutine& list);
  static bool IsLanguageEntry(const std::string& path);
  // Whether a sub-folder of `folder` holds a profile file or a slot's clean marker.
  static bool HasProfileSlots(const std::string& folder);
  // "\backup-YYYY-MM-DD-HHMM" from a local time.
  static std::string BackupFolderName(const std::tm& local);
  // The local time the backups are named by; tests replace it (null restores the clock).
  static void SetLocalTimeSource(std::function<std::tm()> source);
  static bool GetDefaultProfileCreated();
  static void SetDefaultProfileCreated(bool created);

  // Lighting.
  static void SetupPeripherals();
  // Whether "peripheral.txt" is in the working folder, decided on the first call of the run.
  static bool PeripheralFilePresent();
  // Lets the next call decide again (tests).
  static void ForgetPeripheralFile();

  // Mounts the launcher's packages, each from its pack when there is one. A pack that cannot be
  // read whole is logged and told with the damaged-files notice when the main menu takes over.
  static void MountPackages();
  // The damaged packs not yet told, by their mounted names.
  static std::vector<std::string> GetDamagedPackages();
  // Tells what the start-up found damaged, once: a damaged pack or a resource that did not decode
  // since it began. The launcher's notice box says it, or the system's box in plain text when a
  // pack of the fonts is damaged and the box's text may not be readable.
  static void TellDamagedFiles();

  // Whether the translation in use is marked stale by the configuration strings.
  static bool IsTranslationStale();

  int32_t GetState() const { return state_; }
  bool GetSameVersion() const { return sameVersion_; }
  bool GetVersionChanged() const { return versionChanged_; }
  Vyr::LogoScreenSequence* GetLogoSequence() const { return logo_; }
  OrvLoader* GetLoader() const { return loader_; }
  Vyr::AppObjectList& Children() { return children_; }

 private:
  void EnterLoading();
  void EnterLanguage();
  void Finish();

  Vyr::AppObjectList children_{3};
  Vyr::LogoScreenSequence* logo_ = nullptr;
  OrvLoader* loader_ = nullptr;
  int32_t state_ = STATE_LOADING;
  bool sameVersion_ = false;
  bool versionChanged_ = false;
};
