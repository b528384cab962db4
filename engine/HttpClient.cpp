/*
 * Carries HTTP requests from the main thread to a libcurl worker thread and brings the replies
 * back as callbacks on the main thread. `send` records the callback in the inbox and either queues
 * a job for the worker or holds it back while its URL is in a retry wait. The worker's `run` loop
 * performs the transfers and pushes replies into the inbox, which posts one drain task to the
 * director to match them with their callbacks by id. Two mutexes guard what the threads share: one
 * the job queue and stop flag, the other the replies and closed flag.
 */
#include "engine/HttpClient.h"

#include <strings.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Libraries.h"
#include "engine/Log.h"

namespace engine {

namespace {

// libcurl, loaded on first use; only called once it is known to be there.
const libs::Curl& curl() { return *libs::curl(); }

// One transfer, owned by the worker once queued.
struct Job {
    unsigned id = 0;
    std::string url;
    long connectMs = 0;
    long totalMs = 0;
    std::size_t maxBody = 0;
    // Created by `setUp` and released in `run`, both on the worker thread. It keeps raw pointers
    // into this job, so the job must stay at its address until the handle is cleaned up.
    CURL* easy = nullptr;
    std::vector<uint8_t> body;
    // Set by `writeBody` so that `finish` can tell a body over the limit from other write errors.
    bool tooLarge = false;
    char error[CURL_ERROR_SIZE] = {};
};

// What the worker hands back; the main thread adds tag and URL.
struct Reply {
    unsigned id = 0;
    HttpResponse response;
};

// The main thread's half of a request, stored under its id until `drain` takes it out.
struct Pending {
    std::string tag;
    std::string url;
    HttpCallback callback;
};

// A URL whose last request failed: how often in a row, and when it may be asked again.
struct Backoff {
    int failures = 0;
    double retryAt = 0;
};

// A request held back until its URL may be asked again.
struct Deferred {
    double due = 0;
    std::unique_ptr<Job> job;
};

// Shared between the client, the worker and the delivery tasks queued on the director, which may
// outlive the client: a closed inbox delivers nothing.
struct Inbox {
    // Guards closed, drainPosted and replies. The members further down that belong to the main
    // thread are used without it.
    std::mutex mutex;
    bool closed = false;
    bool drainPosted = false;
    std::deque<Reply> replies;
    std::condition_variable arrived;
    Director* director = nullptr;
    // Main thread only.
    std::map<unsigned, Pending> pending;
    std::unordered_map<std::string, Backoff> failing;
    std::vector<Deferred> deferred;
    bool releasePosted = false;
    // Sends a job on (refused or handed to the worker); set by the client, cleared at shutdown.
    std::function<void(std::unique_ptr<Job>)> dispatch;

    // Called by the worker and, for refused addresses, by the main thread. `self` goes into the
    // posted task so that the inbox lives until that task has run. The post happens under the
    // lock, so `shutdown` cannot close the inbox between the check and the post.
    void push(Reply r, const std::shared_ptr<Inbox>& self) {
        std::lock_guard<std::mutex> lock(mutex);
        if (closed) return;
        replies.push_back(std::move(r));
        arrived.notify_all();
        // One waiting drain task takes all replies queued by then, so a second is not needed.
        if (drainPosted) return;
        drainPosted = true;
        // The director outlives an open inbox: its reset closes the inbox first.
        director->post([self] { self->drain(); });
    }

    // Records the outcome of a URL's request before its callback sees it.
    void noteOutcome(HttpResponse& res) {
        if (res.succeeded) {
            // Only URLs whose last request failed keep an entry.
            failing.erase(res.url);
            return;
        }
        Backoff& b = failing[res.url];
        // Must be read before the count goes up, or the first failure would already count as a
        // repeated one.
        res.repeatedFailure = b.failures > 0;
        // The cap keeps the counter and the exponent below small however long a URL keeps failing.
        b.failures = std::min(b.failures + 1, 30);
        // Doubles from the first delay: 1, 2, 4, 8, 16 and 32 s for failures one to six; the
        // seventh would give 64 s and is cut to 60.
        double delay = std::min(std::ldexp(HttpClient::kFirstRetryDelay, b.failures - 1), HttpClient::kLongestRetryDelay);
        b.retryAt = Clock::now() + delay;
    }

