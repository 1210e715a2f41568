#pragma once
#include <string>
#include <vector>

// "a", "a and b", "a, b and c"; empty for no parts.
std::string JoinedList(const std::vector<std::string>& parts);
