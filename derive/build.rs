//! Compiles the C++ core of trelmo-derive into a static library and links it,
//! with the target's C++ runtime, into the proc-macro crate.
//!
//! Every `.cpp` file under the core's phase directories (`src/base`,
//! `src/tokens`, `src/wire`, `src/lexer`, `src/parser`, `src/frontend`,
//! `src/traits`) is part of the core; the directories are read, so a new
//! file needs no edit here. (`src/standalone` serves tests and tools only.)
//!
//! Environment:
//! - `CXX`: the C++17 compiler (default `c++`, `cl` on MSVC targets). Words
//!   after the first are passed first, so `CXX="ccache g++"` works.
//! - `CXXFLAGS`: extra flags, split on whitespace, passed after ours.
//! - `AR`: the archiver (default `ar`, `lib` on MSVC targets).
//!
//! Windows with MSVC needs `cl.exe`, or `clang-cl` with `CXX=clang-cl`; both
//! get `/std:c++17 /EHsc` (C++17, and exceptions, which the core turns into
//! errors at its C boundary), and nothing extra is linked: the objects name
//! their runtime themselves.
//!
//! This script sits on the critical path of every clean build, so it does
//! little, and what it compiles is chosen by measurement:
//! - The sources are compiled as a few unity files, each including several
//!   `.cpp` files (file-scope names are unique across the core): every
//!   translation unit parses the shared headers and generates their inline
//!   code again.
//! - A derive call spends almost all of its time in the few files of
//!   `HOT_FILES`: reading the wire buffer, walking tokens, building and
//!   writing the output. Those are optimised; the rest (the parser's
//!   grammar, the lexer, the derives' decisions, all of them visited a few
//!   times per call) is compiled without optimisation, which costs half as
//!   much to build. Measured on the benchmarks' typical struct, a derive
//!   call takes a third longer than with everything optimised, and the
//!   core builds in half the time.
//! - Each unit's compiler is a child process, all started at once: there
//!   are about as many units as cargo runs jobs.
//! - The script itself is compiled first, before anything else can start:
//!   it is written with plain loops over few types, because every generic
//!   adapter and element type is more code for rustc to generate.

use std::env;
use std::fs;
use std::panic;
use std::path::{Path, PathBuf};
use std::process::{Command, Output, Stdio};

/// The core's source directories, under `src`, one per phase.
const SOURCE_DIRS: [&str; 7] = [
    "base", "tokens", "wire", "lexer", "parser", "frontend", "traits",
];
/// Files compiled with optimisation, relative to `src`.
const HOT_FILES: [&str; 7] = [
    "wire/output_encoding.cpp",
    "parser/parse_cursor.cpp",
    "base/text.cpp",
    "tokens/token_buffer.cpp",
    "tokens/token_stream.cpp",
    "base/vec.cpp",
    "wire/wire.cpp",
];
/// What a unit costs beyond its sources' bytes, in bytes: the shared headers
/// parsed again. Keeps the cold files from being cut into slivers on a
/// machine with many cores.
const UNIT_WEIGHT: u64 = 40_000;
/// How much of a failing tool's output the error shows.
const OUTPUT_LINES: usize = 20;
const CXX_HINT: &str = "trelmo-derive's core needs a C++17 compiler: \
                        set CXX to choose one and CXXFLAGS to add flags.";

/// A source file of the core.
struct Source {
    /// Relative to `src`.
    path: String,
    bytes: u64,
}

/// One translation unit: a generated file including some of the sources.
struct Unit {
    name: String,
    optimised: bool,
    /// Relative to `src`.
    members: Vec<String>,
    weight: u64,
}

