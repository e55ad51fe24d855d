//! Compiles the C++ core of trelmo-derive into a static library and links it,
//! with the target's C++ runtime, into the proc-macro crate.
//!
//! Every `.cpp` file under `src/platform`, `src/lib` and `src/traits` is part
//! of the core; the directories are read, so a new file needs no edit here.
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
//! The sources are compiled as a few unity files, each including several
//! `.cpp` files of one directory (their names are unique within it): every
//! translation unit parses the shared headers and generates their inline and
//! template code again, which was most of the core's build time (at -O2, 45
//! units took 24 CPU-seconds, 3 take 10). There are about as many units as
//! cargo runs jobs, each directory's files split into units of about equal
//! size.
//!
//! Objects are kept in `OUT_DIR` and recompiled only when one of their
//! sources, any header of the core or the compile command has changed, so a
//! re-run caused by the Rust files next to the C++ ones costs only the
//! archive step.

use std::env;
use std::fs;
use std::io;
use std::panic;
use std::path::{Path, PathBuf};
use std::process::{Child, Command, Output, Stdio};
use std::thread;
use std::time::SystemTime;

/// The core's source directories, under `src`.
const SOURCE_DIRS: [&str; 3] = ["platform", "lib", "traits"];
/// What a file weighs beyond its bytes when units are planned: its share of
/// header parsing and template instances. Tuned on the core with g++: it
/// gives `src/lib`, a few small but template-heavy files, two units at
/// `-j15` (a 3.4 s cold build instead of 4.1 s) and leaves `-j2` at three.
const FILE_WEIGHT: u64 = 6000;
/// How much of a failing tool's output the error shows.
const OUTPUT_LINES: usize = 20;
/// Our own level: cargo builds build dependencies at -O0 by default, and
/// unoptimised the core expands six times slower. Measured on a 200-field
/// generic struct, -O1 expands as fast as -O2 (within 5%) and builds the core
/// 20% faster, which counts most on a two-core machine; -Os is slower at both.
const OPT_LEVEL: &str = "1";

fn main() {
    let manifest_dir = PathBuf::from(env_var("CARGO_MANIFEST_DIR"));
    let out_dir = PathBuf::from(env_var("OUT_DIR"));
    let target = Target::from_env();

    let tree = SourceTree::read(&manifest_dir);
    let compiler = Compiler::from_env(&target, &manifest_dir.join("src"));

    let obj_dir = out_dir.join("obj");
    let jobs = env::var("NUM_JOBS")
        .ok()
        .and_then(|jobs| jobs.parse::<usize>().ok())
        .or_else(|| thread::available_parallelism().ok().map(usize::from))
        .unwrap_or(1)
        .max(1);
    let units = plan_units(&tree, jobs, &out_dir.join("unity"));
    let objects = compiler.compile_all(&units, tree.newest_header, &obj_dir);
    let library = out_dir.join(if target.msvc {
        "trelmo_core.lib"
    } else {
        "libtrelmo_core.a"
    });
    archive(&target, &library, &objects);

    // Printed last: cargo shows all of a failed script's output, and re-runs
    // a failed script anyway.
    println!("cargo:rerun-if-changed=build.rs");
    for var in ["CXX", "CXXFLAGS", "AR"] {
        println!("cargo:rerun-if-env-changed={var}");
    }
    for path in &tree.watched {
        println!("cargo:rerun-if-changed={}", path.display());
    }
    println!("cargo:rustc-link-search=native={}", out_dir.display());
    println!("cargo:rustc-link-lib=static=trelmo_core");
    if let Some(runtime) = target.cxx_runtime(&compiler.user_flags) {
        println!("cargo:rustc-link-lib={runtime}");
    }
}

/// Stops the build with one message. The message is printed as it stands
/// and the unwinding skips the panic hook: a backtrace of this script (shown
/// whenever RUST_BACKTRACE is set) would only bury it.
fn fail(message: String) -> ! {
    eprintln!("\n{message}\n");
    panic::resume_unwind(Box::new(message));
}

fn env_var(name: &str) -> String {
    env::var(name).unwrap_or_else(|_| fail(format!("cargo did not set {name}")))
}

fn env_words(name: &str) -> Vec<String> {
    env::var(name)
        .map(|value| value.split_whitespace().map(str::to_owned).collect())
        .unwrap_or_default()
}

/// What the build needs to know about the target (the host, for a proc
/// macro).
struct Target {
    os: String,
    vendor: String,
    msvc: bool,
}

