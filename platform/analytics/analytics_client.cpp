/*
 * Queues analytics events as JSON rows in a local SQLite store and posts them to a collector in
 * signed, gzip-compressed batches from a worker thread. The Add functions check Accept, build the
 * event through Category and pass it to Keep, which stores it and wakes the worker once the submit
 * interval has passed. Rows stay until the collector takes or refuses them or the store overflows,
 * so they survive failed sends and restarts. One non-recursive mutex guards the client, so
 * functions that lock it must be called without it. Initialize comes first, OnQuit last.
 */
#include "platform/analytics/analytics_client.h"

#include <curl/curl.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <sqlite3.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>
#include <thread>

namespace Analytics {

namespace {

using Json = nlohmann::json;

LogFunction& Logger() {
  static LogFunction logger = nullptr;
  return logger;
}

// Cuts lines at 511 characters. The callers hold the client's mutex, some of them on the worker
// thread, so a log function must not call back into functions that lock it, such as Submit or
// Sent; that would deadlock.
void Log(int level, const char* format, ...) {
  LogFunction logger = Logger();
  if (!logger) return;
  char line[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  logger(level, line);
}

std::vector<std::string> Texts(const std::vector<Entry>& entries) {
  std::vector<std::string> texts;
  // strnlen stops at the end of the array, so an entry filled to its last byte without a
  // terminator is still read within bounds.
  for (const Entry& entry : entries) texts.emplace_back(entry.data(), strnlen(entry.data(), entry.size()));
  return texts;
}

// Used for the text record only, where 1.5 becomes "1.500"; the JSON events carry the number
// itself.
std::string Number(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.3f", value);
  return buffer;
}

// The running client: its store, its keys and its worker. Everything but the thread object is
// guarded by the mutex; the store is touched only under it.
struct Client {
  std::mutex mutex;
  std::condition_variable wake;
  // Signalled after each submission pass; WaitForIdle waits on it.
  std::condition_variable idle;
  sqlite3* db = nullptr;
  std::string eventsUrl;
  std::string gameKey;
  std::string secretKey;
  std::string userId;
  std::string sessionId;
  int64_t sessionNumber = 0;
  double sessionStart = 0;
  // The time of the last request to send, whether or not that send succeeded.
  double lastSubmit = 0;
  bool submitRequested = false;
  // True during a whole pass, including the moments when the lock is released for a post. Without
  // it WaitForIdle would take a running post for idleness.
  bool busy = false;
  bool stopping = false;
  SentCounts sent;
  ClientSettings settings;
  // Must be joined through Stop before the process tears down its statics, because destroying a
  // joinable thread terminates the program.
  std::thread worker;
};

Client& TheClient() {
  static Client client;
  return client;
}

// Seconds from an arbitrary start, so only differences between two calls mean anything. A clock
// from the settings replaces the steady clock; it is called with the mutex held and must not lock
// it again.
double Now(const ClientSettings& settings) {
  if (settings.clock) return settings.clock();
  using namespace std::chrono;
  return duration_cast<duration<double>>(steady_clock::now().time_since_epoch()).count();
}

// Gives two digits a byte, so 16 bytes make 32 characters. A byte of 171 becomes "ab": 171 >> 4 is
// 10 and 171 & 15 is 11.
std::string RandomHex(size_t bytes) {
  std::random_device device;
  static const char* const kDigits = "0123456789abcdef";
  std::string text;
  for (size_t i = 0; i < bytes; ++i) {
    const unsigned value = device() & 0xffu;
    text += kDigits[value >> 4];
    text += kDigits[value & 15u];
  }
  return text;
}

// ---- the store: bound statements only ----

class Statement {
 public:
  Statement(sqlite3* db, const char* sql) {
    // A statement that fails to prepare stays null: Bind then does nothing and Step reports an
    // error, so callers need to check only the result of Step.
    if (db && sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr) != SQLITE_OK) statement_ = nullptr;
  }
  ~Statement() { sqlite3_finalize(statement_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  explicit operator bool() const { return statement_ != nullptr; }
  Statement& Bind(int index, const std::string& text) {
    // Parameter indices start at 1, while column indices start at 0. SQLITE_TRANSIENT makes SQLite
    // copy the text, so a temporary string may be bound.
    if (statement_) sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    return *this;
  }
  Statement& Bind(int index, int64_t value) {
    if (statement_) sqlite3_bind_int64(statement_, index, value);
    return *this;
  }
  // SQLITE_ROW, SQLITE_DONE or an error.
  int Step() { return statement_ ? sqlite3_step(statement_) : SQLITE_ERROR; }
  int64_t Int(int column) { return sqlite3_column_int64(statement_, column); }
  std::string Text(int column) {
    // The text is fetched before its byte count, since the fetch may convert the value and change
    // its length. A NULL column becomes an empty string.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement_, column))) : std::string();
  }

 private:
  sqlite3_stmt* statement_ = nullptr;
};

bool Execute(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

// A missing key and a failed read both give an empty string, which Initialize treats as a value
// not yet set.
std::string ReadState(sqlite3* db, const std::string& key) {
  Statement select(db, "SELECT value FROM state WHERE key = ?1");
  select.Bind(1, key);
  return select.Step() == SQLITE_ROW ? select.Text(0) : std::string();
}

void WriteState(sqlite3* db, const std::string& key, const std::string& value) {
  Statement upsert(db, "INSERT OR REPLACE INTO state (key, value) VALUES (?1, ?2)");
  upsert.Bind(1, key).Bind(2, value).Step();
}

int64_t CountEvents(sqlite3* db) {
  Statement count(db, "SELECT COUNT(*) FROM events");
  return count.Step() == SQLITE_ROW ? count.Int(0) : 0;
}

// The lock must be held. The new event goes in first and the surplus is cut afterwards, so the
// oldest rows make way: with a limit of 500 and 503 rows, the three lowest ids go.
void StoreEvent(Client& c, const std::string& body) {
  Statement insert(c.db, "INSERT INTO events (body) VALUES (?1)");
  if (insert.Bind(1, body).Step() != SQLITE_DONE) {
    Log(3, "Analytics: an event could not be stored (%s)", sqlite3_errmsg(c.db));
    return;
  }
  const int64_t excess = CountEvents(c.db) - static_cast<int64_t>(c.settings.maxStoredEvents);
  if (excess > 0) {
    Statement drop(c.db, "DELETE FROM events WHERE id IN (SELECT id FROM events ORDER BY id LIMIT ?1)");
    drop.Bind(1, excess).Step();
    Log(2, "Analytics: the store is full, %lld oldest events dropped", static_cast<long long>(excess));
  }
}

bool OpenStore(Client& c, const std::string& folder) {
  std::error_code error;
  // An error is not examined here; if the folder is unusable, opening the file below fails and is
  // reported.
  std::filesystem::create_directories(folder, error);
  const std::string path = (std::filesystem::path(folder) / kStoreFileName).string();
  if (sqlite3_open_v2(path.c_str(), &c.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                      nullptr) != SQLITE_OK) {
    Log(3, "Analytics: the event store could not be opened");
    // SQLite usually hands out a handle even when opening fails, and it has to be closed. The null
    // left behind marks the client as not running for the other functions.
    sqlite3_close(c.db);
    c.db = nullptr;
    return false;
  }
  // AUTOINCREMENT never reuses an id, even after rows are deleted. Sending relies on this: an
  // event stored during a post gets a higher id than those in the batch and is not deleted with
  // them.
  if (!Execute(c.db, "CREATE TABLE IF NOT EXISTS events (id INTEGER PRIMARY KEY AUTOINCREMENT, body TEXT NOT NULL)") ||
      !Execute(c.db, "CREATE TABLE IF NOT EXISTS state (key TEXT PRIMARY KEY, value TEXT NOT NULL)")) {
    Log(3, "Analytics: the event store could not be prepared");
    sqlite3_close(c.db);
    c.db = nullptr;
    return false;
  }
  return true;
}

// ---- sending ----

std::string Gzip(const std::string& data) {
  z_stream stream{};
  // Adding 16 to the window bits makes zlib write a gzip header and trailer, matching the
  // Content-Encoding header of the post.
  if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) return {};
  // deflateBound gives the largest possible size, so a single deflate call with Z_FINISH can
  // complete; the string is then cut to what was written.
  std::string out(deflateBound(&stream, static_cast<uLong>(data.size())), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  stream.avail_in = static_cast<uInt>(data.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  const int result = deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return result == Z_STREAM_END ? out : std::string();
}

// Reports the whole answer as consumed. Any smaller count would make curl abort the transfer, and
// without a callback curl would print the body to standard output.
size_t Discard(char*, size_t size, size_t count, void*) { return size * count; }

// The HTTP status of the post, 0 when no answer came.
long Post(const std::string& url, const std::string& body, const std::string& signature, long timeout) {
  CURL* curl = curl_easy_init();
  if (!curl) return 0;
  curl_slist* headers = nullptr;
  headers = curl_slist_append(headers, "Content-Type: application/json");
  headers = curl_slist_append(headers, "Content-Encoding: gzip");
  headers = curl_slist_append(headers, ("Authorization: " + signature).c_str());
  // The whole batch goes at once, without waiting for a "100 Continue".
  headers = curl_slist_append(headers, "Expect:");
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  // Keeps curl from using signals for its timeouts, which do not mix with a worker thread.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  // In seconds, for the whole transfer. It also bounds how long one batch can hold up Stop.
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, timeout);
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  // curl does not copy the body, so it must live until the transfer ends. The size is given
  // explicitly because gzip data can contain zero bytes.
  curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
  curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Discard);
  long status = 0;
  // A failed transfer leaves the status at 0, which SendStored treats as a reason to keep the
  // events.
  if (curl_easy_perform(curl) == CURLE_OK) curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
  return status;
}

void DeleteEvents(sqlite3* db, int64_t lastId) {
  Statement erase(db, "DELETE FROM events WHERE id <= ?1");
  erase.Bind(1, lastId).Step();
}

// Sends the store's events batch by batch, oldest first, until it is empty or the collector fails.
// Called on the worker with the lock held; the lock is let go while a batch is on its way.
void SendStored(Client& c, std::unique_lock<std::mutex>& lock) {
  while (c.db) {
    std::vector<int64_t> ids;
    std::string body = "[";
    {
      Statement select(c.db, "SELECT id, body FROM events ORDER BY id LIMIT ?1");
      // At least one row is asked for; with a batch size of 0 the select would find nothing and
      // the store would look empty.
      select.Bind(1, static_cast<int64_t>(std::max<size_t>(c.settings.batchSize, 1)));
      while (select.Step() == SQLITE_ROW) {
        // Each stored body is a complete JSON object, so joining them with commas between brackets
        // gives a valid array without parsing them again.
        if (!ids.empty()) body += ",";
        ids.push_back(select.Int(0));
        body += select.Text(1);
      }
    }
    if (ids.empty()) return;
    body += "]";
    const std::string packed = Gzip(body);
    // The signature covers the compressed bytes, exactly as they are posted, so packing has to
    // come first.
    const std::string signature = Signature(c.secretKey, packed);
    // The address and the timeout are copied while the lock is held, because the client's fields
    // may not be read once it is released.
    const std::string url = c.eventsUrl;
    const long timeout = c.settings.requestTimeout;
    // Other threads can go on storing events during the post; holding the lock would stall them
    // for as long as the network takes.
    lock.unlock();
    const long status = packed.empty() ? 0 : Post(url, packed, signature, timeout);
    lock.lock();
    if (!c.db) return;
    if (status >= 200 && status < 300) {
      // The ids were read in ascending order, so the last one covers the batch. The loop then goes
      // on with the next rows.
      DeleteEvents(c.db, ids.back());
      ++c.sent.batches;
      c.sent.events += static_cast<uint32_t>(ids.size());
      Log(1, "Analytics: %zu events sent", ids.size());
    } else if (status >= 400 && status < 500) {
      // The collector will never take them: keeping them would block every later batch.
      DeleteEvents(c.db, ids.back());
      Log(2, "Analytics: the collector refused %zu events (%ld)", ids.size(), status);
    } else {
      Log(2, "Analytics: the collector did not take the events (%ld), kept for later", status);
      // Server errors, redirects and missing answers end the pass. The rows stay, and the next
      // request to send starts with them again.
      return;
    }
  }
}

void Work(Client& c) {
  std::unique_lock<std::mutex> lock(c.mutex);
  for (;;) {
    // The condition is checked before sleeping, so a request made before the worker got here is
    // not lost.
    c.wake.wait(lock, [&] { return c.submitRequested || c.stopping; });
    if (c.submitRequested) {
      // Cleared before sending, so a request that arrives during the pass sets it again and leads
      // to another one.
      c.submitRequested = false;
      c.busy = true;
      SendStored(c, lock);
      c.busy = false;
      c.idle.notify_all();
    }
    // Stopping waits for a request still pending, which is how the final submission of Stop gets
    // done.
    if (c.stopping && !c.submitRequested) break;
  }
}

// Asks the worker to send; the lock is held.
void RequestSubmit(Client& c) {
  // Without a store there is no worker to clear the flag, and WaitForIdle would wait in vain.
  if (!c.db) return;
  c.submitRequested = true;
  c.lastSubmit = Now(c.settings);
  c.wake.notify_all();
}

// Stops the worker (after one last submission when asked) and closes the store.
void Stop(bool finalSubmit) {
  Client& c = TheClient();
  {
    std::lock_guard<std::mutex> lock(c.mutex);
    if (finalSubmit) RequestSubmit(c);
    c.stopping = true;
    c.wake.notify_all();
  }
  // Joined without the lock, because the worker needs it to finish. A pass under way runs to its
  // end first, even without a final submission.
  if (c.worker.joinable()) c.worker.join();
  std::lock_guard<std::mutex> lock(c.mutex);
  // Closed only after the join, when the worker can no longer use it.
  if (c.db) sqlite3_close(c.db);
  c.db = nullptr;
  // Reset for a later Initialize; a new worker would otherwise leave its loop at once.
  c.stopping = false;
  c.submitRequested = false;
  c.secretKey.clear();
  c.gameKey.clear();
}

// The lock must be held, as the client's ids are read. The timestamp is wall-clock time, unlike
// Now. Custom dimensions that are not set are left out of the event.
Json Common(Client& c, const char* category) {
  const StandInState& s = StandIn();
  Json event = {{"category", category},
                {"v", 2},
                {"user_id", c.userId},
                {"session_id", c.sessionId},
                {"session_num", c.sessionNumber},
                {"client_ts", static_cast<int64_t>(std::time(nullptr))},
                {"build", s.build}};
  if (!s.dimension01.empty()) event["custom_01"] = s.dimension01;
  if (!s.dimension02.empty()) event["custom_02"] = s.dimension02;
  if (!s.dimension03.empty()) event["custom_03"] = s.dimension03;
  return event;
}

// Keeps the event for sending, when the client runs and submission is on.
void Keep(Json event) {
  Client& c = TheClient();
  std::lock_guard<std::mutex> lock(c.mutex);
  // With submission switched off, or without a store, the event is dropped and not kept for later.
  if (!c.db || !StandIn().submission) return;
  // Invalid UTF-8 in an event is replaced; by default dump would throw on it.
  StoreEvent(c, event.dump(-1, ' ', false, Json::error_handler_t::replace));
  // Checked only when an event arrives, so after a quiet spell the waiting events go out with the
  // next one, or through Submit or OnQuit.
  if (Now(c.settings) - c.lastSubmit >= c.settings.submitInterval) RequestSubmit(c);
}

Json Category(const char* category) {
  Client& c = TheClient();
  std::lock_guard<std::mutex> lock(c.mutex);
  return Common(c, category);
}

// Events are accepted only between initialisation and shut-down.
bool Accept() {
  if (StandIn().initialised) return true;
  ++StandIn().refused;
  return false;
}

void Record(const std::string& line) { StandIn().calls.push_back(line); }

}  // namespace

StandInState& StandIn() {
  static StandInState state;
  return state;
}

ClientSettings& Settings() {
  static ClientSettings settings;
  return settings;
}

void SetLogFunction(LogFunction fn) { Logger() = fn; }

void ResetStandIn() {
  // Stops the worker before the state is cleared. The store's file stays on disk, with its events
  // and user id.
  Stop(false);
  StandIn() = StandInState{};
  std::lock_guard<std::mutex> lock(TheClient().mutex);
  TheClient().sent = SentCounts{};
}

size_t StoredEventCount() {
  Client& c = TheClient();
  std::lock_guard<std::mutex> lock(c.mutex);
  return c.db ? static_cast<size_t>(CountEvents(c.db)) : 0;
}

SentCounts Sent() {
  std::lock_guard<std::mutex> lock(TheClient().mutex);
  return TheClient().sent;
}

std::string Signature(const std::string& key, const std::string& data) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(data.data()),
            data.size(), digest, &length))
    return {};
  // Base64 turns every three bytes, or a remainder, into four characters, plus one for the
  // terminator EVP_EncodeBlock writes. A 32-byte digest needs 4 * 11 + 1 = 45, and the resize
  // below cuts the terminator off, leaving 44.
  std::string encoded(4 * ((length + 2) / 3) + 1, '\0');
  const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(encoded.data()), digest, static_cast<int>(length));
  encoded.resize(written > 0 ? static_cast<size_t>(written) : 0);
  return encoded;
}

