// Web transfers on libcurl: http and https only (redirects too), certificates checked, a time
// limit, and a body cap that refuses a longer reply instead of cutting it.

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>

#include "platform/web_request.h"

namespace marble::engine {

namespace {

// The unsigned char parameter matters: std::tolower is undefined for negative values, which a
// plain char gives for bytes above 127 where char is signed.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

bool IsWebAddress(const std::string& url) {
  const std::string lower = Lower(url.substr(0, 8));
  return lower.starts_with("http://") || lower.starts_with("https://");
}

// For " text/html\r\n" first is 1 and last is 9, so 9 characters are kept. Text that is all blanks
// gives an empty string.
std::string Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return std::string(text.substr(first, last - first + 1));
}

// One transfer's state, passed to the libcurl callbacks as their user pointer. It holds references
// to the request and the cancel flag, so both must outlive the transfer.
struct Exchange {
  const WebRequest& request;
  const std::atomic<bool>& cancel;
  WebResponse response;
  bool tooLarge = false;
};

// Called by libcurl for each piece of the body. The size is tested before appending, so the kept
// body never exceeds the cap: with a cap of 1000 and 900 bytes held, a piece of 100 fits and one
// of 101 ends the transfer.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto& t = *static_cast<Exchange*>(user);
  const size_t bytes = size * count;
  if (t.response.body.size() + bytes > t.request.maxBodyBytes) {
    // The early end reaches Transfer as a general write error; this flag is what lets it report
    // the size instead.
    t.tooLarge = true;
    return 0;  // ends the transfer
  }
  t.response.body.append(data, bytes);
  return bytes;
}

// Called once per header line, the status line included. "Content-Type: text/html" is stored as
// "content-type" with the value "text/html"; when a name repeats, the last value wins.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
  auto& t = *static_cast<Exchange*>(user);
  const std::string_view line(data, size * count);
  if (line.starts_with("HTTP/")) t.response.headers.clear();  // a redirect's reply starts afresh
  if (const auto colon = line.find(':'); colon != std::string_view::npos)
    t.response.headers[Lower(std::string(line.substr(0, colon)))] = Trimmed(line.substr(colon + 1));
  // Any other count would make libcurl abort the transfer.
  return size * count;
}

// libcurl calls this regularly while a transfer runs, even when no data arrives. A nonzero return
// aborts it with CURLE_ABORTED_BY_CALLBACK, which Transfer reports as "cancelled".
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<Exchange*>(user)->cancel.load() ? 1 : 0;
}

class CurlBackend final : public WebBackend {
 public:
  CurlBackend() {
    static std::once_flag once;
    // Global setup belongs to the process, not to a backend, so it happens once however many
    // backends are made.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  }

  WebResponse Transfer(const WebRequest& request, const std::atomic<bool>& cancel) override {
    Exchange t{request, cancel, {}};
    // Refused before libcurl is involved. The result keeps its defaults, a connection error with
    // status 0, so only the text is filled in.
    if (!IsWebAddress(request.url)) {
      t.response.error = "'" + request.url + "' is not an http or https address";
      return t.response;
    }
    CURL* curl = curl_easy_init();
    if (!curl) {
      t.response.error = "the web library cannot start a transfer";
      return t.response;
    }
    char message[CURL_ERROR_SIZE] = "";
    // To libcurl a timeout of 0 means no limit, so zero and negative values are raised to 1 ms; 10
    // seconds becomes 10000.
    const long timeoutMs = static_cast<long>(std::max(request.timeoutSeconds, 0.001) * 1000);
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect is chosen by the server, so its target is held to the same two schemes as the
    // first address.
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 demands that the certificate names the host being asked; VERIFYPEER alone only
    // checks who issued it.
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // timeouts without signals, safe on any thread
    // Local addresses are reached directly even when the environment sets a proxy.
    curl_easy_setopt(curl, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "MarbleTumbleQuest");
    // Stops early when the server announces a length above the cap. A reply that announces none is
    // caught by the count in OnBody.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBodyBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &t);
    // The progress callback is off by default, and without this line cancelling would have no
    // effect.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, message);

    const CURLcode code = curl_easy_perform(curl);
    // The status must be read before the cleanup, which frees the handle.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &t.response.status);
    curl_easy_cleanup(curl);

    WebResponse& r = t.response;
    // Tested before the general failure, because a transfer stopped by OnBody also ends with an
    // error code. The status stays, but the partial body is dropped.
    if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
      r.result = WebResponse::Result::DataProcessingError;
      r.body.clear();
      r.error = "the reply is larger than " + std::to_string(request.maxBodyBytes) + " bytes";
    } else if (code != CURLE_OK) {
      r.result = WebResponse::Result::ConnectionError;
      // A status may have arrived before the connection broke; clearing it keeps 0 meaning that
      // there was no reply.
      r.status = 0;
      r.body.clear();
      r.error = code == CURLE_ABORTED_BY_CALLBACK ? std::string("cancelled")
                                                  : std::string(*message ? message : curl_easy_strerror(code));
    } else if (r.status >= 200 && r.status < 300) {
      r.result = WebResponse::Result::Success;
    } else {
      // The body and headers stay, so a caller can still read the page that came with a 404.
      r.result = WebResponse::Result::ProtocolError;
      r.error = "HTTP status " + std::to_string(r.status);
    }
    return r;
  }
};

}  // namespace

std::unique_ptr<WebBackend> MakeCurlBackend() { return std::make_unique<CurlBackend>(); }

}  // namespace marble::engine
