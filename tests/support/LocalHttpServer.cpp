/*
 * Runs a real HTTP server on a loopback port for download and web API tests, plus a second raw
 * listener that resets its connections. Each route plays one kind of reply: canned JSON, icons,
 * slow, oversized, cut short, redirected or with a chosen status. Tests change the replies through
 * setters and read back hit counts while the server's threads are answering, so the shared data
 * sits behind mutexes. The constructor starts both threads and the destructor stops and joins
 * them.
 */
#include "support/LocalHttpServer.h"

#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace testsupport {

// State shared between the test's thread and the server threads. policyMutex guards policyBody;
// appsMutex guards the app lists, the icons and the hit maps. `stopping` is atomic because the
// /slow handler and the reset thread poll it without a lock.
struct LocalHttpServer::Impl {
    httplib::Server server;
    std::thread serverThread;
    std::atomic<bool> stopping{false};
    int resetSocket = -1;
    std::thread resetThread;
    std::mutex policyMutex;
    std::string policyBody = R"({"data":{"p_content":"<p>Hello&nbsp;world</p><p>Line<br/>two</p>"}})";
    mutable std::mutex appsMutex;
    // Reply body and status by app list type. A type with no entry gets appListJson().
    std::map<int, std::pair<std::string, int>> appLists;
    std::map<int, int> appListHits;
    std::string appIcon = LocalHttpServer::iconBytes();
    std::map<std::string, std::string> namedIcons;
    std::map<std::string, int> appIconHits;
    std::map<std::string, int> pathHits;
};

namespace {

// Accepts connections, reads what the client sent and closes with a reset (linger 0).
void resetLoop(int listener, std::atomic<bool>* stopping) {
    while (!*stopping) {
        pollfd p{listener, POLLIN, 0};
        // The 50 ms timeout lets the loop notice the stop flag; a blocking accept could keep the
        // destructor's join waiting without end.
        if (poll(&p, 1, 50) <= 0) continue;
        int c = accept(listener, nullptr, nullptr);
        if (c < 0) continue;
        char buf[1024];
        pollfd q{c, POLLIN, 0};
        // Gives the client up to a second to send its request, so that the reset normally hits it
        // while it waits for the reply. What was read is not used.
        if (poll(&q, 1, 1000) > 0) (void)!read(c, buf, sizeof buf);
        linger l{1, 0};
        setsockopt(c, SOL_SOCKET, SO_LINGER, &l, sizeof l);
        close(c);
    }
}

}  // namespace

// Two apps that differ where parsing matters: the package name is the second query parameter in
// the first link and the only one in the second, and only the first app is recommended.
const char* LocalHttpServer::appListJson() {
    return R"({"code":200,"data":{"apps":[)"
           R"({"app_id":7,"app_name":"Bubble","app_link":"https://store.example/details?id=x&package=com.example.bubble",)"
           R"("app_image":"http://127.0.0.1/icon.png","ac_image1":"","ac_image2":"","is_recommend":1},)"
           R"({"app_id":8,"app_name":"Dough","app_link":"https://store.example/details?package=com.example.dough",)"
           R"("app_image":"http://127.0.0.1/icon.png","ac_image1":"","ac_image2":"","is_recommend":0}]}})";
}

std::string LocalHttpServer::iconBytes() {
    // The explicit length and the zero at every seventh position make this binary data of 308
    // bytes: code that treats it as a C string would stop at the ninth byte.
    std::string s("\x89PNG\r\n\x1a\n", 8);
    for (int i = 0; i < 300; ++i) s.push_back(static_cast<char>(i % 7 == 0 ? 0 : i & 0xff));
    return s;
}

