// The analytics services and the calls each analytics event makes of them.
#include "game/screens/services/append_file_log_output.h"
#include "game/screens/services/game_analytics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/storage/file_log_output.h"
#include "engine/storage/save_recent_log_output.h"
#include "engine/storage/root.h"
#include "game/rules/run/location_action.h"
#include "game/rules/run/location_class.h"
#include "game/rules/content/artifact_class.h"
#include "game/rules/content/artifact_instance.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/content/character_class.h"
#include "game/rules/content/monster_class.h"
#include "game/rules/run/character_instance_single.h"
#include "game/rules/run/character_variants.h"
#include "game/screens/services/duskvane_analytics_event.h"
#include "game/rules/run/torment_class.h"
#include "game/rules/run/torment_instance.h"
#include "platform/analytics/analytics_client.h"
#include "tests/support/fresh_root.h"
#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using Vyr::StrongRef;

// Writes down every call it receives, one line each.
class RecordingAnalytics : public IGameAnalytics {
 public:
  void Init(const Config&) override { lines.push_back("init"); }
  void SetCustomDimension01(const std::string& v) override { lines.push_back("dim01 " + v); }
  void SetCustomDimension02(const std::string& v) override { lines.push_back("dim02 " + v); }
  void SetCustomDimension03(const std::string& v) override { lines.push_back("dim03 " + v); }
  void AddErrorEvent(ErrorEvent e) override {
    lines.push_back("error " + std::to_string(e.severity) + " " + e.message);
    // Each error event replaces the previous list, so a test has to check errorLines right after
    // the Send it is about. The calls in lines pile up until a test clears them.
    errorLines = e.lines;
  }
  void AddDesignEvent(DesignEvent e) override {
    std::ostringstream line;
    line << "design " << e.id;
    // An event without a value ends after its id, so a missing value and a value of 0 give
    // different lines. Default stream formatting turns 1.0f into "1" and 2.5f into "2.5".
    if (e.hasValue) line << " " << e.value;
    lines.push_back(line.str());
  }
  void AddProgressionEvent(ProgressionEvent e) override {
    std::ostringstream line;
    // The status is written as its number: in the tests below a battle start gives 0, a victory 1
    // and a defeat 2. The score follows only when hasScore is set.
    line << "progress " << e.status << " " << e.progression01 << "/" << e.progression02 << "/" << e.progression03;
    if (e.hasScore) line << " " << e.score;
    lines.push_back(line.str());
  }
  void AddResourceEvent(ResourceEvent) override { lines.push_back("resource"); }
  void StartSession() override { lines.push_back("start"); }
  void EndSession() override { lines.push_back("end"); }
  std::vector<std::string> lines;
  std::vector<std::string> errorLines;
};

// Runs each test inside a scratch folder, because the debug log is opened through LogFileName and
// read back under that same name. The client's recorded state is shared by the whole process, so
// it is reset both before and after a test.
class AnalyticsTest : public VyrTest::FreshRootTest {
 protected:
  void SetUp() override {
    FreshRootTest::SetUp();
    Analytics::ResetStandIn();
    // The old working directory has to be read before it is changed below; TearDown has no other
    // way back to it.
    previous = fs::current_path();
    dir = VyrTest::MakeScratchFolder("game_analytics");
    fs::current_path(dir);
  }
  // Undoes SetUp in reverse order. The working directory belongs to the process, so without the
  // first step the tests that follow would run in this scratch folder.
  void TearDown() override {
    fs::current_path(previous);
    Analytics::ResetStandIn();
    FreshRootTest::TearDown();
  }
  // Returns the lines without their line feeds. A file that cannot be opened gives an empty list,
  // and a last line without a line feed still counts.
  static std::vector<std::string> FileLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  static std::string Key(char c, size_t n) { return std::string(n, c); }

  fs::path previous, dir;
};

