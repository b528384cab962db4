// The HTTP client: tagged GET requests answered through a callback on the main thread.
//
// Requests run on one worker thread (libcurl, many transfers at once, at most 4 connections to
// one server, kept open for reuse). Each reply is queued and
// handed to its callback on the main thread inside a frame step (through `Director::post`), in
// the order the replies came in, never on the worker. Only "http" and "https" URLs are fetched,
// also on redirects (at most 5 are followed).
//
// `destroyInstance()` (also run by `Director::reset()`) cancels every request in flight and every
// reply not yet delivered: no callback runs after it. Main thread only (but the worker).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct HttpResponse {
    // The transfer finished and the status is 2xx.
    bool succeeded = false;
    // The HTTP status of the last reply; 0 when no reply came (no connection, time-out, ...).
    long statusCode = 0;
    std::vector<uint8_t> body;
    // Why the request failed ("HTTP 404", "Timeout was reached", "reply body larger than ...");
    // empty on success.
    std::string error;
    // The tag and URL the request was sent with.
    std::string tag;
    std::string url;

    // The body as text (all its bytes).
    std::string bodyText() const { return std::string(body.begin(), body.end()); }
};

using HttpCallback = std::function<void(const HttpResponse&)>;

struct HttpRequest {
    std::string url;
    std::string tag;
    HttpCallback callback;  // may be empty: the reply is dropped
};

class HttpClient {
public:
    // The program's client, started on first use.
    static HttpClient* getInstance();
    // Cancels everything in flight and stops the worker; the next `getInstance()` starts afresh.
    static void destroyInstance();

    // Sends a GET request; returns its id (never 0). The callback gets the reply in a later frame.
    unsigned send(HttpRequest request);
    unsigned get(const std::string& url, const std::string& tag, HttpCallback callback);

    // Limits for requests sent from now on. Defaults: connect 10 s, whole transfer 30 s, body 16 MiB.
    void setConnectTimeout(double seconds);
    void setTotalTimeout(double seconds);
    void setMaxBodySize(std::size_t bytes);
    double connectTimeout() const;
    double totalTimeout() const;
    std::size_t maxBodySize() const;

    // Requests sent whose callback has not run yet.
    std::size_t pendingCount() const;

    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

private:
    HttpClient();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