std::vector<Entry> MakeEntries(const std::vector<std::string>& texts) {
  std::vector<Entry> entries;
  for (const std::string& text : texts) {
    Entry entry{};
    // Copies at most one byte less than the entry holds; the zeroed array supplies the terminator,
    // and longer texts are cut.
    text.copy(entry.data(), std::min(text.size(), entry.size() - 1));
    entries.push_back(entry);
  }
  return entries;
}

void EnableInfoLog(bool on) { StandIn().infoLog = on; }
void EnableVerboseLog(bool on) { StandIn().verboseLog = on; }
void SetWritablePath(const std::string& path) { StandIn().writablePath = path; }
void SetEnabledEventSubmission(bool on) { StandIn().submission = on; }
void ConfigureBuild(const std::string& build) { StandIn().build = build; }
void ConfigureAvailableCustomDimensions01(const std::vector<Entry>& values) { StandIn().dimensions01 = Texts(values); }
void ConfigureAvailableCustomDimensions02(const std::vector<Entry>& values) { StandIn().dimensions02 = Texts(values); }
void ConfigureAvailableCustomDimensions03(const std::vector<Entry>& values) { StandIn().dimensions03 = Texts(values); }
void ConfigureAvailableResourceCurrencies(const std::vector<Entry>& values) { StandIn().currencies = Texts(values); }
void ConfigureAvailableResourceItemTypes(const std::vector<Entry>& values) { StandIn().itemTypes = Texts(values); }

