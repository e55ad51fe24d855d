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
//! - On ELF platforms a link probe follows the archive: it links the core's
//!   entry points like rustc links the proc macro, undefined symbols
//!   forbidden, so that any other fault (a flag that needs a runtime of its
//!   own, objects for another machine) stops here with its cause instead of
//!   surfacing as "can't find crate for `trelmo_derive`". Apple's and
//!   Windows' linkers refuse undefined symbols in a library themselves, so
//!   rustc's link reports them there, and no probe runs. With sanitizers
//!   kept, the probe checks the entry points only: their runtime comes
//!   with the caller's link.
//!
//! Windows with MSVC needs `cl.exe`, or `clang-cl` with `CXX=clang-cl`; both
//! get `/std:c++17 /EHsc` (C++17, and exceptions, which the core turns into
//! errors at its C boundary), and nothing extra is linked: the objects name
//! their runtime themselves.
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
//! - Cargo's instructions are printed last, once the core is built: a
//!   failure's message is then the first thing cargo shows.
//! - The script itself is compiled first, before anything else can start:
//!   it is written with plain loops over few types, because every generic
//!   adapter and element type is more code for rustc to generate.

use std::env;
use std::fs;
use std::io::ErrorKind;
use std::panic;
use std::path::{Path, PathBuf};
use std::process::{Command, Output, Stdio};

/// The core's source directories, under `src`, one per phase.
const SOURCE_DIRS: [&str; 6] = ["base", "tokens", "wire", "parser", "frontend", "traits"];
/// The core's C functions, which the proc macro calls (`src/frontend/ffi.h`).
const ENTRY_POINTS: [&str; 2] = ["trelmo_expand", "trelmo_free_output"];
/// The variables this script reads besides cargo's, each under `ENV_FORMS`
/// names (`env_name`).
const TOOL_VARS: [&str; 3] = ["CXX", "CXXFLAGS", "AR"];
const ENV_FORMS: usize = 4;
const KEEP_SANITIZERS: &str = "TRELMO_DERIVE_KEEP_SANITIZERS";
/// What a unit costs beyond its sources' bytes, in bytes: the shared headers
/// parsed again. Keeps the cold files from being cut into slivers on a
/// machine with many cores.
const UNIT_WEIGHT: u64 = 40_000;
/// How much of a failing tool's output the error shows.
const OUTPUT_LINES: usize = 20;
/// How many undefined symbols a failed link probe names.
const SYMBOLS_SHOWN: usize = 8;
/// What GNU ld, gold and lld write before a symbol they cannot find.
const LINKER_MISSING: [&str; 4] = [
    "undefined reference to ",
    "undefined symbol: ",
    "undefined symbol ",
    "symbol not found: ",
];
const CXX_HINT: &str = "trelmo-derive's core needs a C++17 compiler: set CXX \
                        (or HOST_CXX, CXX_<target>) to choose one and CXXFLAGS \
                        (or HOST_CXXFLAGS, CXXFLAGS_<target>) to add flags.";
const INSTALL_HINT: &str = "trelmo-derive compiles its C++17 core with the host's \
                            C++ compiler. Install one (Debian, Ubuntu: `apt-get \
                            install g++`; Fedora: `dnf install gcc-c++`; macOS: \
                            `xcode-select --install`; Windows: the C++ build tools \
                            of Visual Studio), or set CXX (or HOST_CXX, \
                            CXX_<target>) to name one.";
const LINK_CAUSES: &str = "Usual causes: a flag whose code needs a runtime library \
                           of its own (coverage or profiling: --coverage, \
                           -fprofile-generate), objects for another machine \
                           (-m32), or a compiler whose C++ runtime is libc++ \
                           (the symbols name std::__1) without -stdlib=libc++ in \
                           CXX or CXXFLAGS.";

/// A source file of the core.
struct Source {
    /// Relative to `src`.
    path: String,
    bytes: u64,
}

