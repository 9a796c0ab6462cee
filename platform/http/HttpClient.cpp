/*
 * Runs HTTP transfers on one libcurl multi handle, one at a time per server. Start builds a curl
 * handle with its Transfer, appends it to its server's queue and begins it only when it is first
 * there. Pump drives libcurl, whose callbacks fill the request, and passes each finished transfer
 * to Finish, which records the outcome and lets Complete free it and begin the next in the queue.
 * A handle stays in both m_transfers and m_queues from Start until Complete. Nothing here locks,
 * so calls must not overlap.
 */
#include "platform/http/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstdint>

#include "platform/text/PercentEncoding.h"

namespace platform {

namespace {

constexpr long kMaxRedirects = 5;
constexpr const char* kProtocols = "http,https";

// name=value&name=value, each side percent-encoded.
std::string EncodeForm(const HttpForm& fields) {
    std::string body;
    for (const auto& [name, value] : fields) {
        if (!body.empty()) body += '&';
        body += PercentEncode(name);
        body += '=';
        body += PercentEncode(value);
    }
    return body;
}

// "HTTP/1.1 404 Not Found\r\n" gives "404 Not Found"; HTTP/2 has no reason, only "404".
std::string StatusAndReason(const std::string& statusLine, long status) {
    const size_t space = statusLine.find(' ');
    if (space == std::string::npos) return std::to_string(status);
    // For "HTTP/1.1 404 Not Found" the space is at 8 and the rest starts at 9; an HTTP/2 line
    // leaves "404 ", whose trailing space the trimming removes.
    std::string rest = statusLine.substr(space + 1);
    while (!rest.empty() && (rest.back() == '\r' || rest.back() == '\n' || rest.back() == ' ')) rest.pop_back();
    return rest.empty() ? std::to_string(status) : rest;
}

// "https://host:port" of a URL: what its transfers queue by.
std::string ServerOf(const std::string& url) {
    const size_t scheme = url.find("://");
    const size_t path = url.find_first_of("/?#", scheme == std::string::npos ? 0 : scheme + 3);
    return url.substr(0, path);
}

}  // namespace

struct HttpClient::Transfer {
    std::shared_ptr<HttpRequest> request;
    CURL* easy = nullptr;
    std::string formBody;                // libcurl reads the POST body from here while it sends
    std::string statusLine;              // of the latest response (redirects replace it)
    size_t maxReplyBytes = 0;
    bool replyTooLarge = false;
    std::string server;                  // "scheme://host:port" of the URL, whose queue it waits in
    char errorBuffer[CURL_ERROR_SIZE] = {};

    static size_t OnBody(char* data, size_t size, size_t count, void* self) {
        Transfer& t = *static_cast<Transfer*>(self);
        const size_t bytes = size * count;
        // Checked before appending, so the text never exceeds the limit; a reply of exactly
        // maxReplyBytes still passes. The flag is needed because libcurl itself will report only a
        // write error.
        if (t.request->m_text.size() + bytes > t.maxReplyBytes) {
            t.replyTooLarge = true;
            return 0;  // aborts the transfer
        }
        t.request->m_text.append(data, bytes);
        return bytes;
    }

    static size_t OnHeader(char* data, size_t size, size_t count, void* self) {
        Transfer& t = *static_cast<Transfer*>(self);
        const std::string_view line(data, size * count);
        // libcurl hands over one whole header line per call, and a status line opens each
        // response, so the last one seen belongs to the final reply.
        if (line.starts_with("HTTP/")) {
            t.statusLine = line;
            t.request->m_text.clear();  // a redirect's own body is not the reply
        }
        return size * count;
    }
};

HttpClient::HttpClient(HttpOptions options) : m_options(std::move(options)) {
    curl_global_init(CURL_GLOBAL_DEFAULT);  // reference-counted by libcurl
    m_multi = curl_multi_init();
}

HttpClient::~HttpClient() {
    // The callers' handles outlive the client, so every request must be marked done here, or a
    // task polling IsDone() would wait forever. Each curl handle leaves the multi handle and is
    // freed before the multi handle goes.
    for (auto& [easy, transfer] : m_transfers) {
        curl_multi_remove_handle(m_multi, easy);
        curl_easy_cleanup(transfer->easy);
        transfer->request->m_error = "request cancelled: the HTTP client was closed";
        transfer->request->m_done = true;
    }
    curl_multi_cleanup(m_multi);
    curl_global_cleanup();
}

std::shared_ptr<const HttpRequest> HttpClient::Get(std::string url) { return Start(std::move(url), std::nullopt); }

std::shared_ptr<const HttpRequest> HttpClient::PostForm(std::string url, const HttpForm& fields) {
    return Start(std::move(url), EncodeForm(fields));
}

std::shared_ptr<const HttpRequest> HttpClient::Start(std::string url, std::optional<std::string> formBody) {
    auto transfer = std::make_unique<Transfer>();
    transfer->request = std::make_shared<HttpRequest>(std::move(url));
    transfer->maxReplyBytes = m_options.maxReplyBytes;
    transfer->easy = curl_easy_init();
    // A second owner, because transfer moves into the map below and may already be erased when
    // Begin returns.
    std::shared_ptr<HttpRequest> request = transfer->request;
    if (transfer->easy == nullptr) {
        request->m_error = "cannot start an HTTP transfer";
        request->m_done = true;
        return request;
    }

    CURL* easy = transfer->easy;
    curl_easy_setopt(easy, CURLOPT_URL, request->Url().c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, kProtocols);
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, kProtocols);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(m_options.connectTimeout.count()));
    // Counted from when libcurl gets the handle; time spent waiting in the server's queue is not
    // included.
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(m_options.totalTimeout.count()));
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);  // the game's threads never see SIGALRM
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Kestrune");
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    if (m_options.caFile) curl_easy_setopt(easy, CURLOPT_CAINFO, m_options.caFile->c_str());
    // From here libcurl holds raw pointers into the Transfer. It must keep its address until the
    // handle is freed; the unique_ptr can move into the map without moving the object.
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, transfer.get());
    if (formBody) {
        // Moved into the Transfer first, since libcurl does not copy POSTFIELDS. Setting that
        // option also makes the request a POST, even for an empty form.
        transfer->formBody = std::move(*formBody);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->formBody.c_str());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer->formBody.size()));
    }

    transfer->server = ServerOf(request->Url());
    std::deque<void*>& queue = m_queues[transfer->server];
    // Must precede Begin, which looks the transfer up when it cannot be added.
    m_transfers.emplace(easy, std::move(transfer));
    queue.push_back(easy);
    // A size of 1 means nothing else of this server is under way. A failed Begin can erase the
    // queue, so the reference must not be used after this.
    if (queue.size() == 1) Begin(easy);
    return request;
}

