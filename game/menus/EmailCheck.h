#pragma once

#include <string_view>

namespace game {

// Whether `text` is an e-mail address the menu accepts: the domain is
// turned into its ASCII form for internationalised names first, then the
// whole address must match the local-part and domain rules. Any failure of
// the conversion or the matcher counts as invalid.
bool IsValidEmail(std::string_view text);

}  // namespace game
