#pragma once
// The game object: created when the player chooses the game and alive until the game is left. It
// owns the content managers (group 0), the game's ticking services (group 1), the analytics services
// and the objects that also hear analytics events (group 2), keeps the global progress record and
// its pending-save flag, loads the content behind the loader and passes game events on to its
// services.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/dyn_group.h"
#include "engine/core/ref_obj.h"
#include "engine/core/singleton.h"
#include "game/rules/content/resource_class.h"
#include "game/rules/run/duskvane_data.h"
#include "game/rules/edges/game_edges.h"
#include "game/screens/battle_gui/widgets/screen_edges.h"
#include "game/screens/services/game_analytics.h"
#include "launcher/core/game_base.h"

class DskAchievementCollector;
class DskLeaderboardCollection;
class DskMessageBox;
class DskMultiplayerCheck;
class DskPeripheralHub;

namespace Vyr {
class AppLoaderLayer;
class IGUIDrawer;
class Multiplayer;
class Package;
}  // namespace Vyr

class DuskvaneGame : public Vyr::DynGroupHelper<Vyr::Object>,
                     public Vyr::SingletonEx<DuskvaneGame>,
                     public OrvGameBase,
                     public IDskScreensGame {
  VYR_DECLARE_CLASS(DuskvaneGame)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  enum Group : Vyr::VyrGroup { MANAGERS = 0, SERVICES = 1, ANALYTICS = 2 };
  static constexpr const char* kInstanceName = "Duskvane Game";

  // The game object, null while none exists (the launcher's own accessor answers its game base).
  static DuskvaneGame* Instance() { return Vyr::SingletonEx<DuskvaneGame>::Instance(); }

  // Creates the game object once and starts its loader; a second start only logs.
  static void StartGame(Vyr::Object* picture);

  // Creates the "Leaderboards" service and becomes the handler of posted game events.
  explicit DuskvaneGame(std::string name);
  ~DuskvaneGame() override;

  // Achievement events go to the achievement collector only; analytics events to every analytics
  // service in list order, then to group 2; every other event goes to the services in group order
  // until one returns 0.
  int ProcessEvent(Vyr::VyrEvent* event) override;
  // Drives the transport and the children, then queues one save of the global progress when the
  // pending-save flag is set, clearing it.
  int Update(Vyr::VyrTime elapsed) override;

  // The game's GUI drawer once the loader registered it, else null.
  Vyr::IGUIDrawer* GetGUIDrawer() const;

  // ---- OrvGameBase ----
  void InitLoader(Vyr::Object* picture) override;
  uint32_t GetAchievementTag() override { return 0; }
  void OnAchievementUnlocked(int achievement, int level) override;
  int GetCursorSprite() override { return 102; }
  // Mounts the language packages ("en" always, required; the settings' language after it) and
  // loads the game's string files.
  void OnLanguageChanged() override;
  std::map<std::string, std::string> GetFeedbackFields() override { return {}; }

  // What the loader-complete event runs: takes the loader's packages, loads the collected resource
  // lists and creates the game's services; with missing content it leaves the game instead.
  void OnLoaderComplete(Vyr::AppLoaderLayer* loader);
  // Loads "duskvane.dat" from the active slot, else from the other; when both fail the slots are
  // quarantined, a default record is saved and the player is told where the saves lie. The card
  // renderers then take the record's card interface size, also when there was no file to read.
  void LoadGlobalProgress();
  // The localized "msg_corrupt_save_path" with the save folder filled in, every backslash doubled.
  static std::string CorruptSaveMessage(const std::string& folder);
  // The notice shown after both progress slots failed: taller than the default box for the path.
  static DskMessageBox* ShowCorruptSaveBox(const std::string& folder);
  // Tells the player that saves were damaged and kept aside in the save folder: the notice goes into
  // the application, unless the one shown last is still open (files set aside together are told of
  // once).
  void TellOfDamagedSaves() override;

  // The class's progress record, created with zeros when absent.
  DskClassUnlockRecord& GetClassProgress(const std::string& className) override {
    return data_.classProgress[className];
  }
  bool HasClassProgress(const std::string& className) const override {
    return data_.classProgress.count(className) != 0;
  }
  // The global progress, saved as "duskvane.dat".
  DskDuskvaneData& GetDuskvaneData() override { return data_; }

  // Set by code that changed global progress; the next update queues one save.
  void SetPendingSave(bool pending) override { pendingSave_ = pending; }
  bool IsPendingSave() const { return pendingSave_; }

  // The analytics client's keys, read from the deployment's settings; empty when not configured.
  struct AnalyticsKeys {
    std::string game;    // 32 characters
    std::string secret;  // 40 characters
    std::string address;  // the collector; empty: nothing is sent
  };
  static AnalyticsKeys ReadAnalyticsKeys();
  // Set: no analytics implementation is created.
  uint8_t analyticsOff = 0;
  // Creates the analytics services unless switched off or running already.
  void StartAnalytics() override;
  // The analytics services in the order events reach them, and the configuration they were given.
  const std::vector<std::unique_ptr<IGameAnalytics>>& GetAnalyticsServices() const { return analyticsServices_; }
  const IGameAnalytics::Config& GetAnalyticsConfig() const { return analyticsConfig_; }

  // The accessors of parts from the screens above are templates on the part's class: the caller, which
  // uses the part, knows its class; the game object need not.
  // The first service of that class; null without one.
  template <class Service>
  Service* FindService() const {
    for (Vyr::Object* service : services_.Members())
      if (auto* found = Vyr::Cast<Service>(service)) return found;
    return nullptr;
  }
  template <class Leaderboards = DskLeaderboardCollection>
  Leaderboards* GetLeaderboards() const {
    return FindService<Leaderboards>();
  }
  IDskRunLeaderboards* GetRunLeaderboards() const override;
  template <class Collector = DskAchievementCollector>
  Collector* GetAchievements() const {
    return Vyr::Cast<Collector>(achievements_.Get());
  }
  // Replaces the achievement collector (in group 1 too); the new one hears every achievement event.
  void SetAchievements(Vyr::Object* collector);
  Vyr::Multiplayer* GetMultiplayer() const override { return transport_.get(); }
  // The multiplayer service for the rest of the run, in place of an earlier one.
  void SetMultiplayer(std::unique_ptr<Vyr::Multiplayer> multiplayer);
  DskMultiplayerCheck* GetMultiplayerCheck() const override { return multiplayerCheck_.Get(); }
  // The connectivity check, in place of an earlier one, updated among the services.
  void SetMultiplayerCheck(DskMultiplayerCheck* check);
  // The lighting hub; null unless "peripheral.txt" was found when the game loaded.
  template <class Hub = DskPeripheralHub>
  Hub* GetLightingHub() const {
    return Vyr::Cast<Hub>(lightingHub_.Get());
  }
  // Whether "peripheral.txt" exists, looked up once per process.
  static bool IsLightingWanted();
  // InitLoader's lighting step: with the lighting file, a new hub in group 1 replaces the old one.
  void SetUpLighting();
  // The resource lists the content asked for while loading (filled on the loader's thread).
  DskResourceList& GetResourceListNames() { return resourceListNames_; }
  // The loader InitLoader created, until it completes.
  Vyr::AppLoaderLayer* GetLoader() const;

 private:
  // The file's record, or the fallbacks of LoadGlobalProgress.
  void ReadGlobalProgress();
  void MountLanguage(const std::string& language, bool required);
  void MountPackage(const std::string& name, bool inMemory, bool packed, bool required);
  // Logs the package and clears contentComplete: the game returns with the damaged-files notice.
  void ReportDamagedPackage(Vyr::Package* package);

  Vyr::StdVectorDynGroup<Vyr::Object, 0> managers_;
  Vyr::StdVectorDynGroup<Vyr::Object, 1> services_;
  Vyr::StdVectorDynGroup<Vyr::Object, 2> analytics_;
  std::vector<std::unique_ptr<IGameAnalytics>> analyticsServices_;
  IGameAnalytics::Config analyticsConfig_;
  DskDuskvaneData data_;
  bool pendingSave_ = false;
  std::unique_ptr<Vyr::Multiplayer> transport_;
  Vyr::StrongRef<DskMultiplayerCheck> multiplayerCheck_;
  Vyr::StrongRef<Vyr::Object> lightingHub_;
  Vyr::StrongRef<Vyr::Object> achievements_;
  DskResourceList resourceListNames_;
  Vyr::StrongRef<Vyr::Object> loader_;
  Vyr::WeakRef drawer_;
  // The drawer that was current before the game's, made current again when the game leaves.
  Vyr::WeakRef previousDrawer_;
  Vyr::WeakRef damagedSavesNotice_;
  // The damaged resources counted before this game began: those after it make its content damaged.
  size_t damagedResourcesAtStart_ = 0;
};
