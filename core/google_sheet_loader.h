#pragma once
// Refreshes the question texts from the question sheet: on its first frame it downloads the sheet
// through the CVSLoader on its object and hands the text to the SheetProcessor beside it. The
// three sit on one object of the scene QuestionSheet, which names the service's host and the sheet.

#include <functional>
#include <string>
#include <vector>

#include "core/level_data.h"
#include "platform/engine.h"

namespace marble {

class CVSLoader;
class SheetProcessor;

class GoogleSheetLoader : public Component {
 public:
  static void Reflect(Reflector<GoogleSheetLoader>& r);

  using ProcessDataHandler = std::function<void(const DataQuest&)>;
  // Raised after each processed download. Subscribing returns what unsubscribes.
  int SubscribeOnProcessData(ProcessDataHandler handler);
  void UnsubscribeOnProcessData(int subscription);

  const DataQuest& data() const { return _data; }

 protected:
  void Start() override;

 private:
  void DownloadTable();
  void OnRawCVSLoaded(const std::string& rawCVSText);

  std::vector<std::pair<int, ProcessDataHandler>> OnProcessData;
  int nextSubscription_ = 1;
  std::string _sheetId;
  DataQuest _data;
  CVSLoader* _cvsLoader = nullptr;
  SheetProcessor* _sheetProcessor = nullptr;
};

}  // namespace marble