    // The time before which a request to `url` is held back (0: none).
    double heldUntil(const std::string& url) const {
        auto it = failing.find(url);
        // The time returned may already have passed; `send` compares it with the clock.
        return it == failing.end() ? 0 : it->second.retryAt;
    }

    void defer(double due, std::unique_ptr<Job> job, const std::shared_ptr<Inbox>& self) {
        deferred.push_back({due, std::move(job)});
        postRelease(self);
    }

    // Once a frame while requests are held back: sends those whose time has come.
    void postRelease(const std::shared_ptr<Inbox>& self) {
        if (releasePosted) return;
        releasePosted = true;
        director->post([self] {
            // Cleared before anything else so that the call at the end can post the next check.
            self->releasePosted = false;
            if (self->isClosed()) return;
            double now = Clock::now();
            // Due jobs are moved out first and sent after the loop, so the list is not being
            // walked while dispatch runs.
            std::vector<std::unique_ptr<Job>> due;
            for (auto it = self->deferred.begin(); it != self->deferred.end();) {
                if (it->due <= now) {
                    due.push_back(std::move(it->job));
                    it = self->deferred.erase(it);
                } else {
                    ++it;
                }
            }
            for (auto& job : due)
                if (self->dispatch) self->dispatch(std::move(job));
            if (!self->deferred.empty()) self->postRelease(self);
        });
    }

    // Swaps the replies out under the lock and runs the callbacks without it. A callback may call
    // `send`, and a refused address then enters `push`, which would deadlock on a mutex still held
    // here.
    void drain() {
        std::deque<Reply> batch;
        {
            std::lock_guard<std::mutex> lock(mutex);
            // Reset under the same lock as the swap: a reply pushed later finds the flag down and
            // posts a new drain, so it is not left lying in the queue.
            drainPosted = false;
            if (closed) return;
            batch.swap(replies);
        }
        for (auto& r : batch) {
            if (isClosed()) return;  // a callback shut the client down
            auto it = pending.find(r.id);
            if (it == pending.end()) continue;
            // Taken out of the map before the callback runs, because the callback may send
            // requests, which adds entries, or shut the client down, which clears them.
            Pending p = std::move(it->second);
            pending.erase(it);
            r.response.tag = std::move(p.tag);
            r.response.url = std::move(p.url);
            noteOutcome(r.response);
            if (p.callback) p.callback(r.response);
        }
    }

