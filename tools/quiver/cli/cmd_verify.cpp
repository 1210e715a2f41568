#include <cstdio>

#include "cli/arguments.h"
#include "text/codepage.h"
#include "cli/commands.h"
#include "io/file_io.h"
#include "inspect/installer_check.h"

int RunVerify(const std::vector<std::string>& args) {
  ParsedArguments parsed;
  std::string error;
  if (!ParseArguments(args, {"--codepage"}, {}, &parsed, &error) || parsed.positional.size() != 1) {
    std::fprintf(stderr, "quiver verify: %s\n", error.empty() ? "expected one installer file" : error.c_str());
    return 2;
  }
  int override = 0;
  if (!ReadCodePageOption(parsed, "quiver verify", &override)) return 2;
  const std::string& path = parsed.positional[0];
  std::vector<uint8_t> file;
  if (!ReadWholeFile(path, &file, &error)) {
    std::fprintf(stderr, "quiver verify: %s\n", error.c_str());
    return 1;
  }
  InstallerCheck check;
  bool sound = CheckInstaller(file, &check, override);
  for (const std::string& warning : check.warnings) std::fprintf(stderr, "%s: warning: %s\n", path.c_str(), warning.c_str());
  if (!sound) {
    std::fprintf(stderr, "%s: %s\n", path.c_str(), check.problem.c_str());
    return 1;
  }
  std::printf("%s: ok: %u entries (%u icns), code page %d (%s), package %llu bytes, payload %llu bytes%s\n",
              path.c_str(), check.entries, check.icnsEntries, check.codePage, check.codePageOrigin,
              static_cast<unsigned long long>(check.packageSize),
              static_cast<unsigned long long>(check.payloadSize),
              check.certificateSize ? (", signed (certificate table of " + std::to_string(check.certificateSize) + " bytes)").c_str() : "");
  return 0;
}