TEST(AnalyticsTexts, RangesBracketsAndModeNames) {
  // Each value is tried with the lower bounds 1 and 0 and the same upper steps 5 and 20. The value
  // 1 shows the difference: with lower bound 1 it falls in the bottom label "1", with lower bound
  // 0 in the second label "1, 5". Values below the bound take the bottom label, so -3 gives "1"
  // and "0".
  const struct {
    int32_t value;
    const char* serial;
    const char* torment;
  } ranges[] = {{-3, "1", "0"}, {0, "1", "0"}, {1, "1", "1, 5"}, {2, "2, 5", "1, 5"}, {5, "2, 5", "1, 5"},
                {6, "6, 20", "6, 20"}, {20, "6, 20", "6, 20"}, {21, "20+", "20+"}, {500, "20+", "20+"}};
  for (const auto& r : ranges) {
    EXPECT_EQ(DuskvaneAnalytics::RangeLabel(r.value, 1, 5, 20), r.serial) << r.value;
    EXPECT_EQ(DuskvaneAnalytics::RangeLabel(r.value, 0, 5, 20), r.torment) << r.value;
  }
  // The first argument fills the g part and the second the t part: 5 lies in "2, 5" and 21 is past
  // 20, hence "20+".
  EXPECT_EQ(DuskvaneAnalytics::ExperienceBracket(5, 21), "g[2, 5]:t[20+]");
  EXPECT_EQ(DuskvaneAnalytics::GameModeName(5), "endless_multiplayer_v2");
  // The valid modes end at 5. A number on either side of the range gives the text "null" and not
  // an empty string.
  EXPECT_EQ(DuskvaneAnalytics::GameModeName(6), "null");
  EXPECT_EQ(DuskvaneAnalytics::GameModeName(-1), "null");
  EXPECT_EQ(DuskvaneAnalytics::FloorText(3), "floor_3");

  IGameAnalytics::Config config = DuskvaneAnalytics::BuildConfig("1.4.2");
  EXPECT_EQ(config.build, "1.4.2");
  ASSERT_EQ(config.dimensions02.size(), 6u);
  // Four serial labels times four torment labels make 16 entries, at index 4 * torment + serial.
  // Index 1 moves the serial label on by one, index 4 moves the torment label on by one, and 15 is
  // the last of both.
  ASSERT_EQ(config.dimensions03.size(), 16u);
  // Torment points outside, serial inside.
  EXPECT_EQ(config.dimensions03[0], "g[1]:t[0]");
  EXPECT_EQ(config.dimensions03[1], "g[2, 5]:t[0]");
  EXPECT_EQ(config.dimensions03[4], "g[1]:t[1, 5]");
  EXPECT_EQ(config.dimensions03[15], "g[20+]:t[20+]");
}

TEST_F(AnalyticsTest, ErrorMessagesStayWithinTheClientsLimit) {
  IGameAnalytics::ErrorEvent bare(IGameAnalytics::Error, "battle_state:4");
  // The constructor puts "v02:" before the message, so length sums have to count four more
  // characters than the text passed in.
  EXPECT_EQ(bare.message, "v02:battle_state:4");
  EXPECT_TRUE(bare.lines.empty());
  EXPECT_EQ(GameAnalytics::AssembleErrorMessage(bare), "v02:battle_state:4");

  IGameAnalytics::ErrorEvent event(IGameAnalytics::Critical, "crash");  // "v02:crash", 9 characters
  const long budget = 8191 - 9;
  // The budget is 8182. "first" and its line feed use 6, which leaves 8176 for a line of 8182
  // characters, so that line is cut. The line after it no longer appears at all.
  event.lines = {"first", std::string(static_cast<size_t>(budget), 'x'), "dropped"};
  std::string text = GameAnalytics::AssembleErrorMessage(event);
  // The full sum is 10 for the message and its line feed, 6 for "first" and its line feed, 8172
  // kept characters and 4 for " ...", which is exactly 8192.
  EXPECT_LE(text.size(), 8192u);
  const std::string afterFirst = "v02:crash\nfirst\n";
  ASSERT_EQ(text.substr(0, afterFirst.size()), afterFirst);
  // The long line gets what is left of the budget after "first" and its line feed, minus 4, then " ...".
  EXPECT_EQ(text.substr(afterFirst.size()), std::string(static_cast<size_t>(budget - 6 - 4), 'x') + " ...");

  // With less than 4 left the text ends with that line's line feed.
  IGameAnalytics::ErrorEvent tight(IGameAnalytics::Info, std::string(8191 - 4 - 2, 'm'));
  // With its prefix the message has 4 + 8185 = 8189 characters, which leaves 2 of 8191. That is
  // too little for " ...", so nothing of "abcdef" is written.
  tight.lines = {"abcdef"};
  text = GameAnalytics::AssembleErrorMessage(tight);
  EXPECT_EQ(text, tight.message + "\n");
  // A message beyond the limit on its own is cut to it rather than refused by the client.
  IGameAnalytics::ErrorEvent huge(IGameAnalytics::Info, std::string(9000, 'h'));
  huge.lines = {"tail"};
  EXPECT_LE(GameAnalytics::AssembleErrorMessage(huge).size(), 8192u);
}

