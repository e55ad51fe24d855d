//! Compiles the C++ core of trelmo-derive into a static library, checks that
//! it links, and links it, with the host's C++ runtime, into the proc-macro
//! crate.
//!
//! Every `.cpp` file under the core's phase directories (`src/base`,
//! `src/tokens`, `src/wire`, `src/parser`, `src/frontend`, `src/traits`) is
//! part of the core; the directories are read, so a new file needs no edit
//! here. (`src/lexer` and `src/standalone` serve tests and tools only: the
//! compiler lexes for the derive.)
//!
//! Environment. Each variable is looked up as the ecosystem's C/C++ build
//! helpers look it up: `VAR_<target>`, `VAR_<target with underscores>`,
//! `HOST_VAR`, then `VAR`, and the first one set wins. A proc macro is built
//! for the host, so cargo's `TARGET` here is the host's triple even in a
//! cross build, and `HOST_CXXFLAGS` overrides `CXXFLAGS` meant for the
//! target.
//! - `CXX`: the C++17 compiler (default `c++`, `cl` on MSVC targets). Words
//!   after the first are passed first, so `CXX="ccache g++"` works.
//! - `CXXFLAGS`: extra flags, split on whitespace, passed after ours. An
//!   empty `HOST_CXXFLAGS` counts: it clears a target's plain `CXXFLAGS`.
//! - `AR`: the archiver (default `ar`, `lib` on MSVC targets).
//! - `TRELMO_DERIVE_KEEP_SANITIZERS=1` keeps sanitizer flags (below).
//!
//! The user's compiler and flags come from the machine and are meant for
//! the user's code; this code is loaded into rustc. So:
//! - No LTO (`-fno-lto` after the user's flags): rustc's linker does not
//!   read LTO objects, and the proc macro would lack every symbol.
//! - `-Werror`, `/WX`, `-Werror=W` and `-pedantic-errors` become the plain
//!   warnings: a warning in our sources never fails a user's build, and we
//!   still see it while we work on the core.
//! - Sanitizer flags are left out with a warning: rustc has no sanitizer
//!   runtime for the proc macro to call. `scripts/sanitize_rust.sh` keeps
//!   them (`TRELMO_DERIVE_KEEP_SANITIZERS=1`) and links the runtime itself.
//! - A `-stdlib=` in CXX's words or in CXXFLAGS picks the runtime linked.
//! - On ELF platforms a link probe runs beside the archiver: it links the
//!   core's objects into a shared object like rustc links the proc macro,
//!   the entry points required and undefined symbols forbidden, so that any
//!   other fault (a flag that needs a runtime of its own, objects for
//!   another machine) stops here with its cause instead of surfacing as
//!   "can't find crate for `trelmo_derive`". Apple's and Windows' linkers
//!   refuse undefined symbols in a library themselves, so rustc's link
//!   reports them there, and no probe runs. With sanitizers kept, the probe
//!   checks the entry points only: their runtime comes with the caller's
//!   link.
//!
//! The host. A proc macro is built for the machine that builds it and
//! loaded into its rustc, so the core is compiled as rustc links there:
//! - MSVC: `cl.exe`, or `clang-cl` with `CXX=clang-cl`, with `/std:c++17
//!   /EHsc` (C++17, and exceptions, which the core turns into errors at its
//!   C boundary), `/utf-8` and `/permissive-`; after the user's flags `/MD`,
//!   the DLL C runtime rustc links (`/MT` under `crt-static`), and `/GL-`
//!   (clang-cl: `-fno-lto`), as rustc's link reads no LTCG objects. The
//!   user's runtime, LTCG, language and charset options stay with the
//!   user's code, and `/Zi` becomes `/Z7`: the units run at once and would
//!   share one `.pdb`. The objects name their runtime, so nothing else is
//!   linked. cl writes its diagnostics to standard output, after the name
//!   of the file.
//! - MSVC without a Developer Command Prompt for the host's architecture
//!   (`INCLUDE` unset, or `VSCMD_ARG_TGT_ARCH` another's: the plain prompt
//!   builds for x86): Visual Studio is found as rustc finds its linker
//!   (`build/msvc.rs`), and the compiler and the archiver run with its
//!   `INCLUDE` and `PATH`; CXX and AR still choose the programs. No `LIB`:
//!   `lib.exe` only archives, and rustc gives its `link.exe` its own.
//! - MinGW: libstdc++, libgcc's unwinder and winpthreads are linked
//!   statically, so the proc-macro DLL imports none of them from whatever
//!   copy `PATH` finds first; llvm-mingw (`*-gnullvm`) links libc++.
//! - macOS: `-mmacosx-version-min=` for the version rustc links the proc
//!   macro for, else the objects are built for the SDK's.
//!
//! `tests/hosts.rs` runs this script with the environment cargo gives on
//! each host, and fake tools: whatever the machine, the code takes the same
//! decisions, so it holds no `cfg` and joins paths with `Path` only.
//!
//! This script sits on the critical path of every clean build, so it does
//! little, and what it compiles is chosen by measurement:
//! - The sources are compiled as a few unity units, each a source file with
//!   several others included before it (file-scope names are unique across
//!   the core): every translation unit parses the shared headers and
//!   generates their inline code again.
//! - A unit is its last source with the others given as `-include` (`/FI`),
//!   all paths relative to the package, where cargo runs this script: no
//!   file is generated, so a compiler cache (`CXX="ccache c++"`) sees the
//!   same command, input and preprocessed text from every target directory.
//! - A derive call spends almost all of its time in the few files of
//!   `hot_files.txt`: reading the wire buffer, walking tokens, building and
//!   writing the output. Those are optimised; the rest (the parser's
//!   grammar, the derives' decisions, all of them visited a few
//!   times per call) is compiled without optimisation, which costs half as
//!   much to build. Measured on the benchmarks' typical struct, a derive
//!   call takes a third longer than with everything optimised, and the
//!   core builds in half the time.
//! - Each unit's compiler is a child process, all started at once: there
//!   are about as many units as cargo runs jobs.
//! - The archiver and the link probe start together once the last object
//!   is written: the probe links the objects, not the archive. Starting
//!   either before the last unit is done would save nothing, as both need
//!   every object, and an archiver costs its start (GNU ar loads the
//!   machine's LTO plugins) more than its members.
//! - Cargo's instructions are printed last, once the core is built: a
//!   failure's message is then the first thing cargo shows.
//!
//! The script itself is compiled first, before anything else can start,
//! and rustc spends about half a million instructions on each line of it,
//! and more on every generic instance it asks of the standard library. So:
//! - All text is `Text`, a `&'static str`: strings are made by `cat` (not
//!   `format!`, whose every call is code of its own) and kept for the rest
//!   of the process (`keep`), a few kilobytes in all. Text without a
//!   destructor spares rustc the drop and unwinding code around every
//!   owned string; lists of it are `Vec<Text>`.
//! - Plain loops over few types, one text search (`find`), one trim
//!   (`trimmed`), one sort, one place that starts a tool (`start`); arrays
//!   are walked by reference, so that each length is not an iterator of
//!   its own.
//! - Each phase is a module: rustc makes a codegen unit of each, which LLVM
//!   compiles beside the others.

