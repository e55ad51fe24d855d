//! The build script on every host Rust users build on, simulated here: it is
//! compiled as cargo compiles it and run with the environment cargo gives it
//! on each host, its tools replaced by scripts that record their arguments
//! and environment and write their outputs. For MSVC a fake installation
//! answers as Visual Studio's does: `vswhere.exe`, `reg` and the toolset's
//! version file with CRLF line ends, directories with Windows' own casing.
//! The table holds what each host must get: the optimised unit's command
//! line, the `INCLUDE` and `PATH` the compiler sees, the archiver's and the
//! link probe's commands, and the libraries cargo is told to link.
//!
//! This checks the script's decisions, not Windows' path handling: paths
//! are joined with `Path` on both sides, so the same table holds wherever
//! it runs.
#![cfg(unix)]

use std::collections::BTreeMap;
use std::env;
use std::fs;
use std::os::unix::fs::PermissionsExt;
use std::path::{Path, PathBuf};
use std::process::Command;

/// A fake Visual Studio, as the installer lays it out.
#[derive(Clone, Copy, PartialEq)]
enum Tree {
    /// No Visual Studio at all.
    None,
    /// Visual Studio 2022 17.4 or later: native ARM64 tools, the SDK in its
    /// default place beside a newer, leftover SDK directory.
    Vs2022,
    /// Visual Studio 2019: ARM64 only as a cross compiler from x64; the SDK
    /// installed elsewhere, found through the registry.
    Vs2019,
}

struct Case {
    name: &'static str,
    target: &'static str,
    /// CARGO_CFG_TARGET_ ARCH, OS, ENV, VENDOR, FAMILY, ABI, FEATURE.
    cfg: [&'static str; 7],
    tree: Tree,
    /// Set besides cargo's variables; `{root}` is the fake machine's root.
    env: &'static [(&'static str, &'static str)],
    /// The optimised unit's command, without its sources and objects; empty
    /// when the build must stop.
    compile: &'static [&'static str],
    /// `INCLUDE` as the compiler saw it, entry by entry.
    include: &'static [&'static str],
    /// The first entries of the compiler's `PATH`.
    path: &'static [&'static str],
    /// The archiver's program and the words before the objects.
    archive: &'static [&'static str],
    /// The link probe's linker and the words it adds to choose the linker
    /// (the rest is the same on every host); empty when no probe runs.
    probe: &'static [&'static str],
    /// `cargo:rustc-link-lib=` values, in order.
    libs: &'static [&'static str],
    /// The component vswhere is asked for; empty when it must not run.
    vswhere: &'static str,
    /// Pieces of the build's message, when it must stop.
    failure: &'static [&'static str],
    /// A piece of a `cargo:warning=` line that must be printed; without it
    /// there must be none.
    warning: &'static str,
}

const LINUX: [&str; 7] = ["x86_64", "linux", "gnu", "unknown", "unix", "", ""];
const MSVC64: [&str; 7] = ["x86_64", "windows", "msvc", "pc", "windows", "", ""];
const MSVC_ARM64: [&str; 7] = ["aarch64", "windows", "msvc", "pc", "windows", "", ""];
const X64_COMPONENT: &str = "Microsoft.VisualStudio.Component.VC.Tools.x86.x64";
const ARM64_COMPONENT: &str = "Microsoft.VisualStudio.Component.VC.Tools.ARM64";
const CORE_LIB: &str = "static=trelmo_core";
const PROBE_ENTRY_POINTS: [&str; 7] = [
    "-shared",
    "-o",
    "{out}/link_probe.so",
    "-Wl,--undefined=trelmo_expand",
    "-Wl,--defsym=trelmo_probe_trelmo_expand=trelmo_expand",
    "-Wl,--undefined=trelmo_free_output",
    "-Wl,--defsym=trelmo_probe_trelmo_free_output=trelmo_free_output",
];