fn main() {
    let src = PathBuf::from(env_var("CARGO_MANIFEST_DIR")).join("src");
    let out_dir = PathBuf::from(env_var("OUT_DIR"));
    let msvc = env_or_empty("CARGO_CFG_TARGET_ENV") == "msvc";
    let os = env_or_empty("CARGO_CFG_TARGET_OS");
    let jobs = env_or_empty("NUM_JOBS")
        .parse::<usize>()
        .unwrap_or(1)
        .max(1);

    println!("cargo:rerun-if-changed=build.rs");
    println!("cargo:rerun-if-env-changed=CXX");
    println!("cargo:rerun-if-env-changed=CXXFLAGS");
    println!("cargo:rerun-if-env-changed=AR");

    let mut hot = Unit {
        name: "hot".to_owned(),
        optimised: true,
        members: Vec::new(),
        weight: 0,
    };
    let mut cold = Vec::new();
    for dir in SOURCE_DIRS {
        // The directory itself notices files that are added or removed.
        println!("cargo:rerun-if-changed=src/{dir}");
        let entries = match fs::read_dir(src.join(dir)) {
            Ok(entries) => entries,
            Err(err) => fail(format!("trelmo-derive: cannot read src/{dir}: {err}")),
        };
        let mut sources = Vec::new();
        for entry in entries {
            let Ok(entry) = entry else { continue };
            let Ok(name) = entry.file_name().into_string() else {
                continue;
            };
            let is_source = name.ends_with(".cpp");
            if !is_source && !name.ends_with(".h") {
                continue;
            }
            let path = format!("{dir}/{name}");
            println!("cargo:rerun-if-changed=src/{path}");
            if !is_source {
                continue;
            }
            if HOT_FILES.contains(&path.as_str()) {
                hot.members.push(path);
            } else {
                let bytes = entry.metadata().map_or(0, |meta| meta.len());
                sources.push(Source { path, bytes });
            }
        }
        // Directory order is the file system's: sort for a stable build.
        sort_sources(&mut sources, false);
        cold.append(&mut sources);
    }

    let mut units = split(cold, jobs);
    units.push(hot);
    let cxx = Tool::from_env("CXX", if msvc { "cl" } else { "c++" });
    let user_flags = env_words("CXXFLAGS");
    let mut running = Vec::new();
    for unit in &units {
        if unit.members.is_empty() {
            continue;
        }
        let source = out_dir.join(format!("{}.cpp", unit.name));
        let mut text = String::from("// Generated by trelmo-derive's build script.\n");
        for member in &unit.members {
            // Forward slashes: a backslash in an include is not portable.
            let path = src.join(member).display().to_string().replace('\\', "/");
            text.push_str("#include \"");
            text.push_str(&path);
            text.push_str("\"\n");
        }
        if let Err(err) = fs::write(&source, text) {
            fail(format!(
                "trelmo-derive: cannot write {}: {err}",
                source.display()
            ));
        }
        let object = out_dir.join(format!("{}.{}", unit.name, if msvc { "obj" } else { "o" }));
        let mut command = cxx.command();
        if msvc {
            // MSVC's /O1 optimises for size; /O2 is its plain optimisation.
            let level = if unit.optimised { "/O2" } else { "/Od" };
            command.args(["/nologo", "/std:c++17", "/EHsc", level]);
            command.arg(format!("/I{}", src.display()));
            command.args(&user_flags).arg("/c").arg(&source);
            command.arg(format!("/Fo{}", object.display()));
        } else {
            // -O1 builds a fifth faster than -O2 and runs as fast here;
            // -pipe spares the assembler's temporary file.
            let level = if unit.optimised { "-O1" } else { "-O0" };
            command.args(["-std=c++17", level, "-pipe"]);
            // Windows code is position independent anyway, and some MinGW
            // compilers warn about the flag.
            if os != "windows" {
                command.arg("-fPIC");
            }
            command.arg(format!("-I{}", src.display()));
            command.args(&user_flags).arg("-c").arg(&source);
            command.arg("-o").arg(&object);
        }
        command.stdout(Stdio::piped()).stderr(Stdio::piped());
        running.push((unit, object, command.spawn()));
    }

    let mut objects = Vec::new();
    let mut first_failure = None;
    for (unit, object, child) in running {
        let label = format!("src/{{{}}}", unit.members.join(", "));
        let output = match child.and_then(|child| child.wait_with_output()) {
            Ok(output) => output,
            Err(err) => {
                first_failure.get_or_insert(format!(
                    "trelmo-derive: could not run the C++ compiler `{}`: {err}\n{CXX_HINT}",
                    cxx.name
                ));
                continue;
            }
        };
        if output.status.success() {
            warn(&cxx, &label, &output);
        } else {
            first_failure.get_or_insert(format!(
                "trelmo-derive: the C++ compiler `{}` failed on {label} ({}). \
                 The first lines of its output:\n{}\n{CXX_HINT}",
                cxx.name,
                output.status,
                first_lines(&output)
            ));
        }
        objects.push(object);
    }
    if let Some(message) = first_failure {
        fail(message);
    }

    let library = out_dir.join(if msvc {
        "trelmo_core.lib"
    } else {
        "libtrelmo_core.a"
    });
    archive(msvc, &library, &objects);
    println!("cargo:rustc-link-search=native={}", out_dir.display());
    println!("cargo:rustc-link-lib=static=trelmo_core");
    let vendor = env_or_empty("CARGO_CFG_TARGET_VENDOR");
    if let Some(runtime) = cxx_runtime(msvc, &vendor, &os, &user_flags) {
        println!("cargo:rustc-link-lib={runtime}");
    }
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

/// A program named by an environment variable: its first word, then the
/// rest as leading arguments.
struct Tool {
    /// As the user wrote it, for messages.
    name: String,
    words: Vec<String>,
}

impl Tool {
    fn from_env(var: &str, default: &str) -> Tool {
        let mut words = env_words(var);
        if words.is_empty() {
            words.push(default.to_owned());
        }
        Tool {
            name: words.join(" "),
            words,
        }
    }

    fn command(&self) -> Command {
        let mut command = Command::new(&self.words[0]);
        command.args(&self.words[1..]);
        command
    }
}

/// Cargo shows a build script's warnings for path dependencies only: to us
/// while we work on the core, not to the crate's users.
fn warn(cxx: &Tool, label: &str, output: &Output) {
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
        println!(
            "cargo:warning=the C++ compiler `{}` warned on {label}: {first}",
            cxx.name
        );
    }
}