/// One translation unit: its last member, with the others included first.
struct Unit {
    name: String,
    optimised: bool,
    /// Relative to `src`.
    members: Vec<String>,
    weight: u64,
}

fn main() {
    let host = Host::from_cargo();
    let units = plan_units(&host);
    let toolchain = Toolchain::from_env(&host);
    let objects = compile(&host, &toolchain, &units);
    link(&host, &toolchain, &objects);
}

/// What cargo tells the script about the build.
struct Host {
    src: PathBuf,
    out_dir: PathBuf,
    target: String,
    /// The prefix of the variables that apply: `HOST` for a proc macro.
    kind: &'static str,
    msvc: bool,
    os: String,
    vendor: String,
    elf: bool,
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
        let vendor = env_or_empty("CARGO_CFG_TARGET_VENDOR");
        Host {
            src: PathBuf::from(env_var("CARGO_MANIFEST_DIR")).join("src"),
            out_dir: PathBuf::from(env_var("OUT_DIR")),
            kind,
            msvc: env_or_empty("CARGO_CFG_TARGET_ENV") == "msvc",
            os: env_or_empty("CARGO_CFG_TARGET_OS"),
            elf: env_or_empty("CARGO_CFG_TARGET_FAMILY").contains("unix") && vendor != "apple",
            vendor,
            jobs: env_or_empty("NUM_JOBS")
                .parse::<usize>()
                .unwrap_or(1)
                .max(1),
            target,
        }
    }
}

/// Phase 1: the core's sources, as the units compiled: the hot files in
/// one, optimised, the others split by size into about as many units as
/// cargo runs jobs.
fn plan_units(host: &Host) -> Vec<Unit> {
    let hot_files = hot_files();
    // In the list's order, which is the same on every machine.
    let mut hot = Unit {
        name: "hot".to_owned(),
        optimised: true,
        members: Vec::new(),
        weight: 0,
    };
    for file in &hot_files {
        hot.members.push((*file).to_owned());
    }
    let mut cold = Vec::new();
    for dir in SOURCE_DIRS {
        let entries = match fs::read_dir(host.src.join(dir)) {
            Ok(entries) => entries,
            Err(err) => fail(format!("trelmo-derive: cannot read src/{dir}: {err}")),
        };
        let mut sources = Vec::new();
        for entry in entries {
            let Ok(entry) = entry else { continue };
            let Ok(name) = entry.file_name().into_string() else {
                continue;
            };
            if !name.ends_with(".cpp") {
                continue;
            }
            let path = format!("{dir}/{name}");
            if !hot_files.contains(&path.as_str()) {
                let bytes = entry.metadata().map_or(0, |meta| meta.len());
                sources.push(Source { path, bytes });
            }
        }
        // Directory order is the file system's: sort for a stable build.
        sort_sources(&mut sources, false);
        cold.append(&mut sources);
    }
    let mut units = split(cold, host.jobs);
    units.push(hot);
    units
}

/// The files of `hot_files.txt`, one path under `src` a line; `#` starts a
/// comment. CMake reads the same list for the benchmarks.
fn hot_files() -> Vec<&'static str> {
    let mut files = Vec::new();
    for line in include_str!("hot_files.txt").lines() {
        let line = line.trim();
        if !line.is_empty() && !line.starts_with('#') {
            files.push(line);
        }
    }
    files
}

/// Phase 2: the compiler, its flags and the archiver the user chose, as the
/// core must be compiled with them.
struct Toolchain {
    cxx: Tool,
    cxx_args: Vec<String>,
    user_flags: Vec<String>,
    /// The flags as the user wrote them, for the runtime they choose.
    raw_flags: Vec<String>,
    /// Where CXXFLAGS came from, for messages.
    flags_note: String,
    keep_sanitizers: bool,
    /// The sanitizer flags left out.
    dropped: Vec<String>,
}

