// The Twitch drops client against a local service: the three bodies and their addresses, the
// answers it accepts and how it reads them, what reaches the observers, and that nothing is sent
// without a configured service.
#include "game/screens/services/twitch_drops_api.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/online/internet.h"
#include "tests/engine/online/local_http_server.h"
#include "tests/support/fresh_root.h"

namespace {

using Vyr::StrongRef;
using VyrTest::HttpRequest;
using VyrTest::LocalHttpServer;

// Serve configures the client with it, and the tests look for it in the bodies that arrive.
constexpr const char* kPassword = "request-password-of-the-service-34";

// Keeps a copy of each answer by kind. Senders of both kinds share one list in order of arrival,
// so an index into it does not match an index into devices or drops.
class Observer : public Vyr::Object {
 public:
  Observer() : Vyr::Object("observer") {}
  int ProcessEvent(Vyr::VyrEvent* event) override {
    if (event->kind == &DskEventTwitchDeviceAnswer) devices.push_back(static_cast<DskTwitchDeviceAnswerEvent*>(event)->answer);
    if (event->kind == &DskEventTwitchDropsAnswer) drops.push_back(static_cast<DskTwitchDropsAnswerEvent*>(event)->answer);
    if (event->kind == &DskEventTwitchDeviceAnswer || event->kind == &DskEventTwitchDropsAnswer)
      senders.push_back(static_cast<Vyr::Event*>(event)->sender);
    // The event is passed on, so recording it has no effect on other listeners.
    return 1;
  }
  std::vector<DskTwitchDeviceAnswer> devices;
  std::vector<DskTwitchDropsAnswer> drops;
  std::vector<Vyr::Object*> senders;
};

class TwitchDropsTest : public VyrTest::FreshRootTest {
 protected:
  void SetUp() override {
    FreshRootTest::SetUp();
    api = new DskTwitchDropsAPI("Twitch drops");
    observer = new Observer;
    api->AddObserver(observer.Get());
  }
  // The API goes first, with its requests, while the server they talk to and the observer it
  // reports to still exist. The connection singleton is destroyed before the root.
  void TearDown() override {
    api.Reset();
    server.reset();
    observer.Reset();
    Vyr::Singleton<Vyr::Internet>::DestroyCurrent();
    FreshRootTest::TearDown();
  }
  // A service answering each request with `answer` (nothing: the connection is held).
  void Serve(std::function<std::optional<std::string>(const HttpRequest&)> answer) {
    server = std::make_unique<LocalHttpServer>(std::move(answer));
    // The address has to be taken from the new server each time, because the one before it is
    // replaced and gone.
    api->SetService({server->Url("/api/"), kPassword});
  }
  void ServeAlways(int status, const std::string& body) {
    // Status and body are captured by copy: the lambda runs after this function has returned, when
    // a temporary passed as the body no longer exists.
    Serve([status, body](const HttpRequest&) { return std::optional<std::string>(LocalHttpServer::Response(status, body)); });
  }
  // Updates the API until no request of the kinds is running any more.
  bool Settle() {
    // An empty request slot counts as finished, so this works no matter which of the three kinds a
    // test has started.
    return VyrTest::WaitFor([&] {
      api->Update(0.016f);
      for (DskTwitchConnection* request : std::initializer_list<DskTwitchConnection*>{
               api->GetDeviceRequest(), api->GetDropsRequest(), api->GetUpdateRequest()})
        if (request && request->IsRunning()) return false;
      // A request can finish between the update above and the check that it is still running. This
      // further update delivers such an answer before the wait ends.
      api->Update(0.016f);
      return true;
    });
  }
  DskTwitchDropsAnswer Drops(int status, const std::string& body) {
    ServeAlways(status, body);
    // Earlier answers are dropped, so a size of 1 below means that this one request was answered
    // exactly once.
    observer->drops.clear();
    api->RequestDrops("player@example.org");
    EXPECT_TRUE(Settle());
    EXPECT_EQ(observer->drops.size(), 1u);
    // The function returns a value, so it cannot stop with an ASSERT. The empty answer avoids
    // reading the last element of an empty list after a failure.
    return observer->drops.empty() ? DskTwitchDropsAnswer{} : observer->drops.back();
  }

