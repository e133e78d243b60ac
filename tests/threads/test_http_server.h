/*
 * Accepts connections on one thread and hands each to a thread of its own, which reads the request
 * headers, looks the path up among the replies, waits out the delay and sends the answer. The
 * mutex guards the replies, the stop flag and the adding of connection threads, while the request
 * count is atomic. Replies can be set or replaced while the server runs, and an unknown path gets
 * a 404. Destruction raises the flag, wakes the waiting connections and joins the threads.
 */
#pragma once
// A small HTTP/1.1 server on 127.0.0.1 at a free port, for the web tests: each path answers in
// its own way (a value list, a failure, throttling, a slow or silent reply, a huge or garbled
// body). Every connection gets its own thread; stopping closes them all.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace marble::testing {

class TestHttpServer {
 public:
  struct Reply {
    int status = 200;
    std::string body;
    std::string headers;         // extra header lines, each ending in "\r\n"
    double delaySeconds = 0;     // before answering
    bool silent = false;         // never answers
  };

  TestHttpServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;  // the system picks a free port
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener_, 16) != 0)
      throw std::runtime_error("the test server cannot listen on 127.0.0.1");
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    // The bind asked for port 0, so the real port is known only after reading it back, and Url
    // depends on it.
    port_ = ntohs(address.sin_port);
    acceptor_ = std::thread([this] { Accept(); });
  }

  ~TestHttpServer() {
    {
      std::lock_guard lock(mutex_);
      // Set under the lock, so a connection that is just about to wait cannot miss the wake-up.
      stopping_ = true;
    }
    stopped_.notify_all();
    // The acceptor is joined first because it alone adds to connections_; after that the list can
    // be walked without the lock.
    acceptor_.join();
    for (std::thread& t : connections_) t.join();
    ::close(listener_);
  }

  // A second call for the same path replaces the reply. A request already looked up keeps its own
  // copy.
  void On(const std::string& path, int status, std::string body, std::string headers = "", double delaySeconds = 0,
          bool silent = false) {
    std::lock_guard lock(mutex_);
    replies_[path] = {status, std::move(body), std::move(headers), delaySeconds, silent};
  }

  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  int requests() const { return requests_; }

 private:
  void Accept() {
    for (;;) {
      {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
      }
      pollfd waiting{listener_, POLLIN, 0};
      // Waiting in 20 ms steps lets the loop notice stopping_; a plain blocking accept could hold
      // up the destructor for good.
      if (::poll(&waiting, 1, 20) <= 0) continue;
      const int client = ::accept(listener_, nullptr, nullptr);
      if (client < 0) continue;
      std::lock_guard lock(mutex_);
      connections_.emplace_back([this, client] { Serve(client); });
    }
  }

  void Serve(int client) {
    std::string request;
    char buffer[4096];
    // Headers may arrive in pieces, so it reads until the blank line, or until the client closes
    // or sends nothing for 2 s. A request body is not waited for.
    while (request.find("\r\n\r\n") == std::string::npos) {
      pollfd waiting{client, POLLIN, 0};
      if (::poll(&waiting, 1, 2000) <= 0) break;
      const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
      if (got <= 0) break;
      request.append(buffer, static_cast<size_t>(got));
    }
    // Counted before the delay, so a silent or slow path shows up in requests() while its client
    // is still waiting.
    ++requests_;
    // For "GET /show HTTP/1.1" the first space is at 3, so start is 4; the next is at 9, which
    // gives the 5 characters "/show".
    const auto start = request.find(' ') + 1;
    const std::string path = request.substr(start, request.find(' ', start) - start);
    Reply reply;
    {
      std::lock_guard lock(mutex_);
      auto it = replies_.find(path);
      reply = it == replies_.end() ? Reply{404, "not found", "", 0, false} : it->second;
    }
    std::unique_lock lock(mutex_);
    // Returns true as soon as the server is stopping and false once the delay has passed. The wait
    // releases the mutex, so other connections go on meanwhile.
    const bool stop = stopped_.wait_for(lock, std::chrono::duration<double>(reply.silent ? 3600 : reply.delaySeconds),
                                        [this] { return stopping_; });
    lock.unlock();
    // A silent reply cut short by stopping is closed unsent, while a delayed one is sent early.
    if (!stop || !reply.silent) {
      const std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " Test\r\nContent-Length: " +
                               std::to_string(reply.body.size()) + "\r\nConnection: close\r\n" + reply.headers + "\r\n";
      Send(client, head + reply.body);
    }
    ::close(client);
  }

  static void Send(int client, const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
      // One call may take only part of a large body, hence the loop. MSG_NOSIGNAL turns a client
      // that has hung up into an error return instead of a signal that would end the test program.
      const ssize_t n = ::send(client, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return;
      sent += static_cast<std::size_t>(n);
    }
  }

  int listener_ = -1;
  int port_ = 0;
  std::atomic<int> requests_ = 0;
  std::mutex mutex_;
  std::condition_variable stopped_;
  bool stopping_ = false;
  std::map<std::string, Reply> replies_;
  std::vector<std::thread> connections_;
  std::thread acceptor_;
};

}  // namespace marble::testing