#[rustfmt::skip]
const CASES: &[Case] = &[
    Case {
        name: "x86-64 macOS, rustc's deployment target",
        target: "x86_64-apple-darwin",
        cfg: ["x86_64", "macos", "", "apple", "unix", "", ""],
        tree: Tree::None,
        env: &[],
        compile: &["{root}/bin/c++", "-std=c++17", "-O1", "-pipe", "-Isrc", "-fPIC", "-fno-lto",
                   "-mmacosx-version-min=10.12"],
        include: &[], path: &[],
        archive: &["{root}/bin/ar", "crs", "{out}/libtrelmo_core.a"],
        probe: &[],
        libs: &[CORE_LIB, "c++"],
        vswhere: "", failure: &[], warning: "",
    },
    Case {
        name: "ARM64 macOS, MACOSX_DEPLOYMENT_TARGET",
        target: "aarch64-apple-darwin",
        cfg: ["aarch64", "macos", "", "apple", "unix", "", ""],
        tree: Tree::None,
        env: &[("MACOSX_DEPLOYMENT_TARGET", "12.3")],
        compile: &["{root}/bin/c++", "-std=c++17", "-O1", "-pipe", "-Isrc", "-fPIC", "-fno-lto",
                   "-mmacosx-version-min=12.3"],
        include: &[], path: &[],
        archive: &["{root}/bin/ar", "crs", "{out}/libtrelmo_core.a"],
        probe: &[],
        libs: &[CORE_LIB, "c++"],
        vswhere: "", failure: &[], warning: "",
    },
    Case {
        name: "x64 Windows, MSVC, no developer prompt",
        target: "x86_64-pc-windows-msvc",
        cfg: MSVC64,
        tree: Tree::Vs2022,
        // cl writes its warnings to standard output.
        env: &[("TRELMO_FAKE_WARNING", "src\\base\\text.h(3): warning C4819: code page")],
        compile: &["{vs22}/bin/Hostx64/x64/cl.exe", "/nologo", "/std:c++17", "/EHsc", "/utf-8",
                   "/permissive-", "/O2", "/Isrc", "/MD", "/GL-"],
        include: &["{vs22}/include", "{sdk}/10.0.22621.0/ucrt", "{sdk}/10.0.22621.0/um",
                   "{sdk}/10.0.22621.0/shared"],
        path: &["{vs22}/bin/Hostx64/x64"],
        archive: &["{vs22}/bin/Hostx64/x64/lib.exe", "/NOLOGO", "/OUT:{out}/trelmo_core.lib"],
        probe: &[],
        libs: &[CORE_LIB],
        vswhere: X64_COMPONENT, failure: &[],
        warning: "warned on src/{hot files}: src\\base\\text.h(3): warning C4819: code page",
    },
    Case {
        name: "x64 Windows, MSVC, x64 developer prompt",
        target: "x86_64-pc-windows-msvc",
        cfg: MSVC64,
        tree: Tree::Vs2022,
        env: &[("INCLUDE", "C:\\VS\\include;C:\\Kits\\ucrt"), ("VSCMD_ARG_TGT_ARCH", "X64"),
               ("PATH", "{root}/prompt")],
        compile: &["{root}/prompt/cl", "/nologo", "/std:c++17", "/EHsc", "/utf-8", "/permissive-",
                   "/O2", "/Isrc", "/MD", "/GL-"],
        include: &["C:\\VS\\include", "C:\\Kits\\ucrt"],
        path: &["{root}/prompt"],
        archive: &["{root}/prompt/lib", "/NOLOGO", "/OUT:{out}/trelmo_core.lib"],
        probe: &[],
        libs: &[CORE_LIB],
        vswhere: "", failure: &[], warning: "",
    },
    Case {
        name: "x64 Windows, MSVC, x86 developer prompt, crt-static, the user's /Zi",
        target: "x86_64-pc-windows-msvc",
        cfg: ["x86_64", "windows", "msvc", "pc", "windows", "", "crt-static,fxsr,sse,sse2"],
        tree: Tree::Vs2022,
        env: &[("INCLUDE", "C:\\VS\\include;C:\\Kits\\ucrt"), ("VSCMD_ARG_TGT_ARCH", "x86"),
               ("PATH", "{root}/prompt"),
               ("CXXFLAGS", "/W4 /Zi /MTd /EHs-c- /WX -GL /source-charset:.1252 /std:c++latest")],
        compile: &["{vs22}/bin/Hostx64/x64/cl.exe", "/nologo", "/std:c++17", "/EHsc", "/utf-8",
                   "/permissive-", "/O2", "/Isrc", "/W4", "/Z7", "/MT", "/GL-"],
        include: &["{vs22}/include", "{sdk}/10.0.22621.0/ucrt", "{sdk}/10.0.22621.0/um",
                   "{sdk}/10.0.22621.0/shared"],
        path: &["{vs22}/bin/Hostx64/x64", "{root}/prompt"],
        archive: &["{vs22}/bin/Hostx64/x64/lib.exe", "/NOLOGO", "/OUT:{out}/trelmo_core.lib"],
        probe: &[],
        libs: &[CORE_LIB],
        vswhere: X64_COMPONENT, failure: &[], warning: "",
    },
    Case {
        name: "x64 Windows, clang-cl without a developer prompt, the user's LTO",
        target: "x86_64-pc-windows-msvc",
        cfg: MSVC64,
        tree: Tree::Vs2022,
        env: &[("CXX", "{root}/llvm/clang-cl"), ("AR", "{root}/llvm/llvm-lib"),
               ("CXXFLAGS", "-flto=thin /GL")],
        compile: &["{root}/llvm/clang-cl", "/nologo", "/std:c++17", "/EHsc", "/utf-8",
                   "/permissive-", "/O2", "/Isrc", "-flto=thin", "/MD", "-fno-lto"],
        include: &["{vs22}/include", "{sdk}/10.0.22621.0/ucrt", "{sdk}/10.0.22621.0/um",
                   "{sdk}/10.0.22621.0/shared"],
        path: &["{vs22}/bin/Hostx64/x64"],
        archive: &["{root}/llvm/llvm-lib", "/NOLOGO", "/OUT:{out}/trelmo_core.lib"],
        probe: &[],
        libs: &[CORE_LIB],
        vswhere: X64_COMPONENT, failure: &[], warning: "",
    },
    Case {
        name: "x64 Windows, MSVC, no Visual Studio",
        target: "x86_64-pc-windows-msvc",
        cfg: MSVC64,
        tree: Tree::None,
        env: &[],
        compile: &[], include: &[], path: &[], archive: &[], probe: &[], libs: &[],
        vswhere: "",
        failure: &["trelmo-derive: no MSVC C++ compiler: INCLUDE is not set (this is no \
                    Developer Command Prompt), and `{root}/Program Files (x86)/Microsoft Visual \
                    Studio/Installer/vswhere.exe`, which Visual Studio 2017 and later install, \
                    was not found.",
                   "\"Desktop development with C++\"", "Developer Command Prompt", "set CXX"],
        warning: "",
    },
    Case {
        name: "ARM64 Windows, MSVC 17.4 and later",
        target: "aarch64-pc-windows-msvc",
        cfg: MSVC_ARM64,
        tree: Tree::Vs2022,
        env: &[],
        compile: &["{vs22}/bin/Hostarm64/arm64/cl.exe", "/nologo", "/std:c++17", "/EHsc",
                   "/utf-8", "/permissive-", "/O2", "/Isrc", "/MD", "/GL-"],
        include: &["{vs22}/include", "{sdk}/10.0.22621.0/ucrt", "{sdk}/10.0.22621.0/um",
                   "{sdk}/10.0.22621.0/shared"],
        path: &["{vs22}/bin/Hostarm64/arm64"],
        archive: &["{vs22}/bin/Hostarm64/arm64/lib.exe", "/NOLOGO", "/OUT:{out}/trelmo_core.lib"],
        probe: &[],
        libs: &[CORE_LIB],
        vswhere: ARM64_COMPONENT, failure: &[], warning: "",
    },
    Case {
        name: "ARM64 Windows, MSVC, ARM64 developer prompt",
        target: "aarch64-pc-windows-msvc",
        cfg: MSVC_ARM64,
        tree: Tree::Vs2022,
        env: &[("INCLUDE", "C:\\VS\\include;C:\\Kits\\ucrt"), ("VSCMD_ARG_TGT_ARCH", "arm64"),
               ("PATH", "{root}/prompt")],
        compile: &["{root}/prompt/cl", "/nologo", "/std:c++17", "/EHsc", "/utf-8", "/permissive-",
                   "/O2", "/Isrc", "/MD", "/GL-"],
        include: &["C:\\VS\\include", "C:\\Kits\\ucrt"],
        path: &["{root}/prompt"],
        archive: &["{root}/prompt/lib", "/NOLOGO", "/OUT:{out}/trelmo_core.lib"],
        probe: &[],
        libs: &[CORE_LIB],
        vswhere: "", failure: &[], warning: "",
    },
    Case {
        name: "ARM64 Windows, MSVC before 17.4, SDK from the registry",
        target: "aarch64-pc-windows-msvc",
        cfg: MSVC_ARM64,
        tree: Tree::Vs2019,
        env: &[],
        compile: &["{vs19}/bin/Hostx64/arm64/cl.exe", "/nologo", "/std:c++17", "/EHsc", "/utf-8",
                   "/permissive-", "/O2", "/Isrc", "/MD", "/GL-"],
        include: &["{vs19}/include", "{root}/Kits/10/Include/10.0.19041.0/ucrt",
                   "{root}/Kits/10/Include/10.0.19041.0/um",
                   "{root}/Kits/10/Include/10.0.19041.0/shared"],
        path: &["{vs19}/bin/Hostx64/arm64", "{vs19}/bin/Hostx64/x64"],
        archive: &["{vs19}/bin/Hostx64/arm64/lib.exe", "/NOLOGO", "/OUT:{out}/trelmo_core.lib"],
        probe: &[],
        libs: &[CORE_LIB],
        vswhere: ARM64_COMPONENT, failure: &[], warning: "",
    },
    Case {
        name: "x86 Windows process on x64 Windows, MSVC",
        target: "i686-pc-windows-msvc",
        cfg: ["x86", "windows", "msvc", "pc", "windows", "", ""],
        tree: Tree::Vs2022,
        env: &[("PROCESSOR_ARCHITECTURE", "x86"), ("PROCESSOR_ARCHITEW6432", "AMD64")],
        compile: &["{vs22}/bin/Hostx64/x86/cl.exe", "/nologo", "/std:c++17", "/EHsc", "/utf-8",
                   "/permissive-", "/O2", "/Isrc", "/MD", "/GL-"],
        include: &["{vs22}/include", "{sdk}/10.0.22621.0/ucrt", "{sdk}/10.0.22621.0/um",
                   "{sdk}/10.0.22621.0/shared"],
        path: &["{vs22}/bin/Hostx64/x86", "{vs22}/bin/Hostx64/x64"],
        archive: &["{vs22}/bin/Hostx64/x86/lib.exe", "/NOLOGO", "/OUT:{out}/trelmo_core.lib"],
        probe: &[],
        libs: &[CORE_LIB],
        vswhere: X64_COMPONENT, failure: &[], warning: "",
    },
    Case {
        name: "x64 Windows, MinGW",
        target: "x86_64-pc-windows-gnu",
        cfg: ["x86_64", "windows", "gnu", "pc", "windows", "", ""],
        tree: Tree::None,
        env: &[],
        compile: &["{root}/bin/c++", "-std=c++17", "-O1", "-pipe", "-Isrc", "-fno-lto"],
        include: &[], path: &[],
        archive: &["{root}/bin/ar", "crs", "{out}/libtrelmo_core.a"],
        probe: &[],
        libs: &[CORE_LIB, "static=stdc++", "static=gcc_eh", "static=pthread"],
        vswhere: "", failure: &[], warning: "",
    },
    Case {
        name: "x64 Windows, llvm-mingw",
        target: "x86_64-pc-windows-gnullvm",
        cfg: ["x86_64", "windows", "gnu", "pc", "windows", "llvm", ""],
        tree: Tree::None,
        env: &[],
        compile: &["{root}/bin/c++", "-std=c++17", "-O1", "-pipe", "-Isrc", "-fno-lto"],
        include: &[], path: &[],
        archive: &["{root}/bin/ar", "crs", "{out}/libtrelmo_core.a"],
        probe: &[],
        libs: &[CORE_LIB, "static=c++"],
        vswhere: "", failure: &[], warning: "",
    },
    Case {
        name: "x86-64 Linux, rustc's lld",
        target: "x86_64-unknown-linux-gnu",
        cfg: LINUX,
        tree: Tree::None,
        env: &[],
        compile: &["{root}/bin/c++", "-std=c++17", "-O1", "-pipe", "-Isrc", "-fPIC", "-fno-lto"],
        include: &[], path: &[],
        archive: &["{root}/bin/ar", "crs", "{out}/libtrelmo_core.a"],
        probe: &["{root}/bin/cc", "-B{root}/rust/bin/../lib/rustlib/x86_64-unknown-linux-gnu/bin/gcc-ld",
                 "-fuse-ld=lld"],
        libs: &[CORE_LIB, "stdc++"],
        vswhere: "", failure: &[], warning: "",
    },
    Case {
        name: "ARM64 Linux",
        target: "aarch64-unknown-linux-gnu",
        cfg: ["aarch64", "linux", "gnu", "unknown", "unix", "", ""],
        tree: Tree::None,
        env: &[],
        compile: &["{root}/bin/c++", "-std=c++17", "-O1", "-pipe", "-Isrc", "-fPIC", "-fno-lto"],
        include: &[], path: &[],
        archive: &["{root}/bin/ar", "crs", "{out}/libtrelmo_core.a"],
        probe: &["{root}/bin/cc"],
        libs: &[CORE_LIB, "stdc++"],
        vswhere: "", failure: &[], warning: "",
    },
    Case {
        name: "x86-64 Linux, musl (crt-static reported, the proc macro dynamic)",
        target: "x86_64-unknown-linux-musl",
        cfg: ["x86_64", "linux", "musl", "unknown", "unix", "", "crt-static,fxsr,sse,sse2"],
        tree: Tree::None,
        env: &[],
        compile: &["{root}/bin/c++", "-std=c++17", "-O1", "-pipe", "-Isrc", "-fPIC", "-fno-lto"],
        include: &[], path: &[],
        archive: &["{root}/bin/ar", "crs", "{out}/libtrelmo_core.a"],
        probe: &["{root}/bin/cc"],
        libs: &[CORE_LIB, "stdc++"],
        vswhere: "", failure: &[], warning: "",
    },
    Case {
        name: "x86-64 FreeBSD",
        target: "x86_64-unknown-freebsd",
        cfg: ["x86_64", "freebsd", "", "unknown", "unix", "", ""],
        tree: Tree::None,
        env: &[],
        compile: &["{root}/bin/c++", "-std=c++17", "-O1", "-pipe", "-Isrc", "-fPIC", "-fno-lto"],
        include: &[], path: &[],
        archive: &["{root}/bin/ar", "crs", "{out}/libtrelmo_core.a"],
        probe: &["{root}/bin/cc"],
        libs: &[CORE_LIB, "c++"],
        vswhere: "", failure: &[], warning: "",
    },
];

