/*
 * Turns the launcher XML into pedestals, avatar counts and one news item, and passes parts of it
 * on to the game platform manager, the game codes and the package loader. Load runs the whole
 * chain: it picks a document, reads it in the current language, then lets the follow-up steps work
 * on the shared pedestals_ array. The constructor calls it once, and a finished download calls it
 * again through Reload, which also tells the observers. Readers of single elements signal bad
 * input with an empty optional, and their callers choose the default or drop the entry.
 */
#include "launcher/services/launcher_config_manager.h"

#include <tinyxml.h>

#include <bit>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/core/property.h"
#include "engine/text/text_markup.h"
#include "engine/storage/disk_utils.h"
#include "engine/storage/root.h"
#include "engine/storage/xml_file.h"
#include "launcher/core/game_info.h"
#include "launcher/core/game_platform_manager.h"
#include "launcher/core/launcher_utils.h"
#include "launcher/core/meta_share.h"
#include "launcher/gui/message_box.h"
#include "launcher/gui/settings.h"
#include "launcher/services/service_windows.h"

// The address of this constant identifies the event kind; its value plays no part.
const char OrvLauncherConfigEvent::kKind = 0;

namespace {
std::string g_folder;

// A null name must be replaced here, because building a std::string from a null pointer is
// undefined.
Vyr::Object* CreateNamed(const char* name) { return new OrvLauncherConfigManager(name ? name : ""); }
Vyr::RefObj* CreateDefault() { return new OrvLauncherConfigManager("unnamed"); }

const char* Text(const TiXmlElement* element) { return element ? element->GetText() : nullptr; }

// A codename names files and folders: plain lower-case letters, digits and underscores only.
bool IsSafeCodename(const std::string& code) {
  // Accepts 1 to 32 characters. Dots, slashes and capitals fail, so "game_2" passes while "Game2"
  // and "../game" do not; the code can therefore be put into a path as a single name part.
  if (code.empty() || code.size() > 32) return false;
  for (char c : code)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
  return true;
}
}  // namespace

void OrvLauncherConfigManager::RegisterProperties(Vyr::CppClass* cls) {
  cls->AddFunctionProperty(new Vyr::FunctionProperty<OrvLauncherConfigManager>(
      "Download config", [](OrvLauncherConfigManager& m) { m.StartDownload(); }));
  cls->AddFunctionProperty(
      new Vyr::FunctionProperty<OrvLauncherConfigManager>("Reload", [](OrvLauncherConfigManager& m) { m.Load(); }));
}

VYR_IMPLEMENT_CLASS(OrvLauncherConfigManager, "OrvLauncherConfigManager", &CreateNamed, &CreateDefault, nullptr,
                    &OrvLauncherConfigManager::RegisterProperties, VYR_BASE(OrvLauncherConfigManager, Vyr::Object))


std::function<void()> OrvLauncherGameOption::MakeAction(int32_t gameId) const {
  // The callable owns a copy of the option, so it still works after a reload has replaced the
  // pedestals the option came from. The store numbers, in contrast, are looked up when the
  // callable runs.
  OrvLauncherGameOption option = *this;
  return [option, gameId] {
    OrvGamePlatformManager* platform = OrvGamePlatformManager::Instance();
    switch (option.type) {
      case OrvGameOptionBuy:
        platform->OpenProductPage(gameId, OrvGamePlatformManager::ACTION_STORE_CART, OrvLinkContext{1, 1, {}});
        break;
      case OrvGameOptionLaunch: {
        const OrvProductInfo& info = platform->GetProductInfo(gameId);
        if (!info.firstAppNumber.empty() || !info.secondAppNumber.empty())
          platform->LaunchProduct(info.firstAppNumber, info.secondAppNumber);
        break;
      }
      case OrvGameOptionMessage: {
        // A box titled after the option, its content as plain text, OK only, answering no one.
        Vyr::StrongRef<OrvMessageBox> box(new OrvMessageBox(option.title));
        box->Setup(nullptr, option.content, ORV_MSGBOX_BTN_OK, false, false);
        OrvServiceWindows::InsertIntoApp(box.Get());
        break;
      }
      case OrvGameOptionWeb:
        OrvUtils::OpenURL(OrvTrackingTags{2, 1, 1}, option.url);
        break;
      case OrvGameOptionWishlist: {
        // The first number is preferred and the second is used when the first is empty; with
        // neither, the click does nothing.
        const OrvProductInfo& info = platform->GetProductInfo(gameId);
        if (!info.firstAppNumber.empty() || !info.secondAppNumber.empty())
          platform->OpenStorePage(OrvStoreLinkTags{2, 1, 1},
                                  info.firstAppNumber.empty() ? info.secondAppNumber : info.firstAppNumber, false);
        break;
      }
      default:
        Vyr::Log(Vyr::LOG_WARNING, "Unsupported game option %d", option.type);
        break;
    }
  };
}

