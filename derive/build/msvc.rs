//! Visual Studio's C++ tools found as rustc finds its linker, without a
//! Developer Command Prompt: rustup's MSVC users have the build tools (rustc
//! needs their `link.exe`) but rarely `cl.exe` on `PATH`.
//!
//! The Visual Studio installer (2017 and later) answers through `vswhere.exe`
//! at its fixed place; the installation names its default toolset in a file;
//! the toolset holds the compiler, the archiver and the C++ headers, and the
//! Windows SDK the C runtime's. Paths are made with `Path::join` only: the
//! same code runs, and is tested, on every host.

use super::*;
use std::path::PathBuf;

const VSWHERE: [&str; 3] = ["Microsoft Visual Studio", "Installer", "vswhere.exe"];
const TOOLSET_VERSION: [&str; 4] = [
    "VC",
    "Auxiliary",
    "Build",
    "Microsoft.VCToolsVersion.default.txt",
];
/// Where the 32-bit view of the registry records the Windows 10/11 SDK, for
/// one installed away from its default place.
const KITS_KEY: &str = "HKLM\\SOFTWARE\\Microsoft\\Windows Kits\\Installed Roots";
const WAYS_OUT: &str = "Install the \"Desktop development with C++\" workload of Visual \
                        Studio or of its Build Tools (with a Windows 10 or 11 SDK), or \
                        build from a Developer Command Prompt for this machine's \
                        architecture, or set CXX (or HOST_CXX, CXX_<target>) and AR to \
                        name a compiler and an archiver.";

/// What a developer prompt would have set up for this host.
pub struct Found {
    pub cl: Text,
    pub lib: Text,
    /// The headers' directories, as `INCLUDE` lists them.
    pub include: Text,
    /// The tools' directories, then the inherited `PATH`.
    pub path: Text,
}

/// `VSCMD_ARG_TGT_ARCH`'s name for the host's architecture, and the
/// installer's component that holds its tools.
pub fn arch_names(arch: &str) -> Option<(Text, Text)> {
    match arch {
        "x86_64" => Some(("x64", "Microsoft.VisualStudio.Component.VC.Tools.x86.x64")),
        "x86" => Some(("x86", "Microsoft.VisualStudio.Component.VC.Tools.x86.x64")),
        "aarch64" => Some(("arm64", "Microsoft.VisualStudio.Component.VC.Tools.ARM64")),
        _ => None,
    }
}

/// The newest Visual Studio with the host's C++ tools, its default toolset
/// and the newest complete Windows SDK; else what was looked for and how
/// to get on, as the build's message.
pub fn discover(host: &Host, why: Text) -> Result<Found, Text> {
    let missing = |what: Text| -> Text {
        cat(&[
            "trelmo-derive: no MSVC C++ compiler: ",
            why,
            ", and ",
            what,
            ".\n",
            WAYS_OUT,
        ])
    };
    let Some((_, component)) = arch_names(host.arch) else {
        return Err(missing(cat(&[
            "Visual Studio is looked for on x86-64, x86 and ARM64 hosts only, not ",
            host.arch,
        ])));
    };
    let mut program_files = env_or_empty("ProgramFiles(x86)");
    if program_files.is_empty() {
        // A 32-bit Windows has one program directory.
        program_files = env_or_empty("ProgramFiles");
    }
    let vswhere = path(program_files, &VSWHERE);
    let asked = [
        vswhere,
        "-latest",
        "-products",
        "*",
        "-requires",
        component,
        "-property",
        "installationPath",
    ];
    let install = match finish(start(&asked, &[])) {
        Ok(output) => first_line(text(&output.stdout)),
        Err(_) => {
            return Err(missing(cat(&[
                "`",
                vswhere,
                "`, which Visual Studio 2017 and later install, was not found",
            ])))
        }
    };
    if install.is_empty() {
        return Err(missing(cat(&[
            "`",
            vswhere,
            "` found no Visual Studio with ",
            component,
        ])));
    }
    let version_file = path(install, &TOOLSET_VERSION);
    let version = match fs::read_to_string(version_file) {
        Ok(version) => trimmed(keep(version)),
        Err(_) => "",
    };
    if version.is_empty() {
        return Err(missing(cat(&[
            "Visual Studio at `",
            install,
            "` names no default C++ toolset in `",
            version_file,
            "`",
        ])));
    }
    let toolset = path(install, &["VC", "Tools", "MSVC", version]);
    let bins = tool_dirs(host, toolset);
    let cl = path(bins[0], &["cl.exe"]);
    if !Path::new(cl).is_file() {
        return Err(missing(cat(&["the toolset has no `", cl, "`"])));
    }
    let Some((sdk, sdk_version)) = windows_sdk(program_files) else {
        return Err(missing(cat(&[
            "no Windows 10 or 11 SDK with ucrt\\corecrt.h was found under `",
            path(program_files, &["Windows Kits", "10", "Include"]),
            "` or where the registry's KitsRoot10 points",
        ])));
    };
    let headers = path(sdk, &["Include", sdk_version]);
    let include = [
        path(toolset, &["include"]),
        path(headers, &["ucrt"]),
        path(headers, &["um"]),
        path(headers, &["shared"]),
    ];
    let mut dirs = Vec::new();
    for &bin in &bins {
        dirs.push(PathBuf::from(bin));
    }
    if let Some(inherited) = env::var_os("PATH") {
        dirs.extend(env::split_paths(&inherited));
    }
    let search = match env::join_paths(dirs) {
        Ok(joined) => keep(joined.to_string_lossy().into_owned()),
        Err(_) => env_or_empty("PATH"),
    };
    Ok(Found {
        cl,
        lib: path(bins[0], &["lib.exe"]),
        // `INCLUDE` is Windows' own list, whatever the machine it is made on.
        include: joined(&include, ";"),
        path: search,
    })
}