/// Records the tool's arguments and environment, one file per run, then
/// writes what the tool would: the object or archive its arguments name,
/// and `cl`'s echo of the source file's name on standard output.
const RECORDER: &str = r#"#!/bin/sh
{
  printf '%s\n' "$0" "$@"
  printf 'INCLUDE=%s\n' "${INCLUDE-}"
  printf 'PATH=%s\n' "$PATH"
} >"@LOG@/${0##*/}.$$"
previous=
for word in "$@"; do
  case $previous in -o | crs) : >"$word" ;; esac
  case $word in
    /Fo*) : >"${word#/Fo}" ;;
    /OUT:*) : >"${word#/OUT:}" ;;
  esac
  previous=$word
done
case ${0##*/} in
  cl | cl.exe)
    for word in "$@"; do case $word in /FI*) ;; *.cpp) printf '%s\r\n' "${word##*/}" ;; esac; done
    case " $* " in *" /O2 "*) [ -z "${TRELMO_FAKE_WARNING-}" ] || printf '%s\r\n' "$TRELMO_FAKE_WARNING" ;; esac ;;
esac
"#;

/// A path under the fake machine's root, from `/`-separated parts.
fn under(root: &Path, parts: &str) -> PathBuf {
    let mut path = root.to_path_buf();
    for part in parts.split('/') {
        path.push(part);
    }
    path
}

