#pragma once
// The launcher configuration: which of the maker's games stand on the main menu's pedestals, how
// many avatars each game has and the news to show. Read from the downloaded copy, else from the
// copy installed with the program.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/singleton.h"
#include "launcher/services/launcher_file_downloader.h"

class TiXmlElement;

enum OrvLauncherGameOptionType : int32_t {
  OrvGameOptionBuy = 1,
  OrvGameOptionLaunch = 2,
  OrvGameOptionMessage = 3,
  OrvGameOptionWeb = 4,
  OrvGameOptionWishlist = 5,
};

struct OrvLauncherGameOption {
  std::string name;
  int32_t type = 0;
  std::string content;
  std::string title;
  std::string url;
  bool isDefault = false;

  // A callable that performs the option for the game through the game platform manager; a message
  // opens a launcher message box in the application.
  std::function<void()> MakeAction(int32_t gameId) const;
};

struct OrvLauncherGameInfo {
  std::string name;
  int32_t gameId = 0;
  int32_t status = 0;  // 0 unknown, 1 announced, 2 beta, 3 released
  uint32_t color = 0xFFFFFFFFu;
  std::string codename;
  std::string fullStoreId;
  std::string demoStoreId;
  std::vector<OrvLauncherGameOption> options;
  bool currentGame = false;
};

struct OrvLauncherPedestalInfo {
  uint32_t color = 0xFFC8C8C8u;
  uint32_t selectColor = 0xFFFFFFFFu;
  std::vector<OrvLauncherGameInfo> games;
};

struct OrvLauncherNewsInfo {
  int32_t id = 0;
  int32_t gameId = 0;
  int32_t image = 0;
  std::string title;
  std::string text;
  std::optional<OrvLauncherGameOption> option;
};

class OrvLauncherGameInfoBuilder {
 public:
  enum Flags : uint32_t { NAME = 1, GAME_ID = 2, STATUS = 4, COLOR = 8, CODENAME = 16 };
  void SetName(const std::string& v) { info.name = v; flags |= NAME; }
  void SetGameId(int32_t v) { info.gameId = v; flags |= GAME_ID; }
  void SetStatus(int32_t v) { info.status = v; flags |= STATUS; }
  void SetColor(uint32_t v) { info.color = v; flags |= COLOR; }
  void SetCodename(const std::string& v) { info.codename = v; flags |= CODENAME; }
  void SetFullStoreId(const std::string& v) { info.fullStoreId = v; }
  void SetDemoStoreId(const std::string& v) { info.demoStoreId = v; }
  void AddOption(const OrvLauncherGameOption& o) { info.options.push_back(o); }
  // The record; logs "Build game info: setup is not complete" unless all five fields were set.
  // The builder is reset either way.
  OrvLauncherGameInfo Build();
  void Reset() { *this = OrvLauncherGameInfoBuilder(); }

  OrvLauncherGameInfo info;
  uint32_t flags = 0;
};

class OrvLauncherConfigManager;

// Sent to the observers after a reload.
struct OrvLauncherConfigEvent : Vyr::VyrEvent {
  static const char kKind;
  OrvLauncherConfigEvent() { kind = &kKind; }
  int32_t id = 1;
  OrvLauncherConfigManager* sender = nullptr;
};

class OrvLauncherConfigManager : public Vyr::Object,
                                 public Vyr::SingletonEx<OrvLauncherConfigManager>,
                                 public Vyr::Observable {
  VYR_DECLARE_CLASS(OrvLauncherConfigManager)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr const char* kDownloadedFile = "orv_launcher_2.xml.downloaded";
  static constexpr const char* kTempFile = "orv_launcher_2.xml.downloaded.tmp";
  static constexpr const char* kInstalledFile = "orv_launcher_2.xml";
  static constexpr const char* kPlatform = "steam";
  static constexpr int kPedestalCount = 7;
  static constexpr int kCurrentGameId = 2;

  explicit OrvLauncherConfigManager(std::string name);
  ~OrvLauncherConfigManager() override;

  void Load();
  void Reload();
  int Update(Vyr::VyrTime dt) override;
  // Starts the download of the published configuration (nothing without an address).
  void StartDownload();

  const std::optional<OrvLauncherPedestalInfo>& GetPedestal(int index) const { return pedestals_[index]; }
  // What the player reads for launcher product `gameId`: its text "product_<code>" when this build
  // has one (an advertised product that is not installed has none), else the configuration's name
  // for it shown as written, else its code.
  static std::string ProductName(int32_t gameId);
  const std::vector<int32_t>& GetAvatarCounts() const { return avatarCounts_; }
  const std::optional<OrvLauncherNewsInfo>& GetNews() const { return news_; }
  int32_t GetNewestNewsId() const { return news_ ? news_->id : INT32_MIN; }
  bool IsLoaded() const { return loaded_; }
  OrvLauncherFileDownloader& Downloader() { return downloader_; }

  // The folder of the configuration files; empty for the working folder. Tests redirect it.
  static void SetFolder(const std::string& folder);
  static std::string PathOf(const char* file);

  // Pieces of the reader, public for their callers elsewhere and for tests.
  static std::optional<uint32_t> ParseColor(const char* text);
  static std::optional<int32_t> ParseInt(const char* text);
  // True when the element passes the platform filter.
  static bool PassesPlatform(const TiXmlElement* element, const std::string& platform);
  static const TiXmlElement* FindLocalizedChild(const TiXmlElement* parent, const char* child, const char* attribute,
                                                const std::string& value);
  // A store id is used only when it is all digits.
  static bool IsValidStoreId(const std::string& id);

 private:
  bool ReadDocument(const std::string& path, void* document, std::string& message, int& version);
  std::optional<OrvLauncherPedestalInfo> ReadPedestal(const TiXmlElement* root, int index);
  void ReadGame(const TiXmlElement* game, OrvLauncherGameInfoBuilder& builder, OrvLauncherPedestalInfo& pedestal);
  std::optional<OrvLauncherGameOption> ReadOption(const TiXmlElement* option);
  std::vector<int32_t> ReadAvatarCounts(const TiXmlElement* root);
  void UpdateProductTable();
  void SetupCurrentGame();
  void UpdateGameNames();
  void MountSharedPackages();
  void SelectNews(const TiXmlElement* root);

  OrvLauncherFileDownloader downloader_;
  std::array<std::optional<OrvLauncherPedestalInfo>, kPedestalCount> pedestals_;
  std::vector<int32_t> avatarCounts_;
  std::optional<OrvLauncherNewsInfo> news_;
  std::string language_;
  bool loaded_ = false;
};