    bool isClosed() {
        std::lock_guard<std::mutex> lock(mutex);
        return closed;
    }
};

// libcurl's write callback, run on the worker. The size is checked before appending, so the body
// does not grow past maxBody: with a limit of 10 and 8 bytes stored, 2 more are taken and 3 more
// abort the transfer.
std::size_t writeBody(char* data, std::size_t size, std::size_t n, void* user) {
    auto* job = static_cast<Job*>(user);
    std::size_t bytes = size * n;
    if (job->body.size() + bytes > job->maxBody) {
        job->tooLarge = true;
        return 0;  // aborts the transfer
    }
    job->body.insert(job->body.end(), data, data + bytes);
    return bytes;
}

long toMs(double seconds) {
    // Written as a negated comparison so that NaN lands here too.
    if (!(seconds > 0)) return 0;  // libcurl: 0 means its own default
    // Rounds up so that a tiny positive limit does not become 0: 0.0002 s gives 1 ms.
    return static_cast<long>(std::ceil(seconds * 1000));
}

}  // namespace

bool isHttpUrl(const std::string& url) {
    for (char ch : url) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed and fail the
        // test as control characters.
        auto c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c == 0x7f) return false;
    }
    // The scheme and exactly two slashes before the host (the URL parser forgives other counts).
    std::size_t rest = 0;
    for (const char* scheme : {"http://", "https://"}) {
        std::size_t n = std::strlen(scheme);
        // Demands at least one character after the slashes, which makes reading url[rest] below
        // valid. rest becomes 7 for http and 8 for https, and stays 0 when neither matches.
        if (url.size() > n && strncasecmp(url.c_str(), scheme, n) == 0) rest = n;
    }
    if (rest == 0 || url[rest] == '/' || url[rest] == '\\' || !libs::curl()) return false;
    CURLU* u = curl().curl_url();
    if (!u) return false;
    bool ok = false;
    // Without a default scheme a relative or scheme-less address does not parse.
    if (curl().curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
        // Both start as null because a failed first call skips the second; curl_free ignores null.
        char* scheme = nullptr;
        char* host = nullptr;
        if (curl().curl_url_get(u, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
            curl().curl_url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK) {
            std::string sch = scheme;
            ok = (sch == "http" || sch == "https") && host[0] != '\0';
        }
        curl().curl_free(scheme);
        curl().curl_free(host);
    }
    curl().curl_url_cleanup(u);
    return ok;
}

struct HttpClient::Impl {
    std::shared_ptr<Inbox> inbox = std::make_shared<Inbox>();
    CURLM* multi = nullptr;
    std::thread worker;
    // Guards queue and stop, the two members that both threads change or read while the worker
    // runs.
    std::mutex queueMutex;
    std::vector<std::unique_ptr<Job>> queue;
    bool stop = false;
    unsigned nextId = 1;
    double connectTimeout = 10;
    double totalTimeout = 30;
    std::size_t maxBody = 16u << 20;

    void start(CURLM* m) {
        multi = m;
        // Holds a raw pointer to this object, which is why `shutdown` clears it: the inbox can
        // outlive the client.
        inbox->dispatch = [this](std::unique_ptr<Job> job) { dispatch(std::move(job)); };
        if (!multi) return;  // without libcurl every request fails
        // Like a browser: a few connections per server, reused; further requests wait their turn.
        curl().curl_multi_setopt(multi, CURLMOPT_MAX_HOST_CONNECTIONS, 4L);
        curl().curl_multi_setopt(multi, CURLMOPT_MAX_TOTAL_CONNECTIONS, 16L);
        // Started last, since the worker uses multi from its first pass on.
        worker = std::thread([this] { run(); });
    }

    // The order matters: close the inbox so that nothing more is delivered, tell the worker to
    // stop, wake and join it, and only then free the multi handle it was using.
    void shutdown() {
        {
            std::lock_guard<std::mutex> lock(inbox->mutex);
            inbox->closed = true;
            inbox->replies.clear();
        }
        inbox->arrived.notify_all();
        inbox->pending.clear();  // callbacks are dropped here, on the main thread
        inbox->deferred.clear();
        inbox->dispatch = nullptr;
        {
            std::lock_guard<std::mutex> lock(queueMutex);
            stop = true;
        }
        if (!multi) return;
        // Ends the worker's poll early; otherwise the join could wait up to a second.
        curl().curl_multi_wakeup(multi);
        if (worker.joinable()) worker.join();
        // Jobs the worker had not picked up. No lock is needed after the join.
        queue.clear();
        curl().curl_multi_cleanup(multi);
        multi = nullptr;
    }