fn write_tool(path: &Path, log: &Path, answer: &str) {
    fs::create_dir_all(path.parent().unwrap()).unwrap();
    let mut script = RECORDER.replace("@LOG@", log.to_str().unwrap());
    if !answer.is_empty() {
        // Answered with CRLF, as Windows' own tools answer.
        script.push_str("printf '");
        script.push_str(&answer.replace('\n', "\\r\\n"));
        script.push_str("'\n");
    }
    fs::write(path, script).unwrap();
    fs::set_permissions(path, fs::Permissions::from_mode(0o755)).unwrap();
}

const VS22: &str = "Program Files/Microsoft Visual Studio/2022/BuildTools";
const VS19: &str = "Program Files (x86)/Microsoft Visual Studio/2019/Community";

/// The fake machine: its tools on `PATH`, a rustc that answers for macOS,
/// rustc's lld, and the Visual Studio of `tree`.
fn lay_out(root: &Path, log: &Path, tree: Tree) {
    for tool in ["c++", "ar", "cc"] {
        write_tool(&under(root, &format!("bin/{tool}")), log, "");
    }
    for tool in ["prompt/cl", "prompt/lib", "llvm/clang-cl", "llvm/llvm-lib"] {
        write_tool(&under(root, tool), log, "");
    }
    let rustc_answer = "MACOSX_DEPLOYMENT_TARGET=10.12\n";
    write_tool(&under(root, "rust/bin/rustc"), log, rustc_answer);
    let lld = under(
        root,
        "rust/lib/rustlib/x86_64-unknown-linux-gnu/bin/gcc-ld/ld.lld",
    );
    write_tool(&lld, log, "");
    if tree == Tree::None {
        return;
    }
    let (install, version, old_version) = match tree {
        Tree::Vs2022 => (VS22, "14.38.33130", "14.29.30133"),
        _ => (VS19, "14.29.30133", "14.16.27023"),
    };
    let vswhere = "Program Files (x86)/Microsoft Visual Studio/Installer/vswhere.exe";
    let answer = format!("{}\n", under(root, install).display());
    write_tool(&under(root, vswhere), log, &answer);
    let version_file = format!("{install}/VC/Auxiliary/Build/Microsoft.VCToolsVersion.default.txt");
    let version_file = under(root, &version_file);
    fs::create_dir_all(version_file.parent().unwrap()).unwrap();
    // Saved by hand, the file may start with a byte order mark.
    let mark = if tree == Tree::Vs2019 { "\u{feff}" } else { "" };
    fs::write(version_file, format!("{mark}{version}\r\n")).unwrap();
    let mut bins = vec!["Hostx64/x64", "Hostx64/x86", "Hostx86/x86", "Hostx64/arm64"];
    if tree == Tree::Vs2022 {
        bins.push("Hostarm64/arm64");
    }
    // An older toolset beside the default one, complete too.
    for toolset in [version, old_version] {
        let msvc = format!("{install}/VC/Tools/MSVC/{toolset}");
        fs::create_dir_all(under(root, &format!("{msvc}/include"))).unwrap();
        for bin in &bins {
            for tool in ["cl.exe", "lib.exe"] {
                write_tool(&under(root, &format!("{msvc}/bin/{bin}/{tool}")), log, "");
            }
        }
    }
    let kits = match tree {
        Tree::Vs2022 => "Program Files (x86)/Windows Kits/10",
        _ => "Kits/10",
    };
    for sdk in ["10.0.17763.0", "10.0.19041.0", "10.0.22621.0"] {
        if tree == Tree::Vs2019 && sdk == "10.0.22621.0" {
            continue;
        }
        let header = under(root, &format!("{kits}/Include/{sdk}/ucrt/corecrt.h"));
        fs::create_dir_all(header.parent().unwrap()).unwrap();
        fs::write(header, "").unwrap();
    }
    // A newer SDK uninstalled, its directory left behind without headers.
    fs::create_dir_all(under(root, &format!("{kits}/Include/10.0.26100.0/um"))).unwrap();
    let registry = format!(
        "\nHKEY_LOCAL_MACHINE\\SOFTWARE\\WOW6432Node\\Microsoft\\Windows Kits\\Installed Roots\n    \
         KitsRoot10    REG_SZ    {}\n\n",
        under(root, kits).display()
    );
    write_tool(&under(root, "bin/reg"), log, &registry);
}