TEST_F(AnalyticsTest, OnlyTheFirstLiveClientObjectDrivesTheClient) {
  const std::string game = Key('g', 32), secret = Key('s', 40);
  IGameAnalytics::Config config;
  config.build = "1.4.2";
  // The dimension is 70 characters long on purpose: the check after Init expects the client to
  // receive the first 64 of them.
  config.dimensions01 = {std::string(70, 'k')};
  // The order of construction decides which object drives the client. Both exist before either is
  // initialised, so the answer from IsEnabled does not depend on Init.
  auto first = std::make_unique<GameAnalytics>(game, secret, GameAnalytics::LOG_NONE);
  auto second = std::make_unique<GameAnalytics>(game, secret, GameAnalytics::LOG_NONE);
  EXPECT_TRUE(first->IsEnabled());
  EXPECT_FALSE(second->IsEnabled());

  first->Init(config);
  EXPECT_TRUE(Analytics::StandIn().initialised);
  EXPECT_EQ(Analytics::StandIn().gameKeyLength, 32u);
  EXPECT_EQ(Analytics::StandIn().secretKeyLength, 40u);
  EXPECT_TRUE(Analytics::StandIn().submission);
  EXPECT_FALSE(Analytics::StandIn().infoLog) << "log mode 0 leaves the client's logging off";
  EXPECT_EQ(Analytics::StandIn().build, "1.4.2");
  EXPECT_EQ(Analytics::StandIn().dimensions01, std::vector<std::string>{std::string(64, 'k')});
  // No StartSession was called on this object: Init opens the session itself, which is also why
  // "session start" heads the recorded calls below.
  EXPECT_TRUE(first->IsSessionStarted());

  // Neither this event nor the StartSession after it may leave a trace, so the list of calls
  // checked below has no "silent" entry and just one session start.
  second->AddDesignEvent({"silent", 1.0f, true});
  second->StartSession();
  EXPECT_FALSE(second->IsSessionStarted());
  first->AddDesignEvent({"runData:1:win", 1.0f, true});
  first->AddDesignEvent({"runData:1:mainmonster:rat", 0.0f, false});
  first->AddProgressionEvent({IGameAnalytics::Fail, "1", "floor_2", "battle", 9, true});
  first->AddResourceEvent({IGameAnalytics::Sink, "gems", 2.0f, "shop", "card"});
  first->AddErrorEvent(IGameAnalytics::ErrorEvent(IGameAnalytics::Warning, "w"));
  // The numbers are those the client receives: Fail arrives as 3, Sink as 2 and Warning as 3.
  // Float values have three decimals here, while the score stays a whole number.
  EXPECT_EQ(Analytics::StandIn().calls,
            (std::vector<std::string>{"session start", "design runData:1:win 1.000", "design runData:1:mainmonster:rat",
                                      "progression 3 1/floor_2/battle 9", "resource 2 gems 2.000 shop card",
                                      "error 3 v02:w"}));

  // An event before the session starts it first, with a warning.
  first->EndSession();
  EXPECT_FALSE(first->IsSessionStarted());
  first->AddDesignEvent({"late", 0.0f, false});
  EXPECT_TRUE(log->Contains("GameAnalytics:Log: session was not started"));
  EXPECT_TRUE(first->IsSessionStarted());

  // A silent object's end of session still clears its own flag.
  second->EndSession();
  EXPECT_FALSE(second->IsSessionStarted());

  // Once the first is gone, a new one drives the client again.
  first.reset();
  // Destroying the driving object shuts the client down once. This count is the base for the later
  // check that a silent object adds nothing to it.
  EXPECT_EQ(Analytics::StandIn().shutdowns, 1u);
  // The second object is still alive here, yet the new one is enabled: a silent object does not
  // hold the place that the first one gave up.
  auto third = std::make_unique<GameAnalytics>(game, secret, GameAnalytics::LOG_VERBOSE);
  EXPECT_TRUE(third->IsEnabled());
  third->Init(config);
  EXPECT_TRUE(Analytics::StandIn().verboseLog);
  EXPECT_EQ(Analytics::StandIn().writablePath, "gameanalytics_cache");
  second.reset();
  EXPECT_EQ(Analytics::StandIn().shutdowns, 1u) << "a silent object leaves the client alone";
  // The log is searched at the very end, so it also covers what was logged in verbose mode.
  // Neither key may appear in a line.
  for (const std::string& line : log->lines) {
    EXPECT_EQ(line.find(game), std::string::npos);
    EXPECT_EQ(line.find(secret), std::string::npos);
  }
}