OrvLauncherGameInfo OrvLauncherGameInfoBuilder::Build() {
  // The five flag bits make 31 when complete. A record without a colour has 23, four bits, and is
  // logged but still returned with the default colour.
  if (std::popcount(flags) != 5) Vyr::Log(Vyr::LOG_ERROR, "Build game info: setup is not complete");
  OrvLauncherGameInfo result = std::move(info);
  // The reset lets ReadPedestal use one builder for several games without a name or store id of
  // one leaking into the next.
  Reset();
  return result;
}

// Call this before the manager is constructed: the constructor fixes the downloader's target and
// temporary paths, whereas Load works out its paths anew each time.
void OrvLauncherConfigManager::SetFolder(const std::string& folder) { g_folder = folder; }

std::string OrvLauncherConfigManager::PathOf(const char* file) {
  return g_folder.empty() ? std::string(file) : g_folder + "/" + file;
}

OrvLauncherConfigManager::OrvLauncherConfigManager(std::string name)
    : Vyr::Object(std::move(name)),
      downloader_(PathOf(kDownloadedFile), PathOf(kTempFile), GetOrvServicesSettings().launcherConfigUrl) {
  // The callback looks the manager up through a weak reference when it fires and does nothing if
  // it is gone. A failed download leaves the loaded configuration as it is.
  Vyr::WeakRef self(this);
  downloader_.callback = [self](bool success) {
    if (!success) return;
    if (auto* manager = self.GetAs<OrvLauncherConfigManager>()) manager->Reload();
  };
  Load();
}

OrvLauncherConfigManager::~OrvLauncherConfigManager() { downloader_.callback = nullptr; }

void OrvLauncherConfigManager::StartDownload() {
  // The address is taken from the settings again, so a change made since construction takes effect
  // with the next download.
  downloader_.url = GetOrvServicesSettings().launcherConfigUrl;
  downloader_.Start();
}

int OrvLauncherConfigManager::Update(Vyr::VyrTime) {
  // A finished transfer runs the callback inside this call, so Reload and its observers can run
  // during an update.
  downloader_.Update();
  return 1;
}

void OrvLauncherConfigManager::Reload() {
  // Load comes first so that observers already see the new data. It replaces pedestals and news,
  // so pointers or references to games taken before a reload must not be kept.
  Load();
  OrvLauncherConfigEvent event;
  event.sender = this;
  NotifyObservers(&event);
}

std::optional<uint32_t> OrvLauncherConfigManager::ParseColor(const char* text) {
  if (!text || text[0] != '#') return std::nullopt;
  uint32_t value = 0;
  // Exactly six hex digits are read and anything after them is ignored. A shorter text stops at
  // its terminating zero, which is no digit, so nothing past the end is read. "#1A2B3C" gives
  // 0xFF1A2B3C, always opaque.
  for (int i = 1; i <= 6; ++i) {
    char c = text[i];
    uint32_t digit;
    if (c >= '0' && c <= '9')
      digit = static_cast<uint32_t>(c - '0');
    else if (c >= 'a' && c <= 'f')
      digit = static_cast<uint32_t>(c - 'a' + 10);
    else if (c >= 'A' && c <= 'F')
      digit = static_cast<uint32_t>(c - 'A' + 10);
    else
      return std::nullopt;
    value = value << 4 | digit;
  }
  return 0xFF000000u | value;
}

std::optional<int32_t> OrvLauncherConfigManager::ParseInt(const char* text) {
  if (!text) return std::nullopt;
  const char* p = text;
  bool negative = *p == '-';
  if (negative) ++p;
  // At least one digit is required, so an empty text, "-" and "+5" all yield nothing; leading
  // spaces are not skipped either.
  if (*p < '0' || *p > '9') return std::nullopt;
  int64_t value = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    value = value * 10 + (*p - '0');
    // Stopping here keeps a long digit string from overflowing the 64-bit value. The limit is one
    // above INT32_MAX so that "-2147483648" gets through; the positive "2147483648" is turned down
    // by the range check below.
    if (value > static_cast<int64_t>(INT32_MAX) + 1) return std::nullopt;
  }
  // Trailing characters void the whole number: "12px" yields nothing, not 12.
  if (*p != '\0') return std::nullopt;
  if (negative) value = -value;
  if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(value);
}

