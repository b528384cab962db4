#include "engine/HttpClient.h"

#include <curl/curl.h>

#include <cmath>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include "engine/Director.h"
#include "engine/Log.h"

namespace engine {

namespace {

// One transfer, owned by the worker once queued.
struct Job {
    unsigned id = 0;
    std::string url;
    long connectMs = 0;
    long totalMs = 0;
    std::size_t maxBody = 0;
    CURL* easy = nullptr;
    std::vector<uint8_t> body;
    bool tooLarge = false;
    char error[CURL_ERROR_SIZE] = {};
};

// What the worker hands back; the main thread adds tag and URL.
struct Reply {
    unsigned id = 0;
    HttpResponse response;
};

struct Pending {
    std::string tag;
    std::string url;
    HttpCallback callback;
};

// Shared between the client, the worker and the delivery tasks queued on the director, which may
// outlive the client: a closed inbox delivers nothing.
struct Inbox {
    std::mutex mutex;
    bool closed = false;
    bool drainPosted = false;
    std::deque<Reply> replies;
    Director* director = nullptr;
    // Main thread only.
    std::map<unsigned, Pending> pending;

    void push(Reply r, const std::shared_ptr<Inbox>& self) {
        std::lock_guard<std::mutex> lock(mutex);
        if (closed) return;
        replies.push_back(std::move(r));
        if (drainPosted) return;
        drainPosted = true;
        // The director outlives an open inbox: its reset closes the inbox first.
        director->post([self] { self->drain(); });
    }

    void drain() {
        std::deque<Reply> batch;
        {
            std::lock_guard<std::mutex> lock(mutex);
            drainPosted = false;
            if (closed) return;
            batch.swap(replies);
        }
        for (auto& r : batch) {
            if (isClosed()) return;  // a callback shut the client down
            auto it = pending.find(r.id);
            if (it == pending.end()) continue;
            Pending p = std::move(it->second);
            pending.erase(it);
            r.response.tag = std::move(p.tag);
            r.response.url = std::move(p.url);
            if (p.callback) p.callback(r.response);
        }
    }

    bool isClosed() {
        std::lock_guard<std::mutex> lock(mutex);
        return closed;
    }
};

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
    if (!(seconds > 0)) return 0;  // libcurl: 0 means its own default
    return static_cast<long>(std::ceil(seconds * 1000));
}

}  // namespace

struct HttpClient::Impl {
    std::shared_ptr<Inbox> inbox = std::make_shared<Inbox>();
    CURLM* multi = nullptr;
    std::thread worker;
    std::mutex queueMutex;
    std::vector<std::unique_ptr<Job>> queue;
    bool stop = false;
    unsigned nextId = 1;
    double connectTimeout = 10;
    double totalTimeout = 30;
    std::size_t maxBody = 16u << 20;

    void start(CURLM* m) {
        multi = m;
        // Like a browser: a few connections per server, reused; further requests wait their turn.
        curl_multi_setopt(multi, CURLMOPT_MAX_HOST_CONNECTIONS, 4L);
        curl_multi_setopt(multi, CURLMOPT_MAX_TOTAL_CONNECTIONS, 16L);
        worker = std::thread([this] { run(); });
    }

    void shutdown() {
        {
            std::lock_guard<std::mutex> lock(inbox->mutex);
            inbox->closed = true;
            inbox->replies.clear();
        }
        inbox->pending.clear();  // callbacks are dropped here, on the main thread
        {
            std::lock_guard<std::mutex> lock(queueMutex);
            stop = true;
        }
        curl_multi_wakeup(multi);
        if (worker.joinable()) worker.join();
        queue.clear();
        curl_multi_cleanup(multi);
        multi = nullptr;
    }

    void setUp(Job& job) {
        CURL* e = curl_easy_init();
        job.easy = e;
        curl_easy_setopt(e, CURLOPT_URL, job.url.c_str());
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, job.connectMs);
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, job.totalMs);
        curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(job.maxBody));
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, writeBody);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, &job);
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, job.error);
        curl_easy_setopt(e, CURLOPT_PRIVATE, &job);
    }

    Reply finish(Job& job, CURLcode rc) {
        Reply r;
        r.id = job.id;
        HttpResponse& res = r.response;
        curl_easy_getinfo(job.easy, CURLINFO_RESPONSE_CODE, &res.statusCode);
        if (job.tooLarge || rc == CURLE_FILESIZE_EXCEEDED) {
            res.error = "reply body larger than " + std::to_string(job.maxBody) + " bytes";
        } else if (rc != CURLE_OK) {
            res.error = job.error[0] ? job.error : curl_easy_strerror(rc);
        } else if (res.statusCode < 200 || res.statusCode > 299) {
            res.error = "HTTP " + std::to_string(res.statusCode);
        } else {
            res.succeeded = true;
        }
        if (res.succeeded || !job.tooLarge) res.body = std::move(job.body);
        return r;
    }

    void run() {
        std::map<CURL*, std::unique_ptr<Job>> running;
        for (;;) {
            std::vector<std::unique_ptr<Job>> fresh;
            {
                std::lock_guard<std::mutex> lock(queueMutex);
                if (stop) break;
                fresh.swap(queue);
            }
            for (auto& job : fresh) {
                setUp(*job);
                CURL* e = job->easy;
                running[e] = std::move(job);
                curl_multi_add_handle(multi, e);
            }
            int active = 0;
            curl_multi_perform(multi, &active);
            int left = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
                if (msg->msg != CURLMSG_DONE) continue;
                CURL* e = msg->easy_handle;
                CURLcode rc = msg->data.result;
                auto it = running.find(e);
                if (it == running.end()) continue;
                Reply reply = finish(*it->second, rc);
                curl_multi_remove_handle(multi, e);
                curl_easy_cleanup(e);
                running.erase(it);
                inbox->push(std::move(reply), inbox);
            }
            curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
        for (auto& entry : running) {
            curl_multi_remove_handle(multi, entry.first);
            curl_easy_cleanup(entry.first);
        }
    }
};

namespace {
HttpClient* g_client = nullptr;
}

HttpClient* HttpClient::getInstance() {
    if (!g_client) {
        static bool once = [] {
            curl_global_init(CURL_GLOBAL_DEFAULT);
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
    impl_->inbox->director = Director::getInstance();
    impl_->start(curl_multi_init());
}

HttpClient::~HttpClient() { impl_->shutdown(); }

unsigned HttpClient::send(HttpRequest request) {
    unsigned id = impl_->nextId++;
    if (impl_->nextId == 0) impl_->nextId = 1;
    auto job = std::make_unique<Job>();
    job->id = id;
    job->url = request.url;
    job->connectMs = toMs(impl_->connectTimeout);
    job->totalMs = toMs(impl_->totalTimeout);
    job->maxBody = impl_->maxBody;
    impl_->inbox->pending[id] = Pending{std::move(request.tag), std::move(request.url), std::move(request.callback)};
    {
        std::lock_guard<std::mutex> lock(impl_->queueMutex);
        impl_->queue.push_back(std::move(job));
    }
    curl_multi_wakeup(impl_->multi);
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

}  // namespace engine
