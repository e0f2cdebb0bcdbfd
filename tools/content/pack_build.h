#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tolv::content {

struct BuildOptions {
  std::filesystem::path source;      // the content folder
  std::filesystem::path output;      // gets share/tolv/builtin.zip, packs/ and the working folder content/
  std::filesystem::path soundTool;   // render-sound
  std::filesystem::path soundCache;  // rendered sounds by hash; checkouts may share it. Default: in the working folder
  std::filesystem::path generated;   // sources that the build itself made, packed as if they were in `source`
};

struct BuildResult {
  std::vector<std::string> written;  // the packs that had to be made anew
  std::vector<std::string> errors;   // each names its file; if there are any, no pack was touched
};

// Brings the packs and their catalogue up to date. The same sources always give the same bytes.
BuildResult BuildPacks(const BuildOptions& options);

}  // namespace tolv::content
