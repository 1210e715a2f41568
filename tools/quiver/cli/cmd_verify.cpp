/*
 * Reads an installer file whole, runs CheckInstaller on it with any --codepage override, and
 * reports what it found. With --json, every finding goes into one object on stdout. Otherwise
 * warnings and errors go to stderr, prefixed with the path, and a sound file gets a one-line
 * summary on stdout. The exit code is 0 when sound, 1 when not, and 2 for bad arguments.
 */
#include <cstdio>

#include <nlohmann/json.hpp>

#include "cli/arguments.h"
#include "text/codepage.h"
#include "cli/commands.h"
#include "io/file_io.h"
#include "inspect/installer_check.h"

namespace {
// --json: one object with every finding, for build pipelines; the exit code is the same as without.
void PrintJson(const std::string& path, bool sound, const InstallerCheck& check) {
  nlohmann::json findings = nlohmann::json::array();
  for (const CheckFinding& finding : check.findings) {
    nlohmann::json item = {{"severity", finding.severity == FindingSeverity::Error ? "error" : "warning"},
                           {"entry", nullptr},
                           {"reason", finding.reason}};
    // An entry index of zero counts as no entry, so "entry" stays null for findings about the
    // whole file.
    if (finding.entry) item["entry"] = {{"index", finding.entry}, {"name", finding.name}};
    findings.push_back(item);
  }
  nlohmann::json report = {{"file", path},
                           {"ok", sound},
                           {"entries", check.entries},
                           {"icnsEntries", check.icnsEntries},
                           {"codePage", check.codePage},
                           {"codePageOrigin", check.codePageOrigin},
                           {"packageSize", check.packageSize},
                           {"payloadSize", check.payloadSize},
                           {"certificateSize", check.certificateSize},
                           {"findings", findings}};
  std::printf("%s\n", report.dump(2, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
}
}  // namespace

int RunVerify(const std::vector<std::string>& args) {
  ParsedArguments parsed;
  if (!ParseCommandLine(args, {"quiver verify", {"--codepage"}, {"--json"}, 1, "expected one installer file"}, &parsed))
    return 2;
  std::string error;
  int override = 0;
  if (!ReadCodePageOption(parsed, "quiver verify", &override)) return 2;
  const std::string& path = parsed.positional[0];
  std::vector<uint8_t> file;
  if (!ReadWholeFile(path, &file, &error)) return CommandFailure("quiver verify", error);
  InstallerCheck check;
  // The result alone decides soundness; warnings can be among the findings even when the file is
  // sound.
  bool sound = CheckInstaller(file, &check, override);
  if (parsed.flags.count("--json")) {
    PrintJson(path, sound, check);
    return sound ? 0 : 1;
  }
  // Warnings are printed whether or not the file is sound.
  for (const std::string& warning : DescribeFindings(check, FindingSeverity::Warning))
    std::fprintf(stderr, "%s: warning: %s\n", path.c_str(), warning.c_str());
  if (!sound) {
    for (const std::string& problem : DescribeFindings(check, FindingSeverity::Error))
      std::fprintf(stderr, "%s: %s\n", path.c_str(), problem.c_str());
    return 1;
  }
  std::printf("%s: ok: %u entries (%u icns), code page %d (%s), package %llu bytes, payload %llu bytes%s\n",
              path.c_str(), check.entries, check.icnsEntries, check.codePage, check.codePageOrigin,
              static_cast<unsigned long long>(check.packageSize),
              static_cast<unsigned long long>(check.payloadSize),
              check.certificateSize ? (", signed (certificate table of " + std::to_string(check.certificateSize) + " bytes)").c_str() : "");
  return 0;
}
