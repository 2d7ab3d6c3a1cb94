#include "TemplateDataBase.h"

#include "data/database/ZD_DataBase.h"

namespace rtp {

void WriteTemplateDataBase(const std::string &path) {
  TZylDataBase db;
  db.SaveToFile(path);
}

} // namespace rtp