/// One run of a tool: its program, arguments and environment.
struct Run {
    words: Vec<String>,
    include: String,
    path: String,
}

fn read_runs(log: &Path) -> BTreeMap<String, Vec<Run>> {
    let mut runs: BTreeMap<String, Vec<Run>> = BTreeMap::new();
    for entry in fs::read_dir(log).unwrap() {
        let entry = entry.unwrap();
        let name = entry.file_name().into_string().unwrap();
        let tool = name[..name.rfind('.').unwrap()].to_string();
        let text = fs::read_to_string(entry.path()).unwrap();
        let mut words = Vec::new();
        let (mut include, mut path) = (String::new(), String::new());
        for line in text.lines() {
            if let Some(value) = line.strip_prefix("INCLUDE=") {
                include = value.to_string();
            } else if let Some(value) = line.strip_prefix("PATH=") {
                path = value.to_string();
            } else {
                words.push(line.to_string());
            }
        }
        runs.entry(tool).or_default().push(Run {
            words,
            include,
            path,
        });
    }
    runs
}

/// Expected text with the fake machine's places filled in.
fn expand(text: &str, root: &Path, out: &Path) -> String {
    let sdk = under(root, "Program Files (x86)/Windows Kits/10/Include");
    let vs22 = under(root, &format!("{VS22}/VC/Tools/MSVC/14.38.33130"));
    let vs19 = under(root, &format!("{VS19}/VC/Tools/MSVC/14.29.30133"));
    text.replace("{sdk}", sdk.to_str().unwrap())
        .replace("{vs22}", vs22.to_str().unwrap())
        .replace("{vs19}", vs19.to_str().unwrap())
        .replace("{root}", root.to_str().unwrap())
        .replace("{out}", out.to_str().unwrap())
}

