//! Compile-fail and run-pass fixtures, compiled with rustc against the
//! `trelmo` library built with its derives.
//!
//! A compile-fail fixture (`tests/compile_fail/*.rs`) is a library crate
//! with one fault. Each expected error stands as a trailing comment on the
//! line where rustc reports it, `//~ ERROR COL: MESSAGE`, or on a later line
//! with one `^` per line up (`//~^ ERROR COL: MESSAGE`). COL is rustc's
//! 1-based column; MESSAGE must be contained in rustc's message. Every
//! expectation must be met; other errors (follow-on errors of rustc) are
//! allowed.
//!
//! A run-pass fixture (`tests/run_pass/*.rs`) is a binary crate that must
//! compile without errors and exit successfully.
//!
//! The library is built with the derive features this test is built with:
//! `compact-checks` included, the fixtures run against the compact field
//! checks, and must meet the same expectations.
//!
//! Header lines, before the first line that is not a comment:
//! `// extern: NAME` names the trait library `NAME` instead of `trelmo`;
//! `// helper: FILE` first compiles `tests/helper_crates/FILE` as a library
//! crate (named after the file) that sees the trait library, and passes it to
//! the fixture; `// no other errors` makes any error beyond the expected ones
//! a failure.
#![cfg(feature = "derive")]

use std::path::{Path, PathBuf};
use std::process::Command;
use std::sync::OnceLock;

struct Artifacts {
    rlib: PathBuf,
    deps: PathBuf,
}

/// The features `trelmo` is built with for the fixtures: the derives, in the
/// mode this test is built in.
const FEATURES: &str = if cfg!(feature = "compact-checks") {
    "derive,compact-checks"
} else {
    "derive"
};

/// Builds `trelmo` with its derives in a target directory of our own (the
/// outer cargo's may be locked) and finds the library it made.
fn artifacts() -> &'static Artifacts {
    static ARTIFACTS: OnceLock<Artifacts> = OnceLock::new();
    ARTIFACTS.get_or_init(|| {
        let manifest_dir = Path::new(env!("CARGO_MANIFEST_DIR"));
        // Inside the outer build's own target directory, so that builds with
        // different target directories never share it.
        let target_dir = Path::new(env!("CARGO_TARGET_TMPDIR")).join("fixtures");
        let cargo = std::env::var("CARGO").unwrap_or_else(|_| "cargo".into());
        let output = Command::new(cargo)
            .args(["build", "-q", "-p", "trelmo", "--features", FEATURES])
            .arg("--message-format=json")
            .arg("--target-dir")
            .arg(&target_dir)
            .current_dir(manifest_dir)
            .output()
            .expect("cannot run cargo");
        assert!(
            output.status.success(),
            "building trelmo failed:\n{}",
            String::from_utf8_lossy(&output.stderr)
        );
        let stdout = String::from_utf8_lossy(&output.stdout);
        let artifact = |extension: &str| {
            stdout
                .lines()
                .filter(|line| line.contains("\"reason\":\"compiler-artifact\""))
                .filter(|line| line.contains("\"name\":\"trelmo\""))
                .flat_map(|line| line.split('"'))
                .find(|piece| piece.ends_with(extension))
                .map(PathBuf::from)
                .unwrap_or_else(|| panic!("cargo reported no trelmo {extension}"))
        };
        let rlib = artifact(".rlib");
        // The metadata file stays in `deps/`, beside the derive crate.
        let rmeta = artifact(".rmeta");
        let deps = rmeta.parent().expect("rmeta has a directory").to_path_buf();
        Artifacts { rlib, deps }
    })
}

struct Expectation {
    line: usize,
    column: usize,
    message: String,
}

struct Fixture {
    path: PathBuf,
    source: String,
    extern_name: String,
    helpers: Vec<String>,
    no_other_errors: bool,
}

impl Fixture {
    fn read(path: &Path) -> Fixture {
        let source = std::fs::read_to_string(path).expect("readable fixture");
        let mut extern_name = "trelmo".to_string();
        let mut helpers = Vec::new();
        let mut no_other_errors = false;
        for line in source.lines().take_while(|l| l.starts_with("//")) {
            if let Some(name) = line.strip_prefix("// extern: ") {
                extern_name = name.trim().to_string();
            } else if let Some(file) = line.strip_prefix("// helper: ") {
                helpers.push(file.trim().to_string());
            } else if line.trim() == "// no other errors" {
                no_other_errors = true;
            }
        }
        Fixture {
            path: path.to_path_buf(),
            source,
            extern_name,
            helpers,
            no_other_errors,
        }
    }

    fn expectations(&self) -> Vec<Expectation> {
        let mut expected = Vec::new();
        for (index, line) in self.source.lines().enumerate() {
            let Some(at) = line.find("//~") else { continue };
            let rest = &line[at + 3..];
            let ups = rest.chars().take_while(|&c| c == '^').count();
            let rest = rest[ups..].trim_start();
            let rest = rest
                .strip_prefix("ERROR")
                .unwrap_or_else(|| {
                    panic!("{}:{}: expected `ERROR`", self.path.display(), index + 1)
                })
                .trim_start();
            let (column, message) = rest.split_once(':').unwrap_or_else(|| {
                panic!(
                    "{}:{}: expected `COL: MESSAGE`",
                    self.path.display(),
                    index + 1
                )
            });
            expected.push(Expectation {
                line: index + 1 - ups,
                column: column.trim().parse().expect("a column number"),
                message: message.trim().to_string(),
            });
        }
        expected
    }
}

