#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tv {

// An http or https address, split the way a client connects to it.
struct HttpUrl {
  std::string scheme;  // "http" or "https"
  std::string host;    // a name, an IPv4 address or a bracketed IPv6 address
  int port = 0;        // 1..65535; the scheme's own port when the address names none
  std::string target;  // path and query, "/" at least

  // Nothing for anything but a plain http(s) address: other schemes, user names or passwords in
  // the address, blanks and control characters, a missing host or a bad port.
  static std::optional<HttpUrl> Parse(std::string_view text);
  std::string origin() const;  // "https://host:port"
};

}  // namespace tv