bool OrvLauncherConfigManager::IsValidStoreId(const std::string& id) {
  if (id.empty()) return false;
  for (char c : id)
    if (c < '0' || c > '9') return false;
  return true;
}

bool OrvLauncherConfigManager::PassesPlatform(const TiXmlElement* element, const std::string& platform) {
  const char* value = element->Attribute("platform");
  if (!value) return true;
  // A leading '!' inverts the filter. For platform "steam", the values "steam" and "!other" pass
  // while "other" and "!steam" do not; an attribute that is present but empty matches no named
  // platform.
  if (value[0] == '!') return platform != value + 1;
  return platform == value;
}

const TiXmlElement* OrvLauncherConfigManager::FindLocalizedChild(const TiXmlElement* parent, const char* child,
                                                                  const char* attribute, const std::string& value) {
  if (!parent) return nullptr;
  const TiXmlElement* fallback = nullptr;
  for (const TiXmlElement* e = parent->FirstChildElement(child); e; e = e->NextSiblingElement(child)) {
    const char* a = e->Attribute(attribute);
    // An exact match wins at once, wherever it stands. Otherwise the last child with a missing or
    // empty attribute serves. With "de" wanted and children "en" and one without a language, the
    // latter is returned; with "en" alone the result is null.
    if (a && *a && value == a) return e;
    if (!a || !*a) fallback = e;
  }
  return fallback;
}

bool OrvLauncherConfigManager::ReadDocument(const std::string& path, void* doc, std::string& message, int& version) {
  auto* document = static_cast<TiXmlDocument*>(doc);
  version = 0;
  if (!Vyr::LoadXmlFile(*document, path, TIXML_ENCODING_UTF8)) {
    message = document->ErrorDesc() ? document->ErrorDesc() : "cannot read the document";
    return false;
  }
  const TiXmlElement* root = document->RootElement();
  if (!root || std::strcmp(root->Value(), "orv") != 0) {
    message = "Missing root element";
    return false;
  }
  // A missing or malformed version counts as 0 and does not reject the document; it is used for
  // the log line.
  version = ParseInt(root->Attribute("version")).value_or(0);
  const TiXmlElement* pedestals = root->FirstChildElement("pedestals");
  // A document without a single pedestal counts as unreadable, which makes Load fall back from the
  // download to the installed copy.
  if (!pedestals || !pedestals->FirstChild() || !pedestals->FirstChildElement("pedestal")) {
    message = "No pedestals";
    return false;
  }
  return true;
}

void OrvLauncherConfigManager::Load() {
  // The language has to be set before any reading, since the names, titles and texts below are
  // chosen by it.
  language_ = OrvSettings::Instance()->GetMainLanguage();
  // Both documents live until the end of the function because root points into one of them and
  // SelectNews still reads through it.
  TiXmlDocument downloadedDoc, installedDoc;
  TiXmlDocument* document = &downloadedDoc;
  std::string message;
  int version = 0;
  const TiXmlElement* root = nullptr;
  // Without a download (none configured, or none finished yet) the installed copy serves; only a
  // downloaded file that cannot be read is an error.
  std::error_code exists;
  bool downloaded = std::filesystem::is_regular_file(PathOf(kDownloadedFile), exists);
  bool ok = downloaded && ReadDocument(PathOf(kDownloadedFile), document, message, version);
  if (!ok) {
    if (downloaded)
      Vyr::Log(Vyr::LOG_ERROR, "Launcher Config: failed to open %s: %s", kDownloadedFile, message.c_str());
    document = &installedDoc;
    message.clear();
    ok = ReadDocument(PathOf(kInstalledFile), document, message, version);
    if (!ok)
      Vyr::Log(Vyr::LOG_ERROR, "Launcher Config: (critical) failed to load backup config: %s", message.c_str());
  }
  if (ok) {
    root = document->RootElement();
    Vyr::Log(Vyr::LOG_INFO, "Launcher Config: loaded xml (version %d)", version);
    // A good read rewrites all seven slots, so a pedestal missing from the new file becomes empty.
    // When neither file can be read, the pedestals of the previous load stay, while avatar counts
    // and news are cleared.
    for (int i = 0; i < kPedestalCount; ++i) pedestals_[i] = ReadPedestal(root, i);
  }
  loaded_ = ok;
  avatarCounts_ = root ? ReadAvatarCounts(root) : std::vector<int32_t>{};
  // The order matters: the product table is filled before SetupCurrentGame changes the current
  // game's entry, and the two steps after it rely on the currentGame mark set there.
  UpdateProductTable();
  SetupCurrentGame();
  UpdateGameNames();
  MountSharedPackages();
  SelectNews(root);
}