void Initialize(const std::string& gameKey, const std::string& secretKey) {
  // Only the lengths are kept in the record: the keys are secrets of the deployment.
  StandIn().gameKeyLength = gameKey.size();
  StandIn().secretKeyLength = secretKey.size();
  StandIn().initialised = !gameKey.empty() && !secretKey.empty();
  if (!StandIn().initialised) return;
  // Ends the previous run's worker and closes its store; assigning a new thread over a joinable
  // one would terminate the program.
  Stop(false);
  // Runs once per process, however often the client is initialised, and before a worker uses curl.
  static const bool curlReady = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  Client& c = TheClient();
  std::lock_guard<std::mutex> lock(c.mutex);
  // A copy taken here, so later changes to Settings() take effect only at the next Initialize.
  c.settings = Settings();
  if (!curlReady) return;
  const std::string& address = c.settings.collectorAddress;
  // Without a collector the calls are still accepted and recorded, but no store is opened and Keep
  // drops the events.
  if (address.empty()) return;
  if (address.rfind("http://", 0) != 0 && address.rfind("https://", 0) != 0) {
    Log(3, "Analytics: the collector address is neither http nor https, nothing is sent");
    return;
  }
  const std::string folder = StandIn().writablePath.empty() ? kDefaultWritablePath : StandIn().writablePath;
  if (!OpenStore(c, folder)) return;
  char* escaped = curl_easy_escape(nullptr, gameKey.data(), static_cast<int>(gameKey.size()));
  // The key is escaped so that its characters cannot alter the path, and a slash at the address's
  // end is not doubled: the key "abc" always gives "v2/abc/events" after a single slash.
  c.eventsUrl = address + (address.back() == '/' ? "" : "/") + "v2/" + (escaped ? escaped : "") + "/events";
  curl_free(escaped);
  c.gameKey = gameKey;
  c.secretKey = secretKey;
  // The user id is made once and kept in the store, so later runs with the same folder report the
  // same user.
  c.userId = ReadState(c.db, "user_id");
  if (c.userId.empty()) {
    c.userId = RandomHex(16);
    WriteState(c.db, "user_id", c.userId);
  }
  // An empty value reads as 0, so the first session gets number 1.
  c.sessionNumber = std::atoll(ReadState(c.db, "session_num").c_str());
  c.sent = SentCounts{};
  // The worker blocks on the mutex held here until the setup is complete.
  c.worker = std::thread(Work, std::ref(c));
  // What an earlier run could not send goes first.
  if (CountEvents(c.db) > 0)
    RequestSubmit(c);
  else
    c.lastSubmit = Now(c.settings);
}

