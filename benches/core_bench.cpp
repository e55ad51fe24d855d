// Micro-benchmarks of the C++ core: what one derive call costs, in time and
// in allocations, and how that cost grows with the size of the declaration.
//
// Every input is lexed and encoded into the bridge's wire buffer once,
// before timing. `BM_Call_*` time the whole C side of a call as the bridge
// makes it (decode the wire buffer, derive, encode the answer);
// `BM_Derive_*` time the derive alone on the decoded tokens. The counters
// `allocs` and `bytes` are what one call allocates, counted by the global
// operator new of this binary.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "frontend/entry.h"
#include "frontend/ffi.h"
#include "lexer/lexer.h"
#include "standalone/wire_peer.h"

namespace {

// Allocation counting: plain counters, the benchmarks run on one thread.
uint64_t bench_allocs = 0;
uint64_t bench_bytes = 0;

void* bench_allocate(std::size_t size) {
  ++bench_allocs;
  bench_bytes += size;
  void* p = std::malloc(size == 0 ? 1 : size);
  if (p == nullptr) throw std::bad_alloc();
  return p;
}

}  // namespace

void* operator new(std::size_t size) { return bench_allocate(size); }
void* operator new[](std::size_t size) { return bench_allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

using trelmo::DeriveKind;

// One declaration, lexed and encoded once.
struct BenchInput {
  std::string source;
  trelmo::Lexed lexed;
  trelmo::Vec<uint8_t> wire;
};

// Lexes `source` (kept alive by the result) and encodes it as the bridge
// would. A source that does not lex is a bug of this file: stop.
BenchInput* bench_input(std::string source) {
  BenchInput* input = new BenchInput;
  input->source = std::move(source);
  trelmo::LexError error;
  if (!trelmo::lex_source(input->source, &input->lexed, &error)) {
    std::fprintf(stderr, "bench input does not lex: %.*s\n",
                 static_cast<int>(error.message.view().size()),
                 error.message.view().data());
    std::exit(2);
  }
  trelmo::encode_input(input->lexed.tokens, &input->wire);
  return input;
}

// The compile-error form begins with `::core::compile_error`: a benchmark
// input that the derive refuses measures the wrong thing.
void bench_counters(benchmark::State& state, uint64_t allocs0, uint64_t bytes0,
                    uint32_t out_tokens) {
  using benchmark::Counter;
  state.counters["allocs"] = Counter(
      static_cast<double>(bench_allocs - allocs0), Counter::kAvgIterations);
  state.counters["bytes"] = Counter(static_cast<double>(bench_bytes - bytes0),
                                    Counter::kAvgIterations);
  state.counters["out_tokens"] = out_tokens;
}

// The derive alone, on decoded tokens.
void bench_derive(benchmark::State& state, DeriveKind derive,
                  const BenchInput& input) {
  trelmo::Result<trelmo::TokenStream> probe =
      trelmo::run_derive(derive, input.lexed.tokens);
  if (!probe.ok()) {
    state.SkipWithError("the derive refused the input");
    return;
  }
  uint64_t allocs0 = bench_allocs;
  uint64_t bytes0 = bench_bytes;
  for (auto _ : state) {
    trelmo::Result<trelmo::TokenStream> out =
        trelmo::run_derive(derive, input.lexed.tokens);
    benchmark::DoNotOptimize(out.value().size());
  }
  bench_counters(state, allocs0, bytes0, probe.value().size());
}

// The whole C side of one bridge call: wire in, derive, wire out, free.
void bench_call(benchmark::State& state, DeriveKind derive,
                const BenchInput& input) {
  trelmo::Result<trelmo::TokenStream> probe =
      trelmo::run_derive(derive, input.lexed.tokens);
  if (!probe.ok()) {
    state.SkipWithError("the derive refused the input");
    return;
  }
  uint64_t allocs0 = bench_allocs;
  uint64_t bytes0 = bench_bytes;
  size_t answer_bytes = 0;
  for (auto _ : state) {
    uint8_t* output = nullptr;
    size_t output_len = 0;
    int status = trelmo_expand(static_cast<uint32_t>(derive), input.wire.data(),
                               input.wire.size(), &output, &output_len);
    benchmark::DoNotOptimize(status);
    answer_bytes = output_len;
    trelmo_free_output(output, output_len);
  }
  bench_counters(state, allocs0, bytes0, probe.value().size());
  state.counters["in_bytes"] = static_cast<double>(input.wire.size());
  state.counters["out_bytes"] = static_cast<double>(answer_bytes);
}

// --- The typical inputs -----------------------------------------------------

// Eight fields, two type parameters, a where clause.
const char kTypicalStruct[] = R"(
#[repr(C)]
pub struct Record<T: Copy, U> where U: Clone + 'static {
    pub id: u64,
    pub kind: T,
    flags: u32,
    pub other: U,
    name: [u8; 16],
    scale: f32,
    pub next: Option<core::num::NonZeroU32>,
    marker: core::marker::PhantomData<(T, U)>,
}
)";

// Sixteen variants with fields, an explicit representation.
std::string bench_enum_with_fields() {
  std::string s =
      "#[repr(C, u8)]\n#[derive(Clone, Copy)]\npub enum Message {\n";
  for (int i = 0; i < 16; ++i) {
    std::string n = std::to_string(i);
    switch (i % 4) {
      case 0:
        s += "    Unit" + n + ",\n";
        break;
      case 1:
        s += "    Tuple" + n + "(u8, u16, u32),\n";
        break;
      case 2:
        s += "    Named" + n + " { a: u32, b: [u8; 4], c: bool },\n";
        break;
      default:
        s += "    One" + n + "(u64),\n";
        break;
    }
  }
  return s + "}\n";
}