std::optional<OrvLauncherPedestalInfo> OrvLauncherConfigManager::ReadPedestal(const TiXmlElement* root, int index) {
  const TiXmlElement* pedestals = root->FirstChildElement("pedestals");
  if (!pedestals) return std::nullopt;
  for (const TiXmlElement* p = pedestals->FirstChildElement("pedestal"); p; p = p->NextSiblingElement("pedestal")) {
    std::optional<int32_t> id = ParseInt(p->Attribute("id"));
    // The first pedestal with the wanted id is taken and later duplicates are ignored; one without
    // a readable id is skipped.
    if (!id || *id != index) continue;
    OrvLauncherPedestalInfo info;
    // An unreadable colour leaves the default of the structure in place.
    if (auto c = ParseColor(Text(p->FirstChildElement("color")))) info.color = *c;
    if (auto c = ParseColor(Text(p->FirstChildElement("select_color")))) info.selectColor = *c;
    OrvLauncherGameInfoBuilder builder;
    for (const TiXmlElement* g = p->FirstChildElement("game"); g; g = g->NextSiblingElement("game"))
      ReadGame(g, builder, info);
    return info;
  }
  return std::nullopt;
}

void OrvLauncherConfigManager::ReadGame(const TiXmlElement* game, OrvLauncherGameInfoBuilder& builder,
                                        OrvLauncherPedestalInfo& pedestal) {
  if (const char* name = Text(FindLocalizedChild(game, "name", "lang", language_))) builder.SetName(name);
  // An unreadable id becomes 0 but still counts as set, so Build does not report it.
  builder.SetGameId(ParseInt(game->Attribute("id")).value_or(0));
  if (const char* status = Text(FindLocalizedChild(game, "status", "platform", kPlatform))) {
    std::string s = status;
    // An unrecognised status text is stored as 0, unknown. Without any status element the flag
    // stays unset and Build logs the record as incomplete.
    builder.SetStatus(s == "released" ? 3 : s == "beta" ? 2 : s == "announced" ? 1 : 0);
  }
  if (const TiXmlElement* codename = game->FirstChildElement("codename"))
    builder.SetCodename(Text(codename) ? Text(codename) : "");
  if (const char* color = Text(game->FirstChildElement("color")))
    builder.SetColor(ParseColor(color).value_or(0xFFFFFFFFu));
  if (const TiXmlElement* appid = FindLocalizedChild(game, "appid", "platform", kPlatform)) {
    // Store ids become store addresses and launch commands: only plain numbers are taken.
    auto storeId = [&](const char* child, void (OrvLauncherGameInfoBuilder::*set)(const std::string&)) {
      const char* text = Text(appid->FirstChildElement(child));
      if (!text) return;
      if (IsValidStoreId(text))
        (builder.*set)(text);
      else
        Vyr::Log(Vyr::LOG_WARNING, "Launcher Config: ignored store id \"%s\" (not a number)", text);
    };
    storeId("full", &OrvLauncherGameInfoBuilder::SetFullStoreId);
    storeId("demo", &OrvLauncherGameInfoBuilder::SetDemoStoreId);
  }
  for (const TiXmlElement* o = game->FirstChildElement("option"); o; o = o->NextSiblingElement("option")) {
    if (!PassesPlatform(o, kPlatform)) continue;
    if (auto option = ReadOption(o)) builder.AddOption(*option);
  }
  // The game is added even when its record is incomplete, so code that walks the pedestals must
  // cope with an empty name or codename.
  pedestal.games.push_back(builder.Build());
}