void StartSession() {
  if (!Accept()) return;
  StandIn().sessionActive = true;
  Record("session start");
  Client& c = TheClient();
  {
    std::lock_guard<std::mutex> lock(c.mutex);
    if (!c.db) return;
    c.sessionId = RandomHex(16);
    // Saved at the start of the session, so a run that ends abruptly still uses up its number.
    WriteState(c.db, "session_num", std::to_string(++c.sessionNumber));
    c.sessionStart = Now(c.settings);
  }
  // Outside the block above, since Category and Keep each take the lock; the event already carries
  // the new session id.
  Keep(Category("user"));
}

void EndSession() {
  if (!Accept()) return;
  StandIn().sessionActive = false;
  Record("session end");
  Json event = Category("session_end");
  {
    std::lock_guard<std::mutex> lock(TheClient().mutex);
    // Whole seconds, never negative even if a supplied clock runs backwards.
    event["length"] = static_cast<int64_t>(std::max(0.0, Now(TheClient().settings) - TheClient().sessionStart));
  }
  Keep(std::move(event));
}

void SetCustomDimension01(const std::string& value) { StandIn().dimension01 = value; }
void SetCustomDimension02(const std::string& value) { StandIn().dimension02 = value; }
void SetCustomDimension03(const std::string& value) { StandIn().dimension03 = value; }

