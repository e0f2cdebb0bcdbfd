#include "startup/mail_link.h"

#include <fmt/core.h>

#include "engine/core/settings.h"
#include "platform/device/device.h"
#include "platform/web/address.h"

namespace tolv::startup {

std::string FeedbackMailLink() {
  const std::string to = engine::Settings::Get("support_mail");
  if (to.empty()) return "";
  const std::string copies = engine::Settings::Get("support_mail_copies");
  const std::string body =
      fmt::format("Hello Brask,\n\nGame: Tolv\nFor Version: 1.{}\n\nWrite Your Issue : \nFor Level: \nComment : ",
                  platform::Device::VersionCode());
  return fmt::format("mailto:{}?{}subject={}&body={}", to, copies.empty() ? "" : "cc=" + copies + "&",
                     platform::EscapeComponent("Regarding Issue/Feedback"), platform::EscapeComponent(body));
}

}  // namespace tolv::startup
