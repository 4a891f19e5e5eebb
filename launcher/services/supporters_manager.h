#pragma once
// The game's supporters: the published supporters string file, and the player's own supporter
// record kept by the supporters portal (status and credited nick).
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/object.h"
#include "engine/core/singleton.h"
#include "launcher/services/launcher_file_downloader.h"

enum OrvSupporterStatus : int32_t {
  OrvSupporterPending = 1,
  OrvSupporterAnonymous = 2,
  OrvSupporterCredited = 3,
  OrvSupporterUndetermined = 100,
};

struct OrvSupporterInfo {
  std::string steamId;
  std::string email;
  std::string name;
  int32_t status = OrvSupporterUndetermined;
};

class OrvSupportersPortalConnection;

struct OrvSupportersPortalRequest {
  std::string url;
  std::string body;
  std::function<void(OrvSupportersPortalConnection& portal, int32_t code, const std::string& body)> callback;
};

class OrvSupportersPortalConnection {
 public:
  static constexpr size_t kMaxBody = 2048;

  // Runs the queued requests one at a time; the next starts in the frame the previous one ended.
  void Update();
  // False (nothing queued) while the portal has no address.
  bool Queue(const std::string& path, std::string body,
             std::function<void(OrvSupportersPortalConnection&, int32_t, const std::string&)> callback);

  static void OnAddSupporterAnswer(OrvSupportersPortalConnection& portal, int32_t code, const std::string& body);
  static void OnSupporterStatusAnswer(OrvSupportersPortalConnection& portal, int32_t code, const std::string& body);
  static void OnSupporterNickAnswer(OrvSupportersPortalConnection& portal, int32_t code, const std::string& body);

  std::unique_ptr<OrvHttpTransfer> connection;
  std::string baseAddress;
  std::string password;
  std::deque<OrvSupportersPortalRequest> requests;
  int32_t receivedStatus = OrvSupporterUndetermined;
  std::optional<std::string> nick;
};

// Sent to the observers once a supporters list has been read into the string table.
struct OrvSupportersLoadedEvent : Vyr::VyrEvent {
  static const char kKind;
  OrvSupportersLoadedEvent() { kind = &kKind; }
};

// The application's manager is the current instance, which the acknowledgement window sends to.
class OrvSupportersManager : public Vyr::Observable, public Vyr::SingletonEx<OrvSupportersManager> {
 public:
  static constexpr const char* DownloadedFileName = "supporters.utf8.downloaded";
  static constexpr const char* TempFileName = "supporters.utf8.downloaded.tmp";
  static constexpr const char* InstalledFileName = "supporters.utf8";
  static constexpr const char* CookieName = "supporter_nick.cookie";
  // The ids the supporters list may set. The file comes from the network: it may add supporters but
  // never replace another text of the program.
  static constexpr const char* kStringPrefix = "supporters_";
  static constexpr int64_t kCookieSeconds = 86400;

  OrvSupportersManager();
  ~OrvSupportersManager() override;

  // The four per-frame steps, in order.
  void Update();
  void UpdateStatus();
  void UpdateNick();
  void LoadSupporters();
  void AddSupporter(const OrvSupporterInfo& info);

  std::string MakeSteamIdBody() const;
  std::string MakeAddSupporterBody(const OrvSupporterInfo& info) const;

  // The folder of the supporters files; empty for the working folder. Tests redirect it.
  static void SetFolder(const std::string& folder);

  OrvLauncherFileDownloader downloader;
  OrvSupportersPortalConnection portal;
  int32_t cachedStatus = OrvSupporterUndetermined;
  bool statusRequested = false;
  std::optional<std::string> cookieNick;
  bool nickRequested = false;

 private:
  std::string SteamIdText() const;
};
