/*
 * Runs web transfers through the installed backend and traces each one's start and result. Get
 * gives every request its own thread, and the result travels back through the engine's main-thread
 * queue, where it is traced and handed to the callback. Fetch does the same steps on the caller's
 * thread. The worker list is touched only by Get and the destructor, while the stop flag and each
 * worker's finished flag are atomics shared with the threads.
 */
#include "platform/web_request.h"

#include "platform/engine/json.h"
#include "platform/engine/runtime.h"

namespace marble::engine {

// The name must already be in lower case, as the libcurl backend stores them. A missing header and
// an empty one both give an empty string.
std::string WebResponse::Header(const std::string& lowerCaseName) const {
  auto it = headers.find(lowerCaseName);
  return it == headers.end() ? std::string() : it->second;
}

std::string_view WebResultName(WebResponse::Result result) {
  switch (result) {
    case WebResponse::Result::Success: return "success";
    case WebResponse::Result::ConnectionError: return "connection error";
    case WebResponse::Result::ProtocolError: return "protocol error";
    case WebResponse::Result::DataProcessingError: return "data processing error";
  }
  return "unknown";
}

namespace {

void TraceRequest(const WebRequest& request) {
  if (Trace::Enabled()) Trace::Emit("web", {{"action", "request"}, {"url", request.url}});
}

// The byte count is that of the body kept, so a reply refused for its size shows 0.
void TraceResult(const WebRequest& request, const WebResponse& response) {
  if (Trace::Enabled())
    Trace::Emit("web", {{"action", "result"},
                        {"url", request.url},
                        {"result", WebResultName(response.result)},
                        {"status", response.status},
                        {"bytes", response.body.size()}});
}

}  // namespace

WebRequests::WebRequests() : PlatformService(MakeCurlBackend()) {}

WebRequests::~WebRequests() {
  // Must be set before the joins: it is the cancel flag of every Get transfer, and otherwise each
  // join could last until the transfer's time limit. Joining also keeps stopping_ alive for as
  // long as a worker reads it.
  stopping_ = true;
  for (Worker& worker : workers_) worker.thread.join();
}

void WebRequests::Get(WebRequest request, std::function<void(const WebResponse&)> done) {
  // Workers that have finished are joined here, at the next Get, so the list does not grow with
  // every request. The flag is a worker's last step, so these joins barely wait.
  std::erase_if(workers_, [](Worker& w) {
    if (!*w.finished) return false;
    w.thread.join();
    return true;
  });
  TraceRequest(request);
  Engine& engine = Engine::Current();
  auto queue = engine.mainThreadQueue();
  auto finished = std::make_shared<std::atomic<bool>>(false);
  // Made before the thread starts, so the runner already knows of the pending work when Get
  // returns.
  auto errand = std::make_shared<Errand>(queue, queue->publishedClock());
  WebBackend& transport = backend();
  std::thread thread([this, &transport, queue, finished, errand, request = std::move(request), done = std::move(done)]() mutable {
    SetThisThreadName("web");
    WebResponse response = transport.Transfer(request, stopping_);
    // The request, response and callback move into the posted work, which therefore needs nothing
    // from the worker thread once it has ended.
    queue->Post([request = std::move(request), response = std::move(response), done = std::move(done)] {
      TraceResult(request, response);
      if (done) done(response);
    });
    errand.reset();  // after the post, so a waiting runner finds the result
    *finished = true;
  });
  workers_.push_back({std::move(thread), std::move(finished)});
}

WebResponse WebRequests::Fetch(const WebRequest& request, const std::atomic<bool>& cancel) {
  TraceRequest(request);
  WebResponse response = backend().Transfer(request, cancel);
  TraceResult(request, response);
  return response;
}

}  // namespace marble::engine