TEST_F(AnalyticsTest, TheDebugLogWritesOneDatedLinePerCall) {
  // A fixed clock makes the prefix of each line predictable. tm_mon counts from 0 and tm_year from
  // 1900, so the month 2 is printed as 03.
  Vyr::Root::SetLocalTimeSource([] {
    std::tm t{};
    t.tm_mday = 4;
    t.tm_mon = 2;
    t.tm_year = 2026 - 1900;
    t.tm_hour = 7;
    t.tm_min = 5;
    return t;
  });
  // The line written beforehand has to be the first one found afterwards, which shows that the log
  // is appended to and not started anew.
  std::ofstream(DebugGameAnalytics::LogFileName) << "[01.01.2026 00:00] earlier run\n";
  {
    // The inner block ends the life of the debug service before the file is read back, so its
    // output is no longer in use by then. Creating and initialising it give one line together,
    // "Created".
    DebugGameAnalytics debug(new AppendFileLogOutput(DebugGameAnalytics::LogFileName));
    debug.Init({});
    debug.SetCustomDimension01("warden");
    debug.SetCustomDimension02("singleplayer");
    debug.SetCustomDimension03("g[1]:t[0]");
    debug.AddDesignEvent({"cardData:slash:chosen", 1.0f, true});
    debug.AddDesignEvent({"runData:1:mainmonster:rat", 0.0f, false});
    debug.AddProgressionEvent({IGameAnalytics::Start, "1", "floor_1", "battle", 0, false});
    debug.AddProgressionEvent({IGameAnalytics::Complete, "1", "floor_1", "battle", 4, true});
    // 7 is no known status. The call is still logged, with nothing between the parentheses.
    debug.AddProgressionEvent({static_cast<IGameAnalytics::ProgressionStatus>(7), "a", "b", "c", 0, false});
    IGameAnalytics::ErrorEvent error(IGameAnalytics::Critical, "crash:1.0");
    // A line of 9000 characters is above the client's limit, but the debug log writes it in full.
    // The lines of an error follow it without a date prefix.
    error.lines = {"one", std::string(9000, 'z')};
    debug.AddErrorEvent(error);
    debug.AddErrorEvent(IGameAnalytics::ErrorEvent(static_cast<IGameAnalytics::ErrorSeverity>(9), "odd"));
    debug.AddResourceEvent({});
    debug.StartSession();
    debug.EndSession();
  }
  const std::string p = "[04.03.2026 07:05] ";
  // The unknown severity is logged as three question marks. They are escaped because two of them
  // followed by a closing parenthesis form a trigraph in language modes that still have those.
  EXPECT_EQ(FileLines(DebugGameAnalytics::LogFileName),
            (std::vector<std::string>{"[01.01.2026 00:00] earlier run", p + "Created", p + "Set Active Dimension01: warden",
                                      p + "Set Active Dimension02: singleplayer",
                                      p + "Set Active Dimension03: g[1]:t[0]",
                                      p + "custom event: cardData:slash:chosen (1.000)",
                                      p + "custom event: runData:1:mainmonster:rat",
                                      p + "progress event (start): 1/floor_1/battle",
                                      p + "progress event (complete): 1/floor_1/battle (4)",
                                      p + "progress event (): a/b/c", p + "error event (cri): v02:crash:1.0", "one",
                                      std::string(9000, 'z'), p + "error event (\?\?\?): v02:odd", p + "resource event",
                                      p + "Session started", p + "Session ended"}));

  // A log that cannot be opened writes nothing and reports nothing.
  StrongRef<AppendFileLogOutput> closed(new AppendFileLogOutput((dir / "missing" / "x.log").string()));
  // Opening a file does not create the folder above it, so the path under "missing" fails. The
  // Write that follows has to cope with the closed output.
  EXPECT_FALSE(closed->IsOpen());
  closed->Write("nothing");
  EXPECT_EQ(AppendFileLogOutput::StaticClass()->GetName(), "AppendFileLogOutput");
}

// Adds a hero whose numbers return in the expected texts: creation number 3 and floor 4 give
// "3/floor_4/battle", and 47 of 70 hit points give 67 percent. The recorder is a member, so each
// test begins with an empty one.
class AnalyticsEventsTest : public AnalyticsTest {
 protected:
  void SetUp() override {
    AnalyticsTest::SetUp();
    warden = new DskCharacterClass("warden");
    hero = new DskCharacterInstanceSingle("hero");
    hero->SetCharacterClass(warden.Get());
    hero->creationNumber = 3;
    hero->SetCharParam(CP_MAX_HP, 70);
    hero->SetCharParam(CP_CURRENT_HP, 47);
    hero->SetCharParam(CP_GEMSTONES, 12);
    hero->SetCharParam(CP_FLOOR, 4);
  }
  // The id sets the cards apart, so several instances of the same class can be in the hero's card
  // group at once.
  void AddCard(DskCardClass* cls, uint16_t id) {
    StrongRef<DskCardInstance> card(new DskCardInstance("card"));
    card->Init(cls, id, true);
    hero->InsertObject(card.Get(), DskCharacterInstanceBase::CARDS);
  }
  // The group is a parameter because torments sit in two groups of the hero, TORMENTS and
  // BATTLE_TORMENTS, and the run end has to report both.
  void AddTorment(DskTormentClass* cls, Vyr::VyrGroup group, int16_t id) {
    StrongRef<DskTormentInstance> torment(new DskTormentInstance(cls, id));
    hero->InsertObject(torment.Get(), group);
  }
  StrongRef<DskCharacterClass> warden;
  StrongRef<DskCharacterInstanceSingle> hero;
  RecordingAnalytics service;
};

