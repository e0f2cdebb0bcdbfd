/*
 * Builds mail links from the support address and optional copy addresses in the settings, escaping
 * subject and body so that spaces, ampersands and line breaks in them cannot split the link.
 */
#include "startup/mail_link.h"

#include <fmt/core.h>

#include "engine/core/settings.h"
#include "platform/device/device.h"
#include "platform/web/address.h"

namespace tolv::startup {

std::string MailLink(std::string_view subject, std::string_view body) {
  const std::string to = engine::Settings::Get("support_mail");
  if (to.empty()) return "";
  const std::string copies = engine::Settings::Get("support_mail_copies");
  // With copies set, the query starts "cc=...&subject="; without them it starts at "subject=".
  return fmt::format("mailto:{}?{}subject={}&body={}", to, copies.empty() ? "" : "cc=" + copies + "&",
                     platform::EscapeComponent(subject), platform::EscapeComponent(body));
}

std::string FeedbackMailLink() {
  return MailLink(
      "Regarding Issue/Feedback",
      fmt::format("Hello Brask,\n\nGame: Tolv\nFor Version: 1.{}\n\nWrite Your Issue : \nFor Level: \nComment : ",
                  platform::Device::VersionCode()));
}

}  // namespace tolv::startup
