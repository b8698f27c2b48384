#include <gtest/gtest.h>

#include "game/menus/EmailCheck.h"

namespace {

struct EmailCase {
  const char* text;
  bool valid;
};

class EmailCheck : public ::testing::TestWithParam<EmailCase> {};

TEST_P(EmailCheck, AcceptsExactlyTheAddressesTheRulesAllow) {
  EXPECT_EQ(game::IsValidEmail(GetParam().text), GetParam().valid) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Table, EmailCheck,
                         ::testing::Values(
                             // Plain addresses, upper or lower case, with a two-letter top label.
                             EmailCase{"hero@city.ru", true}, EmailCase{"Hero.Flyer@Mail.Example.COM", true},
                             EmailCase{"a_b-c+d@x-y.io", true}, EmailCase{"x@y.museum", true},
                             EmailCase{"o'brien@example.org", true},
                             // Quoted local parts and address literals.
                             EmailCase{"\"odd person\"@example.com", true}, EmailCase{"user@[192.168.0.1]", true},
                             // An internationalised domain goes through its ASCII form.
                             EmailCase{"hero@пример.рф", true}, EmailCase{"held@bücher.de", true},
                             // Invalid: empty, no domain dot, doubled dot, trailing dot, leading dot.
                             EmailCase{"", false}, EmailCase{"hero@localhost", false},
                             EmailCase{"he..ro@city.ru", false}, EmailCase{"hero.@city.ru", false},
                             EmailCase{".hero@city.ru", false}, EmailCase{"hero", false}, EmailCase{"hero@", false},
                             EmailCase{"@city.ru", false},
                             // The top label: 2 to 24 characters, no hyphen at its ends.
                             EmailCase{"hero@city.r", false}, EmailCase{"hero@city.abcdefghijklmnopqrstuvwxy", false},
                             EmailCase{"hero@city.abcdefghijklmnopqrstuvwx", true}, EmailCase{"hero@city.-ru", false},
                             // A literal must be a dotted quad; a quote must be closed.
                             EmailCase{"user@[1.2.3]", false}, EmailCase{"\"open@example.com", false},
                             EmailCase{"two@at@example.com", false}, EmailCase{"spa ce@example.com", false}));

}  // namespace