void HttpClient::Begin(void* easy) {
    if (const CURLMcode added = curl_multi_add_handle(m_multi, easy); added != CURLM_OK) {
        HttpRequest& request = *m_transfers.at(easy)->request;
        request.m_error = std::string("cannot start an HTTP transfer: ") + curl_multi_strerror(added);
        request.m_done = true;
        // Complete may call Begin again for the next in line; each failure shortens the queue, so
        // this ends at the first that starts or when the queue is empty.
        Complete(easy);
    }
}

void HttpClient::Complete(void* easy) {
    const auto found = m_transfers.find(easy);
    // Copied, because the Transfer holding it is erased before the queue is looked up.
    const std::string server = found->second->server;
    curl_multi_remove_handle(m_multi, easy);  // harmless for one that never began
    curl_easy_cleanup(easy);
    // Only after the curl handle is freed, as that handle points into the Transfer.
    m_transfers.erase(found);
    std::deque<void*>& queue = m_queues[server];
    std::erase(queue, easy);
    if (queue.empty()) {
        m_queues.erase(server);
    } else {
        Begin(queue.front());  // only the first of a server's transfers is ever under way
    }
}

void HttpClient::Pump() {
    if (m_transfers.empty()) return;
    int running = 0;
    curl_multi_perform(m_multi, &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(m_multi, &queued)) {
        // Handle and result are passed by value: Finish removes the handle from the multi handle,
        // after which the message is no longer valid.
        if (message->msg == CURLMSG_DONE) Finish(message->easy_handle, message->data.result);
    }
}

void HttpClient::WaitForActivity(std::chrono::milliseconds limit) {
    if (m_transfers.empty()) return;
    // Fits the limit into libcurl's int: -5 ms becomes 0, which returns at once, and a huge limit
    // is cut to INT32_MAX.
    const auto milliseconds = static_cast<int>(std::clamp<int64_t>(limit.count(), 0, INT32_MAX));
    curl_multi_poll(m_multi, nullptr, 0, milliseconds, nullptr);
    Pump();
}

void HttpClient::Finish(void* easy, int code) {
    const auto found = m_transfers.find(easy);
    if (found == m_transfers.end()) return;
    Transfer* transfer = found->second.get();
    HttpRequest& request = *transfer->request;

    long status = 0;
    curl_easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &status);
    request.m_status = status;
    const auto result = static_cast<CURLcode>(code);
    // The order matters: an oversized reply also carries a libcurl error, and a transfer broken
    // off after a 200 status must not pass as a success. Only the oversized case drops the text;
    // an HTTP error keeps its body.
    if (transfer->replyTooLarge) {
        request.m_error = "reply larger than " + std::to_string(transfer->maxReplyBytes) + " bytes";
        request.m_text.clear();
    } else if (result != CURLE_OK) {
        request.m_error = transfer->errorBuffer[0] != '\0' ? transfer->errorBuffer : curl_easy_strerror(result);
    } else if (status < 200 || status > 299) {
        request.m_error = StatusAndReason(transfer->statusLine, status);
    }
    // Set once the outcome is complete and before Complete, which erases the Transfer and with it
    // perhaps the last owner of request.
    request.m_done = true;
    Complete(easy);
}

}  // namespace platform