const BenchInput& typical_struct() {
  static const BenchInput* input = bench_input(kTypicalStruct);
  return *input;
}

const BenchInput& enum_with_fields() {
  static const BenchInput* input = bench_input(bench_enum_with_fields());
  return *input;
}

void BM_Derive_TypicalStruct_Zeroable(benchmark::State& state) {
  bench_derive(state, DeriveKind::Zeroable, typical_struct());
}
void BM_Call_TypicalStruct_Zeroable(benchmark::State& state) {
  bench_call(state, DeriveKind::Zeroable, typical_struct());
}
void BM_Derive_TypicalStruct_AnyBitPattern(benchmark::State& state) {
  bench_derive(state, DeriveKind::AnyBitPattern, typical_struct());
}
void BM_Derive_Enum16_CheckedBitPattern(benchmark::State& state) {
  bench_derive(state, DeriveKind::CheckedBitPattern, enum_with_fields());
}
void BM_Call_Enum16_CheckedBitPattern(benchmark::State& state) {
  bench_call(state, DeriveKind::CheckedBitPattern, enum_with_fields());
}
void BM_Derive_Enum16_NoUninit(benchmark::State& state) {
  bench_derive(state, DeriveKind::NoUninit, enum_with_fields());
}

BENCHMARK(BM_Derive_TypicalStruct_Zeroable);
BENCHMARK(BM_Call_TypicalStruct_Zeroable);
BENCHMARK(BM_Derive_TypicalStruct_AnyBitPattern);
BENCHMARK(BM_Derive_Enum16_CheckedBitPattern);
BENCHMARK(BM_Call_Enum16_CheckedBitPattern);
BENCHMARK(BM_Derive_Enum16_NoUninit);

// --- Growth series ----------------------------------------------------------
// Each input is built for its size on first use and kept: the series
// measures the derive, not the building of its input.

const BenchInput& wide_struct(int fields) {
  static std::vector<const BenchInput*> cache(10001, nullptr);
  if (cache[fields] == nullptr) {
    std::string s = "#[repr(C)]\nstruct Wide<T> {\n";
    for (int i = 0; i < fields; ++i) {
      s += "    f" + std::to_string(i) + (i % 3 == 0 ? ": T,\n" : ": u32,\n");
    }
    cache[fields] = bench_input(s + "}\n");
  }
  return *cache[fields];
}

// `gaps`: every discriminant explicit and even, so that a validity test
// must list them all; otherwise implicit, with an explicit one (equal to
// its implicit value) every hundred variants.
const BenchInput& long_enum(int variants, bool gaps) {
  static std::vector<const BenchInput*> cache(2 * 10001, nullptr);
  const BenchInput*& slot = cache[2 * variants + (gaps ? 1 : 0)];
  if (slot == nullptr) {
    std::string s = "#[repr(u32)]\nenum Long {\n";
    for (int i = 0; i < variants; ++i) {
      s += "    V" + std::to_string(i);
      if (gaps) {
        s += " = " + std::to_string(2 * i);
      } else if (i % 100 == 0) {
        s += " = " + std::to_string(i);
      }
      s += ",\n";
    }
    slot = bench_input(s + "}\n");
  }
  return *slot;
}

const BenchInput& long_where_clause(int predicates) {
  static std::vector<const BenchInput*> cache(1001, nullptr);
  if (cache[predicates] == nullptr) {
    std::string s = "struct Bounded<T, U> where\n";
    for (int i = 0; i < predicates; ++i) {
      s += "    [T; " + std::to_string(i) + "]: Copy,\n";
    }
    cache[predicates] = bench_input(s + "{ a: T, b: U, c: u32, d: [T; 2] }\n");
  }
  return *cache[predicates];
}

void BM_Growth_StructFields_Zeroable(benchmark::State& state) {
  int n = static_cast<int>(state.range(0));
  bench_derive(state, DeriveKind::Zeroable, wide_struct(n));
  state.SetComplexityN(n);
}
void BM_Growth_EnumVariants_CheckedBitPattern(benchmark::State& state) {
  int n = static_cast<int>(state.range(0));
  bench_derive(state, DeriveKind::CheckedBitPattern, long_enum(n, true));
  state.SetComplexityN(n);
}
void BM_Growth_EnumVariants_Contiguous(benchmark::State& state) {
  int n = static_cast<int>(state.range(0));
  bench_derive(state, DeriveKind::Contiguous, long_enum(n, false));
  state.SetComplexityN(n);
}
void BM_Growth_WherePredicates_Zeroable(benchmark::State& state) {
  int n = static_cast<int>(state.range(0));
  bench_derive(state, DeriveKind::Zeroable, long_where_clause(n));
  state.SetComplexityN(n);
}

BENCHMARK(BM_Growth_StructFields_Zeroable)
    ->DenseRange(1000, 10000, 1000)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_Growth_EnumVariants_CheckedBitPattern)
    ->DenseRange(1000, 10000, 1000)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_Growth_EnumVariants_Contiguous)
    ->DenseRange(1000, 10000, 1000)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_Growth_WherePredicates_Zeroable)
    ->DenseRange(100, 1000, 100)
    ->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