    // Hands a job to the worker, or answers it at once when its address is not one to fetch.
    void dispatch(std::unique_ptr<Job> job) {
        if (!multi || !isHttpUrl(job->url)) {
            Reply r;
            r.id = job->id;
            r.response.error = !multi ? "cannot fetch: libcurl is not loaded"
                                      : "refused: not an absolute http or https address: " + printable(job->url, 256);
            // Even an immediate refusal goes through the inbox, so the callback does not run
            // inside `send`.
            inbox->push(std::move(r), inbox);
            return;
        }
        {
            std::lock_guard<std::mutex> lock(queueMutex);
            queue.push_back(std::move(job));
        }
        // Called after the job is queued, so the woken worker finds it. libcurl allows this call
        // from another thread.
        curl().curl_multi_wakeup(multi);
    }

    void setUp(Job& job) {
        CURL* e = curl().curl_easy_init();
        job.easy = e;
        curl().curl_easy_setopt(e, CURLOPT_URL, job.url.c_str());
        curl().curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
        // Keeps libcurl from using signals for time-outs, which does not suit a program with
        // several threads.
        curl().curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl().curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        // `isHttpUrl` sees only the first address, so redirect targets are restricted here.
        curl().curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl().curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        curl().curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
        curl().curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, job.connectMs);
        curl().curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, job.totalMs);
        // Stops a transfer early when the server declares too large a size; `writeBody` catches
        // bodies that come without a declared length.
        curl().curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(job.maxBody));
        curl().curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, writeBody);
        curl().curl_easy_setopt(e, CURLOPT_WRITEDATA, &job);
        curl().curl_easy_setopt(e, CURLOPT_ERRORBUFFER, job.error);
        curl().curl_easy_setopt(e, CURLOPT_PRIVATE, &job);
    }

    Reply finish(Job& job, CURLcode rc) {
        Reply r;
        r.id = job.id;
        HttpResponse& res = r.response;
        curl().curl_easy_getinfo(job.easy, CURLINFO_RESPONSE_CODE, &res.statusCode);
        // Tested first, because an abort by `writeBody` otherwise shows up as a plain write error.
        if (job.tooLarge || rc == CURLE_FILESIZE_EXCEEDED) {
            res.error = "reply body larger than " + std::to_string(job.maxBody) + " bytes";
        } else if (rc != CURLE_OK) {
            res.error = job.error[0] ? job.error : curl().curl_easy_strerror(rc);
        } else if (res.statusCode < 200 || res.statusCode > 299) {
            res.error = "HTTP " + std::to_string(res.statusCode);
        } else {
            res.succeeded = true;
        }
        // A failed request keeps what it received, such as the page sent with a 404; a body cut
        // off by `writeBody` is dropped.
        if (res.succeeded || !job.tooLarge) res.body = std::move(job.body);
        return r;
    }

    void run() {
        // Owns the jobs in transfer, keyed by handle, so that a completion message leads back to
        // its job.
        std::map<CURL*, std::unique_ptr<Job>> running;
        for (;;) {
            std::vector<std::unique_ptr<Job>> fresh;
            {
                std::lock_guard<std::mutex> lock(queueMutex);
                // Leaves the loop instead of returning, so that the cleanup below still runs.
                if (stop) break;
                fresh.swap(queue);
            }
            for (auto& job : fresh) {
                setUp(*job);
                // Read before the move, which leaves job null.
                CURL* e = job->easy;
                running[e] = std::move(job);
                curl().curl_multi_add_handle(multi, e);
            }
            int active = 0;
            curl().curl_multi_perform(multi, &active);
            int left = 0;
            while (CURLMsg* msg = curl().curl_multi_info_read(multi, &left)) {
                if (msg->msg != CURLMSG_DONE) continue;
                CURL* e = msg->easy_handle;
                // Copied now because the message is no longer valid once its handle is removed.
                CURLcode rc = msg->data.result;
                auto it = running.find(e);
                if (it == running.end()) continue;
                // Needs the live handle for the status code, so it comes before the cleanup.
                Reply reply = finish(*it->second, rc);
                curl().curl_multi_remove_handle(multi, e);
                curl().curl_easy_cleanup(e);
                running.erase(it);
                inbox->push(std::move(reply), inbox);
            }
            // Sleeps until there is network activity or a wakeup, for one second at most.
            curl().curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
        for (auto& entry : running) {
            curl().curl_multi_remove_handle(multi, entry.first);
            curl().curl_easy_cleanup(entry.first);
        }
    }
};