impl Toolchain {
    fn from_env(host: &Host) -> Toolchain {
        let cxx = Tool::from_env(
            "CXX",
            if host.msvc { "cl" } else { "c++" },
            &host.target,
            host.kind,
        );
        let (flags_var, flags_text) =
            lookup("CXXFLAGS", &host.target, host.kind).unwrap_or_default();
        let raw_flags = words(&flags_text);
        let flags_note = if flags_var.is_empty() {
            "No CXXFLAGS are set.".to_owned()
        } else {
            format!("CXXFLAGS (from {flags_var}): `{flags_text}`.")
        };
        let keep_sanitizers = !matches!(env_or_empty(KEEP_SANITIZERS).as_str(), "" | "0");
        let mut dropped = Vec::new();
        let cxx_args = adapt_flags(&cxx.words[1..], keep_sanitizers, &mut dropped);
        let user_flags = adapt_flags(&raw_flags, keep_sanitizers, &mut dropped);
        Toolchain {
            cxx,
            cxx_args,
            user_flags,
            raw_flags,
            flags_note,
            keep_sanitizers,
            dropped,
        }
    }
}

/// The compiled objects, and the compiler's warnings, printed once the
/// core is built so that a failure's message comes first.
struct Objects {
    paths: Vec<PathBuf>,
    warnings: String,
}

/// Phase 3: every unit compiled at once, each by its own child process.
fn compile(host: &Host, toolchain: &Toolchain, units: &[Unit]) -> Objects {
    let cxx = &toolchain.cxx;
    let mut running = Vec::new();
    for unit in units {
        let Some((last, included)) = unit.members.split_last() else {
            continue;
        };
        let object = host.out_dir.join(format!(
            "{}.{}",
            unit.name,
            if host.msvc { "obj" } else { "o" }
        ));
        // Cargo runs this script in the package directory: relative paths
        // keep the command and the preprocessed text the same in every
        // target directory, for compiler caches.
        let mut command = Command::new(&cxx.words[0]);
        command.args(&toolchain.cxx_args);
        if host.msvc {
            // MSVC's /O1 optimises for size; /O2 is its plain optimisation.
            let level = if unit.optimised { "/O2" } else { "/Od" };
            command.args(["/nologo", "/std:c++17", "/EHsc", level, "/Isrc"]);
            command.args(&toolchain.user_flags);
            for member in included {
                command.arg(format!("/FIsrc/{member}"));
            }
            command.arg("/c").arg(format!("src/{last}"));
            command.arg(format!("/Fo{}", object.display()));
        } else {
            // -O1 builds a fifth faster than -O2 and runs as fast here;
            // -pipe spares the assembler's temporary file.
            let level = if unit.optimised { "-O1" } else { "-O0" };
            command.args(["-std=c++17", level, "-pipe"]);
            // Windows code is position independent anyway, and some MinGW
            // compilers warn about the flag.
            if host.os != "windows" {
                command.arg("-fPIC");
            }
            command
                .arg("-Isrc")
                .args(&toolchain.user_flags)
                .arg("-fno-lto");
            for member in included {
                command.arg("-include").arg(format!("src/{member}"));
            }
            command.arg("-c").arg(format!("src/{last}"));
            command.arg("-o").arg(&object);
        }
        command.stdout(Stdio::piped()).stderr(Stdio::piped());
        running.push((unit, object, command.spawn()));
    }

    let mut objects = Objects {
        paths: Vec::new(),
        warnings: String::new(),
    };
    let mut first_failure = None;
    for (unit, object, child) in running {
        let label = format!("src/{{{}}}", unit.members.join(", "));
        let output = match child.and_then(|child| child.wait_with_output()) {
            Ok(output) => output,
            Err(err) if err.kind() == ErrorKind::NotFound => {
                first_failure.get_or_insert(format!(
                    "trelmo-derive: no C++ compiler: {} was not found.\n{INSTALL_HINT}",
                    cxx.describe()
                ));
                continue;
            }
            Err(err) => {
                first_failure.get_or_insert(format!(
                    "trelmo-derive: could not run the C++ compiler {}: {err}\n{CXX_HINT}",
                    cxx.describe()
                ));
                continue;
            }
        };
        if output.status.success() {
            warn(cxx, &label, &output, &mut objects.warnings);
        } else {
            first_failure.get_or_insert(format!(
                "trelmo-derive: the C++ compiler {} failed on {label} ({}). \
                 The first lines of its output:\n{}\n{}\n{CXX_HINT}",
                cxx.describe(),
                output.status,
                first_lines(&output),
                toolchain.flags_note
            ));
        }
        objects.paths.push(object);
    }
    if let Some(message) = first_failure {
        fail(message);
    }
    objects
}

