/*
 * Fetches the question sheet once at Start, has the SheetProcessor turn the text into rows, keeps
 * the result and passes it to the subscribers. A handler subscribed after that is not called for
 * it and has to read data() instead.
 */
#include "core/google_sheet_loader.h"

#include <algorithm>

#include "core/sheet_processor.h"
#include "services/cvs_loader.h"

namespace marble {

void GoogleSheetLoader::Reflect(Reflector<GoogleSheetLoader>& r) { r.field("_sheetId", &GoogleSheetLoader::_sheetId); }

int GoogleSheetLoader::SubscribeOnProcessData(ProcessDataHandler handler) {
  OnProcessData.emplace_back(nextSubscription_, std::move(handler));
  return nextSubscription_++;
}

void GoogleSheetLoader::UnsubscribeOnProcessData(int subscription) {
  std::erase_if(OnProcessData, [subscription](const auto& entry) { return entry.first == subscription; });
}

void GoogleSheetLoader::Start() {
  _cvsLoader = GetComponent<CVSLoader>();
  _sheetProcessor = GetComponent<SheetProcessor>();
  if (!_cvsLoader || !_sheetProcessor) {
    Debug::LogError("question sheet: '" + gameObject().name() +
                    "' needs a CVSLoader and a SheetProcessor beside its GoogleSheetLoader; nothing is downloaded");
    return;
  }
  DownloadTable();
}

void GoogleSheetLoader::DownloadTable() {
  // The callback may run after this component is gone, so it holds a Ref and tests it before the
  // call.
  _cvsLoader->DownloadTable(_sheetId, [self = Ref<GoogleSheetLoader>(this)](const std::string& text) {
    if (self) self->OnRawCVSLoaded(text);
  });
}

void GoogleSheetLoader::OnRawCVSLoaded(const std::string& rawCVSText) {
  DataQuest result = _sheetProcessor->ProcessData(rawCVSText);
  _data = std::move(result);
  // Looping over the member itself would break when a handler changes the list. A handler removed
  // during the round is still called in it.
  const auto handlers = OnProcessData;  // a handler may unsubscribe
  for (const auto& [subscription, handler] : handlers)
    if (handler) handler(_data);
}

MARBLE_COMPONENT(GoogleSheetLoader)

}  // namespace marble