impl Target {
    fn from_env() -> Self {
        let cfg = |name: &str| env::var(name).unwrap_or_default();
        Target {
            os: cfg("CARGO_CFG_TARGET_OS"),
            vendor: cfg("CARGO_CFG_TARGET_VENDOR"),
            msvc: cfg("CARGO_CFG_TARGET_ENV") == "msvc",
        }
    }

    /// The C++ runtime library the objects need at link time, if any.
    fn cxx_runtime(&self, user_flags: &[String]) -> Option<&'static str> {
        if self.msvc {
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
        if self.vendor == "apple" || matches!(self.os.as_str(), "freebsd" | "openbsd") {
            return Some("c++");
        }
        if self.os == "android" {
            return Some("c++_shared");
        }
        // Linux, NetBSD (its system compiler is GCC), MinGW and other Unixes.
        Some("stdc++")
    }
}

/// The core's files: sources to compile, and every file whose change must
/// re-run this script.
struct SourceTree {
    /// Each directory's name and sources, in name order.
    dirs: Vec<(&'static str, Vec<PathBuf>)>,
    newest_header: Option<SystemTime>,
    /// Relative to the package: the directories, which notice files that
    /// are added or removed, and each C++ file.
    watched: Vec<PathBuf>,
}

impl SourceTree {
    fn read(manifest_dir: &Path) -> Self {
        let mut dirs = Vec::new();
        let mut newest_header = None;
        let mut watched = Vec::new();
        for dir in SOURCE_DIRS {
            let relative = Path::new("src").join(dir);
            let unreadable = |err: io::Error| -> ! {
                fail(format!(
                    "trelmo-derive: cannot read {}: {err}",
                    relative.display()
                ))
            };
            let mut paths: Vec<PathBuf> = fs::read_dir(manifest_dir.join(&relative))
                .unwrap_or_else(|err| unreadable(err))
                .map(|entry| entry.map(|entry| entry.path()))
                .collect::<io::Result<_>>()
                .unwrap_or_else(|err| unreadable(err));
            paths.sort();
            watched.push(relative.clone());
            let mut sources = Vec::new();
            for path in paths {
                match path.extension().and_then(|ext| ext.to_str()) {
                    Some("cpp") => sources.push(path.clone()),
                    Some("h") => newest_header = newest_header.max(modified(&path)),
                    _ => continue,
                }
                watched.push(relative.join(path.file_name().unwrap_or_default()));
            }
            dirs.push((dir, sources));
        }
        SourceTree {
            dirs,
            newest_header,
            watched,
        }
    }
}

fn modified(path: &Path) -> Option<SystemTime> {
    fs::metadata(path).and_then(|meta| meta.modified()).ok()
}

/// One translation unit: a generated file that includes some sources of
/// one directory.
struct Unit {
    /// The generated file, `OUT_DIR/unity/<dir>_<n>.cpp`.
    path: PathBuf,
    /// Its sources, in name order.
    members: Vec<PathBuf>,
    /// For messages: `src/<dir>/{a.cpp, b.cpp}`.
    label: String,
}

/// Splits each directory's sources into units: about `jobs` in all, in
/// proportion to the directories' sizes, at least one per directory, and
/// within a directory of about equal size (largest file first into the
/// lightest unit). Writes each unit's file when its text has changed, so
/// that an unchanged unit keeps its object.
fn plan_units(tree: &SourceTree, jobs: usize, unit_dir: &Path) -> Vec<Unit> {
    if let Err(err) = fs::create_dir_all(unit_dir) {
        fail(format!(
            "trelmo-derive: cannot write to {}: {err}",
            unit_dir.display()
        ));
    }
    // A file's weight: its bytes, plus what including the shared headers
    // costs again in its own unit, so that a directory of a few small but
    // template-heavy files still gets its share of units.
    let size = |path: &Path| fs::metadata(path).map_or(0, |meta| meta.len()) + FILE_WEIGHT;
    let total: u64 = tree
        .dirs
        .iter()
        .flat_map(|(_, sources)| sources)
        .map(|path| size(path))
        .sum::<u64>()
        .max(1);
    let mut units = Vec::new();
    for (dir, sources) in &tree.dirs {
        let dir_size: u64 = sources.iter().map(|path| size(path)).sum();
        let share = (jobs as u64 * dir_size + total / 2) / total;
        let count = usize::try_from(share)
            .unwrap_or(usize::MAX)
            .clamp(1, sources.len().max(1));
        let mut largest_first: Vec<(u64, &PathBuf)> =
            sources.iter().map(|path| (size(path), path)).collect();
        largest_first.sort_by(|a, b| b.0.cmp(&a.0).then_with(|| a.1.cmp(b.1)));
        let mut bins: Vec<(u64, Vec<PathBuf>)> = vec![(0, Vec::new()); count];
        for (bytes, path) in largest_first {
            if let Some(lightest) = bins.iter_mut().min_by_key(|bin| bin.0) {
                lightest.0 += bytes;
                lightest.1.push(path.clone());
            }
        }
        for (n, (_, mut members)) in bins.into_iter().enumerate() {
            if members.is_empty() {
                continue;
            }
            members.sort();
            let path = unit_dir.join(format!("{dir}_{n}.cpp"));
            let mut text =
                format!("// Generated by trelmo-derive's build script: src/{dir}, unit {n}.\n");
            for member in &members {
                // Forward slashes: a backslash in an include is not portable.
                let include = member.display().to_string().replace('\\', "/");
                text.push_str(&format!("#include \"{include}\"\n"));
            }
            if fs::read_to_string(&path).ok().as_deref() != Some(text.as_str()) {
                if let Err(err) = fs::write(&path, &text) {
                    fail(format!(
                        "trelmo-derive: cannot write {}: {err}",
                        path.display()
                    ));
                }
            }
            let names: Vec<String> = members
                .iter()
                .map(|member| {
                    member
                        .file_name()
                        .unwrap_or_default()
                        .to_string_lossy()
                        .into_owned()
                })
                .collect();
            units.push(Unit {
                path,
                members,
                label: format!("src/{dir}/{{{}}}", names.join(", ")),
            });
        }
    }
    units
}

/// The object file of a unit: `<dir>_<n>.o`.
fn object_name(unit: &Unit, msvc: bool) -> String {
    let stem = unit.path.file_stem().unwrap_or_default().to_string_lossy();
    format!("{stem}.{}", if msvc { "obj" } else { "o" })
}

struct Compiler {
    /// `CXX` as the user wrote it, for messages.
    name: String,
    program: String,
    /// Leading words of `CXX`, our flags, then `CXXFLAGS`.
    args: Vec<String>,
    user_flags: Vec<String>,
    msvc: bool,
}

impl Compiler {
    fn from_env(target: &Target, include_dir: &Path) -> Self {
        let default = if target.msvc { "cl" } else { "c++" };
        let mut words = env_words("CXX");
        if words.is_empty() {
            words.push(default.to_owned());
        }
        let name = words.join(" ");
        let program = words.remove(0);
        let include = include_dir.display();
        let mut args = words;
        if target.msvc {
            // MSVC's /O1 optimises for size; /O2 is its plain optimisation.
            args.extend(
                ["/nologo", "/std:c++17", "/EHsc", "/O2"]
                    .map(str::to_owned)
                    .into_iter()
                    .chain([format!("/I{include}")]),
            );
        } else {
            args.extend(["-std=c++17".to_owned(), format!("-O{OPT_LEVEL}")]);
            // Windows code is position independent anyway, and some MinGW
            // compilers warn about the flag.
            if target.os != "windows" {
                args.push("-fPIC".to_owned());
            }
            args.push(format!("-I{include}"));
        }
        let user_flags = env_words("CXXFLAGS");
        args.extend(user_flags.iter().cloned());
        Compiler {
            name,
            program,
            args,
            user_flags,
            msvc: target.msvc,
        }
    }

