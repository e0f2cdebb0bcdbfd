#pragma once

#include <string>
#include <string_view>

namespace tolv::platform {
struct PackLocation;
}

// The servers of the downloadable content. Each chapter's level packs have a folder in four tables
// (content/servers.yaml): the first try reads the alternative table and the retry the maker's, and players in the
// regional area read the regional variants of the same two. Addresses that start with '/' are on the host of the
// settings.
namespace tolv::data::ContentLink {

// `Index` is the chapter's EnumLevelCategory value. Chapters with no downloadable levels take chapter 1's folder. The
// result ends with '/'.
std::string GetTolvQuenServer(int Index);
std::string GetTolvAlternateServer(int Index);
// For tests: tables of this text in place of the file's, and then the file's again.
void UseTables(std::string_view yaml);
void ForgetTables();

}  // namespace tolv::data::ContentLink

// The rewrites that choose, just before a pack is fetched, the server it comes from. One of them stands for the whole
// process; a download keeps the one that stood when it began.
namespace tolv::data::ContentRewrite {

// Level packs ("tolv1level961_scenes..."): from the chapter's folder of the alternative table, or of the maker's.
std::string UseQuenServerURL(const platform::PackLocation& location);
std::string UseAlternateServerURL(const platform::PackLocation& location);
// Mini-game packs: the file name behind the first or the second prefix of the settings.
std::string UseAlternativeServerEarnedCoinsURL(const platform::PackLocation& location);
std::string UseQuenServerEarnedCoinsURL(const platform::PackLocation& location);

// Each installs the rewrite of its family for the first try (false) or the retry (true).
void ChangeContentLoadMethod(bool bUseAlternateServer);
void ChangeContentEarndedCoinsLoadMethod(bool bUseAlternateServer);

}  // namespace tolv::data::ContentRewrite
