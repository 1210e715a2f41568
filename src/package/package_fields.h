#pragma once
#include <cstddef>

// The seven texts of a package. The reader, the writer, the installer's state and the tools all
// hold them as a PackageTextSet and walk them through kPackageFields, so that a field is added
// in one place: a member of PackageTextSet, its pointer in kPackageFieldMembers and its row in
// kPackageFields (tests/fixtures/package_bytes.py reads the rows from here too).
enum class PackageField { Title, Subtitle, Author, WebSite, Description, Information, Agreement };
constexpr size_t kPackageFieldCount = 7;

struct PackageFieldInfo {
  PackageField field;
  const char* label;        // as quiver info prints it
  const char* jsonKey;      // in quiver info --json
  const char* manifestKey;  // in library.ini's [library], and the pack option --<key>
  bool sectioned;           // a long text with language sections, which authors give as a file
};

// In the order the package stores them: each a text field (length, bytes, NUL), the first
// followed by three words that the installer does not read.
constexpr PackageFieldInfo kPackageFields[kPackageFieldCount] = {
    {PackageField::Title, "Title", "title", "title", false},
    {PackageField::Subtitle, "Subtitle", "subtitle", "subtitle", false},
    {PackageField::Author, "Author", "author", "author", false},
    {PackageField::WebSite, "Web site", "webSite", "website", false},
    {PackageField::Description, "Description", "description", "description", false},
    {PackageField::Information, "Information", "informationText", "info", true},
    {PackageField::Agreement, "Agreement", "agreementText", "license", true},
};

// One value per field under the names the program uses: char* for the installer's own buffers,
// std::string in the tools.
template <typename Text>
struct PackageTextSet {
  Text title, subtitle, author, webSite, description, informationText, agreementText;
};

template <typename Text>
constexpr Text PackageTextSet<Text>::*kPackageFieldMembers[kPackageFieldCount] = {
    &PackageTextSet<Text>::title,       &PackageTextSet<Text>::subtitle,        &PackageTextSet<Text>::author,
    &PackageTextSet<Text>::webSite,     &PackageTextSet<Text>::description,     &PackageTextSet<Text>::informationText,
    &PackageTextSet<Text>::agreementText,
};

constexpr const PackageFieldInfo& FieldInfo(PackageField field) { return kPackageFields[static_cast<size_t>(field)]; }

template <typename Text>
Text& FieldOf(PackageTextSet<Text>& texts, PackageField field) {
  return texts.*kPackageFieldMembers<Text>[static_cast<size_t>(field)];
}

template <typename Text>
const Text& FieldOf(const PackageTextSet<Text>& texts, PackageField field) {
  return texts.*kPackageFieldMembers<Text>[static_cast<size_t>(field)];
}

constexpr bool FieldsInOrder() {
  for (size_t i = 0; i < kPackageFieldCount; ++i)
    if (static_cast<size_t>(kPackageFields[i].field) != i) return false;
  return true;
}
static_assert(FieldsInOrder(), "kPackageFields lists the fields in PackageField order");
