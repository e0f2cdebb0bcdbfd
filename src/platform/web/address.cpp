/*
 * Prepares text for web addresses and forms, and recognises addresses of this machine. Both kinds
 * of escaping run through one routine and differ only in the marks they let through.
 */
#include "platform/web/address.h"

#include <curl/curl.h>
#include <fmt/format.h>

namespace tolv::platform {
namespace {

std::string EscapeAllBut(std::string_view text, std::string_view marks) {
  std::string escaped;
  for (const char c : text) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (plain || marks.find(c) != std::string_view::npos) {
      escaped += c;
    } else {
      // The cast keeps bytes above 127 from being formatted as negative numbers: 0xE9 gives "%E9".
      escaped += fmt::format("%{:02X}", static_cast<unsigned char>(c));
    }
  }
  return escaped;
}

}  // namespace

std::string EscapeComponent(std::string_view text) { return EscapeAllBut(text, "-._~"); }

// The percent sign is let through, so "%20" stays as it is, where EscapeComponent would make it
// "%2520".
std::string EscapeAddress(std::string_view address) { return EscapeAllBut(address, "-._~:/?#[]@!$&'()*+,;=%"); }

std::string EncodeForm(const Form& form) {
  std::string encoded;
  for (const auto& [name, value] : form) {
    // Each field adds at least its '=', so the text is empty only before the first one.
    if (!encoded.empty()) encoded += '&';
    encoded += EscapeComponent(name) + '=' + EscapeComponent(value);
  }
  return encoded;
}

bool IsLoopback(const std::string& address) {
  CURLU* url = curl_url();
  char* part = nullptr;
  curl_url_set(url, CURLUPART_URL, address.c_str(), CURLU_GUESS_SCHEME);
  curl_url_get(url, CURLUPART_HOST, &part, 0);
  // An address that cannot be parsed leaves part null and so counts as not loopback.
  const std::string host = part ? part : "";
  curl_free(part);
  curl_url_cleanup(url);
  // The second test on "127." refuses names that merely begin like it, such as
  // "127.0.0.1.example.org".
  return host == "localhost" || host == "[::1]" ||
         (host.starts_with("127.") && host.find_first_not_of("0123456789.") == std::string::npos);
}

}  // namespace tolv::platform