use std::env;
use std::fmt::Display;
use std::fs;
use std::io;
use std::path::{Path, MAIN_SEPARATOR_STR};
use std::process::{self, Child, Command, Output, Stdio};

use compile::compile;
use link::link;
use plan::plan_units;
use toolchain::Toolchain;

#[path = "build/msvc.rs"]
mod msvc;

/// The core's source directories, under `src`, one per phase.
const SOURCE_DIRS: [&str; 6] = ["base", "tokens", "wire", "parser", "frontend", "traits"];
/// The variables this script reads besides cargo's, each under `ENV_FORMS`
/// names (`env_name`).
const TOOL_VARS: [&str; 3] = ["CXX", "CXXFLAGS", "AR"];
const ENV_FORMS: usize = 4;
const KEEP_SANITIZERS: &str = "TRELMO_DERIVE_KEEP_SANITIZERS";
/// How much of a failing tool's output the error shows.
const OUTPUT_LINES: usize = 20;

/// Text that lives as long as the process: every string this script makes.
type Text = &'static str;

fn main() {
    let host = Host::from_cargo();
    let units = plan_units(&host);
    let toolchain = Toolchain::from_env(&host);
    // Cargo's instructions, the compiler's warnings first, printed once the
    // core is built so that a failure's message comes first.
    let mut out = Vec::new();
    let objects = compile(&host, &toolchain, &units, &mut out);
    link(&host, &toolchain, &objects, &mut out);
    print!("{}", cat(&[joined(&out, "\n"), "\n"]));
}

/// What cargo tells the script about the build.
struct Host {
    out_dir: Text,
    target: Text,
    /// `target` with underscores for its dashes, as variable names take it.
    target_underscored: Text,
    /// The prefix of the variables that apply: `HOST` for a proc macro.
    kind: Text,
    /// `CARGO_CFG_TARGET_ARCH`: `x86_64`, `x86`, `aarch64`, ...
    arch: Text,
    msvc: bool,
    windows: bool,
    macos: bool,
    elf: bool,
    /// The C++ runtime the target's compilers link by default, if any.
    runtime: Option<Text>,
    /// MinGW: the C++ runtime and what libstdc++ calls on are linked into
    /// the proc macro, which would else import them from whichever DLLs
    /// come first on `PATH` when rustc loads it (many tools ship their own).
    static_runtime: bool,
    /// MSVC with `crt-static`: the static C runtime, as rustc links then.
    /// (musl reports it too, but rustc builds proc macros without it.)
    crt_static: bool,
    jobs: usize,
}

impl Host {
    fn from_cargo() -> Host {
        let target = env_var("TARGET");
        // A proc macro's build script always sees the host as its target; the
        // other prefix follows the helpers' convention should that ever change.
        let kind = if env_or_empty("HOST") == target {
            "HOST"
        } else {
            "TARGET"
        };
        let mut target_underscored = String::new();
        for (_, c) in target.char_indices() {
            target_underscored.push(if c == '-' { '_' } else { c });
        }
        let msvc = env_or_empty("CARGO_CFG_TARGET_ENV") == "msvc";
        let os = env_or_empty("CARGO_CFG_TARGET_OS");
        let apple = env_or_empty("CARGO_CFG_TARGET_VENDOR") == "apple";
        // The windows-gnullvm hosts' toolchains (llvm-mingw) are LLVM's.
        let llvm_abi = env_or_empty("CARGO_CFG_TARGET_ABI") == "llvm";
        let features = cat(&[",", env_or_empty("CARGO_CFG_TARGET_FEATURE"), ","]);
        let crt_static = msvc && find(features, ",crt-static,").is_some();
        // Linux, NetBSD (its system compiler is GCC), MinGW and other Unixes
        // link libstdc++; MSVC's objects name their runtime themselves.
        let runtime = if msvc {
            None
        } else if apple || os == "freebsd" || os == "openbsd" || (os == "windows" && llvm_abi) {
            Some("c++")
        } else if os == "android" {
            Some("c++_shared")
        } else {
            Some("stdc++")
        };
        Host {
            out_dir: env_var("OUT_DIR"),
            target,
            target_underscored: keep(target_underscored),
            kind,
            arch: env_or_empty("CARGO_CFG_TARGET_ARCH"),
            msvc,
            windows: os == "windows",
            macos: os == "macos",
            elf: find(env_or_empty("CARGO_CFG_TARGET_FAMILY"), "unix").is_some() && !apple,
            runtime,
            static_runtime: os == "windows" && !msvc,
            crt_static,
            jobs: env_or_empty("NUM_JOBS")
                .parse::<usize>()
                .unwrap_or(1)
                .max(1),
        }
    }