/// The directories of the compiler that makes the host's objects, the one
/// with `cl.exe` first; a cross compiler's DLLs come from the native x64
/// one, as a developer prompt for it puts both on `PATH`.
fn tool_dirs(host: &Host, toolset: Text) -> Vec<Text> {
    let bin = |host_dir: Text, target: Text| path(toolset, &["bin", host_dir, target]);
    let x64 = bin("Hostx64", "x64");
    match host.arch {
        "x86" => {
            // A 32-bit process on 64-bit Windows sees its machine here.
            let mut machine = env_or_empty("PROCESSOR_ARCHITEW6432");
            if machine.is_empty() {
                machine = env_or_empty("PROCESSOR_ARCHITECTURE");
            }
            let cross = bin("Hostx64", "x86");
            if machine.eq_ignore_ascii_case("AMD64")
                && Path::new(path(cross, &["cl.exe"])).is_file()
            {
                vec![cross, x64]
            } else {
                vec![bin("Hostx86", "x86")]
            }
        }
        "aarch64" => {
            // The native ARM64 tools came with Visual Studio 2022 17.4.
            let native = bin("Hostarm64", "arm64");
            if Path::new(path(native, &["cl.exe"])).is_file() {
                vec![native]
            } else {
                vec![bin("Hostx64", "arm64"), x64]
            }
        }
        _ => vec![x64],
    }
}

/// The SDK's root and its newest version whose C runtime headers are there
/// (an uninstalled SDK often leaves its directory behind, empty): at its
/// default place, else where the registry says.
fn windows_sdk(program_files: Text) -> Option<(Text, Text)> {
    let default = path(program_files, &["Windows Kits", "10"]);
    if let Some(version) = newest_sdk(default) {
        return Some((default, version));
    }
    let query = ["reg", "query", KITS_KEY, "/v", "KitsRoot10", "/reg:32"];
    let output = finish(start(&query, &[])).ok()?;
    for line in text(&output.stdout).lines() {
        if find(line, "KitsRoot10").is_none() {
            continue;
        }
        let at = find(line, "REG_SZ")?;
        let root = trimmed(&line[at + "REG_SZ".len()..]);
        return Some((root, newest_sdk(root)?));
    }
    None
}

fn newest_sdk(root: Text) -> Option<Text> {
    let mut newest: Option<Text> = None;
    for entry in fs::read_dir(path(root, &["Include"])).ok()? {
        let Ok(entry) = entry else { continue };
        let Ok(name) = entry.file_name().into_string() else {
            continue;
        };
        let name = keep(name);
        let complete = path(root, &["Include", name, "ucrt", "corecrt.h"]);
        let newer = match newest {
            Some(best) => is_newer(name, best),
            None => true,
        };
        if name.starts_with("10.") && newer && Path::new(complete).is_file() {
            newest = Some(name);
        }
    }
    newest
}

/// Whether dotted version `a` is above `b`, number by number.
fn is_newer(a: &str, b: &str) -> bool {
    version_numbers(a) > version_numbers(b)
}

fn version_numbers(version: &str) -> Vec<u32> {
    let mut numbers = vec![0u32];
    for byte in version.bytes() {
        let last = numbers.len() - 1;
        if byte == b'.' {
            numbers.push(0);
        } else if byte.is_ascii_digit() {
            numbers[last] = numbers[last]
                .saturating_mul(10)
                .saturating_add(u32::from(byte - b'0'));
        }
    }
    numbers
}

/// `base` with `parts` below it.
fn path(base: &str, parts: &[&str]) -> Text {
    let mut joined = PathBuf::from(base);
    for part in parts {
        joined.push(part);
    }
    keep(joined.to_string_lossy().into_owned())
}