    fn command(&self, source: &Path, object: &Path) -> Command {
        let mut command = Command::new(&self.program);
        command.args(&self.args);
        if self.msvc {
            command
                .arg("/c")
                .arg(source)
                .arg(format!("/Fo{}", object.display()));
        } else {
            command.arg("-c").arg(source).arg("-o").arg(object);
        }
        command
    }

    /// Compiles every stale unit and gives all the objects. The first
    /// failure in unit order is the one reported.
    fn compile_all(
        &self,
        units: &[Unit],
        newest_header: Option<SystemTime>,
        obj_dir: &Path,
    ) -> Vec<PathBuf> {
        let stamp = format!("{}\n{}\n", self.program, self.args.join("\n"));
        let stamp_path = obj_dir.join("command.txt");
        if fs::read_to_string(&stamp_path).ok().as_deref() != Some(stamp.as_str()) {
            // Another compiler or other flags: nothing built before counts.
            let _ = fs::remove_dir_all(obj_dir);
        }
        fs::create_dir_all(obj_dir)
            .and_then(|()| fs::write(&stamp_path, &stamp))
            .unwrap_or_else(|err| {
                fail(format!(
                    "trelmo-derive: cannot write to {}: {err}",
                    obj_dir.display()
                ))
            });

        let objects: Vec<PathBuf> = units
            .iter()
            .map(|unit| obj_dir.join(object_name(unit, self.msvc)))
            .collect();
        let stale: Vec<usize> = (0..objects.len())
            .filter(|&i| {
                let built = match modified(&objects[i]) {
                    Some(time) => time,
                    None => return true,
                };
                let unit = &units[i];
                let newest_input = unit
                    .members
                    .iter()
                    .chain([&unit.path])
                    .map(|path| modified(path))
                    .fold(newest_header, Option::max);
                match newest_input {
                    Some(newest_input) => newest_input >= built,
                    None => true,
                }
            })
            .collect();
        // There are about as many units as jobs (a few more at most, one per
        // directory), so every stale unit's compiler starts at once as a
        // child process; the script needs no threads of its own.
        let running: Vec<(usize, PathBuf, io::Result<Child>)> = stale
            .iter()
            .map(|&i| {
                // Written aside and renamed when complete, so that an
                // interrupted build leaves no object that looks fresh.
                let partial = objects[i].with_extension("partial");
                let child = self
                    .command(&units[i].path, &partial)
                    .stdout(Stdio::piped())
                    .stderr(Stdio::piped())
                    .spawn();
                (i, partial, child)
            })
            .collect();
        let mut first_failure = None;
        for (i, partial, child) in running {
            let result = child.and_then(Child::wait_with_output);
            let failure = self.failure(&units[i].label, result).or_else(|| {
                let renamed = fs::rename(&partial, &objects[i]);
                renamed.err().map(|err| {
                    format!(
                        "trelmo-derive: cannot write {}: {err}",
                        objects[i].display()
                    )
                })
            });
            if let Some(message) = failure {
                let _ = fs::remove_file(&partial);
                first_failure.get_or_insert(message);
            }
        }
        if let Some(message) = first_failure {
            fail(message);
        }
        objects
    }