/// Phase 4: the archive, the link probe, and cargo's instructions.
fn link(host: &Host, toolchain: &Toolchain, objects: &Objects) {
    let library = host.out_dir.join(if host.msvc {
        "trelmo_core.lib"
    } else {
        "libtrelmo_core.a"
    });
    archive(host.msvc, &library, &objects.paths, &host.target, host.kind);
    let runtime = cxx_runtime(
        host.msvc,
        &host.vendor,
        &host.os,
        &toolchain.cxx.words[1..],
        &toolchain.raw_flags,
    );
    if host.elf {
        let probe = host.out_dir.join("link_probe.so");
        let output = probe_link(
            &library,
            &probe,
            runtime,
            toolchain.keep_sanitizers,
            &host.target,
        );
        if let Some((linker, output)) = output {
            fail(format!(
                "trelmo-derive: the C++ core compiled by {} does not link into \
                 the proc macro, which rustc would report only as \"can't find \
                 crate for `trelmo_derive`\".\n{}\n{LINK_CAUSES}\n{}\n\
                 The first lines of the linker `{linker}`'s output:\n{}",
                toolchain.cxx.describe(),
                missing_symbols(&output),
                toolchain.flags_note,
                first_lines(&output)
            ));
        }
    }

    print!("{}", objects.warnings);
    if !toolchain.dropped.is_empty() {
        println!(
            "cargo:warning=trelmo-derive: the C++ core is compiled without {}: it runs \
             inside rustc, which has no sanitizer runtime for it ({KEEP_SANITIZERS}=1 \
             keeps them, for a build that links the runtime itself)",
            toolchain.dropped.join(" ")
        );
    }
    println!("cargo:rustc-link-search=native={}", host.out_dir.display());
    println!("cargo:rustc-link-lib=static=trelmo_core");
    if let Some(runtime) = runtime {
        println!("cargo:rustc-link-lib={runtime}");
    }
    println!("cargo:rerun-if-changed=build.rs");
    println!("cargo:rerun-if-changed=hot_files.txt");
    // A directory stands for every file under it, added and removed ones too.
    for dir in SOURCE_DIRS {
        println!("cargo:rerun-if-changed=src/{dir}");
    }
    for var in TOOL_VARS {
        for form in 0..ENV_FORMS {
            println!(
                "cargo:rerun-if-env-changed={}",
                env_name(var, &host.target, host.kind, form)
            );
        }
    }
    println!("cargo:rerun-if-env-changed={KEEP_SANITIZERS}");
}

/// Splits the sources (in name order) into at most `count` units of about
/// equal weight, largest file first into the lightest unit; fewer when a
/// unit would weigh less than parsing the headers again.
fn split(mut sources: Vec<Source>, count: usize) -> Vec<Unit> {
    let mut total = 0;
    for source in &sources {
        total += source.bytes;
    }
    let worth = usize::try_from(total / UNIT_WEIGHT).unwrap_or(usize::MAX);
    let count = count.min(worth).max(1);
    sort_sources(&mut sources, true);
    let mut units = Vec::new();
    for n in 0..count {
        units.push(Unit {
            name: format!("cold_{n}"),
            optimised: false,
            members: Vec::new(),
            weight: 0,
        });
    }
    for source in sources {
        let mut lightest = 0;
        for n in 1..units.len() {
            if units[n].weight < units[lightest].weight {
                lightest = n;
            }
        }
        units[lightest].weight += source.bytes;
        units[lightest].members.push(source.path);
    }
    units
}

