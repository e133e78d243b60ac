#pragma once
// Writes the rows of the question sheet into the question set: row r (after the header) gives the
// id and the Vietnamese and English texts of question r - 1; the other languages stay as they are.
// A row whose id is not a whole number is skipped, a row without the English column or beyond the
// last question ends the reading, and every such row is named in an error line.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/level_data.h"
#include "platform/engine.h"

namespace marble {

// What one sheet did to a question set.
struct SheetImport {
  int dataRows = 0;               // rows after the header
  std::vector<int> written;       // the questions written, by index
  std::vector<std::string> problems;  // each names the row and its line
};

class SheetProcessor : public Component {
 public:
  static void Reflect(Reflector<SheetProcessor>& r);

  static constexpr int _id = 0;
  static constexpr int _vietname = 1;
  static constexpr int _english = 2;
  static constexpr char _cellSeporator = ',';

  Asset<DataQuest> dataQ;

  // Writes the sheet into `dataQ` and returns the question set as it now stands.
  DataQuest ProcessData(const std::string& cvsRawData);

  // The same writing into any question set, for the import command too.
  static SheetImport Apply(std::string_view cvsRawData, DataQuest& questions);

 private:
  static std::optional<std::int32_t> ParseInt(std::string_view s);
};

}  // namespace marble