    /// `name` in cargo's output directory.
    fn out_file(&self, name: &str) -> Text {
        cat(&[self.out_dir, MAIN_SEPARATOR_STR, name])
    }
}

/// Phase 1: the core's sources, as the units compiled.
mod plan {
    use super::*;

    /// What a unit costs beyond its sources' bytes, in bytes: the shared
    /// headers parsed again. Keeps the cold files from being cut into
    /// slivers on a machine with many cores.
    const UNIT_WEIGHT: usize = 40_000;

    /// A translation unit: its last member, with the others included first.
    /// Planning starts with each cold file as a unit of its own.
    pub struct Unit {
        pub name: Text,
        pub optimised: bool,
        /// Relative to `src`.
        pub members: Vec<Text>,
        /// The members' bytes.
        weight: usize,
    }

    /// The hot files in one unit, optimised, the others split by size into
    /// about as many units as cargo runs jobs.
    pub fn plan_units(host: &Host) -> Vec<Unit> {
        let hot = hot_unit();
        let mut cold = Vec::new();
        for &dir in &SOURCE_DIRS {
            // Cargo runs this script in the package directory.
            let entries = match fs::read_dir(cat(&["src/", dir])) {
                Ok(entries) => entries,
                Err(err) => fail(cat(&[
                    "trelmo-derive: cannot read src/",
                    dir,
                    ": ",
                    shown(&err),
                ])),
            };
            let first = cold.len();
            for entry in entries {
                let Ok(entry) = entry else { continue };
                let Ok(name) = entry.file_name().into_string() else {
                    continue;
                };
                let path = cat(&[dir, "/", &name]);
                if name.ends_with(".cpp") && !has(&hot.members, path) {
                    let mut file = unit("", false);
                    file.weight = match entry.metadata() {
                        Ok(meta) => meta.len() as usize,
                        Err(_) => 0,
                    };
                    file.members.push(path);
                    cold.push(file);
                }
            }
            // Directory order is the file system's: sort for a stable build.
            sort_units(&mut cold[first..], false);
        }
        let mut units = split(cold, host.jobs);
        if !hot.members.is_empty() {
            units.push(hot);
        }
        units
    }

    fn unit(name: Text, optimised: bool) -> Unit {
        Unit {
            name,
            optimised,
            members: Vec::new(),
            weight: 0,
        }
    }

    /// The unit of the files of `hot_files.txt`, in the list's order, which
    /// is the same on every machine: one path under `src` a line; `#` starts
    /// a comment. CMake reads the same list for the benchmarks.
    fn hot_unit() -> Unit {
        let mut hot = unit("hot", true);
        for line in include_str!("hot_files.txt").lines() {
            let line = trimmed(line);
            if !line.is_empty() && !line.starts_with('#') {
                hot.members.push(line);
            }
        }
        hot
    }

    /// Splits the files (units of one source, in name order) into at most
    /// `count` units of about equal weight, largest file first into the
    /// lightest unit; fewer when a unit would weigh less than parsing the
    /// headers again. A unit that gets no file is dropped: units fill in
    /// order, so those come last.
    fn split(mut files: Vec<Unit>, count: usize) -> Vec<Unit> {
        let mut total = 0;
        for file in &files {
            total += file.weight;
        }
        let count = count.min(total / UNIT_WEIGHT).max(1);
        sort_units(&mut files, true);
        let mut units = Vec::new();
        for n in 0..count {
            units.push(unit(cat(&["cold_", shown(&n)]), false));
        }
        for file in &files {
            let mut lightest = 0;
            for n in 1..count {
                if units[n].weight < units[lightest].weight {
                    lightest = n;
                }
            }
            units[lightest].weight += file.weight;
            units[lightest].members.push(file.members[0]);
        }
        while !units.is_empty() && units[units.len() - 1].members.is_empty() {
            units.pop();
        }
        units
    }

    /// Sorts by first member, or by weight, heaviest first (stable: equal
    /// weights keep their order). The standard sorts are generic code of
    /// their own that this script would compile again.
    fn sort_units(units: &mut [Unit], by_weight: bool) {
        for i in 1..units.len() {
            let mut j = i;
            while j > 0 {
                let (before, after) = (&units[j - 1], &units[j]);
                let out_of_order = if by_weight {
                    before.weight < after.weight
                } else {
                    before.members[0] > after.members[0]
                };
                if !out_of_order {
                    break;
                }
                units.swap(j - 1, j);
                j -= 1;
            }
        }
    }
}

/// Phase 2: the compiler, its flags and the archiver the user chose, as the
/// core must be compiled with them.
mod toolchain {
    use super::*;

    pub struct Toolchain {
        pub cxx: Tool,
        /// CXX's words after the first, adapted.
        pub cxx_args: Vec<Text>,
        /// CXXFLAGS, adapted.
        pub user_flags: Vec<Text>,
        /// Where CXXFLAGS came from, for messages.
        pub flags_note: Text,
        pub keep_sanitizers: bool,
        /// The sanitizer flags left out.
        pub dropped: Vec<Text>,
        /// The C++ runtime library the objects need at link time, if any.
        pub runtime: Option<Text>,
        pub ar: Tool,
        /// What the compiler and the archiver run with beside the inherited
        /// environment, as `NAME=value`: MSVC's `INCLUDE` and `PATH`, where
        /// found here.
        pub env: Vec<Text>,
        /// macOS: the oldest version the objects run on, as rustc links.
        pub deployment_target: Option<Text>,
        /// MSVC: the compiler is LLVM's clang-cl, which ignores `/GL-` and
        /// takes `-flto` as clang does.
        pub clang_cl: bool,
    }

