/*
 * Keeps the supporters list, the player's supporter status and the nick current by polling,
 * without waiting for an answer. Each manager Update first advances the download and the portal,
 * then lets UpdateStatus and UpdateNick pick up what the portal's answer callbacks stored. The
 * portal sends its queued requests one at a time, and a nick is requested only for a credited
 * supporter with no nick yet. SetFolder and the service settings must be in place before the
 * manager is constructed, since its constructor copies paths and addresses.
 */
#include "launcher/services/supporters_manager.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "engine/core/log_fail.h"
#include "engine/online/steam_api.h"
#include "engine/storage/disk_utils.h"
#include "engine/storage/disk_file.h"
#include "engine/storage/root.h"
#include "launcher/core/timed_file.h"
#include "launcher/services/online_transfers.h"

namespace {
// An empty folder leaves file names relative to the working directory; "data" turns "list" into
// "data/list". The downloader's paths are fixed in the manager's constructor while LoadSupporters
// builds its own later, so a change in between would make them look in different places.
std::string g_folder;
std::string PathOf(const char* file) { return g_folder.empty() ? std::string(file) : g_folder + "/" + file; }

void LogUnexpected(const char* request, int32_t code, const std::string& body) {
  Vyr::Log(Vyr::LOG_ERROR,
           "OrvSupportersPortalConnection (%s): Unexpected response from supporters portal (code: %d, body: %s)",
           request, code, body.c_str());
}
}  // namespace

void OrvSupportersManager::SetFolder(const std::string& folder) { g_folder = folder; }

bool OrvSupportersPortalConnection::Queue(
    const std::string& path, std::string body,
    std::function<void(OrvSupportersPortalConnection&, int32_t, const std::string&)> callback) {
  // False means nothing was queued. UpdateStatus and UpdateNick then leave their requested flags
  // clear and try again on the next Update.
  if (baseAddress.empty()) return false;  // no portal configured
  // Address and path are joined as they are, so the base address must bring its own separator at
  // the end.
  requests.push_back({baseAddress + path, std::move(body), std::move(callback)});
  return true;
}

void OrvSupportersPortalConnection::Update() {
  // The request in flight stays at the front of the queue until its transfer ends, which is how
  // the answer finds its callback.
  if (connection) {
    if (connection->IsRunning()) return;
    int32_t code = connection->GetResponseCode();
    std::string body = connection->GetResponseBody();
    // The cut comes before the callback, so it bounds both the log lines and the stored nick.
    if (body.size() > kMaxBody) body.resize(kMaxBody);
    connection.reset();
    if (!requests.empty()) {
      // The request is moved out and popped before its callback runs, so the callback may queue
      // another one without touching the entry being answered.
      OrvSupportersPortalRequest request = std::move(requests.front());
      requests.pop_front();
      if (request.callback) request.callback(*this, code, body);
    }
  }
  // The next request starts in the same pass that finished the last one. When JsonQuery returns
  // null the request keeps its place and is tried again on the next Update.
  if (!connection && !requests.empty()) {
    const OrvSupportersPortalRequest& front = requests.front();
    connection = OrvOnlineTransfers::JsonQuery(front.url, front.body);
  }
}

void OrvSupportersPortalConnection::OnAddSupporterAnswer(OrvSupportersPortalConnection&, int32_t code,
                                                         const std::string& body) {
  if (code == 200)
    Vyr::Log(Vyr::LOG_INFO, "OrvSupportersPortalConnection: Supporter added sucessfully");
  else
    LogUnexpected("AddSupporter", code, body);
}

void OrvSupportersPortalConnection::OnSupporterStatusAnswer(OrvSupportersPortalConnection& portal, int32_t code,
                                                            const std::string& body) {
  if (code == 404) {
    portal.receivedStatus = OrvSupporterPending;
    return;
  }
  if (code != 200) {
    LogUnexpected("GetSupporterStatus", code, body);
    return;
  }
  // Reads an optional minus and then digits, ignoring what follows them: "2" and a 2 with a line
  // break both give 2, while an empty body, a lone minus or a leading space gives
  // OrvSupporterUndetermined.
  const char* p = body.c_str();
  bool negative = *p == '-';
  if (negative) ++p;
  if (*p < '0' || *p > '9') {
    portal.receivedStatus = OrvSupporterUndetermined;
    return;
  }
  int64_t value = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    value = value * 10 + (*p - '0');
    // Checking after each digit keeps the 64-bit value from overflowing on a long run of digits.
    // The bound is one above INT32_MAX so that -2147483648 gets through; the positive 2147483648
    // is refused by the range check after the loop.
    if (value > static_cast<int64_t>(INT32_MAX) + 1) {
      portal.receivedStatus = OrvSupporterUndetermined;
      return;
    }
  }
  if (negative) value = -value;
  if (value < INT32_MIN || value > INT32_MAX) {
    portal.receivedStatus = OrvSupporterUndetermined;
    return;
  }
  // MakeAddSupporterBody goes the other way by subtracting 1 from the enum value, so the two
  // directions agree only while pending, anonymous and credited are 1, 2 and 3.
  switch (value) {
    case 0:
      portal.receivedStatus = OrvSupporterPending;
      break;
    case 1:
      portal.receivedStatus = OrvSupporterAnonymous;
      break;
    case 2:
      portal.receivedStatus = OrvSupporterCredited;
      break;
    default:
      Vyr::Log(Vyr::LOG_ERROR, "OrvSupportersPortalConnection: Unknown supporter status (%d)",
               static_cast<int>(value));
      portal.receivedStatus = OrvSupporterUndetermined;
      break;
  }
}

