/*
 * Compares the version code in the host's version.xml with the one built in, and opens the store
 * page through the device.
 */
#include "platform/online/app_store.h"

#include <pugixml.hpp>

#include "engine/core/strings.h"
#include "platform/core/dispatcher.h"
#include "platform/device/device.h"
#include "platform/web/web_client.h"

namespace tolv::platform {
namespace {

std::optional<int> ReadVersionCode(const std::string& xml) {
  pugi::xml_document document;
  if (!document.load_buffer(xml.data(), xml.size())) return std::nullopt;
  // Takes the first "version" element at any depth. If there is none, pugixml gives an empty text,
  // not a null pointer.
  const auto version =
      document.find_node([](pugi::xml_node node) { return std::string_view(node.name()) == "version"; });
  return engine::ParseInt(engine::Trim(version.text().get()));
}

}  // namespace

Pending<bool> AppStore::IsUpdateAvailable() {
  Pending<bool> pending;
  web_.Get("/version.xml").Then(&web_, [pending](const WebReply& reply) {
    if (!reply.Ok()) return pending.Complete(Status(reply));
    const auto newest = ReadVersionCode(reply.body);
    if (!newest) return pending.Complete(Status{Failure::kBadReply, "The version file names no version"});
    // Only a higher code is an update: for a build with code 1, 2 is one and 1 is not.
    pending.Complete(*newest > Device::VersionCode());
  });
  return pending;
}

PendingStatus AppStore::OpenPage() {
  // An empty page is never handed to the device.
  const bool opened = !page_.empty() && device_.OpenAddress(page_);
  return dispatcher_.Answer(opened ? Status{} : Status{Failure::kUnavailable, "There is no store page to open"});
}

}  // namespace tolv::platform