    impl Toolchain {
        pub fn from_env(host: &Host) -> Toolchain {
            let mut cxx = Tool::from_env("CXX", if host.msvc { "cl" } else { "c++" }, host);
            let mut ar = Tool::from_env("AR", if host.msvc { "lib" } else { "ar" }, host);
            let mut env = Vec::new();
            if host.msvc {
                set_up_msvc(host, &mut cxx, &mut ar, &mut env);
            }
            // The first name set counts, even empty.
            let mut flags_note = "No CXXFLAGS are set.";
            let mut raw_flags = Vec::new();
            for form in 0..ENV_FORMS {
                let name = env_name("CXXFLAGS", host, form);
                if let Ok(value) = env::var(name) {
                    let value = keep(value);
                    flags_note = cat(&["CXXFLAGS (from ", name, "): `", value, "`."]);
                    raw_flags = words(value);
                    break;
                }
            }
            let keep = env_or_empty(KEEP_SANITIZERS);
            let keep_sanitizers = !keep.is_empty() && keep != "0";
            let mut dropped = Vec::new();
            let cxx_args = adapt_flags(&cxx.words[1..], host, keep_sanitizers, &mut dropped);
            let user_flags = adapt_flags(&raw_flags, host, keep_sanitizers, &mut dropped);
            // A compiler told which runtime to use wins over the target's
            // default; the last word that says so wins, and the flags come
            // after CXX's.
            let mut runtime = host.runtime;
            if runtime.is_some() {
                choose_runtime(&cxx.words[1..], &mut runtime);
                choose_runtime(&raw_flags, &mut runtime);
            }
            let clang_cl = host.msvc && find(cxx.name, "clang").is_some();
            Toolchain {
                cxx,
                cxx_args,
                user_flags,
                flags_note,
                keep_sanitizers,
                dropped,
                runtime,
                ar,
                env,
                deployment_target: deployment_target(host),
                clang_cl,
            }
        }
    }

    /// MSVC's tools and headers: a developer prompt's for this host's
    /// architecture as they are; else found (`msvc::discover`), the
    /// programs only where no variable names them. The plain prompt builds
    /// for x86, whose objects cannot link into an x64 proc macro.
    fn set_up_msvc(host: &Host, cxx: &mut Tool, ar: &mut Tool, env: &mut Vec<Text>) {
        let prompt = env_or_empty("VSCMD_ARG_TGT_ARCH");
        let native = match msvc::arch_names(host.arch) {
            Some((name, _)) => name,
            None => host.arch,
        };
        let why = if env_or_empty("INCLUDE").is_empty() {
            "INCLUDE is not set (this is no Developer Command Prompt)"
        } else if !prompt.is_empty() && prompt.to_ascii_lowercase() != native {
            cat(&[
                "the Developer Command Prompt builds for ",
                prompt,
                " (VSCMD_ARG_TGT_ARCH), not for this host's ",
                native,
            ])
        } else {
            return;
        };
        match msvc::discover(host, why) {
            Ok(found) => {
                env.push(found.include);
                env.push(found.path);
                if !cxx.named {
                    *cxx = Tool::found("CXX", found.cl);
                }
                if !ar.named {
                    *ar = Tool::found("AR", found.lib);
                }
            }
            // clang-cl looks for the headers itself.
            Err(_) if cxx.named && ar.named => {}
            Err(message) => fail(message),
        }
    }

    /// `-mmacosx-version-min=` for the version rustc links the proc macro
    /// for: `MACOSX_DEPLOYMENT_TARGET`, else the rustc's own default (10.12
    /// on x86-64 since Rust 1.74, 10.7 before, 11.0 on ARM64), which only
    /// that rustc knows. Without it the objects are built for the SDK's
    /// version, and ld64 warns that they are newer than the link.
    fn deployment_target(host: &Host) -> Option<Text> {
        if !host.macos {
            return None;
        }
        let mut version = trimmed(env_or_empty("MACOSX_DEPLOYMENT_TARGET"));
        let rustc = env_or_empty("RUSTC");
        if version.is_empty() && !rustc.is_empty() {
            let asked = [
                rustc,
                "--print",
                "deployment-target",
                "--target",
                host.target,
            ];
            if let Ok(output) = finish(start(&asked, &[])) {
                // `MACOSX_DEPLOYMENT_TARGET=11.0`; before Rust 1.79,
                // `deployment_target=11.0`.
                let line = first_line(text(&output.stdout));
                let mut at = line.len();
                while at > 0 && line.as_bytes()[at - 1] != b'=' {
                    at -= 1;
                }
                if output.status.success() && at > 0 {
                    version = trimmed(&line[at..]);
                }
            }
        }
        if version.is_empty() {
            return None;
        }
        Some(cat(&["-mmacosx-version-min=", version]))
    }

    /// The user's flags as the core is compiled with them: warnings stay
    /// warnings, the core keeps its own language standard and exceptions,
    /// and sanitizer flags are dropped (into `dropped`) unless kept.
    fn adapt_flags(
        flags: &[Text],
        host: &Host,
        keep_sanitizers: bool,
        dropped: &mut Vec<Text>,
    ) -> Vec<Text> {
        let mut adapted = Vec::new();
        for &flag in flags {
            if flag == "-Werror" || flag == "/WX" || flag == "-WX" {
                continue;
            }
            if host.msvc && (flag.starts_with("/") || flag.starts_with("-")) {
                let name = &flag[1..];
                // One .pdb written by every unit at once fails; the
                // objects can hold their debug information themselves.
                if name == "Zi" || name == "ZI" {
                    adapted.push("/Z7");
                    continue;
                }
                if msvc_core_option(name) {
                    continue;
                }
            }
            // The core is C++17 and reports running out of memory with an
            // exception: a standard or `-fno-exceptions` chosen for the
            // user's own code would not compile it.
            let language = flag.starts_with("-std=")
                || flag.starts_with("/std:")
                || flag == "-ansi"
                || flag == "-fno-exceptions"
                || flag == "-fno-cxx-exceptions";
            if language {
                continue;
            }
            // A lone -Wno-error after them would not undo these.
            if let Some(warning) = flag.strip_prefix("-Werror=") {
                adapted.push(cat(&["-W", warning]));
                continue;
            }
            if flag == "-pedantic-errors" {
                adapted.push("-Wpedantic");
                continue;
            }
            let sanitizer = flag.starts_with("-fsanitize")
                || flag.starts_with("-fno-sanitize")
                || flag.starts_with("/fsanitize");
            if sanitizer && !keep_sanitizers {
                dropped.push(flag);
            } else {
                adapted.push(flag);
            }
        }
        adapted
    }

