/*
 * Holds the player's activity and passes it to a Discord core. Init stores the ids and the start
 * time, drops an earlier core and tries to create a new one. UpdateActivity stores the activity
 * before it looks for a core, so a failed creation loses nothing and the next update tries again.
 * Init has to come first, because CreateCore uses the client id it stored.
 */
#include "engine/online/discord_api.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <stdexcept>

#include "engine/storage/root.h"

namespace Vyr {
namespace {

// Init reads the clock once, so a replacement must be set before Init; null means the system time.
VyrDiscord_API::Clock g_clock = nullptr;

void LogFromClient(const char* line) { Log(LOG_INFO, "%s", line); }

// Leading blanks, an optional sign, then the leading digits; 0 when no digit follows.
uint32_t ParseStoreNumber(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int64_t value = 0;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
    value = value * 10 + (text[i] - '0');
    // Holding the value at 2147483648 keeps the multiplication from overflowing however many
    // digits follow, and still lets a minus sign reach INT32_MIN.
    if (value > INT32_MAX) value = INT32_MAX + int64_t{1};
  }
  if (negative) value = -value;
  value = std::clamp<int64_t>(value, INT32_MIN, INT32_MAX);
  return static_cast<uint32_t>(static_cast<int32_t>(value));
}

template <size_t N>
void CopyField(char (&field)[N], const std::string& text) {
  // N is the size of the target array, so longer text is cut to N - 1 bytes and the terminator
  // always fits.
  size_t n = std::min(text.size(), N - 1);
  std::memcpy(field, text.data(), n);
  field[n] = '\0';
}

}  // namespace

VyrDiscord_API* VyrDiscord_API::Instance() {
  if (!Singleton<VyrDiscord_API>::Instance()) new VyrDiscord_API;
  return Singleton<VyrDiscord_API>::Instance();
}

VyrDiscord_API::~VyrDiscord_API() {
  if (core_) core_->destroy(core_);
  core_ = nullptr;
}

void VyrDiscord_API::SetClock(Clock clock) { g_clock = clock; }

void VyrDiscord_API::Init(const std::string& clientId, const std::string& storeAppNumber) {
  size_t used = 0;
  int64_t id = std::stoll(clientId, &used, 10);
  // stoll stops at the first character that is no digit: "12ab" gives used 2 against a size of 4.
  // Throwing here leaves the members and an existing core untouched.
  if (used != clientId.size()) throw std::invalid_argument("Discord client id is not a decimal number");
  clientId_ = id;
  storeAppNumber_ = storeAppNumber.empty() ? 0xffffffffu : ParseStoreNumber(storeAppNumber);
  startTime_ = g_clock ? g_clock() : static_cast<uint32_t>(std::time(nullptr));
  if (core_) {
    core_->destroy(core_);
    core_ = nullptr;
    coreCreated_ = false;
  }
  Discord::SetLogFunction(&LogFromClient);
  CreateCore();
}

bool VyrDiscord_API::CreateCore() {
  DiscordCreateParams params;
  DiscordCreateParamsSetDefault(&params);
  params.client_id = clientId_;
  params.flags = DiscordCreateFlags_NoRequireDiscord;
  IDiscordCore* core = nullptr;
  if (DiscordCreate(DISCORD_VERSION, &params, &core) != DiscordResult_Ok) {
    // The pointer started as null, so a core handed back along with an error is released and none
    // is leaked.
    if (core) core->destroy(core);
    return false;
  }
  core_ = core;
  coreCreated_ = true;
  running_ = true;
  // Only a number that was given is registered: the all-bits marker stands for none.
  if (storeAppNumber_ != 0 && storeAppNumber_ != 0xffffffffu)
    core_->get_activity_manager(core_)->register_steam(core_->get_activity_manager(core_), storeAppNumber_);
  return true;
}

void VyrDiscord_API::UpdateActivity(DiscordActivityInfo info) {
  activity_ = std::move(info);
  activitySet_ = true;
  if (!core_ && !CreateCore()) return;
  if (coreCreated_) SendActivity();
}

void VyrDiscord_API::SendActivity() {
  DiscordActivity record;
  // Fields not filled below, such as the end time, must reach Discord as zero and not as leftover
  // stack bytes.
  std::memset(&record, 0, sizeof(record));
  record.timestamps.start = startTime_;
  CopyField(record.state, activity_.state);
  CopyField(record.details, activity_.details);
  CopyField(record.assets.large_image, activity_.largeImage);
  CopyField(record.assets.large_text, activity_.largeText);
  CopyField(record.assets.small_image, activity_.smallImage);
  CopyField(record.assets.small_text, activity_.smallText);
  IDiscordActivityManager* manager = core_->get_activity_manager(core_);
  manager->update_activity(manager, &record, nullptr, [](void*, EDiscordResult) {});
}

int32_t VyrDiscord_API::RunCallbacks() {
  if (!core_) return DiscordResult_NotRunning;
  return core_->run_callbacks(core_);
}

}  // namespace Vyr