/// Sorts by path, or by size, largest first (stable: equal sizes keep their
/// path order). The standard sorts are generic code of their own that this
/// script would compile again.
fn sort_sources(sources: &mut [Source], by_size: bool) {
    for i in 1..sources.len() {
        let mut j = i;
        while j > 0 {
            let (before, after) = (&sources[j - 1], &sources[j]);
            let out_of_order = if by_size {
                before.bytes < after.bytes
            } else {
                before.path > after.path
            };
            if !out_of_order {
                break;
            }
            sources.swap(j - 1, j);
            j -= 1;
        }
    }
}

/// The user's flags as the core is compiled with them: warnings stay
/// warnings, and sanitizer flags are dropped (into `dropped`) unless kept.
fn adapt_flags(flags: &[String], keep_sanitizers: bool, dropped: &mut Vec<String>) -> Vec<String> {
    let mut adapted = Vec::new();
    for flag in flags {
        if flag == "-Werror" || flag == "/WX" || flag == "-WX" {
            continue;
        }
        // A lone -Wno-error after them would not undo these.
        if let Some(warning) = flag.strip_prefix("-Werror=") {
            adapted.push(format!("-W{warning}"));
            continue;
        }
        if flag == "-pedantic-errors" {
            adapted.push("-Wpedantic".to_owned());
            continue;
        }
        let sanitizer = flag.starts_with("-fsanitize")
            || flag.starts_with("-fno-sanitize")
            || flag.starts_with("/fsanitize");
        if sanitizer && !keep_sanitizers {
            dropped.push(flag.clone());
            continue;
        }
        adapted.push(flag.clone());
    }
    adapted
}

/// A program named by an environment variable: its first word, then the
/// rest as leading arguments.
struct Tool {
    /// As the user wrote it, for messages.
    name: String,
    /// Where it came from, for messages.
    origin: String,
    words: Vec<String>,
}

impl Tool {
    /// The first variable of the lookup order with a word in it, or the
    /// default: an empty `CXX` exported by a CI image means "not set".
    fn from_env(var: &str, default: &str, target: &str, kind: &str) -> Tool {
        for form in 0..ENV_FORMS {
            let name = env_name(var, target, kind, form);
            let words = words(&env_or_empty(&name));
            if !words.is_empty() {
                return Tool {
                    name: words.join(" "),
                    origin: format!("from {name}"),
                    words,
                };
            }
        }
        Tool {
            name: default.to_owned(),
            origin: format!("the default, as no {var} variable is set"),
            words: vec![default.to_owned()],
        }
    }

    fn command(&self) -> Command {
        let mut command = Command::new(&self.words[0]);
        command.args(&self.words[1..]);
        command
    }

    /// The tool and where it came from, for messages.
    fn describe(&self) -> String {
        format!("`{}` ({})", self.name, self.origin)
    }
}

/// Cargo shows a build script's warnings for path dependencies only: to us
/// while we work on the core, not to the crate's users.
fn warn(cxx: &Tool, label: &str, output: &Output, warnings: &mut String) {
    let text = String::from_utf8_lossy(&output.stderr);
    let mut first = None;
    for line in text.lines() {
        if line.contains("warning") {
            first = Some(line);
            break;
        }
        if first.is_none() && !line.trim().is_empty() {
            first = Some(line);
        }
    }
    if let Some(first) = first {
        warnings.push_str(&format!(
            "cargo:warning=the C++ compiler `{}` warned on {label}: {first}\n",
            cxx.name
        ));
    }
}

