#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tolv::content {

// Records in a level's translated sheet (levels/N/text.<tag>.csv) which English its new rows were made from: each row
// whose FROM cell is empty gets the stamp of the English as it stands now. Rows already stamped are left alone, so that
// one made from an older English stays stale until it is read again and its FROM emptied. Gives what went wrong, each
// naming its file; the sheet is only written when there is nothing.
std::vector<std::string> StampTranslation(const std::filesystem::path& sheet);

}  // namespace tolv::content