TEST_F(AnalyticsEventsTest, EventsMakeTheirCalls) {
  // The torment points come first here and the serial second, the reverse of ExperienceBracket: 6
  // ends up in t[6, 20] and 5 in g[2, 5]. Swapping them would still compile.
  DuskvaneAnalyticsChangeCharacterEvent change(warden.Get(), 6, 5);
  change.Send(service);
  DuskvaneAnalyticsBattleStartEvent start(hero.Get());
  start.Send(service);
  DuskvaneAnalyticsTimeEvent time("runData:runtime:playtime", 2.5f);
  time.Send(service);
  // An empty id sends nothing, so the expected list ends with the event before this one.
  DuskvaneAnalyticsTimeEvent empty("", 1.0f);
  empty.Send(service);
  // The percentage is a whole number: 47 * 100 / 70 is 67.1 and is sent as 67.
  EXPECT_EQ(service.lines,
            (std::vector<std::string>{"dim01 warden", "dim03 g[2, 5]:t[6, 20]", "progress 0 3/floor_4/battle",
                                      "design floorData:floor_4:starting_gems 12",
                                      "design floorData:floor_4:starting_maxHP 70",
                                      "design floorData:floor_4:starting_HPperc 67",
                                      "design runData:runtime:playtime 2.5"}));
}