/// Runs rustc on `path` with the trait library (and helper crates) visible.
fn rustc(
    path: &Path,
    crate_type: &str,
    extern_name: &str,
    externs: &[(String, PathBuf)],
    out_dir: &Path,
) -> std::process::Output {
    let artifacts = artifacts();
    let mut command = Command::new(std::env::var("RUSTC").unwrap_or_else(|_| "rustc".into()));
    command
        .args([
            "--edition",
            "2021",
            "--crate-type",
            crate_type,
            "--error-format=short",
        ])
        .arg("--out-dir")
        .arg(out_dir)
        .arg("-L")
        .arg(format!("dependency={}", artifacts.deps.display()))
        .arg("--extern")
        .arg(format!("{}={}", extern_name, artifacts.rlib.display()));
    for (name, rlib) in externs {
        command
            .arg("--extern")
            .arg(format!("{}={}", name, rlib.display()));
    }
    command.arg(path).output().expect("cannot run rustc")
}

fn compile(fixture: &Fixture, crate_type: &str, out_dir: &Path) -> std::process::Output {
    let helper_dir = Path::new(env!("CARGO_MANIFEST_DIR")).join("tests/helper_crates");
    let mut externs = Vec::new();
    for file in &fixture.helpers {
        let helper_path = helper_dir.join(file);
        let output = rustc(&helper_path, "rlib", &fixture.extern_name, &[], out_dir);
        assert!(
            output.status.success(),
            "helper crate {} failed:\n{}",
            helper_path.display(),
            String::from_utf8_lossy(&output.stderr)
        );
        let stem = helper_path
            .file_stem()
            .unwrap()
            .to_string_lossy()
            .into_owned();
        externs.push((stem.clone(), out_dir.join(format!("lib{stem}.rlib"))));
    }
    rustc(
        &fixture.path,
        crate_type,
        &fixture.extern_name,
        &externs,
        out_dir,
    )
}

/// `path:LINE:COL: error...: MESSAGE` lines of rustc's short format.
fn reported_errors(stderr: &str) -> Vec<(usize, usize, String)> {
    stderr
        .lines()
        .filter_map(|line| {
            let (location, rest) = line.split_once(": error")?;
            let mut parts = location.rsplitn(3, ':');
            let column = parts.next()?.parse().ok()?;
            let line_number = parts.next()?.parse().ok()?;
            let message = rest.split_once(": ").map(|(_, m)| m).unwrap_or(rest);
            Some((line_number, column, message.to_string()))
        })
        .collect()
}

fn fixtures_in(dir: &str) -> Vec<PathBuf> {
    let dir = Path::new(env!("CARGO_MANIFEST_DIR"))
        .join("tests")
        .join(dir);
    let mut paths: Vec<PathBuf> = std::fs::read_dir(&dir)
        .map(|entries| entries.filter_map(|e| e.ok()).map(|e| e.path()).collect())
        .unwrap_or_default();
    paths.retain(|p| p.extension().is_some_and(|e| e == "rs"));
    paths.sort();
    paths
}

fn scratch_dir(name: &str) -> PathBuf {
    let dir = Path::new(env!("CARGO_TARGET_TMPDIR"))
        .join("fixtures-out")
        .join(FEATURES.replace(',', "+"))
        .join(name);
    std::fs::create_dir_all(&dir).expect("scratch directory");
    dir
}

#[test]
fn compile_fail_fixtures() {
    let mut failures = Vec::new();
    for path in fixtures_in("compile_fail") {
        let fixture = Fixture::read(&path);
        let expected = fixture.expectations();
        assert!(
            !expected.is_empty(),
            "{}: no `//~ ERROR` expectation",
            path.display()
        );
        let name = path.file_stem().unwrap().to_string_lossy().into_owned();
        let output = compile(&fixture, "lib", &scratch_dir(&name));
        let stderr = String::from_utf8_lossy(&output.stderr);
        let reported = reported_errors(&stderr);
        if fixture.no_other_errors && reported.len() != expected.len() {
            failures.push(format!(
                "{}: expected {} errors, rustc reported {}:\n{}",
                path.display(),
                expected.len(),
                reported.len(),
                stderr
            ));
        }
        for e in &expected {
            let met = reported.iter().any(|(line, column, message)| {
                *line == e.line && *column == e.column && message.contains(&e.message)
            });
            if !met {
                failures.push(format!(
                    "{}: expected error at {}:{}: {}\nrustc said:\n{}",
                    path.display(),
                    e.line,
                    e.column,
                    e.message,
                    stderr
                ));
            }
        }
    }
    assert!(failures.is_empty(), "{}", failures.join("\n\n"));
}

#[test]
fn run_pass_fixtures() {
    let mut failures = Vec::new();
    for path in fixtures_in("run_pass") {
        let fixture = Fixture::read(&path);
        let name = path.file_stem().unwrap().to_string_lossy().into_owned();
        let out_dir = scratch_dir(&name);
        let output = compile(&fixture, "bin", &out_dir);
        if !output.status.success() {
            failures.push(format!(
                "{}: does not compile:\n{}",
                path.display(),
                String::from_utf8_lossy(&output.stderr)
            ));
            continue;
        }
        let run = Command::new(out_dir.join(&name))
            .output()
            .expect("cannot run fixture");
        if !run.status.success() {
            failures.push(format!(
                "{}: failed:\n{}",
                path.display(),
                String::from_utf8_lossy(&run.stderr)
            ));
        }
    }
    assert!(failures.is_empty(), "{}", failures.join("\n\n"));
}
