#include <gtest/gtest.h>

#include "wizard/web_address.h"

TEST(WebAddress, OnlyHttpAndHttpsAddressesAreOpened) {
  struct {
    const char* text;
    bool expected;
  } cases[] = {
      {"http://example.com", true},
      {"https://example.com/icons?set=1&x=%20", true},
      {"HTTP://EXAMPLE.COM", true},
      {"hTtPs://example.com", true},
      {"http://пример.рф", true},
      {"", false},
      {nullptr, false},
      {"http://", false},
      {"https:/", false},
      {"www.example.com", false},
      {"C:\\Windows\\System32\\calc.exe", false},
      {"calc", false},
      {"file:///C:/Windows/notepad.exe", false},
      {"javascript:alert(1)", false},
      {"\\\\server\\share\\run.exe", false},
      {" http://example.com", false},
      {"http://example.com\" --flag \"x", false},
      {"http://example.com next", false},
      {"http://example.com\r\nmore", false},
      {"httpx://example.com", false},
  };
  // A null case is printed as "(null)" because streaming a null char pointer is undefined.
  for (const auto& c : cases) EXPECT_EQ(IsWebAddress(c.text), c.expected) << (c.text ? c.text : "(null)");
}

// The installer reads its package texts as wide ones: the same rule.
TEST(WebAddress, WideTextsFollowTheSameRule) {
  // Non-ASCII letters after the scheme are accepted in wide text just as in UTF-8.
  EXPECT_TRUE(IsWebAddress(L"https://пример.рф/アイコン"));
  EXPECT_FALSE(IsWebAddress(L"file:///C:/Windows/notepad.exe"));
  EXPECT_FALSE(IsWebAddress(L"http://example.com\" x"));
  EXPECT_FALSE(IsWebAddress(static_cast<const wchar_t*>(nullptr)));
}