/// An expected path, its `/`-separated parts joined for this machine.
fn expand_path(text: &str, root: &Path, out: &Path) -> String {
    let expanded = expand(text, root, out);
    let mut path = PathBuf::new();
    for part in expanded.split('/') {
        path.push(if part.is_empty() { "/" } else { part });
    }
    path.to_str().unwrap().to_string()
}

/// The words of a compile command that name no unit's own files.
fn without_unit_files(words: &[String]) -> Vec<String> {
    let mut kept = Vec::new();
    let mut skip_next = false;
    for word in words {
        if skip_next {
            skip_next = false;
            continue;
        }
        match word.as_str() {
            "-include" | "-c" | "-o" => skip_next = true,
            _ if word.starts_with("/FI") || word.starts_with("/Fo") => {}
            "/c" => skip_next = true,
            _ => kept.push(word.clone()),
        }
    }
    kept
}

/// The build script, compiled as cargo compiles it.
fn build_script(scratch: &Path) -> PathBuf {
    let manifest_dir = Path::new(env!("CARGO_MANIFEST_DIR"));
    let binary = scratch.join("build-script-build");
    let rustc = env::var("RUSTC").unwrap_or_else(|_| "rustc".to_string());
    let status = Command::new(rustc)
        .args(["--edition", "2021", "--crate-name", "build_script_build"])
        .args(["--crate-type", "bin", "-C", "debuginfo=0", "-o"])
        .arg(&binary)
        .arg(manifest_dir.join("build.rs"))
        .status()
        .unwrap();
    assert!(status.success(), "the build script does not compile");
    binary
}