std::optional<OrvLauncherGameOption> OrvLauncherConfigManager::ReadOption(const TiXmlElement* element) {
  OrvLauncherGameOption option;
  const char* def = element->Attribute("default");
  // Exactly "true" marks the default; "1" or "True" does not.
  option.isDefault = def && std::strcmp(def, "true") == 0;
  const char* typeText = element->Attribute("type");
  if (!typeText) return std::nullopt;
  std::string type = typeText;
  const char* name = Text(FindLocalizedChild(element, "name", "lang", language_));
  const char* url = Text(FindLocalizedChild(element, "url", "platform", kPlatform));
  if (!name) return std::nullopt;
  option.name = name;
  if (type == "buy" || type == "web" || type == "wishlist") {
    // All three types are dropped without an address, although MakeAction uses it for the web type
    // alone.
    if (!url) return std::nullopt;
    option.url = url;
    option.type = type == "buy" ? OrvGameOptionBuy : type == "web" ? OrvGameOptionWeb : OrvGameOptionWishlist;
  } else if (type == "launch") {
    option.type = OrvGameOptionLaunch;
  } else if (type == "message") {
    const char* title = Text(FindLocalizedChild(element, "title", "lang", language_));
    const char* content = Text(FindLocalizedChild(element, "content", "lang", language_));
    if (!title || !content) return std::nullopt;
    option.type = OrvGameOptionMessage;
    option.title = title;
    option.content = content;
  } else {
    return std::nullopt;
  }
  return option;
}

std::vector<int32_t> OrvLauncherConfigManager::ReadAvatarCounts(const TiXmlElement* root) {
  std::vector<int32_t> counts;
  const TiXmlElement* avatars = root->FirstChildElement("avatars");
  if (!avatars) return counts;
  for (const TiXmlElement* c = avatars->FirstChildElement("count"); c; c = c->NextSiblingElement("count")) {
    int32_t value = ParseInt(Text(c)).value_or(0);
    std::optional<int32_t> gameId = ParseInt(c->Attribute("game_id"));
    int32_t index = gameId.value_or(0);
    // The game id is the index into the result, so the bound also limits the vector to nine
    // entries. A count without a game id goes to index 0.
    if (index < 0 || index > 8) continue;
    // Gaps are filled with zeros: a single count of 12 for game 3 gives {0, 0, 0, 12}. A repeated
    // game id overwrites the earlier count.
    if (counts.size() < static_cast<size_t>(index) + 1) counts.resize(static_cast<size_t>(index) + 1, 0);
    counts[static_cast<size_t>(index)] = value;
  }
  return counts;
}

std::string OrvLauncherConfigManager::ProductName(int32_t gameId) {
  const std::string code = OrvGameInfo::GetGameName(gameId);
  Vyr::StringTable& texts = Vyr::Root::Get()->GetStringTable();
  // The table's text is returned as it stands, whereas the configured name and the code are
  // escaped so that markup characters in them show literally.
  if (texts.HasString("product_" + code)) return texts.GetString("product_" + code);
  if (OrvLauncherConfigManager* config = Instance())
    for (const auto& pedestal : config->pedestals_) {
      if (!pedestal) continue;
      for (const auto& game : pedestal->games)
        if (game.gameId == gameId && !game.name.empty()) return Vyr::TextMarkup::Escape(game.name);
    }
  return Vyr::TextMarkup::Escape(code);
}

void OrvLauncherConfigManager::UpdateProductTable() {
  std::map<int, OrvProductInfo>& products = OrvGamePlatformManager::Instance()->Products();
  products.clear();
  for (const auto& pedestal : pedestals_) {
    if (!pedestal) continue;
    // Should a game id occur twice, the later entry replaces the earlier one.
    for (const auto& game : pedestal->games) products[game.gameId] = {game.fullStoreId, game.demoStoreId, game.status};
  }
}