// The handlers capture `this`, so the object must stay at its address while the server runs.
LocalHttpServer::LocalHttpServer() : impl_(new Impl) {
    auto& svr = impl_->server;
    svr.Get("/port/api/appList", [this](const httplib::Request& req, httplib::Response& res) {
        ++hits_;
        if (!req.has_param("type")) {
            res.status = 400;
            return;
        }
        // atoi turns a value that is not a number into 0, so such a request is counted and
        // answered as type 0.
        int type = std::atoi(req.get_param_value("type").c_str());
        std::lock_guard<std::mutex> lock(impl_->appsMutex);
        ++impl_->appListHits[type];
        auto it = impl_->appLists.find(type);
        if (it == impl_->appLists.end()) {
            res.set_content(appListJson(), "application/json");
        } else {
            res.status = it->second.second;
            res.set_content(it->second.first, "application/json");
        }
    });
    // The name is everything after /apps/, slashes included. An icon set for that name wins over
    // the common one.
    svr.Get(R"(/apps/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
        ++hits_;
        std::lock_guard<std::mutex> lock(impl_->appsMutex);
        std::string name = req.matches[1];
        ++impl_->appIconHits[name];
        auto it = impl_->namedIcons.find(name);
        res.set_content(it == impl_->namedIcons.end() ? impl_->appIcon : it->second, "image/png");
    });
    svr.Get("/port/api/protocal", [this](const httplib::Request&, httplib::Response& res) {
        ++hits_;
        std::lock_guard<std::mutex> lock(impl_->policyMutex);
        res.set_content(impl_->policyBody, "application/json");
    });
    svr.Get("/icon.png", [this](const httplib::Request&, httplib::Response& res) {
        ++hits_;
        res.set_content(iconBytes(), "image/png");
    });
    svr.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
        ++hits_;
        auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(slowDelayMs.load());
        // Sleeps in 5 ms slices and checks the stop flag, so destroying the server does not have
        // to wait out a long delay.
        while (!impl_->stopping && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        res.set_content("late", "text/plain");
    });
    svr.Get("/big", [this](const httplib::Request&, httplib::Response& res) {
        ++hits_;
        res.set_content(std::string(bigSize.load(), 'b'), "application/octet-stream");
    });
    svr.Get("/big-chunked", [this](const httplib::Request&, httplib::Response& res) {
        ++hits_;
        // The provider is called repeatedly for one reply, so its running total lives in a shared
        // pointer that belongs to this request.
        auto sent = std::make_shared<std::size_t>(0);
        res.set_chunked_content_provider("application/octet-stream", [this, sent](std::size_t, httplib::DataSink& sink) {
            std::string chunk(4096, 'c');
            // Checked before each write, so the total rounds up to whole chunks: a bigSize of
            // 10000 sends three chunks, 12288 bytes, and 0 sends none.
            if (*sent >= bigSize.load()) {
                sink.done();
                return true;
            }
            *sent += chunk.size();
            return sink.write(chunk.data(), chunk.size());
        });
    });
    svr.Get("/truncated", [this](const httplib::Request&, httplib::Response& res) {
        ++hits_;
        // Announces 1000 bytes but delivers 500: the first call, at offset 0, writes half, and the
        // next one fails.
        res.set_content_provider(1000, "text/plain", [](std::size_t offset, std::size_t, httplib::DataSink& sink) {
            if (offset > 0) return false;  // gives up half way: the connection closes
            std::string half(500, 't');
            return sink.write(half.data(), half.size());
        });
    });
    // The digits in the path become the status: /status/503 answers 503 with a short body,
    // /status/204 answers without one.
    svr.Get(R"(/status/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
        ++hits_;
        res.status = std::stoi(req.matches[1]);
        // 1xx, 204 and 304 replies carry no body: one sent anyway would be read as the start of
        // the next reply on a reused connection.
        if (res.status >= 200 && res.status != 204 && res.status != 304) res.set_content("status body", "text/plain");
    });
    svr.Get("/redirect", [this](const httplib::Request&, httplib::Response& res) {
        ++hits_;
        res.set_redirect("/icon.png");
    });
    // The target is not an HTTP address, so a client that refuses it leaves just this one request
    // in the counts.
    svr.Get("/redirect-file", [this](const httplib::Request&, httplib::Response& res) {
        ++hits_;
        res.set_redirect("file:///etc/hostname");
    });
    // Redirects to itself, so only the client's own redirect limit ends the chain;
    // pathHits("/loop") shows how many requests it made.
    svr.Get("/loop", [this](const httplib::Request&, httplib::Response& res) {
        ++hits_;
        res.set_redirect("/loop");
    });
    // Runs before routing and so counts paths without a route too. The lock is released on return,
    // which matters because some route handlers take the same non-recursive mutex. Unhandled lets
    // normal routing go on.
    svr.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response&) {
        std::lock_guard<std::mutex> lock(impl_->appsMutex);
        ++impl_->pathHits[req.path];
        return httplib::Server::HandlerResponse::Unhandled;
    });
    svr.set_error_handler([this](const httplib::Request&, httplib::Response& res) {
        if (res.status == 404) {
            // A path without a route reaches no handler that could count it, so it is counted
            // here.
            ++hits_;
            res.set_content("not here", "text/plain");
        }
    });

    svr.set_keep_alive_timeout(1);  // idle connections do not hold up the server's stop
    svr.set_tcp_nodelay(true);
    // Binding happens here and not in the thread, so the port is known, and a failure can be
    // thrown, before any client needs url().
    port_ = svr.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("cannot bind the test server");
    impl_->serverThread = std::thread([this] { impl_->server.listen_after_bind(); });
    // A stop before the server runs would be missed and leave its thread listening for ever.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!impl_->server.is_running() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));

    int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port; getsockname below reads back which one it chose.
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    if (s < 0 || bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(s, 16) != 0 ||
        getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
        throw std::runtime_error("cannot bind the reset listener");
    resetPort_ = ntohs(addr.sin_port);
    impl_->resetSocket = s;
    impl_->resetThread = std::thread(resetLoop, s, &impl_->stopping);
}

