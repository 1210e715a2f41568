#pragma once
#include <string>
#include <utility>

// The tool's functions fail by returning false with a message in *error; this does both.
inline bool Fail(std::string* error, std::string why) {
  *error = std::move(why);
  return false;
}