void OrvLauncherConfigManager::SetupCurrentGame() {
  std::string code = OrvGameInfo::GetGameName(kCurrentGameId);
  // The current game belongs on pedestal 1, which is created here if the configuration has none,
  // so this game is present even when no file could be read.
  if (!pedestals_[1]) pedestals_[1] = OrvLauncherPedestalInfo{};
  OrvLauncherGameInfo* current = nullptr;
  for (auto& game : pedestals_[1]->games) {
    if (game.gameId == kCurrentGameId) {
      current = &game;
      break;
    }
  }
  if (!current) {
    OrvLauncherGameInfoBuilder builder;
    // Before the language is in (the first read at start-up) the product's text is not there yet: the
    // code stands for it until the read that follows the language.
    Vyr::StringTable& texts = Vyr::Root::Get()->GetStringTable();
    builder.SetName(texts.HasString("product_" + code) ? texts.GetString("product_" + code) : code);
    builder.SetGameId(kCurrentGameId);
    builder.SetStatus(3);
    builder.SetColor(0xFFFFFFFFu);
    builder.SetCodename(code);
    pedestals_[1]->games.push_back(builder.Build());
    // The pointer is taken after push_back, since the vector may have moved its elements.
    current = &pedestals_[1]->games.back();
  }
  // A configured entry keeps its name, colour and store ids, but status, codename and options are
  // overridden: its configured options give way to a single launch option.
  current->status = 3;
  current->codename = code;
  current->currentGame = true;
  OrvLauncherGameOption launch;
  launch.name = "launch";
  launch.type = OrvGameOptionLaunch;
  launch.isDefault = true;
  current->options = {launch};
}

void OrvLauncherConfigManager::UpdateGameNames() {
  for (const auto& pedestal : pedestals_) {
    if (!pedestal) continue;
    for (const auto& game : pedestal->games) {
      // The current game keeps its built-in code; SetupCurrentGame copied the codename from there.
      if (game.currentGame) continue;
      if (game.gameId < OrvGameInfo::kFirstGameId || game.gameId > OrvGameInfo::kLastGameId) {
        Vyr::Log(Vyr::LOG_ERROR, "wrong game id: %d", game.gameId);
        continue;
      }
      // Codes name files and folders of the shared area; anything but a plain code is refused.
      if (!IsSafeCodename(game.codename)) {
        Vyr::Log(Vyr::LOG_WARNING, "Launcher Config: ignored codename of game %d", game.gameId);
        continue;
      }
      OrvGameInfo::SetGameCode(game.gameId, game.codename);
    }
  }
}

void OrvLauncherConfigManager::MountSharedPackages() {
  std::string shared;
  for (const auto& pedestal : pedestals_) {
    if (!pedestal) continue;
    for (const auto& game : pedestal->games) {
      // The codename is checked again because UpdateGameNames refuses a bad one without removing
      // it from the pedestals.
      if (game.currentGame || !IsSafeCodename(game.codename)) continue;
      if (shared.empty()) shared = OrvMetaShare::GetSharedFolder();
      std::string path = shared + "/common_shared_" + game.codename;
      // Either form will do: for codename "abc" this looks for common_shared_abc.pac or a folder
      // common_shared_abc, and passes the path without extension in both cases.
      if (DiskUtils::IsRegularFile(path + ".pac") || DiskUtils::IsDirectory(path))
        Vyr::Root::Get()->LoadPackage(path, false, true);
    }
  }
}

void OrvLauncherConfigManager::SelectNews(const TiXmlElement* root) {
  // Old news is dropped first, so a configuration without a news section shows none.
  news_.reset();
  if (!root) return;
  const TiXmlElement* section = root->FirstChildElement("news_section");
  if (!section) return;
  for (const TiXmlElement* n = section->FirstChildElement("news"); n; n = n->NextSiblingElement("news")) {
    if (!PassesPlatform(n, kPlatform)) continue;
    OrvLauncherNewsInfo info;
    info.id = ParseInt(n->Attribute("id")).value_or(0);
    info.gameId = ParseInt(Text(n->FirstChildElement("game_id"))).value_or(0);
    int32_t image = ParseInt(Text(n->FirstChildElement("image"))).value_or(0);
    info.image = image > 0 ? image : 0;
    if (const char* t = Text(FindLocalizedChild(n, "title", "lang", language_))) info.title = t;
    if (const char* t = Text(FindLocalizedChild(n, "text", "lang", language_))) info.text = t;
    for (const TiXmlElement* o = n->FirstChildElement("option"); o; o = o->NextSiblingElement("option")) {
      if (!PassesPlatform(o, kPlatform)) continue;
      // The first option for this platform decides. If ReadOption rejects it, the news has no
      // option and later ones are not tried.
      info.option = ReadOption(o);
      break;
    }
    // The highest id wins and a tie keeps the earlier item: ids 4, 9, 9 select the first 9. A
    // missing id counts as 0.
    if (!news_ || info.id > news_->id) news_ = std::move(info);
  }
}