LocalHttpServer::~LocalHttpServer() {
    // Set first: it releases a waiting /slow handler and ends the reset loop, which the joins
    // below depend on. The listener is closed only after its thread has finished, so the loop
    // never polls a closed descriptor.
    impl_->stopping = true;
    impl_->server.stop();
    if (impl_->serverThread.joinable()) impl_->serverThread.join();
    if (impl_->resetThread.joinable()) impl_->resetThread.join();
    close(impl_->resetSocket);
}

std::string LocalHttpServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

// Applies to requests handled from now on; the lock keeps a handler from copying a half-written
// body.
void LocalHttpServer::setPolicyReply(const std::string& body) {
    std::lock_guard<std::mutex> lock(impl_->policyMutex);
    impl_->policyBody = body;
}

void LocalHttpServer::setAppListReply(int type, const std::string& body, int status) {
    std::lock_guard<std::mutex> lock(impl_->appsMutex);
    impl_->appLists[type] = {body, status};
}

int LocalHttpServer::appListHits(int type) const {
    std::lock_guard<std::mutex> lock(impl_->appsMutex);
    // Looked up with find, so asking about a type that was never requested gives 0 and adds no
    // entry.
    auto it = impl_->appListHits.find(type);
    return it == impl_->appListHits.end() ? 0 : it->second;
}

void LocalHttpServer::setAppIcon(const std::string& bytes) {
    std::lock_guard<std::mutex> lock(impl_->appsMutex);
    impl_->appIcon = bytes;
}

void LocalHttpServer::setAppIcon(const std::string& name, const std::string& bytes) {
    std::lock_guard<std::mutex> lock(impl_->appsMutex);
    impl_->namedIcons[name] = bytes;
}

// Counts by path without the query string: /port/api/appList?type=1 and ?type=2 both count under
// /port/api/appList, while appListHits tells the types apart.
int LocalHttpServer::pathHits(const std::string& path) const {
    std::lock_guard<std::mutex> lock(impl_->appsMutex);
    auto it = impl_->pathHits.find(path);
    return it == impl_->pathHits.end() ? 0 : it->second;
}

int LocalHttpServer::appIconHits(const std::string& name) const {
    std::lock_guard<std::mutex> lock(impl_->appsMutex);
    auto it = impl_->appIconHits.find(name);
    return it == impl_->appIconHits.end() ? 0 : it->second;
}

// Uses the raw listener's port. The path is only for show, since that listener resets the
// connection whatever is asked.
std::string LocalHttpServer::resetUrl() const { return "http://127.0.0.1:" + std::to_string(resetPort_) + "/reset"; }

}  // namespace testsupport