  StrongRef<DskTwitchDropsAPI> api;
  StrongRef<Observer> observer;
  std::unique_ptr<LocalHttpServer> server;
};

TEST_F(TwitchDropsTest, TheBodiesAreCompactJsonWithSortedMembers) {
  DskTwitchDeviceParams device{"a@b.c", "76561198000000001", TWITCH_STEAM, true};
  EXPECT_EQ(DskTwitchDropsAPI::MakeDeviceBody(device, "pw"),
            R"({"device":"Steam","deviceKey":"76561198000000001","isEmailSend":true,"password":"pw","userMail":"a@b.c"})");
  DskTwitchDropsParams drops{"a@b.c", "1", TWITCH_STEAM, TWITCH_GAME_DUSKVANE};
  EXPECT_EQ(DskTwitchDropsAPI::MakeDropsBody(drops, "pw"),
            R"({"device":"Steam","deviceKey":"1","gameName":"Duskvane","password":"pw","userMail":"a@b.c"})");
  // Only object members are sorted; the entitlement ids keep the order given, "e2" before "e1".
  DskTwitchUpdateDropsParams report{"a@b.c", "1", TWITCH_STEAM, 1, {"e2", "e1"}};
  EXPECT_EQ(DskTwitchDropsAPI::MakeUpdateDropsBody(report, "pw"),
            R"({"device":"Steam","deviceKey":"1","password":"pw","twitchDrop":{"entitlement_ids":["e2","e1"],)"
            R"("fulfilment_status":1},"userMail":"a@b.c"})");
  // A status outside the known ones is written as 0, and the name lookups below likewise fall back
  // to "None" and "Other" for unknown values.
  report.fulfilmentStatus = 7;
  EXPECT_NE(DskTwitchDropsAPI::MakeUpdateDropsBody(report, "pw").find(R"("fulfilment_status":0)"), std::string::npos);
  EXPECT_EQ(GetTwitchDeviceName(5), "None");
  EXPECT_EQ(GetTwitchGameName(1), "Emberwold");
  EXPECT_EQ(GetTwitchGameName(9), "Other");

  // Each kind goes to its path under the service's address as a JSON post.
  ServeAlways(200, R"({"isDeviceConfirmed":true,"isEmailConfirmed":false,"twitchName":"viewer"})");
  // Each kind has a request slot of its own, so the three run side by side and none replaces
  // another.
  api->RequestDevice(true, "a@b.c");
  api->RequestDrops("a@b.c");
  api->UpdateDrops({"e1"}, "a@b.c");
  ASSERT_TRUE(server->WaitForRequests(3));
  ASSERT_TRUE(Settle());
  std::vector<std::string> paths;
  for (const HttpRequest& request : server->Requests()) {
    paths.push_back(request.path);
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.headers.at("content-type"), "application/json");
    EXPECT_EQ(request.headers.at("accept"), "text/plain");
    EXPECT_NE(request.body.find(std::string("\"password\":\"") + kPassword + "\""), std::string::npos);
  }
  // The order of arrival is not fixed, so the paths are sorted before comparing. Upper case sorts
  // before lower case, which puts "/api/Twitch" ahead of "/api/user".
  std::sort(paths.begin(), paths.end());
  EXPECT_EQ(paths, (std::vector<std::string>{"/api/Twitch/Drop", "/api/Twitch/UpdateDrops", "/api/user/device"}));
  ASSERT_EQ(observer->devices.size(), 1u);
  EXPECT_TRUE(observer->devices[0].isDeviceConfirmed);
  EXPECT_FALSE(observer->devices[0].isEmailConfirmed);
  EXPECT_EQ(observer->devices[0].twitchName, "viewer");
  EXPECT_EQ(observer->senders[0], api.Get());
  // The result of the update request is checked through its log line, while the device answer is
  // checked through the observer.
  EXPECT_TRUE(log->Contains("DskTwitchUpdateDropRequest->Completed: 200"));
  // A request that was answered is released from its slot, unlike the refused codes in the next
  // test.
  EXPECT_EQ(api->GetDeviceRequest(), nullptr);
  EXPECT_EQ(api->GetUpdateRequest(), nullptr);
}

