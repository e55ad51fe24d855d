// trelmo-expand: runs one derive on an item declaration read from a file or
// standard input and prints its expansion as Rust text.
//
//   trelmo-expand [--spans] [--compact-checks] DERIVE [FILE]
//
// Exit status: 0 when the expansion is items, 1 when it is compile errors
// (they are still printed), 2 for a usage or lexing error.
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "frontend/entry.h"
#include "lexer/lexer.h"
#include "standalone/printer.h"
#include "standalone/string_view_io.h"

namespace {

// These are the exit statuses of the process. `--help` also ends with `kItems`, and `kUsageError`
// also covers a file that cannot be read.
constexpr int kItems = 0;
constexpr int kCompileErrors = 1;
constexpr int kUsageError = 2;

// Hands `status` back so that a caller can print and leave in one statement. The caller picks the
// stream: requested help goes to standard output, while help after a mistake goes to standard
// error, away from any expansion.
int usage(std::ostream& out, int status) {
  out << "usage: trelmo-expand [--spans] [--compact-checks] DERIVE [FILE]\n"
         "  Runs DERIVE on the item declaration in FILE (or standard input)\n"
         "  and prints the expansion. --spans follows every token with the\n"
         "  input position its span points at (@LINE:COL, or @site).\n"
         "  --compact-checks expands as trelmo-derive's feature of that\n"
         "  name does: one field-trait assertion item per declaration.\n"
         "  DERIVE is one of:";
  // The cast relies on the derive kinds being numbered from 0 without gaps.
  for (uint32_t i = 0; i < trelmo::kDeriveCount; ++i) {
    out << ' ' << trelmo::derive_name(static_cast<trelmo::DeriveKind>(i));
  }
  out << "\n";
  return status;
}

// The compile-error form starts `::core::compile_error!`.

bool read_input(const std::string& path, std::string* text) {
  if (path.empty() || path == "-") {
    // Stream buffer iterators take each character as it is, whereas reading with `>>` would drop
    // the whitespace that separates tokens and determines positions.
    text->assign(std::istreambuf_iterator<char>(std::cin),
                 std::istreambuf_iterator<char>());
    return !std::cin.bad();
  }
  // Binary mode prevents line ending translation, so offsets into the text match those in the
  // file.
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  text->assign(std::istreambuf_iterator<char>(in),
               std::istreambuf_iterator<char>());
  return !in.bad();
}

}  // namespace

int main(int argc, char** argv) {
  bool spans = false;
  trelmo::DeriveOptions options;
  std::vector<std::string> positional;
  // Arguments take effect in order, so an unknown option before `--help` ends the run first. A
  // lone `-` counts as positional and means standard input. There is no `--` separator, so a file
  // whose name starts with a dash needs a path such as `./-name`.
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--spans") {
      spans = true;
    } else if (arg == "--compact-checks") {
      options.compact_checks = true;
    } else if (arg == "-h" || arg == "--help") {
      return usage(std::cout, kItems);
    } else if (arg.size() > 1 && arg[0] == '-') {
      std::cerr << "trelmo-expand: unknown option " << arg << "\n";
      return usage(std::cerr, kUsageError);
    } else {
      positional.push_back(arg);
    }
  }
  if (positional.empty() || positional.size() > 2) {
    return usage(std::cerr, kUsageError);
  }
  trelmo::DeriveKind derive;
  if (!trelmo::derive_from_name(positional[0], &derive)) {
    std::cerr << "trelmo-expand: unknown derive `" << positional[0] << "`\n";
    return usage(std::cerr, kUsageError);
  }
  std::string path = positional.size() == 2 ? positional[1] : std::string();
  std::string name = path.empty() || path == "-" ? "<stdin>" : path;
  std::string source;
  if (!read_input(path, &source)) {
    std::cerr << "trelmo-expand: cannot read " << name << "\n";
    return kUsageError;
  }

  trelmo::Lexed lexed;
  trelmo::LexError error;
  if (!trelmo::lex_source(source, &lexed, &error)) {
    uint32_t line = 0;
    uint32_t column = 0;
    // The lexer reports an offset into the source, which is turned into a line and column only for
    // this message.
    trelmo::line_column(source, error.offset, &line, &column);
    std::cerr << name << ":" << line << ":" << column
              << ": error: " << error.message.view() << "\n";
    return kUsageError;
  }
  trelmo::Result<trelmo::TokenStream> result =
      trelmo::run_derive(derive, lexed.tokens, options);
  // This must be read before the result is moved from below, as the exit status depends on it
  // afterwards.
  bool failed = !result.ok();
  // An error prints as the compiler would receive it.
  trelmo::TokenStream out = trelmo::answer_tokens(std::move(result));
  // The position map is passed only with `--spans`; a null map makes the printer leave positions
  // out.
  trelmo::Text text =
      trelmo::print_stream(out, lexed.tokens, spans ? &lexed.map : nullptr);
  std::cout.write(text.view().data(),
                  static_cast<std::streamsize>(text.view().size()));
  std::cout.flush();
  return failed ? kCompileErrors : kItems;
}