    /// Whether a `cl` option of the user's (`/name` or `-name`) chooses what
    /// the core's compile must choose itself: the runtime and the absence of
    /// link-time code generation, as rustc's link takes them; the language
    /// mode, exceptions and source character set, as `-std=` does elsewhere.
    fn msvc_core_option(name: Text) -> bool {
        const OPTIONS: [&str; 10] = [
            "MD",
            "MDd",
            "MT",
            "MTd",
            "LD",
            "LDd",
            "GL",
            "permissive",
            "permissive-",
            "utf-8",
        ];
        const PREFIXES: [&str; 4] = ["EH", "std:", "source-charset:", "execution-charset:"];
        if has(&OPTIONS, name) {
            return true;
        }
        for &prefix in &PREFIXES {
            if name.starts_with(prefix) {
                return true;
            }
        }
        false
    }

    fn choose_runtime(words: &[Text], runtime: &mut Option<Text>) {
        for &word in words {
            if word == "-stdlib=libc++" {
                *runtime = Some("c++");
            } else if word == "-stdlib=libstdc++" {
                *runtime = Some("stdc++");
            }
        }
    }

    /// A program named by an environment variable: its first word, then the
    /// rest as leading arguments.
    pub struct Tool {
        /// As the user wrote it, for messages.
        pub name: Text,
        /// The name and where it came from, for messages.
        pub described: Text,
        pub words: Vec<Text>,
        /// Whether a variable names it.
        pub named: bool,
    }

    impl Tool {
        /// The first variable of the lookup order with a word in it, or the
        /// default: an empty `CXX` exported by a CI image means "not set".
        fn from_env(var: Text, default: Text, host: &Host) -> Tool {
            for form in 0..ENV_FORMS {
                let from = env_name(var, host, form);
                let words = words(env_or_empty(from));
                if !words.is_empty() {
                    let name = joined(&words, " ");
                    return Tool {
                        name,
                        described: cat(&["`", name, "` (from ", from, ")"]),
                        words,
                        named: true,
                    };
                }
            }
            Tool {
                name: default,
                described: cat(&[
                    "`",
                    default,
                    "` (the default, as no ",
                    var,
                    " variable is set)",
                ]),
                words: words(default),
                named: false,
            }
        }

        /// A program of Visual Studio's, found where no variable named one.
        fn found(var: Text, path: Text) -> Tool {
            Tool {
                name: path,
                described: cat(&[
                    "`",
                    path,
                    "` (found through vswhere, as no ",
                    var,
                    " variable is set)",
                ]),
                words: vec![path],
                named: false,
            }
        }
    }
}

/// Phase 3: every unit compiled at once, each by its own child process.
mod compile {
    use super::plan::Unit;
    use super::*;

    const CXX_HINT: &str = "trelmo-derive's core needs a C++17 compiler: set CXX \
                            (or HOST_CXX, CXX_<target>) to choose one and CXXFLAGS \
                            (or HOST_CXXFLAGS, CXXFLAGS_<target>) to add flags.";
    const INSTALL_HINT: &str = "trelmo-derive compiles its C++17 core with the host's \
                                C++ compiler. Install one (Debian, Ubuntu: `apt-get \
                                install g++`; Fedora: `dnf install gcc-c++`; macOS: \
                                `xcode-select --install`; Windows: the C++ build tools \
                                of Visual Studio), or set CXX (or HOST_CXX, \
                                CXX_<target>) to name one.";