void AddDesignEvent(const std::string& id) {
  if (!Accept()) return;
  Record("design " + id);
  Json event = Category("design");
  event["event_id"] = id;
  Keep(std::move(event));
}

void AddDesignEvent(const std::string& id, double value) {
  if (!Accept()) return;
  Record("design " + id + " " + Number(value));
  Json event = Category("design");
  event["event_id"] = id;
  event["value"] = value;
  Keep(std::move(event));
}

namespace {

const char* StatusName(ProgressionStatus status) {
  return status == PROGRESSION_COMPLETE ? "Complete" : status == PROGRESSION_FAIL ? "Fail" : "Start";
}

// The callers have already checked Accept. Status and parts are joined with colons, as in
// "Complete:w1:l2:b3". The score is a pointer so that a score of 0 is still sent, while null means
// there is none.
void Progression(ProgressionStatus status, const std::string& p1, const std::string& p2, const std::string& p3,
                 const int32_t* score) {
  std::string line = "progression " + std::to_string(status) + " " + p1 + "/" + p2 + "/" + p3;
  if (score) line += " " + std::to_string(*score);
  Record(line);
  Json event = Category("progression");
  event["event_id"] = std::string(StatusName(status)) + ":" + p1 + ":" + p2 + ":" + p3;
  if (score) event["score"] = *score;
  Keep(std::move(event));
}

}  // namespace

