#include "platform/net/HttpUrl.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace tv {

namespace {
bool HostChar(char c) {
  // isalnum is undefined for negative values, which a plain char can hold, hence the cast.
  return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-';
}
}  // namespace

std::optional<HttpUrl> HttpUrl::Parse(std::string_view text) {
  if (std::any_of(text.begin(), text.end(),
                  [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == 0x7f; }))
    return std::nullopt;
  HttpUrl url;
  size_t sep = text.find("://");
  if (sep == std::string_view::npos) return std::nullopt;
  url.scheme = std::string(text.substr(0, sep));
  std::transform(url.scheme.begin(), url.scheme.end(), url.scheme.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (url.scheme == "http")
    url.port = 80;
  else if (url.scheme == "https")
    url.port = 443;
  else
    return std::nullopt;
  std::string_view rest = text.substr(sep + 3);
  size_t end = rest.find_first_of("/?#");
  std::string_view authority = rest.substr(0, end);
  std::string_view target = end == std::string_view::npos ? "" : rest.substr(end);
  // Only the authority is searched, so an '@' in the path or query is still accepted.
  if (authority.find('@') != std::string_view::npos) return std::nullopt;

  std::string_view host = authority;
  std::string_view port;
  // A bracketed IPv6 host has colons of its own, so a port can only be looked for after the
  // closing bracket.
  if (authority.starts_with("[")) {
    size_t close = authority.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    host = authority.substr(0, close + 1);
    std::string_view after = authority.substr(close + 1);
    if (!after.empty()) {
      if (!after.starts_with(":")) return std::nullopt;
      port = after.substr(1);
    }
  } else {
    size_t colon = authority.find(':');
    if (colon != std::string_view::npos) {
      host = authority.substr(0, colon);
      port = authority.substr(colon + 1);
    }
    if (host.empty() || !std::all_of(host.begin(), host.end(), HostChar)) return std::nullopt;
  }
  // Refuses "[]", which has brackets but no address.
  if (host.size() < 3 && host.starts_with("[")) return std::nullopt;
  if (!port.empty()) {
    int n = 0;
    auto [ptr, ec] = std::from_chars(port.data(), port.data() + port.size(), n);
    // The whole text must be a number: "80x" stops before the end and is refused, as are 0 and
    // 65536.
    if (ec != std::errc() || ptr != port.data() + port.size() || n < 1 || n > 65535)
      return std::nullopt;
    url.port = n;
  } else if (authority.ends_with(":")) {
    return std::nullopt;
  }
  url.host = std::string(host);
  size_t fragment = target.find('#');
  url.target = std::string(target.substr(0, fragment));
  // A request target must start with a slash, so an empty one becomes "/" and "?a=1" becomes
  // "/?a=1".
  if (url.target.empty() || url.target.front() == '?') url.target.insert(0, "/");
  return url;
}

std::string HttpUrl::origin() const {
  return scheme + "://" + host + ":" + std::to_string(port);
}

}  // namespace tv