/// The C++ runtime library the objects need at link time, if any.
fn cxx_runtime(
    msvc: bool,
    vendor: &str,
    os: &str,
    cxx_args: &[String],
    flags: &[String],
) -> Option<&'static str> {
    if msvc {
        return None;
    }
    // A compiler told which runtime to use wins over the target's default;
    // the last word that says so wins, and the flags come after CXX's.
    let mut chosen = None;
    for words in [cxx_args, flags] {
        for word in words {
            match word.as_str() {
                "-stdlib=libc++" => chosen = Some("c++"),
                "-stdlib=libstdc++" => chosen = Some("stdc++"),
                _ => {}
            }
        }
    }
    if chosen.is_some() {
        return chosen;
    }
    if vendor == "apple" || os == "freebsd" || os == "openbsd" {
        return Some("c++");
    }
    if os == "android" {
        return Some("c++_shared");
    }
    // Linux, NetBSD (its system compiler is GCC), MinGW and other Unixes.
    Some("stdc++")
}

fn archive(msvc: bool, library: &Path, objects: &[PathBuf], target: &str, kind: &str) {
    let ar = Tool::from_env("AR", if msvc { "lib" } else { "ar" }, target, kind);
    let hint = "Set AR (or HOST_AR, AR_<target>) to choose another archiver.";
    // A member of a removed source must not linger in the archive.
    let _ = fs::remove_file(library);
    let mut command = ar.command();
    if msvc {
        command
            .arg("/NOLOGO")
            .arg(format!("/OUT:{}", library.display()));
    } else {
        command.arg("crs").arg(library);
    }
    match command.args(objects).output() {
        Ok(output) if output.status.success() => {}
        Ok(output) => fail(format!(
            "trelmo-derive: the archiver {} failed ({}). \
             The first lines of its output:\n{}\n{hint}",
            ar.describe(),
            output.status,
            first_lines(&output)
        )),
        Err(err) => fail(format!(
            "trelmo-derive: could not run the archiver {}: {err}\n{hint}",
            ar.describe()
        )),
    }
}

/// Links the archive into a shared object as rustc links the proc macro
/// (cargo's linker for the host, the core's entry points pulled in, the C++
/// runtime after it), with every entry point required and, unless the
/// caller brings a sanitizer runtime, no symbol left undefined. Returns the
/// linker and its output when the link fails; nothing when it links, or
/// when there is no linker to run, which rustc then reports itself.
fn probe_link(
    library: &Path,
    probe: &Path,
    runtime: Option<&str>,
    allow_undefined: bool,
    target: &str,
) -> Option<(String, Output)> {
    let configured = env_or_empty("RUSTC_LINKER");
    let linker = if configured.is_empty() {
        "cc".to_owned()
    } else {
        configured
    };
    let mut command = Command::new(&linker);
    // rustc links with the toolchain's own lld here (its default on this
    // target since 1.90), which also takes half the time GNU ld takes over
    // the core's unoptimised objects.
    let rustc = PathBuf::from(env_or_empty("RUSTC"));
    if let Some(bin) = rustc.parent() {
        let lld_dir = bin.join("../lib/rustlib").join(target).join("bin/gcc-ld");
        if linker == "cc"
            && target == "x86_64-unknown-linux-gnu"
            && lld_dir.join("ld.lld").is_file()
        {
            command.arg(format!("-B{}", lld_dir.display()));
            command.arg("-fuse-ld=lld");
        }
    }
    command.arg("-shared").arg("-o").arg(probe);
    for symbol in &ENTRY_POINTS {
        command.arg(format!("-Wl,--undefined={symbol}"));
        // GNU ld, gold and lld all fail on a missing symbol in --defsym.
        command.arg(format!("-Wl,--defsym=trelmo_probe_{symbol}={symbol}"));
    }
    command.arg(library);
    if let Some(runtime) = runtime {
        command.arg(format!("-l{runtime}"));
    }
    if !allow_undefined {
        command.arg("-Wl,--no-undefined");
    }
    let Ok(output) = command.output() else {
        return None;
    };
    let _ = fs::remove_file(probe);
    if output.status.success() {
        return None;
    }
    Some((linker, output))
}