    /// Returns the objects, in unit order; the compiler's warnings go to
    /// `out`. Stops at the first failure in unit order, once every
    /// compiler has finished.
    pub fn compile(
        host: &Host,
        toolchain: &Toolchain,
        units: &[Unit],
        out: &mut Vec<Text>,
    ) -> Vec<Text> {
        let cxx = &toolchain.cxx;
        let mut objects = Vec::new();
        // Under `src`.
        let mut sources = Vec::new();
        let mut children = Vec::new();
        for unit in units {
            let object = host.out_file(cat(&[unit.name, if host.msvc { ".obj" } else { ".o" }]));
            let (included, last) = unit.members.split_at(unit.members.len() - 1);
            let source = cat(&["src/", last[0]]);
            // Cargo runs this script in the package directory: relative paths
            // keep the command and the preprocessed text the same in every
            // target directory, for compiler caches.
            let mut words = Vec::new();
            words.push(cxx.words[0]);
            add(&mut words, &toolchain.cxx_args);
            if host.msvc {
                // MSVC's /O1 optimises for size; /O2 is its plain optimisation.
                // /utf-8 and /permissive-: the sources read as written, and
                // C++ as g++ and clang read it.
                let level = if unit.optimised { "/O2" } else { "/Od" };
                add(
                    &mut words,
                    &[
                        "/nologo",
                        "/std:c++17",
                        "/EHsc",
                        "/utf-8",
                        "/permissive-",
                        level,
                        "/Isrc",
                    ],
                );
                add(&mut words, &toolchain.user_flags);
                // After the user's flags: the C runtime that rustc links
                // the proc macro with (the DLL one, unless crt-static), and
                // objects its linker reads (no link-time code generation).
                let runtime = if host.crt_static { "/MT" } else { "/MD" };
                let no_ltcg = if toolchain.clang_cl {
                    "-fno-lto"
                } else {
                    "/GL-"
                };
                add(&mut words, &[runtime, no_ltcg]);
                for member in included {
                    words.push(cat(&["/FIsrc/", member]));
                }
                add(&mut words, &["/c", source, cat(&["/Fo", object])]);
            } else {
                // -O1 builds a fifth faster than -O2 and runs as fast here;
                // -pipe spares the assembler's temporary file.
                let level = if unit.optimised { "-O1" } else { "-O0" };
                add(&mut words, &["-std=c++17", level, "-pipe", "-Isrc"]);
                add(&mut words, &toolchain.user_flags);
                // After the user's flags, which are for programs: the core
                // goes into a shared library (so no -fPIE or -fno-pic wins)
                // that rustc's linker links (so no LTO objects). Windows
                // code is position independent anyway, and some MinGW
                // compilers warn about -fPIC.
                if !host.windows {
                    words.push("-fPIC");
                }
                words.push("-fno-lto");
                if let Some(version) = toolchain.deployment_target {
                    words.push(version);
                }
                for member in included {
                    add(&mut words, &["-include", cat(&["src/", member])]);
                }
                add(&mut words, &["-c", source, "-o", object]);
            }
            let label = cat(&["src/{", joined(&unit.members, ", "), "}"]);
            children.push((label, start(&words, &toolchain.env)));
            objects.push(object);
            sources.push(last[0]);
        }

        let mut failure = "";
        let mut unit = 0;
        // `enumerate` would be one more generic instance to compile.
        #[allow(clippy::explicit_counter_loop)]
        for (label, child) in children {
            let source = sources[unit];
            unit += 1;
            match finish(child) {
                Ok(output) if output.status.success() => {
                    let warning = first_warning(&output, host, source);
                    if !warning.is_empty() {
                        out.push(cat(&[
                            "cargo:warning=the C++ compiler `",
                            cxx.name,
                            "` warned on ",
                            label,
                            ": ",
                            warning,
                        ]));
                    }
                }
                _ if !failure.is_empty() => {}
                Ok(output) => {
                    failure = cat(&[
                        "trelmo-derive: the C++ compiler ",
                        cxx.described,
                        " failed on ",
                        label,
                        " (",
                        shown(&output.status),
                        "). The first lines of its output:\n",
                        first_lines(&output),
                        "\n",
                        toolchain.flags_note,
                        "\n",
                        CXX_HINT,
                    ]);
                }
                Err(err) if err.kind() == io::ErrorKind::NotFound => {
                    failure = cat(&[
                        "trelmo-derive: no C++ compiler: ",
                        cxx.described,
                        " was not found.\n",
                        INSTALL_HINT,
                    ]);
                }
                Err(err) => {
                    failure = cat(&[
                        "trelmo-derive: could not run the C++ compiler ",
                        cxx.described,
                        ": ",
                        shown(&err),
                        "\n",
                        CXX_HINT,
                    ]);
                }
            }
        }
        if !failure.is_empty() {
            fail(failure);
        }
        objects
    }

    /// The line of a compiler's output that its warning shows: the first
    /// that says "warning", else the first that is not blank. Cargo shows a
    /// build script's warnings for path dependencies only: to us while we
    /// work on the core, not to the crate's users. `cl` and `clang-cl`
    /// write their diagnostics to standard output, where `cl` first names
    /// the file it compiles (`source`, under `src`).
    fn first_warning(output: &Output, host: &Host, source: Text) -> Text {
        let mut all = text(&output.stderr);
        if host.msvc {
            all = cat(&[all, "\n", text(&output.stdout)]);
        }
        let mut name_at = source.len();
        while name_at > 0 && source.as_bytes()[name_at - 1] != b'/' {
            name_at -= 1;
        }
        let mut first = "";
        for line in all.lines() {
            if host.msvc && trimmed(line) == &source[name_at..] {
                continue;
            }
            if find(line, "warning").is_some() {
                return line;
            }
            if first.is_empty() && !trimmed(line).is_empty() {
                first = line;
            }
        }
        first
    }
}

/// Phase 4: the archive and, beside it, the link probe; then cargo's
/// instructions.
mod link {
    use super::toolchain::Tool;
    use super::*;

    /// The core's C functions, which the proc macro calls
    /// (`src/frontend/ffi.h`).
    const ENTRY_POINTS: [&str; 2] = ["trelmo_expand", "trelmo_free_output"];
    /// How many undefined symbols a failed link probe names.
    const SYMBOLS_SHOWN: usize = 8;
    /// What GNU ld, gold and lld write before a symbol they cannot find.
    const LINKER_MISSING: [&str; 4] = [
        "undefined reference to ",
        "undefined symbol: ",
        "undefined symbol ",
        "symbol not found: ",
    ];
    const AR_HINT: &str = "Set AR (or HOST_AR, AR_<target>) to choose another archiver.";
    const LINK_CAUSES: &str = "Usual causes: a flag whose code needs a runtime library \
                               of its own (coverage or profiling: --coverage, \
                               -fprofile-generate), objects for another machine \
                               (-m32), or a compiler whose C++ runtime is libc++ \
                               (the symbols name std::__1) without -stdlib=libc++ in \
                               CXX or CXXFLAGS.";

