/*
 * Implements quiver pack: it gathers page texts from options, collects icon entries from the
 * library folder, builds and compresses the package, joins it to an installer stub and writes the
 * result. Each step stops at its first failure with exit code 1 and one line on stderr; argument
 * problems give 2. Texts are converted from UTF-8 to kDefaultCodePage before they are stored.
 */
#include <cstdio>

#include "arguments.h"
#include "codepage.h"
#include "commands.h"
#include "file_io.h"
#include "library_folder.h"
#include "stub_locator.h"

namespace {
constexpr int kCompressionLevel = 9;

// Ties an option to the PackageSource string it fills through a member pointer, so a single loop
// handles every text option.
struct TextOption {
  const char* option;
  std::string PackageSource::*field;
  bool fromFile;  // the option names a UTF-8 text file
};

constexpr TextOption kTextOptions[] = {
    {"--title", &PackageSource::title, false},
    {"--subtitle", &PackageSource::subtitle, false},
    {"--author", &PackageSource::author, false},
    {"--website", &PackageSource::webSite, false},
    {"--description", &PackageSource::description, false},
    {"--info", &PackageSource::informationText, true},
    {"--license", &PackageSource::agreementText, true},
};

// For a file option the value is a path: the file's bytes are read, given CRLF line ends, and
// errors name the path; otherwise the value itself is the text and errors name the option. Text
// holding a NUL byte is refused before conversion.
bool ReadTextOption(const TextOption& option, const std::string& value, int codePage, std::string* out,
                    std::string* error) {
  std::string utf8 = value;
  std::string where = option.option;
  if (option.fromFile) {
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(value, &bytes, error)) return false;
    utf8.assign(bytes.begin(), bytes.end());
    // Drops these three leading bytes when present, so they are not converted as text.
    if (utf8.compare(0, 3, "\xEF\xBB\xBF") == 0) utf8.erase(0, 3);
    utf8 = ToCrLf(utf8);
    where = value;
  }
  if (utf8.find('\0') != std::string::npos) {
    *error = where + ": text holds a NUL character";
    return false;
  }
  std::string conversionError;
  if (!Utf8ToCodePage(utf8, codePage, out, &conversionError)) {
    *error = where + ": " + conversionError;
    return false;
  }
  return true;
}
}  // namespace

int RunPack(const std::vector<std::string>& args) {
  // Every text option takes a value; the set is built from kTextOptions, so a new entry there
  // needs no change here.
  std::set<std::string> valueOptions = {"-o", "--output", "--stub"};
  for (const TextOption& option : kTextOptions) valueOptions.insert(option.option);
  ParsedArguments parsed;
  std::string error;
  if (!ParseArguments(args, valueOptions, {}, &parsed, &error) || parsed.positional.size() != 1) {
    std::fprintf(stderr, "quiver pack: %s\n", error.empty() ? "expected one library folder" : error.c_str());
    return 2;
  }
  // -o wins when both -o and --output are given.
  std::string output = ValueOr(parsed, "-o", ValueOr(parsed, "--output", ""));
  if (output.empty()) {
    std::fprintf(stderr, "quiver pack: no output file (-o OUT.exe)\n");
    return 2;
  }

  const int codePage = kDefaultCodePage;
  PackageSource source{};
  for (const TextOption& option : kTextOptions) {
    auto found = parsed.values.find(option.option);
    if (found != parsed.values.end() &&
        !ReadTextOption(option, found->second, codePage, &(source.*option.field), &error)) {
      std::fprintf(stderr, "quiver pack: %s\n", error.c_str());
      return 1;
    }
  }
  if (!CollectFolderEntries(parsed.positional[0], codePage, &source.entries, &error)) {
    std::fprintf(stderr, "quiver pack: %s\n", error.c_str());
    return 1;
  }
  // Summed in 64 bits so the test against the 32-bit totalSize field cannot itself overflow.
  uint64_t totalSize = 0;
  for (const PackageEntrySource& entry : source.entries) totalSize += entry.data.size();
  if (totalSize > UINT32_MAX) {
    std::fprintf(stderr, "quiver pack: the library is larger than 4 GiB\n");
    return 1;
  }
  source.totalSize = uint32_t(totalSize);

  // An empty --stub value leaves the choice of stub to FindStub.
  std::string stubPath = FindStub(ValueOr(parsed, "--stub", ""));
  std::vector<uint8_t> stub, block, installer;
  if (!ReadWholeFile(stubPath, &stub, &error)) {
    std::fprintf(stderr, "quiver pack: installer stub: %s\n", error.c_str());
    return 1;
  }
  if (!CompressPackageBlock(BuildPackage(source), kCompressionLevel, &block)) {
    std::fprintf(stderr, "quiver pack: compression failed\n");
    return 1;
  }
  PackageError joined = JoinInstaller(stub, block, &installer);
  if (joined != PackageError::None) {
    std::fprintf(stderr, "quiver pack: installer stub %s: %s\n", stubPath.c_str(), PackageErrorText(joined));
    return 1;
  }
  // The output is written atomically, so a failure here leaves no partial installer.
  if (!WriteFileAtomically(output, installer, &error)) {
    std::fprintf(stderr, "quiver pack: %s\n", error.c_str());
    return 1;
  }
  std::printf("%s: %zu icon files, %u bytes of icons, installer %zu bytes\n", output.c_str(),
              source.entries.size(), source.totalSize, installer.size());
  return 0;
}
