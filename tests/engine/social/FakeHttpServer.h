/*
 * Plays the remote side for HTTP client tests: it takes connections on loopback one after another,
 * notes what was asked and sends back a canned reply. The constructor binds and listens before it
 * starts the thread, so a client may connect as soon as the object exists. The noted targets are
 * shared between the test and the serving thread under the mutex. The destructor stops and joins
 * that thread before it closes the sockets.
 */
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace socialtest {

// A one-thread HTTP server on 127.0.0.1 at a free port. Each request's
// target is recorded and answered by `answer`; an answer marked `hold` is
// never sent (a server too slow for the client's timeout) and its
// connection is kept until the server goes.
class FakeHttpServer {
public:
  struct Reply {
    int status = 200;
    std::string body;
    bool hold = false;
  };
  using Answer = std::function<Reply(const std::string& target)>;

  explicit FakeHttpServer(Answer answer) : answer_(std::move(answer)) {
    listen_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port; getsockname below reads back which.
    address.sin_port = 0;
    bind(listen_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(listen_, 8);
    socklen_t size = sizeof address;
    getsockname(listen_, reinterpret_cast<sockaddr*>(&address), &size);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  ~FakeHttpServer() {
    stopping_ = true;
    // The join has to come before the closes: the thread may still be using these descriptors, and
    // held_ needs no lock because until here only that thread touches it.
    thread_.join();
    for (const int held : held_) close(held);
    close(listen_);
  }

  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }
  std::vector<std::string> Targets() {
    const std::lock_guard lock(mutex_);
    return targets_;
  }

  // A port where nothing listens: bound once, then let go.
  static int ClosedPort() {
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t size = sizeof address;
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size);
    close(probe);
    return ntohs(address.sin_port);
  }

private:
  void Serve() {
    while (!stopping_) {
      pollfd waiting{listen_, POLLIN, 0};
      // The 20 ms limit brings the loop back to look at stopping_; without it the destructor's
      // join would hang when no client comes.
      if (poll(&waiting, 1, 20) <= 0) continue;
      const int connection = accept(listen_, nullptr, nullptr);
      if (connection < 0) continue;
      std::string request;
      char buffer[2048];
      while (request.find("\r\n\r\n") == std::string::npos) {
        const ssize_t got = recv(connection, buffer, sizeof buffer, 0);
        if (got <= 0) break;
        request.append(buffer, static_cast<std::size_t>(got));
      }
      // In "GET /p/1.png HTTP/1.1" the first space is at 3, so start is 4; the next is at 12,
      // which leaves the 8 characters "/p/1.png".
      const std::size_t start = request.find(' ') + 1;
      const std::string target = request.substr(start, request.find(' ', start) - start);
      {
        // Recorded before the reply goes out, so a test that has its answer also finds the target
        // in Targets().
        const std::lock_guard lock(mutex_);
        targets_.push_back(target);
      }
      const Reply reply = answer_(target);
      if (reply.hold) {
        held_.push_back(connection);
        continue;
      }
      const std::string text = "HTTP/1.1 " + std::to_string(reply.status) + " X\r\nContent-Type: application/json\r\n" +
                               "Content-Length: " + std::to_string(reply.body.size()) +
                               "\r\nConnection: close\r\n\r\n" + reply.body;
      // With MSG_NOSIGNAL a send to a client that has gone returns an error instead of raising
      // SIGPIPE, which would end the test process.
      send(connection, text.data(), text.size(), MSG_NOSIGNAL);
      close(connection);
    }
  }

  Answer answer_;
  int listen_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::mutex mutex_;
  std::vector<std::string> targets_;
  std::vector<int> held_;
  std::thread thread_;
};

}  // namespace socialtest