    /// Archives the objects and, on ELF platforms, probes their link while
    /// the archiver runs; stops at the archiver's failure, else at the
    /// probe's. Then cargo's instructions, into `out`.
    pub fn link(host: &Host, toolchain: &Toolchain, objects: &[Text], out: &mut Vec<Text>) {
        let library = host.out_file(if host.msvc {
            "trelmo_core.lib"
        } else {
            "libtrelmo_core.a"
        });
        let ar = &toolchain.ar;
        // A member of a removed source must not linger in the archive.
        let _ = fs::remove_file(library);
        let mut words = Vec::new();
        add(&mut words, &ar.words);
        if host.msvc {
            add(&mut words, &["/NOLOGO", cat(&["/OUT:", library])]);
        } else {
            add(&mut words, &["crs", library]);
        }
        add(&mut words, objects);
        let failure = match start(&words, &toolchain.env) {
            Ok(archiver) => {
                let unlinked = if host.elf {
                    probe_link(host, toolchain, objects)
                } else {
                    ""
                };
                match archiver.wait_with_output() {
                    Ok(output) if output.status.success() => unlinked,
                    Ok(output) => cat(&[
                        "trelmo-derive: the archiver ",
                        ar.described,
                        " failed (",
                        shown(&output.status),
                        "). The first lines of its output:\n",
                        first_lines(&output),
                        "\n",
                        AR_HINT,
                    ]),
                    Err(err) => could_not_run(ar, &err),
                }
            }
            Err(err) => could_not_run(ar, &err),
        };
        if !failure.is_empty() {
            fail(failure);
        }

        if !toolchain.dropped.is_empty() {
            out.push(cat(&[
                "cargo:warning=trelmo-derive: the C++ core is compiled without ",
                joined(&toolchain.dropped, " "),
                ": it runs inside rustc, which has no sanitizer runtime for it (",
                KEEP_SANITIZERS,
                "=1 keeps them, for a build that links the runtime itself)",
            ]));
        }
        out.push(cat(&["cargo:rustc-link-search=native=", host.out_dir]));
        out.push("cargo:rustc-link-lib=static=trelmo_core");
        if let Some(runtime) = toolchain.runtime {
            if !host.static_runtime {
                out.push(cat(&["cargo:rustc-link-lib=", runtime]));
            } else {
                out.push(cat(&["cargo:rustc-link-lib=static=", runtime]));
                if runtime == "stdc++" {
                    // What GCC's libstdc++ calls on: the unwinder, and
                    // winpthreads where its threads are POSIX ones.
                    out.push("cargo:rustc-link-lib=static=gcc_eh");
                    out.push("cargo:rustc-link-lib=static=pthread");
                }
            }
        }
        out.push("cargo:rerun-if-changed=build.rs");
        out.push("cargo:rerun-if-changed=build/msvc.rs");
        out.push("cargo:rerun-if-changed=hot_files.txt");
        // A directory stands for every file under it, added and removed ones
        // too.
        for &dir in &SOURCE_DIRS {
            out.push(cat(&["cargo:rerun-if-changed=src/", dir]));
        }
        for &var in &TOOL_VARS {
            for form in 0..ENV_FORMS {
                out.push(cat(&[
                    "cargo:rerun-if-env-changed=",
                    env_name(var, host, form),
                ]));
            }
        }
        out.push(cat(&["cargo:rerun-if-env-changed=", KEEP_SANITIZERS]));
        let host_vars: &[Text] = if host.msvc {
            &["INCLUDE", "VSCMD_ARG_TGT_ARCH"]
        } else if host.macos {
            &["MACOSX_DEPLOYMENT_TARGET"]
        } else {
            &[]
        };
        for &var in host_vars {
            out.push(cat(&["cargo:rerun-if-env-changed=", var]));
        }
    }

    fn could_not_run(ar: &Tool, err: &dyn Display) -> Text {
        cat(&[
            "trelmo-derive: could not run the archiver ",
            ar.described,
            ": ",
            shown(err),
            "\n",
            AR_HINT,
        ])
    }

    /// Links the objects into a shared object as rustc links the proc macro
    /// (cargo's linker for the host, the core's entry points required, the
    /// C++ runtime after them) and, unless the caller brings a sanitizer
    /// runtime, no symbol left undefined. Returns the failure's message when
    /// the link fails; nothing when it links, or when there is no linker to
    /// run, which rustc then reports itself.
    fn probe_link(host: &Host, toolchain: &Toolchain, objects: &[Text]) -> Text {
        let mut linker = env_or_empty("RUSTC_LINKER");
        if linker.is_empty() {
            linker = "cc";
        }
        let mut words = Vec::new();
        words.push(linker);
        // rustc links with the toolchain's own lld here (its default on this
        // target since 1.90), which also takes half the time GNU ld takes
        // over the core's unoptimised objects.
        let rustc = env_or_empty("RUSTC");
        if linker == "cc" && host.target == "x86_64-unknown-linux-gnu" && !rustc.is_empty() {
            // rustc's directory, with its separator (none for a bare name).
            let mut bin = rustc.len();
            while bin > 0 && rustc.as_bytes()[bin - 1] != b'/' {
                bin -= 1;
            }
            let lld_dir = cat(&[&rustc[..bin], "../lib/rustlib/", host.target, "/bin/gcc-ld"]);
            if Path::new(cat(&[lld_dir, "/ld.lld"])).is_file() {
                add(&mut words, &[cat(&["-B", lld_dir]), "-fuse-ld=lld"]);
            }
        }
        let probe = host.out_file("link_probe.so");
        add(&mut words, &["-shared", "-o", probe]);
        for &symbol in &ENTRY_POINTS {
            words.push(cat(&["-Wl,--undefined=", symbol]));
            // GNU ld, gold and lld all fail on a missing symbol in --defsym.
            words.push(cat(&["-Wl,--defsym=trelmo_probe_", symbol, "=", symbol]));
        }
        add(&mut words, objects);
        if let Some(runtime) = toolchain.runtime {
            words.push(cat(&["-l", runtime]));
        }
        if !toolchain.keep_sanitizers {
            words.push("-Wl,--no-undefined");
        }
        let output = finish(start(&words, &[]));
        let _ = fs::remove_file(probe);
        let output = match output {
            Ok(output) if !output.status.success() => output,
            _ => return "",
        };
        cat(&[
            "trelmo-derive: the C++ core compiled by ",
            toolchain.cxx.described,
            " does not link into the proc macro, which rustc would report only as \
             \"can't find crate for `trelmo_derive`\".\n",
            missing_symbols(&output),
            "\n",
            LINK_CAUSES,
            "\n",
            toolchain.flags_note,
            "\nThe first lines of the linker `",
            linker,
            "`'s output:\n",
            first_lines(&output),
        ])
    }

