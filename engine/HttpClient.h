// The HTTP client: tagged GET requests answered through a callback on the main thread.
//
// Requests run on one worker thread (libcurl, many transfers at once, at most 4 connections to
// one server, kept open for reuse). Each reply is queued and
// handed to its callback on the main thread inside a frame step (through `Director::post`), in
// the order the replies came in, never on the worker. Only absolute "http" and "https" URLs are
// fetched, also on redirects (at most 5 are followed); any other address is refused without a
// lookup and answered with a failed reply.
//
// A request to a URL whose last request failed waits before it goes out: 1 s after the first
// failure, doubling with every further one up to 60 s (wall time, `Clock`); a success clears it.
// The reply of such a repeated failure says so, so that its caller logs a run of failures once.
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
    // Failed, and the request before it to the same URL failed too.
    bool repeatedFailure = false;

    // The body as text (all its bytes).
    std::string bodyText() const { return std::string(body.begin(), body.end()); }
};

using HttpCallback = std::function<void(const HttpResponse&)>;

// Whether `url` is an absolute "http" or "https" address with a host and without spaces or
// control characters. Parses only; no name is looked up.
bool isHttpUrl(const std::string& url);

struct HttpRequest {
    std::string url;
    std::string tag;
    HttpCallback callback;  // may be empty: the reply is dropped
};

class HttpClient {
public:
    // The program's client, started on first use.
    static HttpClient* getInstance();
    // The client if one exists (never starts one).
    static HttpClient* peekInstance();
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
    // Of those, the ones not held back by an earlier failure of their URL.
    std::size_t inFlightCount() const;
    // Blocks the calling (main) thread until every request in flight has its reply waiting for
    // delivery (the next frame step delivers them), or `seconds` of wall time pass; true when
    // they all have.
    bool waitForReplies(double seconds);
    // The wait after the first failure of a URL and the longest wait.
    static constexpr double kFirstRetryDelay = 1.0;
    static constexpr double kLongestRetryDelay = 60.0;

    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

private:
    HttpClient();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
