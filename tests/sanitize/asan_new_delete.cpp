// operator new and delete of the C++ core, routed to AddressSanitizer's
// allocator when the sanitized core runs inside the compiler
// (scripts/sanitize_rust.sh links this into the proc-macro library only).
//
// rustc brings its own malloc and an operator new that uses it, and both
// come before the ASan runtime in symbol lookup, so without this the core's
// heap would go unchecked. Linked with -Bsymbolic-functions, the core's
// calls bind to these definitions, which forward to the runtime's own.
#include <dlfcn.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>

namespace {

void* asan_runtime_symbol(const char* name) {
  static void* runtime =
      dlopen("libclang_rt.asan-x86_64.so", RTLD_NOW | RTLD_NOLOAD);
  void* symbol = runtime != nullptr ? dlsym(runtime, name) : nullptr;
  if (symbol == nullptr) {
    std::fprintf(stderr, "asan_new_delete: no %s in the ASan runtime\n", name);
    std::abort();
  }
  return symbol;
}

using NewFunction = void* (*)(std::size_t);
using DeleteFunction = void (*)(void*);
using SizedDeleteFunction = void (*)(void*, std::size_t);

}  // namespace

// The forms the core uses (`nm -u` of its archive: the plain ones, and the
// sized deletes where the compiler makes them); a form missing here would
// pair the compiler's allocator with ASan's.
void* operator new(std::size_t size) {
  static auto real =
      reinterpret_cast<NewFunction>(asan_runtime_symbol("_Znwm"));
  return real(size);
}

void* operator new[](std::size_t size) {
  static auto real =
      reinterpret_cast<NewFunction>(asan_runtime_symbol("_Znam"));
  return real(size);
}

void operator delete(void* pointer) noexcept {
  static auto real =
      reinterpret_cast<DeleteFunction>(asan_runtime_symbol("_ZdlPv"));
  real(pointer);
}

void operator delete[](void* pointer) noexcept {
  static auto real =
      reinterpret_cast<DeleteFunction>(asan_runtime_symbol("_ZdaPv"));
  real(pointer);
}

void operator delete(void* pointer, std::size_t size) noexcept {
  static auto real =
      reinterpret_cast<SizedDeleteFunction>(asan_runtime_symbol("_ZdlPvm"));
  real(pointer, size);
}

void operator delete[](void* pointer, std::size_t size) noexcept {
  static auto real =
      reinterpret_cast<SizedDeleteFunction>(asan_runtime_symbol("_ZdaPvm"));
  real(pointer, size);
}
