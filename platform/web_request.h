#pragma once
// Web GET requests, the engine's kind. Only http and https addresses are fetched, with the
// server's certificate checked; every transfer has a time limit and a cap on the body it keeps.
// Only a 2xx reply counts as success. A transfer never holds up the main thread: it runs on a
// worker and its result is posted back. The headless runner waits for it at the next frame (see
// Engine::SetErrandWait), so its trace does not depend on the network's speed.
//
// Trace: "web" with "action" "request" (url) and "result" (url, result, status, bytes).

#include <atomic>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/service.h"

namespace marble::engine {

struct WebRequest {
  std::string url;
  double timeoutSeconds = 10;            // the whole transfer, connecting included
  std::size_t maxBodyBytes = 1 << 20;    // a longer reply is refused, not cut
};

struct WebResponse {
  enum class Result {
    Success,              // a 2xx reply
    ConnectionError,      // no reply: refused, unreachable, timed out, certificate, address
    ProtocolError,        // a reply with another status
    DataProcessingError,  // a reply larger than the cap
  };
  Result result = Result::ConnectionError;
  long status = 0;  // the HTTP status; 0 without a reply
  std::string body;
  std::map<std::string, std::string> headers;  // names in lower case
  std::string error;                           // what went wrong, for the log; empty on success

  bool ok() const { return result == Result::Success; }
  std::string Header(const std::string& lowerCaseName) const;
};

std::string_view WebResultName(WebResponse::Result result);

// What carries the bytes: libcurl by default, a fake in tests.
class WebBackend {
 public:
  virtual ~WebBackend() = default;
  // Blocking, on a worker thread. Gives up soon after `cancel` is set.
  virtual WebResponse Transfer(const WebRequest& request, const std::atomic<bool>& cancel) = 0;
};

class WebRequests : public PlatformService<WebBackend> {
 public:
  WebRequests();
  ~WebRequests() override;  // cancels what is in flight and waits for its workers

  // Main thread: starts a GET; `done` runs on the main thread at a later frame's posted-work step.
  void Get(WebRequest request, std::function<void(const WebResponse&)> done);

  // A transfer on the calling thread, which must not be the main thread: for a service's own
  // worker, which sets `cancel` to give up. Traced like Get.
  WebResponse Fetch(const WebRequest& request, const std::atomic<bool>& cancel);

 private:
  struct Worker {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> finished;
  };
  std::atomic<bool> stopping_ = false;
  std::vector<Worker> workers_;  // main thread only
};

// The libcurl transfer the kind uses unless a backend is installed.
std::unique_ptr<WebBackend> MakeCurlBackend();

}  // namespace marble::engine