TEST_F(AnalyticsEventsTest, OfferEventsByKind) {
  StrongRef<DskCardClass> slash(new DskCardClass("slash"));
  StrongRef<DskArtifactClass> lantern(new DskArtifactClass("lantern"));
  StrongRef<DskLocationAction> forge(new DskLocationAction("forge"));
  // One kind number is given to all three event classes, and each class reads it in its own way.
  // Kinds 0 and 1 are a "starting" artifact but a "chosen" card; 2 and 3 are "chosen" for both and
  // send nothing for an option; 4 is known to cards alone. In the pairs, the even kind sends 1 and
  // the odd one 0.
  const struct {
    int32_t kind;
    std::vector<std::string> lines;
  } cases[] = {
      {0, {"design optionData:forge:chosen 1", "design cardData:slash:chosen 1", "design artifactData:lantern:starting 1"}},
      {1, {"design optionData:forge:chosen 0", "design cardData:slash:chosen 0", "design artifactData:lantern:starting 0"}},
      {2, {"design cardData:slash:chosen 1", "design artifactData:lantern:chosen 1"}},
      {3, {"design cardData:slash:chosen 0", "design artifactData:lantern:chosen 0"}},
      {4, {"design cardData:slash:removed 1"}},
      {5, {}},
      {-1, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    service.lines.clear();
    DuskvaneAnalyticsLocationActionEvent option(forge.Get(), c.kind);
    option.Send(service);
    DuskvaneAnalyticsCardEvent card(slash.Get(), c.kind);
    card.Send(service);
    DuskvaneAnalyticsArtifactEvent artifact(lantern.Get(), c.kind);
    artifact.Send(service);
    EXPECT_EQ(service.lines, c.lines);
  }
  // Without their object the events send nothing.
  service.lines.clear();
  // Kind 0 sends a line for each class when the object is there, so the silence here comes from
  // the null object and not from the kind.
  DuskvaneAnalyticsLocationActionEvent option(nullptr, 0);
  option.Send(service);
  DuskvaneAnalyticsCardEvent card(nullptr, 0);
  card.Send(service);
  DuskvaneAnalyticsArtifactEvent artifact(nullptr, 0);
  artifact.Send(service);
  EXPECT_TRUE(service.lines.empty());
}

TEST_F(AnalyticsEventsTest, RunEndsByOutcome) {
  StrongRef<DskCardClass> slash(new DskCardClass("slash"));
  StrongRef<DskCardClass> guard(new DskCardClass("guard"));
  // Three copies of slash and one guard have to give one winning_cards line each: the cards are
  // reported per class, not per copy.
  AddCard(slash.Get(), 1);
  AddCard(slash.Get(), 2);
  AddCard(slash.Get(), 3);
  AddCard(guard.Get(), 4);
  StrongRef<DskArtifactClass> lantern(new DskArtifactClass("lantern"));
  StrongRef<DskArtifactInstance> artifact(new DskArtifactInstance(lantern.Get(), 1));
  hero->InsertObject(artifact.Get(), DskCharacterInstanceBase::ARTIFACTS);
  StrongRef<DskTormentClass> famine(new DskTormentClass("famine"));
  famine->tormentPoints = 3;
  StrongRef<DskTormentClass> frost(new DskTormentClass("frost"));
  // The points differ from famine's so that the texts can be told apart: both torment lines carry
  // a 3, so that number is not the torment's own points.
  frost->tormentPoints = 9;
  AddTorment(famine.Get(), DskCharacterInstanceBase::TORMENTS, 1);
  AddTorment(frost.Get(), DskCharacterInstanceBase::BATTLE_TORMENTS, 2);

  // A win and a death both list the torments, with the value 1 or 0, but the winning cards and
  // artifacts go with a win alone. Retiring sends just the two run lines, and the unknown result 4
  // is as silent as NONE.
  const struct {
    int32_t result;
    std::vector<std::string> lines;
  } cases[] = {
      {DuskvaneAnalyticsRunEndEvent::WIN,
       {"design runData:3:win 1", "design runData:3:retire 0", "design cardData:slash:winning_cards 1",
        "design cardData:guard:winning_cards 1", "design artifactData:lantern:winning_artifacts 1",
        "design tormentData:famine:3:floor_4 1", "design tormentData:frost:3:floor_4 1"}},
      {DuskvaneAnalyticsRunEndEvent::DEATH,
       {"design runData:3:win 0", "design runData:3:retire 0", "design tormentData:famine:3:floor_4 0",
        "design tormentData:frost:3:floor_4 0"}},
      {DuskvaneAnalyticsRunEndEvent::RETIRE, {"design runData:3:win 0", "design runData:3:retire 1"}},
      {DuskvaneAnalyticsRunEndEvent::NONE, {}},
      {4, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.result);
    service.lines.clear();
    DuskvaneAnalyticsRunEndEvent end(hero.Get(), c.result);
    end.Send(service);
    // The order of the winning cards and artifacts is free: compare as sets.
    std::vector<std::string> got = service.lines, want = c.lines;
    // Sorting both sides keeps duplicates, so a second line for slash would still fail the
    // comparison.
    std::sort(got.begin(), got.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(got, want);
  }
}

TEST_F(AnalyticsEventsTest, BattleEndsByResultWithTheFloorsMainMonster) {
  StrongRef<DskMonsterClass> rat(new DskMonsterClass("rat"));
  StrongRef<DskLocationClass> shrine(new DskLocationClass("shrine"));
  // Floors are stored from index 0, so floor 4 is entry 3 and the list needs at least four entries
  // before it is filled.
  hero->GetRunMap().Floors().resize(4);
  hero->GetRunMap().Floors()[3].paths = {{rat, shrine}, {nullptr, shrine}};
  // The floor is given by its number, counted from 1, and the path by its index, counted from 0.
  // The main monster is read from this selected path.
  ASSERT_TRUE(hero->SetSelectedPath(4, 0));
  const std::string f = "design floorData:floor_4";
  // ERROR reports the same failed progress as DEFEAT but no floor_ended line, since the floor was
  // not decided. The flawlesswin line appears just in the row that passes true. The order of the
  // lines counts here.
  const struct {
    int32_t result;
    bool flawless;
    std::vector<std::string> lines;
  } cases[] = {
      {DuskvaneAnalyticsBattleEndEvent::VICTORY, true,
       {"progress 1 3/floor_4/battle 7", f + ":floor_ended 1", f + ":turns 7", f + ":cardsplayed 12",
        f + ":mainmonster:rat", f + ":flawlesswin 1"}},
      {DuskvaneAnalyticsBattleEndEvent::DEFEAT, false,
       {"progress 2 3/floor_4/battle 7", f + ":floor_ended 0", f + ":turns 7", f + ":cardsplayed 12",
        f + ":mainmonster:rat"}},
      {DuskvaneAnalyticsBattleEndEvent::ERROR, false,
       {"progress 2 3/floor_4/battle 7", f + ":turns 7", f + ":cardsplayed 12", f + ":mainmonster:rat"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.result);
    service.lines.clear();
    DuskvaneAnalyticsBattleEndEvent end(hero.Get(), c.result, 7, 12, c.flawless);
    end.Send(service);
    EXPECT_EQ(service.lines, c.lines);
  }
  // A path without a monster names none.
  ASSERT_TRUE(hero->SetSelectedPath(4, 1));
  service.lines.clear();
  // An abandoned battle sends what ERROR does: failed progress, turns and cards, and no
  // floor_ended. Zero cards are still reported as a value.
  DuskvaneAnalyticsBattleEndEvent abandoned(hero.Get(), DuskvaneAnalyticsBattleEndEvent::ABANDONED, 2, 0, false);
  abandoned.Send(service);
  EXPECT_EQ(service.lines, (std::vector<std::string>{"progress 2 3/floor_4/battle 2", f + ":turns 2",
                                                     f + ":cardsplayed 0"}));

  service.lines.clear();
  // Three events give four lines: the first two send one line for the location and one for the
  // monster. With a null monster the third sends nothing, not even its location.
  DuskvaneAnalyticsRunMapChoiceEvent chosen(shrine.Get(), rat.Get(), true), offered(shrine.Get(), rat.Get(), false),
      empty(shrine.Get(), nullptr, true);
  chosen.Send(service);
  offered.Send(service);
  empty.Send(service);
  EXPECT_EQ(service.lines,
            (std::vector<std::string>{"design locationData:shrine:chosen 1", "design monsterData:rat:chosen 1",
                                      "design locationData:shrine:chosen 0", "design monsterData:rat:chosen 0"}));
}

TEST_F(AnalyticsEventsTest, AnErrorReportCarriesTheRecentLogLines) {
  DuskvaneAnalyticsErrorEvent bare(IGameAnalytics::Error, "battle_state", 209);
  bare.Send(service);
  EXPECT_EQ(service.lines, (std::vector<std::string>{"error 3 v02:battle_state:209"}));
  EXPECT_TRUE(service.errorLines.empty()) << "no recent-lines output, no lines";

  StrongRef<Vyr::SaveRecentLogOutput> recent(new Vyr::SaveRecentLogOutput("recent", 10));
  // The report finds the recent lines through the root, which is why the same kind of event had
  // none before this insertion.
  Vyr::Root::Get()->InsertObject(recent.Get());
  recent->Write("older");
  recent->Write("newer");
  DuskvaneAnalyticsErrorEvent report(IGameAnalytics::Error, "battle_state", -1);
  report.Send(service);
  EXPECT_EQ(service.lines.back(), "error 3 v02:battle_state:-1");
  std::vector<std::string> held;
  for (int i = 0; i < recent->GetItemCount(); ++i) held.push_back(recent->GetLine(i));
  EXPECT_EQ(service.errorLines, held);
  // Stops the test before the two index reads below if there are too few lines. It asks for at
  // least two because the output may hold others as well.
  ASSERT_GE(service.errorLines.size(), 2u);
  EXPECT_EQ(service.errorLines[0], "newer");
  EXPECT_EQ(service.errorLines[1], "older");
  Vyr::Root::Get()->RemoveObject(recent.Get());
}

TEST_F(AnalyticsEventsTest, ACrashCarriesTheLogTailNewestFirst) {
  DuskvaneAnalyticsCrashEvent crash("1.0.7");
  // One event object is sent several times in this test. Each Send looks up the log file and reads
  // it again, so the result follows the state of the file at that moment.
  crash.Send(service);
  EXPECT_EQ(service.lines, std::vector<std::string>{"error 4 v02:crash:1.0.7"});
  // With no file output in the root the report still goes out, carrying one line that tells why
  // there is no log.
  EXPECT_EQ(service.errorLines, std::vector<std::string>{"---  logs unavailable (no log file)  ---"});

  const std::string path = (dir / "engine.log").string();
  StrongRef<Vyr::FileLogOutput> file(new Vyr::FileLogOutput(path));
  {
    // Truncating after the output object was made removes whatever that may have put in the file,
    // so it holds exactly the 300 lines.
    std::ofstream out(path, std::ios::trunc);
    for (int i = 1; i <= 300; ++i) out << "line " << i << "\n";
  }
  root->InsertObject(file.Get());
  ASSERT_EQ(DuskvaneAnalytics::LogFilePath(), path);
  crash.Send(service);
  // The tail is limited to 128 lines. From 300 downwards the last one kept is 300 - 128 + 1 = 173.
  ASSERT_EQ(service.errorLines.size(), 128u);
  EXPECT_EQ(service.errorLines.front(), "line 300");
  EXPECT_EQ(service.errorLines.back(), "line 173");

  // The tail stops at the first empty line.
  {
    std::ofstream out(path, std::ios::trunc);
    // The file is read from the top: "a" and "b" are taken, the empty line ends the reading and
    // "c" is never reached. Turned round to newest first this gives "b", "a".
    out << "a\nb\n\nc\n";
  }
  crash.Send(service);
  EXPECT_EQ(service.errorLines, (std::vector<std::string>{"b", "a"}));
  root->RemoveObject(file.Get());
  fs::permissions(path, fs::perms::none);
  // Some accounts, such as root, can open the file despite the missing permissions. The unreadable
  // case is checked only where opening it really fails.
  if (!std::ifstream(path)) {
    root->InsertObject(file.Get());
    crash.Send(service);
    EXPECT_EQ(service.errorLines, std::vector<std::string>{"---  logs unavailable (log file unreadable)  ---"});
    root->RemoveObject(file.Get());
  }
  // Gives the permissions back so that the file left in the scratch folder can be opened again.
  fs::permissions(path, fs::perms::owner_all);
}

TEST_F(AnalyticsEventsTest, GameModesPartiesAndDisconnects) {
  StrongRef<Vyr::SaveRecentLogOutput> recent(new Vyr::SaveRecentLogOutput("recent", 10));
  Vyr::Root::Get()->InsertObject(recent.Get());
  recent->Write("peer gone");
  // 6 lies outside the known modes, but the event still sets the dimension, to "null".
  DuskvaneAnalyticsGameModeEvent endless(5), odd(6);
  endless.Send(service);
  odd.Send(service);
  DuskvaneAnalyticsBattlePartyEvent party(hero.Get(), 3);
  party.Send(service);
  using Disconnect = DuskvaneAnalyticsDisconnectEvent;
  const struct {
    Disconnect event;
    const char* detail;
  } disconnects[] = {
      {Disconnect(Disconnect::StandardDisconnect{1, 0}), "standard:local:retreat"},
      {Disconnect(Disconnect::StandardDisconnect{2, 1}), "standard:remote:stay"},
      {Disconnect(Disconnect::LobbyReinit{true}), "lobby_reinit:in_dungeon"},
      {Disconnect(Disconnect::LobbyReinit{false}), "lobby_reinit"},
      {Disconnect(Disconnect::ServiceLost{1}), "service_lost:internet"},
      {Disconnect(Disconnect::ServiceLost{2}), "service_lost:steam_backend"},
      {Disconnect(Disconnect::ServiceLost{3}), "service_lost:steam_sdr"},
      {Disconnect(Disconnect::ServiceLost{0}), "service_lost:unknown"},
  };
  // Starts with the lines of the two mode events and the party event, because the recorder is not
  // cleared between them and the disconnects.
  std::vector<std::string> want = {"dim02 endless_multiplayer_v2", "dim02 null", "design floorData:floor_4:partySize 3"};
  for (const auto& d : disconnects) {
    // The rows are const, so the event is sent from a copy.
    Disconnect event = d.event;
    event.Send(service);
    want.push_back(std::string("error 1 v02:disconnect:") + d.detail);
    // The list has to be exactly this one line after each disconnect, so sending may not add lines
    // of its own to the recent log.
    EXPECT_EQ(service.errorLines, std::vector<std::string>{"peer gone"}) << d.detail;
  }
  EXPECT_EQ(service.lines, want);
  EXPECT_EQ(DuskvaneAnalytics::MakeDisconnectError("x").severity, IGameAnalytics::Info);
  Vyr::Root::Get()->RemoveObject(recent.Get());
}

// The client and the debug log hear one event after the other, as the game object's list orders
// them: the debug log's lines tell the same calls in the same order.
TEST_F(AnalyticsEventsTest, TheDebugLogGetsTheSameCallsInTheSameOrderAsTheClient) {
  std::vector<std::unique_ptr<IGameAnalytics>> services;
  services.push_back(std::make_unique<GameAnalytics>(Key('g', 32), Key('s', 40), GameAnalytics::LOG_NONE));
  services.push_back(std::make_unique<DebugGameAnalytics>(new AppendFileLogOutput(DebugGameAnalytics::LogFileName)));
  for (auto& s : services) s->Init({});
  StrongRef<DskCardClass> slash(new DskCardClass("slash"));
  DuskvaneAnalyticsBattleStartEvent start(hero.Get());
  DuskvaneAnalyticsCardEvent card(slash.Get(), DuskvaneAnalyticsCardEvent::ADDED);
  DuskvaneAnalyticsBattleEndEvent end(hero.Get(), DuskvaneAnalyticsBattleEndEvent::ERROR, 5, 0, false);
  DuskvaneAnalyticsErrorEvent error(IGameAnalytics::Error, "battle_state", 12);
  DuskvaneAnalyticsDisconnectEvent lost(DuskvaneAnalyticsDisconnectEvent::ServiceLost{1});
  DuskvaneAnalyticsTimeEvent time(DuskvaneAnalyticsTimeEvent::BATTLE_TIME, 4, 31.5f);
  // The events form the outer loop and the services the inner one, so both services get an event
  // before the next one is sent.
  for (DuskvaneAnalyticsEvent* event : std::vector<DuskvaneAnalyticsEvent*>{&start, &card, &end, &error, &lost, &time})
    for (auto& s : services) event->Send(*s);
  // Destroying the services ends the debug log's use of its file before it is read below. The
  // client's recorded calls outlive them.
  services.clear();

  // Both as "kind text" lines, the debug log's prefixes and values taken off.
  std::vector<std::string> client;
  for (const std::string& call : Analytics::StandIn().calls) {
    // The id starts at 7, after "design ", and runs to the next space, which drops the value.
    // Without a value find returns npos, and substr then takes the rest of the text.
    if (call.rfind("design ", 0) == 0) client.push_back("design " + call.substr(7, call.find(' ', 7) - 7));
    // The text starts at 14: 12 characters for "progression ", one digit for the status and a
    // space. For errors it is 6 + 1 + 1 = 8. Both rely on a code of one digit.
    if (call.rfind("progression ", 0) == 0) client.push_back("progress " + call.substr(14, call.find(' ', 14) - 14));
    if (call.rfind("error ", 0) == 0) client.push_back("error " + call.substr(8));
  }
  std::vector<std::string> debug;
  for (const std::string& line : FileLines(DebugGameAnalytics::LogFileName)) {
    const size_t text = line.find("] ");
    // A line without the end of a date prefix is not the start of a call, so it is passed over.
    if (text == std::string::npos) continue;
    const std::string call = line.substr(text + 2);
    if (call.rfind("custom event: ", 0) == 0) debug.push_back("design " + call.substr(14, call.find(' ', 14) - 14));
    if (call.rfind("progress event (", 0) == 0) {
      // The status word in the parentheses varies in length, so the text is found by the first ":
      // " and not by a fixed position.
      const size_t from = call.find(": ") + 2;
      debug.push_back("progress " + call.substr(from, call.find(' ', from) - from));
    }
    if (call.rfind("error event (", 0) == 0) debug.push_back("error " + call.substr(call.find(": ") + 2));
  }
  // The count keeps two equally empty lists from passing: 4 calls for the battle start, 1 for the
  // card, 3 for the battle end without a monster, and 1 each for the error, the disconnect and the
  // time.
  EXPECT_EQ(client.size(), 11u);
  EXPECT_EQ(debug, client);
}

}  // namespace
