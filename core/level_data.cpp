/*
 * Lists the members that each data type gives the Reflector and the name each goes under; a member
 * left out here is not registered.
 */
#include "core/level_data.h"

namespace marble {

void Quest::Reflect(Reflector<Quest>& r) {
  r.field("Id", &Quest::Id)
      .field("vietnamese", &Quest::vietnamese)
      .field("english", &Quest::english)
      .field("es", &Quest::es)
      .field("ru", &Quest::ru)
      .field("fr", &Quest::fr);
}

void DataLevel::Reflect(Reflector<DataLevel>& r) { r.field("entitys", &DataLevel::entitys); }

void DataQuest::Reflect(Reflector<DataQuest>& r) { r.field("quests", &DataQuest::quests); }

}  // namespace marble