void AddProgressionEvent(ProgressionStatus status, const std::string& p1, const std::string& p2,
                         const std::string& p3) {
  if (Accept()) Progression(status, p1, p2, p3, nullptr);
}

void AddProgressionEvent(ProgressionStatus status, const std::string& p1, const std::string& p2,
                         const std::string& p3, int32_t score) {
  if (Accept()) Progression(status, p1, p2, p3, &score);
}

void AddResourceEvent(ResourceFlow flow, const std::string& currency, float amount, const std::string& itemType,
                      const std::string& itemId) {
  if (!Accept()) return;
  Record("resource " + std::to_string(flow) + " " + currency + " " + Number(amount) + " " + itemType + " " + itemId);
  Json event = Category("resource");
  event["event_id"] = std::string(flow == FLOW_SINK ? "Sink" : "Source") + ":" + currency + ":" + itemType + ":" + itemId;
  event["amount"] = amount;
  Keep(std::move(event));
}

void AddErrorEvent(ErrorSeverity severity, const std::string& message) {
  // A message beyond the client's limit is refused.
  if (message.size() > kMaxErrorMessage) {
    ++StandIn().refused;
    return;
  }
  if (!Accept()) return;
  Record("error " + std::to_string(severity) + " " + message);
  static const char* const kSeverities[] = {"debug", "info", "warning", "error", "critical"};
  Json event = Category("error");
  event["severity"] = severity >= SEVERITY_DEBUG && severity <= SEVERITY_CRITICAL ? kSeverities[severity - 1] : "debug";
  event["message"] = message;
  Keep(std::move(event));
}

void Submit() {
  std::lock_guard<std::mutex> lock(TheClient().mutex);
  RequestSubmit(TheClient());
}

bool WaitForIdle(int milliseconds) {
  Client& c = TheClient();
  std::unique_lock<std::mutex> lock(c.mutex);
  // Returns false when the time runs out. Idle does not mean sent: a pass that the collector
  // failed also ends idle, with its events still stored.
  return c.idle.wait_for(lock, std::chrono::milliseconds(milliseconds),
                         [&] { return !c.submitRequested && !c.busy; });
}

void OnQuit() {
  // The session must end while the client still counts as initialised, or Accept would refuse its
  // closing event.
  if (StandIn().initialised && StandIn().sessionActive) EndSession();
  StandIn().sessionActive = false;
  StandIn().initialised = false;
  ++StandIn().shutdowns;
  // Comes last, so the closing event is already stored when the final submission starts. The call
  // returns only when the worker has finished.
  Stop(true);
}

}  // namespace Analytics