/// The symbols a failed link names as undefined, as one line. Matches the
/// wording of GNU ld, gold and lld.
fn missing_symbols(output: &Output) -> String {
    let text = String::from_utf8_lossy(&output.stderr);
    let mut missing: Vec<String> = Vec::new();
    for line in text.lines() {
        for marker in &LINKER_MISSING {
            let Some(at) = line.find(marker) else {
                continue;
            };
            // The name runs to its closing quote, or to the end of the line.
            let rest = &line.as_bytes()[at + marker.len()..];
            let quoted = !rest.is_empty() && (rest[0] == b'`' || rest[0] == b'\'');
            let start = usize::from(quoted);
            let mut end = start;
            while end < rest.len() && rest[end] != b'`' && rest[end] != b'\'' {
                end += 1;
            }
            let name = String::from_utf8_lossy(&rest[start..end]).trim().to_owned();
            let mut known = name.is_empty();
            for seen in &missing {
                known = known || *seen == name;
            }
            if !known {
                missing.push(name);
            }
            break;
        }
    }
    if missing.is_empty() {
        return "The linker names no undefined symbol.".to_owned();
    }
    let more = missing.len().saturating_sub(SYMBOLS_SHOWN);
    missing.truncate(SYMBOLS_SHOWN);
    let mut line = format!("Undefined symbols: {}", missing.join(", "));
    if more > 0 {
        line.push_str(&format!(" and {more} more"));
    }
    line.push('.');
    line
}

/// The first lines a tool printed, errors first, indented.
fn first_lines(output: &Output) -> String {
    let mut text = String::from_utf8_lossy(&output.stderr).into_owned();
    text.push_str(&String::from_utf8_lossy(&output.stdout));
    let mut shown = String::new();
    let mut count = 0;
    for line in text.lines() {
        if count == OUTPUT_LINES {
            shown.push_str("\n    ...");
            break;
        }
        if count > 0 {
            shown.push('\n');
        }
        shown.push_str("    ");
        shown.push_str(line);
        count += 1;
    }
    if count == 0 {
        shown.push_str("    (no output)");
    }
    shown
}

/// Name `form` (from 0, in lookup order) of the `ENV_FORMS` that `var` is
/// looked up under.
fn env_name(var: &str, target: &str, kind: &str, form: usize) -> String {
    match form {
        0 => format!("{var}_{target}"),
        1 => format!("{var}_{}", target.replace('-', "_")),
        2 => format!("{kind}_{var}"),
        _ => var.to_owned(),
    }
}

/// The first of `var`'s names that is set, and its value.
fn lookup(var: &str, target: &str, kind: &str) -> Option<(String, String)> {
    for form in 0..ENV_FORMS {
        let name = env_name(var, target, kind, form);
        if let Ok(value) = env::var(&name) {
            return Some((name, value));
        }
    }
    None
}

fn env_var(name: &str) -> String {
    match env::var(name) {
        Ok(value) => value,
        Err(_) => fail(format!("cargo did not set {name}")),
    }
}

fn env_or_empty(name: &str) -> String {
    env::var(name).unwrap_or_default()
}

fn words(text: &str) -> Vec<String> {
    let mut words = Vec::new();
    for word in text.split_whitespace() {
        words.push(word.to_owned());
    }
    words
}

/// Stops the build with one message. The message is printed as it stands
/// and the unwinding skips the panic hook: a backtrace of this script (shown
/// whenever RUST_BACKTRACE is set) would only bury it.
fn fail(message: String) -> ! {
    eprintln!("\n{message}\n");
    panic::resume_unwind(Box::new(message));
}
