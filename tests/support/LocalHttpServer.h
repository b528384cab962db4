// A real HTTP server on 127.0.0.1 for tests and benchmarks, on a free port, in its own threads.
//
// Paths: "/port/api/appList?type=N" (an app list fixture, or the body set for type N),
// "/apps/<name>" (app icons: the bytes set with `setAppIcon`, counted per name), "/port/api/protocal?p_type=2" (a policy
// fixture), "/icon.png" (binary bytes with zeros), "/slow" (answers after `slowDelayMs`),
// "/big" (a body of `bigSize` bytes with its length), "/big-chunked" (the same without length),
// "/truncated" (announces more bytes than it sends, then closes), "/status/N" (status N),
// "/redirect" (to "/icon.png"), "/redirect-file" (to a file: URL), "/loop" (a redirect to
// itself), anything else 404. `resetUrl()` points at a second listener that resets every
// connection. Every request is counted by its path (`pathHits`) before it is answered.
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>

namespace testsupport {

class LocalHttpServer {
public:
    LocalHttpServer();
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    int port() const { return port_; }
    // "http://127.0.0.1:<port>" followed by the path.
    std::string url(const std::string& path) const;
    std::string resetUrl() const;
    // The body of the policy path's 200 reply from now on.
    void setPolicyReply(const std::string& body);
    // The body (and status) of the app-list reply for type N from now on (others keep the fixture).
    void setAppListReply(int type, const std::string& body, int status = 200);
    // App-list requests of type N answered so far.
    int appListHits(int type) const;
    // The bytes "/apps/<anything>" answers with from now on (default: `iconBytes()`), or
    // "/apps/<name>" alone.
    void setAppIcon(const std::string& bytes);
    void setAppIcon(const std::string& name, const std::string& bytes);
    // Requests of "/apps/<name>" answered so far.
    int appIconHits(const std::string& name) const;
    // Requests answered so far (all paths).
    int hits() const { return hits_.load(); }
    // Requests of a path (without its query) received so far.
    int pathHits(const std::string& path) const;

    static std::string iconBytes();
    static const char* appListJson();

    std::atomic<int> slowDelayMs{3000};
    std::atomic<std::size_t> bigSize{64 * 1024};

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    int port_ = 0;
    int resetPort_ = 0;
    std::atomic<int> hits_{0};
};

}  // namespace testsupport
