#include <gtest/gtest.h>

#include "game/menus/EmailCheck.h"

namespace {

struct Case {
  const char* text;
  bool valid;
};

class EmailCheck : public ::testing::TestWithParam<Case> {};

TEST_P(EmailCheck, AcceptsExactlyTheAddressesTheRulesAllow) {
  EXPECT_EQ(game::IsValidEmail(GetParam().text), GetParam().valid) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Table, EmailCheck,
    ::testing::Values(
        // Plain addresses, upper or lower case, with a two-letter top label.
        Case{"hero@city.ru", true}, Case{"Hero.Flyer@Mail.Example.COM", true}, Case{"a_b-c+d@x-y.io", true},
        Case{"x@y.museum", true}, Case{"o'brien@example.org", true},
        // Quoted local parts and address literals.
        Case{"\"odd person\"@example.com", true}, Case{"user@[192.168.0.1]", true},
        // An internationalised domain goes through its ASCII form.
        Case{"hero@пример.рф", true}, Case{"held@bücher.de", true},
        // Invalid: empty, no domain dot, doubled dot, trailing dot, leading dot.
        Case{"", false}, Case{"hero@localhost", false}, Case{"he..ro@city.ru", false}, Case{"hero.@city.ru", false},
        Case{".hero@city.ru", false}, Case{"hero", false}, Case{"hero@", false}, Case{"@city.ru", false},
        // The top label: 2 to 24 characters, no hyphen at its ends.
        Case{"hero@city.r", false}, Case{"hero@city.abcdefghijklmnopqrstuvwxy", false},
        Case{"hero@city.abcdefghijklmnopqrstuvwx", true}, Case{"hero@city.-ru", false},
        // A literal must be a dotted quad; a quote must be closed.
        Case{"user@[1.2.3]", false}, Case{"\"open@example.com", false}, Case{"two@at@example.com", false},
        Case{"spa ce@example.com", false}));

}  // namespace
