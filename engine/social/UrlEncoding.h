#pragma once

#include <string>
#include <string_view>

namespace engine {

// Percent-encodes every byte but the unreserved ones (letters, digits,
// "-._~"): the form a single query value takes.
std::string UrlEncode(std::string_view text);

// Percent-encodes what may not stand raw in a query (spaces, quotes,
// non-ASCII bytes, control characters) and keeps the separators '&' and
// '=' and existing escapes, so a query built from encoded values passes
// unchanged and a careless one still forms a valid address.
std::string EncodeQueryText(std::string_view query);

}  // namespace engine
