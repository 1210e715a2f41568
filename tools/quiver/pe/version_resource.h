#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The version details Windows shows in a program's file properties.
struct VersionDetails {
  std::string productName;   // UTF-8, as all the texts here
  std::string companyName;
  std::string description;
  std::string comments;
  std::string originalFilename;
  std::string versionText;   // as the author wrote it: "2.1"
  uint16_t version[4];       // major, minor, build, revision
};

constexpr char kDefaultProductVersion[] = "1.0";

// "X.Y", "X.Y.Z" or "X.Y.Z.W", each part a whole number from 0 to 65535. False otherwise.
bool ParseProductVersion(const std::string& text, uint16_t version[4]);

// A VS_VERSIONINFO resource: the fixed file information (file and product version the same, a
// Windows application) and one string table in US English with Unicode strings (040904B0),
// texts left out when empty, and the translation it names.
std::vector<uint8_t> BuildVersionResource(const VersionDetails& details);

// UTF-8 as UTF-16, a byte that begins no well-formed sequence read as U+FFFD.
std::u16string Utf16FromUtf8(const std::string& utf8);