#[test]
fn every_host_gets_the_commands_and_link_of_its_table_row() {
    let scratch = Path::new(env!("CARGO_TARGET_TMPDIR")).join("hosts");
    let _ = fs::remove_dir_all(&scratch);
    fs::create_dir_all(&scratch).unwrap();
    let script = build_script(&scratch);
    let mut failures = Vec::new();
    for (number, case) in CASES.iter().enumerate() {
        let root = scratch.join(format!("host{number}"));
        let (log, out) = (root.join("log"), root.join("out"));
        fs::create_dir_all(&log).unwrap();
        fs::create_dir_all(&out).unwrap();
        lay_out(&root, &log, case.tree);
        let [arch, os, target_env, vendor, family, abi, features] = case.cfg;
        let mut command = Command::new(&script);
        command
            .current_dir(env!("CARGO_MANIFEST_DIR"))
            .env_clear()
            .env("PATH", root.join("bin"))
            .env("TARGET", case.target)
            .env("HOST", case.target)
            .env("OUT_DIR", &out)
            .env("NUM_JOBS", "2")
            .env("OPT_LEVEL", "0")
            .env("PROFILE", "debug")
            .env("RUSTC", under(&root, "rust/bin/rustc"))
            .env("CARGO_CFG_TARGET_ARCH", arch)
            .env("CARGO_CFG_TARGET_OS", os)
            .env("CARGO_CFG_TARGET_ENV", target_env)
            .env("CARGO_CFG_TARGET_VENDOR", vendor)
            .env("CARGO_CFG_TARGET_FAMILY", family)
            .env("CARGO_CFG_TARGET_ABI", abi)
            .env("CARGO_CFG_TARGET_FEATURE", features);
        if family == "windows" {
            command
                .env("ProgramFiles(x86)", root.join("Program Files (x86)"))
                .env("ProgramFiles", root.join("Program Files"));
        }
        for &(name, value) in case.env {
            // A developer prompt's tools come first, then the machine's.
            let value = if name == "PATH" {
                let dirs = [
                    PathBuf::from(expand_path(value, &root, &out)),
                    root.join("bin"),
                ];
                env::join_paths(dirs).unwrap().into_string().unwrap()
            } else {
                expand(value, &root, &out)
            };
            command.env(name, value);
        }
        let output = command.output().unwrap();
        let stdout = String::from_utf8_lossy(&output.stdout).into_owned();
        let stderr = String::from_utf8_lossy(&output.stderr).into_owned();
        let runs = read_runs(&log);
        let mut wrong = Vec::new();
        check_case(case, &root, &out, &runs, &stdout, &stderr, &mut wrong);
        if output.status.success() == case.compile.is_empty() {
            wrong.push(format!("exit status {}", output.status));
        }
        if !wrong.is_empty() {
            failures.push(format!(
                "{} ({}):\n  {}\n  stdout: {stdout}\n  stderr: {stderr}",
                case.name,
                case.target,
                wrong.join("\n  ")
            ));
        }
    }
    assert!(failures.is_empty(), "\n{}", failures.join("\n\n"));
}