namespace {
HttpClient* g_client = nullptr;
}

HttpClient* HttpClient::peekInstance() { return g_client; }

HttpClient* HttpClient::getInstance() {
    if (!g_client) {
        // Runs once per process, even when the client is destroyed and created again, so the reset
        // hook is not added twice.
        static bool once = [] {
            if (libs::curl()) curl().curl_global_init(CURL_GLOBAL_DEFAULT);
            Director::addResetHook([] { HttpClient::destroyInstance(); });
            return true;
        }();
        (void)once;
        g_client = new HttpClient();
    }
    return g_client;
}

void HttpClient::destroyInstance() {
    delete g_client;
    g_client = nullptr;
}

HttpClient::HttpClient() : impl_(new Impl) {
    // Must be set before `start`, as `push` posts through it.
    impl_->inbox->director = Director::getInstance();
    impl_->start(libs::curl() ? curl().curl_multi_init() : nullptr);
}

HttpClient::~HttpClient() { impl_->shutdown(); }

unsigned HttpClient::send(HttpRequest request) {
    unsigned id = impl_->nextId++;
    // When the counter wraps, 0 is skipped: after 4294967295 comes 1.
    if (impl_->nextId == 0) impl_->nextId = 1;
    auto job = std::make_unique<Job>();
    job->id = id;
    job->url = request.url;
    // The limits are copied into the job, so later setter calls leave it unchanged.
    job->connectMs = toMs(impl_->connectTimeout);
    job->totalMs = toMs(impl_->totalTimeout);
    job->maxBody = impl_->maxBody;
    Inbox& inbox = *impl_->inbox;
    // Looked up before the next line moves the URL out of the request.
    double held = inbox.heldUntil(request.url);
    inbox.pending[id] = Pending{std::move(request.tag), std::move(request.url), std::move(request.callback)};
    if (held > Clock::now())
        inbox.defer(held, std::move(job), impl_->inbox);
    else
        impl_->dispatch(std::move(job));
    return id;
}

unsigned HttpClient::get(const std::string& url, const std::string& tag, HttpCallback callback) {
    return send(HttpRequest{url, tag, std::move(callback)});
}

void HttpClient::setConnectTimeout(double seconds) { impl_->connectTimeout = seconds; }
void HttpClient::setTotalTimeout(double seconds) { impl_->totalTimeout = seconds; }
void HttpClient::setMaxBodySize(std::size_t bytes) { impl_->maxBody = bytes; }
double HttpClient::connectTimeout() const { return impl_->connectTimeout; }
double HttpClient::totalTimeout() const { return impl_->totalTimeout; }
std::size_t HttpClient::maxBodySize() const { return impl_->maxBody; }

std::size_t HttpClient::pendingCount() const { return impl_->inbox->pending.size(); }

// A held job has its entry in pending as well, so 5 pending with 2 held leaves 3.
std::size_t HttpClient::inFlightCount() const { return impl_->inbox->pending.size() - impl_->inbox->deferred.size(); }

bool HttpClient::waitForReplies(double seconds) {
    Inbox& inbox = *impl_->inbox;
    // Replies already waiting still count as pending, so with 3 in flight and 1 reply queued this
    // waits for 2 more. With none in flight it returns true at once.
    std::size_t want = inFlightCount();
    std::unique_lock<std::mutex> lock(inbox.mutex);
    return inbox.arrived.wait_for(lock, std::chrono::duration<double>(std::max(0.0, seconds)),
                                  [&] { return inbox.closed || inbox.replies.size() >= want; }) &&
           !inbox.closed;
}

}  // namespace engine