TEST_F(TwitchDropsTest, DeviceAnswersByCode) {
  // 401 is recorded as it came, unread.
  ServeAlways(401, R"({"isDeviceConfirmed":true,"twitchName":"x"})");
  api->RequestDevice(false, "a@b.c");
  ASSERT_TRUE(Settle());
  ASSERT_EQ(observer->devices.size(), 1u);
  EXPECT_EQ(observer->devices[0].code, 401);
  EXPECT_FALSE(observer->devices[0].isDeviceConfirmed);
  EXPECT_EQ(observer->devices[0].twitchName, "");
  EXPECT_EQ(observer->devices[0].body, R"({"isDeviceConfirmed":true,"twitchName":"x"})");

  // 302 and 403 are no answers of the service: a cut error line, no event, the request stays held.
  for (int code : {302, 403}) {
    SCOPED_TRACE(code);
    // The 401 answer above, or a leftover of the previous code, must not hide that this one brings
    // no event.
    observer->devices.clear();
    ServeAlways(code, std::string(5000, 'z'));
    api->RequestDevice(false, "a@b.c");
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(observer->devices.empty());
    EXPECT_NE(api->GetDeviceRequest(), nullptr);
    const std::string line = "DskTwitchDeviceRequest -> " + std::to_string(code) + " - not convertible to DeviceResponseCode, ";
    EXPECT_TRUE(log->Contains(line + std::string(2048, 'z')));
    EXPECT_FALSE(log->Contains(line + std::string(2049, 'z'))) << "bodies in log lines are cut to 2048 characters";
  }

  // A 200 answer that is not JSON, or whose members have the wrong types, reads as nothing confirmed.
  const struct {
    const char* body;
    const char* error;
  } broken[] = {
      {"<html>busy</html>", "The response is not a JSON object"},
      {R"({"isDeviceConfirmed":"yes","isEmailConfirmed":1,"twitchName":7})", "One of the response keys has the wrong type"},
      {R"({"isDeviceConfirmed":true})", "One of the response keys is missing"},
  };
  for (const auto& b : broken) {
    SCOPED_TRACE(b.body);
    observer->devices.clear();
    // The log keeps the lines of earlier rounds, so the count is taken before the request. Each
    // body must add exactly one line, even the second, in which all three members have the wrong
    // type.
    const size_t errors = log->Count(b.error);
    ServeAlways(200, b.body);
    api->RequestDevice(false, "a@b.c");
    ASSERT_TRUE(Settle());
    ASSERT_EQ(observer->devices.size(), 1u);
    // Members read before the fault keep their values: the third body lacks two keys, yet its
    // device flag stays true. In the other two bodies there is no valid flag to keep.
    EXPECT_EQ(observer->devices[0].isDeviceConfirmed, std::string(b.body) == R"({"isDeviceConfirmed":true})");
    EXPECT_FALSE(observer->devices[0].isEmailConfirmed);
    EXPECT_EQ(observer->devices[0].twitchName, "");
    EXPECT_EQ(log->Count(b.error), errors + 1);
  }
}

