/*
 * Tests the HTTP client against a small server inside the test process. A connection handle starts
 * a transfer and returns at once; the test waits until the handle is idle and then reads its
 * result, status, headers and body. PostForm works without a handle held by the caller and reports
 * to a listener object instead. The cases cover JSON and form posts, redirects, size and time
 * limits, refused addresses, aborts and the lifetime of handles, listeners and the client itself.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "engine/online/internet.h"
#include "tests/engine/online/local_http_server.h"
#include "tests/support/fresh_root.h"

namespace {

using Vyr::ConnectionHandle;
using Vyr::Internet;
using VyrTest::HttpRequest;
using VyrTest::LocalHttpServer;

using VyrTest::WaitFor;

// A transfer goes on after the call that started it, so the tests wait here before they read the
// answer. A false result means that the handle was still busy when the waiting ended.
bool WaitIdle(ConnectionHandle* handle) {
  return WaitFor([&] { return !handle->IsBusy(); });
}

// The caller owns the handle that GetFreeConnection returns. The tests declare it after the
// server, so it is destroyed before the server is.
struct OwnedHandle {
  std::unique_ptr<ConnectionHandle> handle{Internet::Instance()->GetFreeConnection()};
  ConnectionHandle* operator->() const { return handle.get(); }
};

class InternetTest : public VyrTest::FreshRootTest {};

TEST_F(InternetTest, JsonPostSendsItsHeadersAndSplitsTheAnswer) {
  LocalHttpServer server([](const HttpRequest&) {
    return LocalHttpServer::Response(200, "{\"ok\":1}", "X-Test: yes\r\n");
  });
  OwnedHandle h;
  ASSERT_NE(h.handle, nullptr);
  // The status is 0 before the first transfer, -1 while one is running, and 0 again if a transfer
  // ends without an answer.
  EXPECT_EQ(h->httpStatus, 0);
  h->JsonQuery("{\"effect\":\"pulse\"}", server.Url("/game_event"));
  ASSERT_TRUE(WaitIdle(h.handle.get()));

  ASSERT_EQ(server.Requests().size(), 1u);
  HttpRequest request = server.Requests()[0];
  EXPECT_EQ(request.method, "POST");
  EXPECT_EQ(request.path, "/game_event");
  EXPECT_EQ(request.headers["content-type"], "application/json");
  EXPECT_EQ(request.headers["accept"], "text/plain");
  EXPECT_EQ(request.headers["user-agent"], "Brassfern / HTTP Client 1.0");
  EXPECT_EQ(request.body, "{\"effect\":\"pulse\"}");

  EXPECT_EQ(h->transferResult, CURLE_OK);
  EXPECT_EQ(h->httpStatus, 200);
  EXPECT_EQ(h->responseBody, "{\"ok\":1}");
  // A match at position 0 means that the header text begins with the status line.
  EXPECT_EQ(h->responseHeaders.rfind("HTTP/1.1 200", 0), 0u);
  EXPECT_NE(h->responseHeaders.find("X-Test: yes\r\n"), std::string::npos);
  // The blank line that ends the headers stays with them; the body starts right after it. Once
  // split, the raw buffer is left empty.
  EXPECT_EQ(h->responseHeaders.substr(h->responseHeaders.size() - 4), "\r\n\r\n");
  EXPECT_TRUE(h->rawResponse.empty());
}

TEST_F(InternetTest, FormPostsCarryFieldsAndFiles) {
  LocalHttpServer server([](const HttpRequest&) { return LocalHttpServer::Response(200, "thanks"); });
  struct Case {
    std::map<std::string, std::string> fields;
    std::map<std::string, std::string> files;
    std::vector<std::string> expected;
  };
  // The file content has a zero byte in its middle, so its length of 8 (4 + 1 + 3) is given
  // explicitly; a build from the bare literal would stop after "line". The second case checks that
  // an empty form is still a valid request.
  const Case cases[] = {
      {{{"v", "1.0.42"}, {"crashed", "two words"}},
       {{"log.txt", std::string("line\0bin", 8)}},
       {"name=\"v\"\r\n\r\n1.0.42\r\n", "name=\"crashed\"\r\n\r\ntwo words\r\n",
        "name=\"file[]\"; filename=\"log.txt\"", std::string("line\0bin", 8)}},
      {{}, {}, {}},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    OwnedHandle h;
    h->ComplexQuery(cases[i].fields, cases[i].files, server.Url("/feedback"), -1);
    ASSERT_TRUE(WaitIdle(h.handle.get()));
    // The server collects the requests of all cases, so case i finds its own at index i.
    ASSERT_EQ(server.Requests().size(), i + 1);
    HttpRequest request = server.Requests()[i];
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.headers["content-type"].rfind("multipart/form-data; boundary=", 0), 0u);
    // libcurl may add an Expect header to a post and then wait for the server's consent before it
    // sends the body; the client must leave that header out.
    EXPECT_EQ(request.headers.count("expect"), 0u);
    // The prefix "multipart/form-data; boundary=" is 30 characters long; the rest is the boundary.
    // The body must end with it between two pairs of dashes, even if the form has no parts.
    std::string boundary = request.headers["content-type"].substr(30);
    EXPECT_NE(request.body.find("--" + boundary + "--"), std::string::npos) << i;
    for (const std::string& part : cases[i].expected) EXPECT_NE(request.body.find(part), std::string::npos) << part;
    EXPECT_EQ(h->httpStatus, 200);
    EXPECT_EQ(h->responseBody, "thanks");
  }
}

TEST_F(InternetTest, RedirectsAreFollowedAndHeaderOnlyAnswersLeaveNoBody) {
  LocalHttpServer server([](const HttpRequest& r) -> std::optional<std::string> {
    if (r.path == "/old") return LocalHttpServer::Response(302, "", "Location: /new\r\n");
    if (r.path == "/new") return LocalHttpServer::Response(200, "final");
    return LocalHttpServer::Response(204, "");
  });
  OwnedHandle h;
  h->JsonQuery("{}", server.Url("/old"));
  ASSERT_TRUE(WaitIdle(h.handle.get()));
  EXPECT_EQ(h->httpStatus, 200);
  EXPECT_EQ(h->responseBody, "final");
  // The headers of every answer on the way are kept, the redirect's as well as the final one's,
  // but the body is that of the last answer.
  EXPECT_NE(h->responseHeaders.find("HTTP/1.1 302"), std::string::npos);
  EXPECT_NE(h->responseHeaders.find("HTTP/1.1 200"), std::string::npos);

  // The same handle serves again once idle.
  h->JsonQuery("{}", server.Url("/empty"));
  ASSERT_TRUE(WaitIdle(h.handle.get()));
  EXPECT_EQ(h->httpStatus, 204);
  EXPECT_TRUE(h->responseBody.empty());
  // The text starts with the new status line, so nothing of the earlier transfer is left in the
  // reused handle.
  EXPECT_EQ(h->responseHeaders.rfind("HTTP/1.1 204", 0), 0u);
  EXPECT_EQ(h->responseHeaders.substr(h->responseHeaders.size() - 4), "\r\n\r\n");
}

TEST_F(InternetTest, AResponseLargerThanTheBoundStopsTheTransfer) {
  // One byte above the bound of 16777216, the smallest size that has to be refused.
  const std::string big(ConnectionHandle::kMaxResponseBytes + 1, 'x');
  LocalHttpServer server([&big](const HttpRequest& r) -> std::optional<std::string> {
    // Without a length the size shows only as the bytes arrive; with one it is refused at once.
    if (r.path == "/unannounced") return "HTTP/1.1 200 Status\r\nConnection: close\r\n\r\n" + big;
    return LocalHttpServer::Response(200, big);
  });
  for (const char* path : {"/unannounced", "/announced"}) {
    SCOPED_TRACE(path);
    OwnedHandle h;
    h->JsonQuery("{}", server.Url(path));
    ASSERT_TRUE(WaitIdle(h.handle.get()));
    EXPECT_NE(h->transferResult, CURLE_OK);
    // A stopped transfer leaves nothing of the part that had already arrived.
    EXPECT_TRUE(h->responseBody.empty());
    EXPECT_TRUE(h->rawResponse.empty());
  }
  // The message appears once for the two paths: only the unannounced body is stopped while its
  // bytes come in, whereas the announced one is refused by its length without this line.
  EXPECT_EQ(log->Count("ConnectionHandle -> response larger than 16777216 bytes, transfer stopped"), 1u);
}

TEST_F(InternetTest, AJsonPostGivesUpAfterItsTimeout) {
  // An empty optional makes the server keep the connection open without answering, until Release
  // lets it go.
  LocalHttpServer server([](const HttpRequest&) -> std::optional<std::string> { return std::nullopt; });
  OwnedHandle h;
  h->JsonQuery("{}", server.Url("/hangs"), 100);
  ASSERT_TRUE(WaitIdle(h.handle.get()));
  // The timeout passed to JsonQuery ends the transfer; no status line had arrived, so the status
  // is 0.
  EXPECT_EQ(h->transferResult, CURLE_OPERATION_TIMEDOUT);
  EXPECT_EQ(h->httpStatus, 0);
  server.Release();
}

TEST_F(InternetTest, OnlyWebAddressesAreFetched) {
  LocalHttpServer server([](const HttpRequest&) {
    return LocalHttpServer::Response(301, "", "Location: file:///etc/passwd\r\n");
  });
  // The first address names a local file directly, the second reaches one through a redirect. Both
  // must fail, so the limit on protocols has to hold for redirects as well as for the first
  // address.
  const std::string urls[] = {"file:///etc/passwd", server.Url("/to_file")};
  for (const std::string& url : urls) {
    OwnedHandle h;
    bool finished = false;
    h->onFinished = [&](ConnectionHandle*, Vyr::Object*) { finished = true; };
    h->JsonQuery("{}", url);
    ASSERT_TRUE(WaitIdle(h.handle.get()));
    // The callback also runs for a refused address, so a caller waiting for it is not left
    // hanging.
    EXPECT_TRUE(finished);
    EXPECT_NE(h->transferResult, CURLE_OK) << url;
    EXPECT_EQ(h->responseBody.find("root:"), std::string::npos);
  }
}

TEST_F(InternetTest, AFailedTransferStillFinishesWithoutAnswer) {
  std::string url;
  {
    // The server exists only inside this block. Its address stays well formed, but nobody listens
    // there once the request is made.
    LocalHttpServer closed([](const HttpRequest&) { return std::string(); });
    url = closed.Url("/gone");
  }
  OwnedHandle h;
  // A start value that is neither the idle 0 nor the running -1, so a 0 afterwards proves that the
  // callback ran.
  int32_t statusSeen = -2;
  h->onFinished = [&](ConnectionHandle* handle, Vyr::Object* listener) {
    statusSeen = handle->httpStatus;
    EXPECT_EQ(listener, nullptr);
  };
  h->ComplexQuery({{"a", "b"}}, {}, url, 5000);
  ASSERT_TRUE(WaitIdle(h.handle.get()));
  EXPECT_EQ(statusSeen, 0);
  EXPECT_NE(h->transferResult, CURLE_OK);
  EXPECT_TRUE(h->responseHeaders.empty());
  EXPECT_TRUE(h->responseBody.empty());
}

TEST_F(InternetTest, ABusyHandleRefusesAndAJsonQueryCanBeAborted) {
  LocalHttpServer server([](const HttpRequest&) { return std::nullopt; });  // never answers
  OwnedHandle h;
  h->JsonQuery("{}", server.Url("/slow"));
  // Once the request has arrived, the transfer is certainly running, and the two calls below must
  // meet a busy handle.
  ASSERT_TRUE(server.WaitForRequests(1));
  EXPECT_TRUE(h->IsBusy());
  // A refused call leaves a log line and nothing else: the running transfer goes on, and the
  // server still counts one request at the end.
  h->JsonQuery("{}", server.Url("/again"));
  h->ComplexQuery({}, {}, server.Url("/again"), -1);
  EXPECT_TRUE(log->Contains("ConnectionHandle::JsonQuery -> Busy"));
  EXPECT_TRUE(log->Contains("ConnectionHandle::StartComplexQuery -> Busy"));
  EXPECT_EQ(h->httpStatus, -1);

  // Abort only asks for the end; libcurl stops the transfer at its next callback, hence the wait
  // and the result code.
  h->Abort();
  ASSERT_TRUE(WaitIdle(h.handle.get()));
  EXPECT_EQ(h->transferResult, CURLE_ABORTED_BY_CALLBACK);
  EXPECT_TRUE(h->responseBody.empty());
  server.Release();
  EXPECT_EQ(server.Requests().size(), 1u);
}

class Listener : public Vyr::Object {
 public:
  // The counters belong to the test and must outlive the listener. They are atomic because the
  // event may arrive on a different thread from the one that reads them.
  explicit Listener(std::atomic<int>* events, std::atomic<int>* status) : events_(events), status_(status) {}
  int ProcessEvent(Vyr::VyrEvent* event) override {
    if (event->kind == &Vyr::InternetRequestFinishedEvent) {
      // The status is stored before the count goes up, so whoever sees the new count also sees its
      // status.
      status_->store(static_cast<Vyr::Event*>(event)->param);
      ++*events_;
    }
    return 1;
  }

 private:
  std::atomic<int>* events_;
  std::atomic<int>* status_;
};

TEST_F(InternetTest, PostFormReportsToItsListenerAndDeletesItsHandle) {
  LocalHttpServer server([](const HttpRequest&) { return LocalHttpServer::Response(201, "ok"); });
  std::atomic<int> events{0}, status{0};
  Vyr::StrongRef<Listener> listener(new Listener(&events, &status));
  // PostForm creates a handle that deletes itself, so the return of the count to this value is the
  // sign that the request is over. The event has been delivered by then, which is why it can be
  // checked without another wait.
  size_t before = Internet::GetHandleCount();
  Internet::Instance()->PostForm(server.Url("/newsletter"), {{"mail", "a@b.c"}}, -1, listener.Get());
  ASSERT_TRUE(WaitFor([&] { return Internet::GetHandleCount() == before; }));
  EXPECT_EQ(events, 1);
  EXPECT_EQ(status, 201);
  EXPECT_EQ(Vyr::InternetEventRequestFinished, Vyr::InternetRequestFinishedEvent);
  // The two names denote one object. Event kinds are compared by address, so two equal copies
  // would not do.
  EXPECT_EQ(&Vyr::InternetEventRequestFinished, &Vyr::InternetRequestFinishedEvent);
  EXPECT_TRUE(log->Contains("Internet::Request finished with code 201"));
  ASSERT_EQ(server.Requests().size(), 1u);
  EXPECT_NE(server.Requests()[0].body.find("a@b.c"), std::string::npos);
}

TEST_F(InternetTest, PostFormToAGoneListenerOnlyLogs) {
  LocalHttpServer server([](const HttpRequest&) { return std::nullopt; });
  std::atomic<int> events{0}, status{0};
  size_t before = Internet::GetHandleCount();
  {
    Vyr::StrongRef<Listener> listener(new Listener(&events, &status));
    Internet::Instance()->PostForm(server.Url("/count"), {{"duskvane", "duskvane"}}, -1, listener.Get());
    // The request must be under way before the block ends and the listener's last reference goes.
    // PostForm may not keep the listener alive, and it must notice that it is gone.
    ASSERT_TRUE(server.WaitForRequests(1));
  }
  server.Release();  // the connection closes without an answer
  ASSERT_TRUE(WaitFor([&] { return Internet::GetHandleCount() == before; }));
  EXPECT_EQ(events, 0);
  // The end is logged even if nobody is left to tell; a connection closed without an answer counts
  // as code 0.
  EXPECT_TRUE(log->Contains("Internet::Request finished with code 0"));
}

TEST_F(InternetTest, DestroyingTheClientAbortsRunningTransfers) {
  LocalHttpServer server([](const HttpRequest&) { return std::nullopt; });
  OwnedHandle h;
  h->JsonQuery("{}", server.Url("/hang"));
  ASSERT_TRUE(server.WaitForRequests(1));
  // Destroying the client ends the running transfer, but the handle belongs to the test and can
  // still be read afterwards.
  Vyr::Singleton<Internet>::DestroyCurrent();
  ASSERT_TRUE(WaitIdle(h.handle.get()));
  EXPECT_EQ(h->transferResult, CURLE_ABORTED_BY_CALLBACK);
  server.Release();
  // A new client serves again.
  OwnedHandle again;
  EXPECT_NE(again.handle, nullptr);
}

}  // namespace