    fn failure(&self, label: &str, result: io::Result<Output>) -> Option<String> {
        let hint = "trelmo-derive's core needs a C++17 compiler: set CXX to choose \
                    one and CXXFLAGS to add flags.";
        let output = match result {
            Ok(output) => output,
            Err(err) => {
                return Some(format!(
                    "trelmo-derive: could not run the C++ compiler `{}`: {err}\n{hint}",
                    self.name
                ))
            }
        };
        if output.status.success() {
            // Cargo shows these for path dependencies only: to us while we
            // work on the core, not to the crate's users.
            let warnings = String::from_utf8_lossy(&output.stderr);
            let mut lines = warnings.lines().filter(|line| !line.trim().is_empty());
            let first_warning = warnings.lines().find(|line| line.contains("warning"));
            if let Some(first) = first_warning.or_else(|| lines.next()) {
                println!(
                    "cargo:warning=the C++ compiler `{}` warned on {}: {first}",
                    self.name, label
                );
            }
            return None;
        }
        Some(format!(
            "trelmo-derive: the C++ compiler `{}` failed on {} ({}). \
             The first lines of its output:\n{}\n{hint}",
            self.name,
            label,
            output.status,
            first_lines(&output)
        ))
    }
}

/// The first lines a tool printed, errors first, indented.
fn first_lines(output: &Output) -> String {
    let text = format!(
        "{}{}",
        String::from_utf8_lossy(&output.stderr),
        String::from_utf8_lossy(&output.stdout)
    );
    let mut lines: Vec<String> = text
        .lines()
        .take(OUTPUT_LINES)
        .map(|line| format!("    {line}"))
        .collect();
    if text.lines().count() > OUTPUT_LINES {
        lines.push("    ...".to_owned());
    }
    if lines.is_empty() {
        lines.push("    (no output)".to_owned());
    }
    lines.join("\n")
}

fn archive(target: &Target, library: &Path, objects: &[PathBuf]) {
    let default = if target.msvc { "lib" } else { "ar" };
    let mut words = env_words("AR");
    if words.is_empty() {
        words.push(default.to_owned());
    }
    let name = words.join(" ");
    // A member of a removed source must not linger in the archive.
    let _ = fs::remove_file(library);
    let mut command = Command::new(words.remove(0));
    command.args(words);
    if target.msvc {
        command
            .arg("/NOLOGO")
            .arg(format!("/OUT:{}", library.display()));
    } else {
        command.arg("crs").arg(library);
    }
    command.args(objects);
    match command.output() {
        Ok(output) if output.status.success() => {}
        Ok(output) => fail(format!(
            "trelmo-derive: the archiver `{name}` failed ({}). The first lines of its output:\n{}\n\
             Set AR to choose another archiver.",
            output.status,
            first_lines(&output)
        )),
        Err(err) => fail(format!(
            "trelmo-derive: could not run the archiver `{name}`: {err}\n\
             Set AR to choose another archiver."
        )),
    }
}