TEST_F(TwitchDropsTest, DropsAnswersKeepTheFirstOfEachBenefitAndSkipIncompleteEntries) {
  // An empty list and a missing "data" member both give no drops and still count as an answer.
  EXPECT_TRUE(Drops(200, R"({"data":[]})").drops.empty());
  EXPECT_TRUE(Drops(200, R"({"other":1})").drops.empty());
  // Two of the six entries survive. e1 is taken, e2 repeats the benefit "hat", e3 has no status,
  // the fourth has a number as its id, the fifth is no object, and e5 is taken. The status is
  // required but does not filter: both CLAIMED and FULFILLED are kept.
  const DskTwitchDropsAnswer answer = Drops(200, R"({"data":[
      {"id":"e1","benefit_id":"hat","fulfillment_status":"CLAIMED"},
      {"id":"e2","benefit_id":"hat","fulfillment_status":"CLAIMED"},
      {"id":"e3","benefit_id":"cape"},
      {"id":4,"benefit_id":"boots","fulfillment_status":"CLAIMED"},
      "not an object",
      {"id":"e5","benefit_id":"cloak","fulfillment_status":"FULFILLED"}]})");
  ASSERT_EQ(answer.drops.size(), 2u);
  EXPECT_EQ(answer.drops[0].id, "e1");
  EXPECT_EQ(answer.drops[0].benefitId, "hat");
  EXPECT_EQ(answer.drops[1].id, "e5");
  EXPECT_EQ(answer.message, "");

  // A list far longer than the game's cosmetics is cut, duplicates not counted.
  std::string many = R"({"data":[)";
  // The integer division i / 2 gives each benefit two entries in a row: 3 * 64 = 192 entries hold
  // 96 different benefits, more than the limit. Were duplicates counted, the cut would come after
  // b31; since they are not, the last one kept is b63.
  for (size_t i = 0; i < 3 * DskTwitchDropsRequest::kMaxDrops; ++i)
    many += (i ? "," : "") + std::string(R"({"id":"e)") + std::to_string(i) + R"(","benefit_id":"b)" +
            std::to_string(i / 2) + R"(","fulfillment_status":"CLAIMED"})";
  many += "]}";
  const DskTwitchDropsAnswer capped = Drops(200, many);
  ASSERT_EQ(capped.drops.size(), DskTwitchDropsRequest::kMaxDrops);
  EXPECT_EQ(capped.drops.back().benefitId, "b" + std::to_string(DskTwitchDropsRequest::kMaxDrops - 1));
  EXPECT_TRUE(log->Contains("more than 64 drops, the rest are ignored"));

  // A 404 still reaches the observer as an answer, with the service's text as its message.
  const DskTwitchDropsAnswer missing = Drops(404, "no such account");
  EXPECT_EQ(missing.code, 404);
  EXPECT_TRUE(missing.drops.empty());
  EXPECT_EQ(missing.message, "no such account");

  // Counted only now because the earlier 200 answers share this log. The two bodies below, one not
  // JSON and one with an object where the list belongs, must each add one line.
  const size_t errors = log->Count("DskTwitchDropsRequest -> 200");
  EXPECT_TRUE(Drops(200, "[not json").drops.empty());
  EXPECT_TRUE(Drops(200, R"({"data":{"id":"e1"}})").drops.empty());
  EXPECT_EQ(log->Count("DskTwitchDropsRequest -> 200"), errors + 2);
}

TEST_F(TwitchDropsTest, ASecondRequestReplacesTheFirstWhichIsNeverAnswered) {
  Serve([](const HttpRequest& request) -> std::optional<std::string> {
    // Returning nothing keeps the first connection open, so its request cannot finish before it is
    // replaced.
    if (request.body.find("first@") != std::string::npos) return std::nullopt;  // held
    return LocalHttpServer::Response(200, R"({"isDeviceConfirmed":true,"isEmailConfirmed":true,"twitchName":"second"})");
  });
  api->RequestDevice(false, "first@example.org");
  // The first request has to have reached the server; otherwise the second might replace one that
  // was never sent.
  ASSERT_TRUE(server->WaitForRequests(1));
  api->RequestDevice(false, "second@example.org");
  ASSERT_TRUE(Settle());
  ASSERT_EQ(observer->devices.size(), 1u);
  EXPECT_EQ(observer->devices[0].twitchName, "second");
  // Letting the held connection go gives the replaced request its chance to report, and the
  // updates after it would deliver such a late answer.
  server->Release();
  for (int i = 0; i < 5; ++i) api->Update(0.016f);
  EXPECT_EQ(observer->devices.size(), 1u);
}

TEST_F(TwitchDropsTest, WithoutAnAddressOrPasswordNothingIsSentAndOneWarningSaysSo) {
  // The server keeps running so that a request sent by mistake would be recorded. The complete
  // service set here is replaced before the first call.
  ServeAlways(200, "{}");
  // The three cases are nothing set, an address without a password, and a password without an
  // address: each one alone is enough to hold back all requests.
  for (const DskTwitchDropsAPI::Service& service :
       {DskTwitchDropsAPI::Service{}, DskTwitchDropsAPI::Service{server->Url("/"), ""},
        DskTwitchDropsAPI::Service{"", kPassword}}) {
    api->SetService(service);
    api->RequestDevice(true, "a@b.c");
    api->RequestDrops("a@b.c");
    api->UpdateDrops({"e1"}, "a@b.c");
    api->Update(0.016f);
  }
  EXPECT_EQ(api->GetDeviceRequest(), nullptr);
  EXPECT_TRUE(server->Requests().empty());
  // Three rounds of three calls make nine attempts but one warning, and setting another incomplete
  // service does not bring it back.
  EXPECT_EQ(log->Count("DskTwitchDropsAPI -> no service address or password configured"), 1u);
  EXPECT_TRUE(DskTwitchDropsAPI::ReadService().baseAddress.empty()) << "nothing is built in";
}

}  // namespace
