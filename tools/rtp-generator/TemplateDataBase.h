#pragma once
// The database a new project starts from (TAV_RT.zdb.dat).
#include <string>

namespace rtp {

void WriteTemplateDataBase(const std::string &path);

} // namespace rtp
