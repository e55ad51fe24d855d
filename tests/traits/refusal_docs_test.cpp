// The trait library's docs list every refusal of each derive word for word:
// the derive's messages come from the declared diagnostics, and each must
// stand in the docs of the trait (or, for the attributes all derives read,
// the crate's docs), so that the two cannot drift apart.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/diagnostic_text.h"

namespace trelmo::testing {
namespace {

// A message as it must stand in the docs: the diagnostic, formatted for the
// derive where it names one, or with its `{}` as written.
struct Refusal {
  Diag diag;
  std::string text;
};

Refusal raw(Diag diag) { return Refusal{diag, text_of(diag)}; }
Refusal named(Diag diag, const std::string& arg) {
  return Refusal{diag, text_of(diag, arg)};
}

struct DocumentedRefusals {
  const char* doc_file;  // under trelmo/src
  std::vector<Refusal> refusals;
};

std::vector<DocumentedRefusals> documented() {
  return {
      {"pod.rs",
       {raw(Diag::kPodRepr), named(Diag::kGenericPadding, "Pod"),
        raw(Diag::kPodEnum), raw(Diag::kPodUnion), named(Diag::kPadding, "Pod"),
        named(Diag::kPaddingBetweenFields, "Pod"),
        named(Diag::kPaddingAfterLastField, "Pod")}},
      {"any_bit_pattern.rs", {raw(Diag::kAnyBitPatternEnum)}},
      {"zeroable.rs",
       {raw(Diag::kZeroableEnumRepr), raw(Diag::kNoZeroVariant),
        Refusal{Diag::kBoundAttributeForm,
                text_of(Diag::kBoundAttributeForm, "zeroable", "zeroable")},
        raw(Diag::kInvalidWherePredicate), raw(Diag::kPerfectDeriveEnums),
        raw(Diag::kPerfectDeriveUnions)}},
      {"no_uninit.rs",
       {raw(Diag::kNoUninitUnion), raw(Diag::kNoUninitStructRepr),
        raw(Diag::kNoUninitEnumWithFieldsRepr),
        raw(Diag::kNoUninitFieldlessEnumRepr),
        named(Diag::kGenericPadding, "NoUninit"), raw(Diag::kUnreachable),
        named(Diag::kPadding, "NoUninit"),
        named(Diag::kPaddingBetweenFields, "NoUninit"),
        named(Diag::kPaddingAfterLastField, "NoUninit")}},
      {"checked_bit_pattern.rs",
       {raw(Diag::kCheckedUnion), raw(Diag::kCheckedStructRepr),
        raw(Diag::kCheckedEnumWithFieldsRepr),
        raw(Diag::kCheckedFieldlessEnumRepr), raw(Diag::kCheckedGenerics),
        raw(Diag::kCheckedTransparentVariants)}},
      {"transparent_wrapper.rs",
       {raw(Diag::kOnlyStructs), raw(Diag::kTransparentNeedsAttribute),
        raw(Diag::kTransparentNeedsRepr), raw(Diag::kTransparentOneField),
        raw(Diag::kTransparentOneFieldTokenwise)}},
      {"contiguous.rs",
       {raw(Diag::kContiguousRepr), raw(Diag::kOnlyEnums),
        raw(Diag::kContiguousFieldless), raw(Diag::kContiguousGap),
        named(Diag::kPadding, "Contiguous")}},
      // What every derive reads: the crate path, the representation and
      // the discriminants.
      {"lib.rs",
       {raw(Diag::kCratePathNotAString), raw(Diag::kCratePathSuffix),
        raw(Diag::kCratePathNotAPath), raw(Diag::kConflictingRepr),
        raw(Diag::kDuplicateRepr), raw(Diag::kUnrecognizedRepr),
        named(Diag::kUnexpectedEndOfInput, ""),
        named(Diag::kAttributeNeedsArguments, "repr"),
        named(Diag::kAttributeNeedsParentheses, "repr"),
        named(Diag::kExpected, "identifier"),
        raw(Diag::kExpectedIdentifierFoundKeyword),
        named(Diag::kExpected, "parentheses"),
        named(Diag::kExpected, "integer literal"),
        named(Diag::kUnexpectedTokenExpected, "`)`"),
        raw(Diag::kNumberTooLarge), raw(Diag::kInvalidDigit),
        raw(Diag::kNotAnInteger)}},
  };
}

// Messages no derive refuses a declaration with: the item parser's own
// (its wording is the parser's), failures of the core itself, and a bridge
// and a core of different releases.
const std::set<Diag>& undocumented() {
  static const std::set<Diag> kUndocumented = {
      Diag::kUnexpectedToken, Diag::kNestingTooDeep, Diag::kChainedComparison,
      Diag::kInnerAttribute, Diag::kInvalidEscapeInString, Diag::kBitsLayout,
      Diag::kInternalError, Diag::kMalformedBuffer, Diag::kWireVersionMismatch,
      // Only ever the placeholder of "invalid where predicate: {}".
      Diag::kStringNotTokens};
  return kUndocumented;
}

// Words separated by single spaces.
std::string collapse_spaces(const std::string& text) {
  std::string out;
  std::istringstream words(text);
  std::string word;
  while (words >> word) {
    if (!out.empty()) out += ' ';
    out += word;
  }
  return out;
}

// The doc comments of a source file as one text: `///` and `//!` lines with
// their markers removed, joined.
std::string doc_text(const std::string& file) {
  std::ifstream in(std::string(TRELMO_LIBRARY_SOURCE_DIR) + "/" + file);
  EXPECT_TRUE(in.good()) << file;
  std::string text;
  std::string line;
  while (std::getline(in, line)) {
    size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos) continue;
    if (line.compare(start, 3, "///") != 0 &&
        line.compare(start, 3, "//!") != 0) {
      continue;
    }
    text += ' ';
    text += line.substr(start + 3);
  }
  return collapse_spaces(text);
}

TEST(RefusalDocsTest, EveryRefusalStandsInTheDocs) {
  for (const DocumentedRefusals& entry : documented()) {
    SCOPED_TRACE(entry.doc_file);
    std::string docs = doc_text(entry.doc_file);
    for (const Refusal& refusal : entry.refusals) {
      std::string message = collapse_spaces(refusal.text);
      EXPECT_NE(docs.find(message), std::string::npos)
          << "the docs do not say: " << message;
    }
  }
}

// A new diagnostic is either documented with the derives that refuse with
// it, or declared undocumented here.
TEST(RefusalDocsTest, EveryDiagnosticIsClassified) {
  std::set<Diag> seen = undocumented();
  for (const DocumentedRefusals& entry : documented()) {
    for (const Refusal& refusal : entry.refusals) seen.insert(refusal.diag);
  }
  int count = 0;
#define TRELMO_DIAGNOSTIC(name, text)                                \
  EXPECT_EQ(seen.count(Diag::name), 1u) << #name " is unclassified"; \
  ++count;
#include "base/diagnostics.def"
#undef TRELMO_DIAGNOSTIC
  EXPECT_EQ(static_cast<size_t>(count), seen.size());
}

}  // namespace
}  // namespace trelmo::testing
