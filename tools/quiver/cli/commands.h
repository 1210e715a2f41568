#pragma once
#include <string>
#include <vector>

// Each command takes its arguments (without the command name) and returns the exit code:
// 0 success, 1 failure (one line on stderr), 2 bad usage.
int RunPack(const std::vector<std::string>& args);
int RunInfo(const std::vector<std::string>& args);
int RunInstall(const std::vector<std::string>& args);
int RunPreview(const std::vector<std::string>& args);
int RunVerify(const std::vector<std::string>& args);
int RunIco(const std::vector<std::string>& args);