/// The C++ runtime library the objects need at link time, if any.
fn cxx_runtime(msvc: bool, vendor: &str, os: &str, user_flags: &[String]) -> Option<&'static str> {
    if msvc {
        return None;
    }
    // A compiler told which runtime to use wins over the target's default.
    for flag in user_flags.iter().rev() {
        match flag.as_str() {
            "-stdlib=libc++" => return Some("c++"),
            "-stdlib=libstdc++" => return Some("stdc++"),
            _ => {}
        }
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

fn archive(msvc: bool, library: &Path, objects: &[PathBuf]) {
    let ar = Tool::from_env("AR", if msvc { "lib" } else { "ar" });
    let hint = "Set AR to choose another archiver.";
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
            "trelmo-derive: the archiver `{}` failed ({}). \
             The first lines of its output:\n{}\n{hint}",
            ar.name,
            output.status,
            first_lines(&output)
        )),
        Err(err) => fail(format!(
            "trelmo-derive: could not run the archiver `{}`: {err}\n{hint}",
            ar.name
        )),
    }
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

fn env_var(name: &str) -> String {
    match env::var(name) {
        Ok(value) => value,
        Err(_) => fail(format!("cargo did not set {name}")),
    }
}

fn env_or_empty(name: &str) -> String {
    env::var(name).unwrap_or_default()
}

fn env_words(name: &str) -> Vec<String> {
    let mut words = Vec::new();
    for word in env_or_empty(name).split_whitespace() {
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