fn check_case(
    case: &Case,
    root: &Path,
    out: &Path,
    runs: &BTreeMap<String, Vec<Run>>,
    stdout: &str,
    stderr: &str,
    wrong: &mut Vec<String>,
) {
    let words = |list: &[&str]| -> Vec<String> {
        let mut expanded: Vec<String> = list.iter().map(|w| expand(w, root, out)).collect();
        if let Some(program) = list.first() {
            expanded[0] = expand_path(program, root, out);
        }
        expanded
    };
    let paths =
        |list: &[&str]| -> Vec<String> { list.iter().map(|p| expand_path(p, root, out)).collect() };
    for piece in case.failure {
        if !stderr.contains(&expand(piece, root, out)) {
            wrong.push(format!("the message lacks {piece:?}"));
        }
    }
    // The optimised unit is the only one built with -O1 or /O2.
    let compiler = case
        .compile
        .first()
        .map(|program| expand_path(program, root, out));
    let mut compiles = Vec::new();
    for list in runs.values() {
        for run in list {
            if Some(&run.words[0]) == compiler.as_ref() {
                compiles.push(run);
            }
        }
    }
    if !case.compile.is_empty() {
        let hot: Vec<&&Run> = compiles
            .iter()
            .filter(|run| run.words.iter().any(|w| w == "-O1" || w == "/O2"))
            .collect();
        match hot.as_slice() {
            [run] => {
                let got = without_unit_files(&run.words);
                if got != words(case.compile) {
                    wrong.push(format!("compiled with {got:?}"));
                }
            }
            _ => wrong.push(format!("{} optimised compiles", hot.len())),
        }
        if compiles.len() < 2 {
            wrong.push("the cold sources were not compiled".to_string());
        }
    }
    for run in &compiles {
        let include: Vec<String> = if run.include.is_empty() {
            Vec::new()
        } else {
            run.include.split(';').map(str::to_string).collect()
        };
        if include != paths(case.include) {
            wrong.push(format!("INCLUDE was {:?}", run.include));
        }
        // The script adds to it as Windows lists paths, on every machine;
        // the fake machine's own PATH is this machine's list.
        let path: Vec<String> = run
            .path
            .split(';')
            .flat_map(env::split_paths)
            .take(case.path.len())
            .map(|dir| dir.to_str().unwrap().to_string())
            .collect();
        if path != paths(case.path) {
            wrong.push(format!("PATH was {:?}", run.path));
        }
    }
    let archiver = case
        .archive
        .first()
        .map(|program| expand_path(program, root, out));
    let archives: Vec<&Run> = runs
        .values()
        .flatten()
        .filter(|run| Some(&run.words[0]) == archiver.as_ref())
        .collect();
    match archives.as_slice() {
        [] if case.archive.is_empty() => {}
        [run] if run.words.len() >= case.archive.len() => {
            if run.words[..case.archive.len()] != words(case.archive)[..] {
                wrong.push(format!("archived with {:?}", run.words));
            }
        }
        _ => wrong.push(format!("{} archiver runs", archives.len())),
    }
    let probes = runs.get("cc").map_or(&[][..], Vec::as_slice);
    match probes {
        [] if case.probe.is_empty() => {}
        [run] => {
            let got: Vec<String> = run
                .words
                .iter()
                .filter(|w| !w.ends_with(".o"))
                .cloned()
                .collect();
            // The entry points required, the objects, the runtime cargo is
            // told to link, and no symbol left undefined.
            let mut expected = words(case.probe);
            expected.extend(PROBE_ENTRY_POINTS.iter().map(|w| expand(w, root, out)));
            expected.push(format!("-l{}", case.libs.last().unwrap_or(&"")));
            expected.push("-Wl,--no-undefined".to_string());
            if got != expected {
                wrong.push(format!("link probe {got:?}"));
            }
        }
        _ => wrong.push(format!("{} link probes", probes.len())),
    }
    let vswhere = runs.get("vswhere.exe").map_or(&[][..], Vec::as_slice);
    match vswhere {
        [] if case.vswhere.is_empty() => {}
        [run] => {
            let asked = [
                "-latest",
                "-products",
                "*",
                "-requires",
                case.vswhere,
                "-property",
                "installationPath",
            ];
            if run.words[1..] != asked[..] {
                wrong.push(format!("vswhere was asked {:?}", &run.words[1..]));
            }
        }
        _ => wrong.push(format!("vswhere ran {} times", vswhere.len())),
    }
    let libs: Vec<&str> = stdout
        .lines()
        .filter_map(|line| line.strip_prefix("cargo:rustc-link-lib="))
        .collect();
    if libs != case.libs {
        wrong.push(format!("linked {libs:?}"));
    }
    let warnings: Vec<&str> = stdout
        .lines()
        .filter(|line| line.starts_with("cargo:warning="))
        .collect();
    let warned = match warnings.as_slice() {
        [] => case.warning.is_empty(),
        [line] => {
            // The unit's label lists its files, which the table does not.
            let (before, after) = case.warning.split_once("{hot files}").unwrap_or(("", ""));
            !case.warning.is_empty() && line.contains(before) && line.ends_with(after)
        }
        _ => false,
    };
    if !warned {
        wrong.push(format!("warnings {warnings:?}"));
    }
}
