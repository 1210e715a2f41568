/*
 * Maps a language code to its section's code page by a linear scan of a fixed table; codes the
 * table lacks, such as 0 or 15, give 0.
 */
#include "text/language_code_pages.h"

namespace {
struct LanguageCodePageRow {
  LanguageCode code;
  int codePage;
};

constexpr LanguageCodePageRow kCodePages[] = {
    {1, 1252},  {2, 1252},  {3, 1252},  {4, 1252},  {5, 1252},  {6, 1250},  {7, 1252},
    {8, 1252},  {9, 1252},  {10, 1252}, {11, 1252}, {12, 1251}, {13, 1252}, {14, 936},
    {16, 1251}, {17, 1253}, {18, 1255}, {19, 1250}, {20, 932},  {21, 949},  {22, 1250},
    {23, 1250}, {24, 1250}, {25, 1250}, {26, 1251},
};
}  // namespace

int LanguageCodePage(LanguageCode code) {
  for (const LanguageCodePageRow& row : kCodePages)
    if (row.code == code) return row.codePage;
  return 0;
}
