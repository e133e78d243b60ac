/*
 * Turns a sheet id into an export address, downloads it and passes the text to a callback.
 * DownloadTable checks the id and starts a coroutine, which issues the web request and waits,
 * frame by frame, for its result. Refusal then decides whether the reply can be a sheet. On a bad
 * id or a refused reply the error is logged and the callback is not called.
 */
#include "services/cvs_loader.h"

#include <algorithm>
#include <cctype>
#include <memory>

namespace marble {

namespace {

// Returns a view into the argument, which must outlive it.
std::string_view TrimmedStart(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  return first == std::string_view::npos ? std::string_view() : text.substr(first);
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  return std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  });
}

}  // namespace

void CVSLoader::Reflect(Reflector<CVSLoader>& r) {
  r.field("host", &CVSLoader::host).field("timeoutSeconds", &CVSLoader::timeoutSeconds);
}

// The ranges are spelled out so that the locale cannot admit other letters. An empty id is
// refused.
bool CVSLoader::IsSheetId(std::string_view sheetId) {
  return !sheetId.empty() && std::all_of(sheetId.begin(), sheetId.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
  });
}

std::optional<std::string> CVSLoader::ExportAddress(std::string_view host, std::string_view sheetId) {
  if (!IsSheetId(sheetId)) return std::nullopt;
  std::string address(host);
  while (address.ends_with('/')) address.pop_back();
  for (char c : kExportPath) {
    if (c == '*')
      address += sheetId;
    else
      address += c;
  }
  return address;
}

// A 404 gives "protocol error (status 404): HTTP status 404". A status of 0 is left out, as there
// was no reply to have one.
std::string CVSLoader::Refusal(const engine::WebResponse& response) {
  if (!response.ok()) {
    std::string why(engine::WebResultName(response.result));
    if (response.status != 0) why += " (status " + std::to_string(response.status) + ")";
    if (!response.error.empty()) why += ": " + response.error;
    return why;
  }
  // The type is compared as a prefix because a charset may follow it. The body is checked too, for
  // pages sent under another type, so a sheet whose first cell begins with '<' is also refused.
  if (StartsWithNoCase(response.Header("content-type"), "text/html") || TrimmedStart(response.body).starts_with('<'))
    return "the reply is a web page, not comma-separated text (is the sheet shared with anyone who has the link?)";
  return {};
}

void CVSLoader::DownloadTable(const std::string& sheetId, std::function<void(const std::string&)> onSheetLoadedAction) {
  const std::optional<std::string> address = ExportAddress(host, sheetId);
  if (!address) {
    Debug::LogError("question sheet: the sheet id '" + sheetId + "' of '" + gameObject().name() +
                    "' is not one (letters, digits, '-' and '_' only); nothing is downloaded");
    return;
  }
  StartCoroutine(DownloadRawCvsTable(*address, std::move(onSheetLoadedAction)));
}

// The parameters are taken by value because the coroutine outlives the call that started it; a
// reference could dangle after the first wait.
Routine CVSLoader::DownloadRawCvsTable(std::string address, std::function<void(const std::string&)> onSheetLoadedAction) {
  struct Pending {
    bool done = false;
    engine::WebResponse response;
  };
  // Shared with the request's callback, which can arrive after this object is gone.
  const auto pending = std::make_shared<Pending>();
  engine::WebRequest request{address, timeoutSeconds, kMaxSheetBytes};
  Engine::Current().Service<engine::WebRequests>().Get(std::move(request), [pending](const engine::WebResponse& response) {
    // The response is stored before the flag that ends the wait is set.
    pending->response = response;
    pending->done = true;
  });
  // The raw pointer is enough here, since the coroutine's own `pending` keeps the object alive
  // throughout the wait.
  co_await WaitUntil([waiting = pending.get()] { return waiting->done; });
  if (std::string refusal = Refusal(pending->response); !refusal.empty()) {
    Debug::LogError("question sheet: " + address + " gave no sheet: " + refusal + "; the question texts stay as they are");
    co_return;
  }
  // The text belongs to `pending`, so a callback that needs it later must copy it.
  if (onSheetLoadedAction) onSheetLoadedAction(pending->response.body);
}

MARBLE_COMPONENT(CVSLoader)

}  // namespace marble