void OrvSupportersPortalConnection::OnSupporterNickAnswer(OrvSupportersPortalConnection& portal, int32_t code,
                                                          const std::string& body) {
  if (code == 200)
    portal.nick = body;
  else
    LogUnexpected("GetSupporterNick", code, body);
}

const char OrvSupportersLoadedEvent::kKind = 0;

OrvSupportersManager::OrvSupportersManager() {
  const OrvServicesSettings& settings = GetOrvServicesSettings();
  downloader.targetFile = PathOf(DownloadedFileName);
  downloader.tempFile = PathOf(TempFileName);
  downloader.url = settings.supportersListUrl;
  portal.baseAddress = settings.supportersPortalUrl;
  portal.password = settings.supportersPortalPassword;
  // The callback captures this manager, so the destructor has to clear it before the downloader
  // goes away.
  downloader.callback = [this](bool success) {
    if (success) LoadSupporters();
  };
  downloader.Start();
  // A nick found here keeps UpdateNick from asking the portal at all.
  if (std::optional<std::string> nick = OrvUtils::ReadTimedFile(CookieName)) cookieNick = *nick;
}

OrvSupportersManager::~OrvSupportersManager() {
  // Clearing the callback first means that dropping the transfers cannot lead into LoadSupporters
  // during destruction. Each reset aborts a running transfer and waits for its thread.
  downloader.callback = nullptr;
  downloader.connection.reset();
  portal.connection.reset();
}

void OrvSupportersManager::Update() {
  downloader.Update();
  portal.Update();
  UpdateStatus();
  UpdateNick();
}

void OrvSupportersManager::LoadSupporters() {
  std::string path = PathOf(DownloadedFileName);
  Vyr::StrongRef<Vyr::DiskFile> file(new Vyr::DiskFile(path, "rb"));
  // The installed list is used only when the downloaded one cannot be opened; a downloaded file
  // that opens but has refused strings is still the one loaded.
  if (!file->IsOpen()) {
    path = PathOf(InstalledFileName);
    file = new Vyr::DiskFile(path, "rb");
  }
  if (!file->IsOpen()) {
    // Observers are not notified when neither file opens.
    return Vyr::Fail<void>("OrvSupportersManager: Failed to load supporters file");
  }
  int refused = 0;
  Vyr::Root::Get()->GetStringTable().Load(file.Get(), kStringPrefix, &refused);
  // The file is let go before the observers run, so they do not find it still held here.
  file.Reset();
  if (refused > 0)
    Vyr::Log(Vyr::LOG_WARNING, "OrvSupportersManager: %d strings of %s ignored (not %s...)", refused,
             path.c_str(), kStringPrefix);
  Vyr::Log(Vyr::LOG_INFO, "OrvSupportersManager: Loaded supporters from %s", path.c_str());
  OrvSupportersLoadedEvent loaded;
  NotifyObservers(&loaded);
}

// The account id travels as a JSON string, not as a number.
std::string OrvSupportersManager::SteamIdText() const {
  return std::to_string(Vyr::VyrSteamAPI::GetLocalAccountId());
}

std::string OrvSupportersManager::MakeSteamIdBody() const {
  nlohmann::json body = {{"Password", portal.password}, {"SteamId", SteamIdText()}};
  return body.dump();
}

std::string OrvSupportersManager::MakeAddSupporterBody(const OrvSupporterInfo& info) const {
  // A status outside the range from pending to credited, such as undetermined, is sent as -1.
  int32_t status = info.status >= OrvSupporterPending && info.status <= OrvSupporterCredited ? info.status - 1 : -1;
  nlohmann::json body = {{"Email", info.email},
                         {"Name", info.name},
                         {"Password", portal.password},
                         {"SteamId", info.steamId},
                         {"SupporterStatus", status}};
  // dump throws on text that is not valid UTF-8, so the e-mail and name must already be UTF-8.
  return body.dump();
}

void OrvSupportersManager::AddSupporter(const OrvSupporterInfo& info) {
  portal.Queue("addsupporter", MakeAddSupporterBody(info), &OrvSupportersPortalConnection::OnAddSupporterAnswer);
  portal.receivedStatus = OrvSupporterUndetermined;
}

void OrvSupportersManager::UpdateStatus() {
  // While a request is out, the flag prevents a second one and the portal's field is read on each
  // pass. The portal was updated earlier in the same pass, so a fresh answer is seen at once.
  if (statusRequested) {
    cachedStatus = portal.receivedStatus;
    if (cachedStatus != OrvSupporterUndetermined) statusRequested = false;
  } else if (cachedStatus == OrvSupporterUndetermined) {
    if (portal.Queue("getsupporterstatus", MakeSteamIdBody(), &OrvSupportersPortalConnection::OnSupporterStatusAnswer))
      statusRequested = true;
  }
}

void OrvSupportersManager::UpdateNick() {
  // UpdateStatus runs just before this, so the pass that learns of a credited status can already
  // queue the nick request.
  if (cachedStatus != OrvSupporterCredited) return;
  if (nickRequested) {
    cookieNick = portal.nick;
    if (cookieNick) {
      nickRequested = false;
      // An empty nick ends the asking for this manager but is not written to the cookie, so it is
      // not remembered for a later start.
      if (!cookieNick->empty()) OrvUtils::WriteTimedFile(*cookieNick, CookieName, kCookieSeconds);
    }
  } else if (!cookieNick) {
    if (portal.Queue("getsupporternick", MakeSteamIdBody(), &OrvSupportersPortalConnection::OnSupporterNickAnswer))
      nickRequested = true;
  }
}