    /// The symbols a failed link names as undefined, as one line. Matches
    /// the wording of GNU ld, gold and lld.
    fn missing_symbols(output: &Output) -> Text {
        let mut missing = Vec::new();
        for line in text(&output.stderr).lines() {
            for &marker in &LINKER_MISSING {
                let Some(at) = find(line, marker) else {
                    continue;
                };
                // The name runs to its closing quote, or to the end of the line.
                let rest = &line[at + marker.len()..];
                let bytes = rest.as_bytes();
                let quoted = !bytes.is_empty() && (bytes[0] == b'`' || bytes[0] == b'\'');
                let start = usize::from(quoted);
                let mut end = start;
                while end < bytes.len() && bytes[end] != b'`' && bytes[end] != b'\'' {
                    end += 1;
                }
                let name = trimmed(&rest[start..end]);
                if !name.is_empty() && !has(&missing, name) {
                    missing.push(name);
                }
                break;
            }
        }
        if missing.is_empty() {
            return "The linker names no undefined symbol.";
        }
        let more = missing.len().saturating_sub(SYMBOLS_SHOWN);
        missing.truncate(SYMBOLS_SHOWN);
        let names = joined(&missing, ", ");
        if more > 0 {
            return cat(&[
                "Undefined symbols: ",
                names,
                " and ",
                shown(&more),
                " more.",
            ]);
        }
        cat(&["Undefined symbols: ", names, "."])
    }
}

/// Starts a tool, the program its command line's first word, with `env`
/// (`NAME=value`) beside the inherited environment and its output
/// captured: the one place where this script makes a `Command`.
fn start(words: &[Text], env: &[Text]) -> io::Result<Child> {
    let mut command = Command::new(words[0]);
    for &word in &words[1..] {
        command.arg(word);
    }
    for &var in env {
        if let Some(at) = find(var, "=") {
            command.env(&var[..at], &var[at + 1..]);
        }
    }
    command
        .stdin(Stdio::null())
        .stdout(Stdio::piped())
        .stderr(Stdio::piped())
        .spawn()
}

/// Waits for a started tool.
fn finish(child: io::Result<Child>) -> io::Result<Output> {
    match child {
        Ok(child) => child.wait_with_output(),
        Err(err) => Err(err),
    }
}

/// Appends `more` to a command line.
fn add(words: &mut Vec<Text>, more: &[Text]) {
    for &word in more {
        words.push(word);
    }
}

/// The first lines a tool printed, errors first, indented.
fn first_lines(output: &Output) -> Text {
    let all = cat(&[text(&output.stderr), text(&output.stdout)]);
    let mut lines = Vec::new();
    for line in all.lines() {
        if lines.len() == OUTPUT_LINES {
            lines.push("...");
            break;
        }
        lines.push(line);
    }
    if lines.is_empty() {
        lines.push("(no output)");
    }
    cat(&["    ", joined(&lines, "\n    ")])
}

/// Name `form` (from 0, in lookup order) of the `ENV_FORMS` that `var` is
/// looked up under.
fn env_name(var: Text, host: &Host, form: usize) -> Text {
    match form {
        0 => cat(&[var, "_", host.target]),
        1 => cat(&[var, "_", host.target_underscored]),
        2 => cat(&[host.kind, "_", var]),
        _ => var,
    }
}

fn env_var(name: &str) -> Text {
    match env::var(name) {
        Ok(value) => keep(value),
        Err(_) => fail(cat(&["cargo did not set ", name])),
    }
}

fn env_or_empty(name: &str) -> Text {
    keep(env::var(name).unwrap_or_default())
}

/// The words of `text`, split on whitespace.
fn words(text: Text) -> Vec<Text> {
    let mut words = Vec::new();
    let mut start = 0;
    for (at, c) in text.char_indices() {
        if c.is_whitespace() {
            if start < at {
                words.push(&text[start..at]);
            }
            start = at + c.len_utf8();
        }
    }
    if start < text.len() {
        words.push(&text[start..]);
    }
    words
}

/// Keeps a string for the rest of the process.
fn keep(text: String) -> Text {
    Box::leak(Box::new(text))
}

/// The pieces as one string.
fn cat(pieces: &[&str]) -> Text {
    let mut text = String::new();
    for piece in pieces {
        text.push_str(piece);
    }
    keep(text)
}

fn joined(items: &[Text], separator: &str) -> Text {
    let mut text = String::new();
    let mut first = true;
    for item in items {
        if !first {
            text.push_str(separator);
        }
        first = false;
        text.push_str(item);
    }
    keep(text)
}

/// What `value` displays as: one instance for every type shown.
fn shown(value: &dyn Display) -> Text {
    keep(value.to_string())
}

/// A tool's output as text.
fn text(bytes: &[u8]) -> Text {
    keep(String::from_utf8_lossy(bytes).into_owned())
}

fn has(list: &[Text], item: &str) -> bool {
    for &member in list {
        if member == item {
            return true;
        }
    }
    false
}

/// The first line with text, without its line end (Windows' tools end
/// theirs with CRLF) or a byte order mark before it.
fn first_line(text: Text) -> Text {
    let text = match text.strip_prefix("\u{feff}") {
        Some(rest) => rest,
        None => text,
    };
    for line in text.lines() {
        let line = trimmed(line);
        if !line.is_empty() {
            return line;
        }
    }
    ""
}

/// `text` without the whitespace around it.
fn trimmed(text: Text) -> Text {
    let mut start = text.len();
    let mut end = 0;
    for (at, c) in text.char_indices() {
        if !c.is_whitespace() {
            start = start.min(at);
            end = at + c.len_utf8();
        }
    }
    if start < end {
        &text[start..end]
    } else {
        ""
    }
}

/// Where `needle` first occurs in `text`. The standard searches bring a
/// searcher of their own for each kind of pattern.
fn find(text: &str, needle: &str) -> Option<usize> {
    let (text, needle) = (text.as_bytes(), needle.as_bytes());
    let mut at = 0;
    while at + needle.len() <= text.len() {
        if text[at..].starts_with(needle) {
            return Some(at);
        }
        at += 1;
    }
    None
}

/// Stops the build with one message. The message is printed as it stands,
/// and the script exits with a panic's status without its hook: a
/// backtrace of this script (shown whenever RUST_BACKTRACE is set) would
/// only bury it.
fn fail(message: &str) -> ! {
    eprint!("\n{message}\n\n");
    process::exit(101);
}
