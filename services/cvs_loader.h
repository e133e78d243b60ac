#pragma once
// Downloads one sheet of the spreadsheet service as comma-separated text. The export address is
// the service's host from the scene data followed by the export path with the sheet id in it; an
// id is used only when it is made of letters, digits, '-' and '_', so it can never change the
// address's path or query. Only a 2xx reply of comma-separated text is handed on: an error page or
// a web page (a sign-in page for a sheet that is not shared) is logged and dropped, so nothing that
// is not the sheet is ever read as questions.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine.h"
#include "platform/web_request.h"

namespace marble {

class CVSLoader : public Component {
 public:
  static void Reflect(Reflector<CVSLoader>& r);

  static constexpr std::string_view kExportPath = "/spreadsheets/d/*/export?format=csv";
  static constexpr std::size_t kMaxSheetBytes = 1 << 20;

  std::string host;             // the spreadsheet service, as "https://docs.google.com"
  float timeoutSeconds = 20;    // for the whole download

  void DownloadTable(const std::string& sheetId, std::function<void(const std::string&)> onSheetLoadedAction);

  static bool IsSheetId(std::string_view sheetId);
  // The export address of a sheet on `host`, or nothing when the id is not a sheet id.
  static std::optional<std::string> ExportAddress(std::string_view host, std::string_view sheetId);
  // Why a reply cannot be the sheet (an error status, a web page, no reply); empty when it can.
  static std::string Refusal(const engine::WebResponse& response);

 private:
  Routine DownloadRawCvsTable(std::string address, std::function<void(const std::string&)> onSheetLoadedAction);
};

}  // namespace marble
