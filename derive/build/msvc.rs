//! Visual Studio's C++ tools found as rustc finds its linker, without a
//! Developer Command Prompt: rustup's MSVC users have the build tools (rustc
//! needs their `link.exe`) but rarely `cl.exe` on `PATH`.
//!
//! The Visual Studio installer (2017 and later) answers through `vswhere.exe`
//! at its fixed place; the installation names its default toolset in a file;
//! the toolset holds the compiler, the archiver and the C++ headers, and the
//! Windows SDK the C runtime's. Paths are made with `Path` only: the same
//! code runs, and is tested, on every host.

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
    /// `INCLUDE=` the headers' directories.
    pub include: Text,
    /// `PATH=` the tools' directories, then the inherited ones.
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
/// and the newest complete Windows SDK; else the build's message: `why` it
/// looked, what it looked for, and how to get on.
pub fn discover(host: &Host, why: Text) -> Result<Found, Text> {
    let Some((_, component)) = arch_names(host.arch) else {
        return Err(missing(
            why,
            cat(&[
                "Visual Studio is looked for on x86-64, x86 and ARM64 hosts only, not ",
                host.arch,
            ]),
        ));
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
            let what = "`, which Visual Studio 2017 and later install, was not found";
            return Err(missing(why, cat(&["`", vswhere, what])));
        }
    };
    if install.is_empty() {
        let what = cat(&["`", vswhere, "` found no Visual Studio with ", component]);
        return Err(missing(why, what));
    }
    let version_file = path(install, &TOOLSET_VERSION);
    let version = match fs::read(version_file) {
        Ok(bytes) => first_line(text(&bytes)),
        Err(_) => "",
    };
    if version.is_empty() {
        let what = cat(&[
            "Visual Studio at `",
            install,
            "` names no default C++ toolset in `",
            version_file,
            "`",
        ]);
        return Err(missing(why, what));
    }
    let toolset = path(install, &["VC", "Tools", "MSVC", version]);
    let (bin, dlls) = tool_dirs(host, toolset);
    let cl = path(bin, &["cl.exe"]);
    if !Path::new(cl).is_file() {
        return Err(missing(why, cat(&["the toolset has no `", cl, "`"])));
    }
    let (sdk, sdk_version) = windows_sdk(program_files);
    if sdk_version.is_empty() {
        let what = cat(&[
            "no Windows 10 or 11 SDK with ucrt\\corecrt.h was found under `",
            path(program_files, &["Windows Kits", "10", "Include"]),
            "` or where the registry's KitsRoot10 points",
        ]);
        return Err(missing(why, what));
    }
    let headers = path(sdk, &["Include", sdk_version]);
    let include = [
        path(toolset, &["include"]),
        path(headers, &["ucrt"]),
        path(headers, &["um"]),
        path(headers, &["shared"]),
    ];
    // Windows' own lists, whatever the machine they are made on.
    let mut search = Vec::new();
    search.push(bin);
    if !dlls.is_empty() {
        search.push(dlls);
    }
    search.push(env_or_empty("PATH"));
    Ok(Found {
        cl,
        lib: path(bin, &["lib.exe"]),
        include: cat(&["INCLUDE=", joined(&include, ";")]),
        path: cat(&["PATH=", joined(&search, ";")]),
    })
}

fn missing(why: Text, what: Text) -> Text {
    cat(&[
        "trelmo-derive: no MSVC C++ compiler: ",
        why,
        ", and ",
        what,
        ".\n",
        WAYS_OUT,
    ])
}

/// The directory of the compiler that makes the host's objects and, for a
/// cross compiler, the native x64 one, whose DLLs it uses (a developer
/// prompt for it puts both on `PATH`), else nothing.
fn tool_dirs(host: &Host, toolset: Text) -> (Text, Text) {
    let x64 = path(toolset, &["bin", "Hostx64", "x64"]);
    if host.arch == "x86" {
        // A 32-bit process on 64-bit Windows sees its machine here.
        let mut machine = env_or_empty("PROCESSOR_ARCHITEW6432");
        if machine.is_empty() {
            machine = env_or_empty("PROCESSOR_ARCHITECTURE");
        }
        let cross = path(toolset, &["bin", "Hostx64", "x86"]);
        if machine == "AMD64" && Path::new(path(cross, &["cl.exe"])).is_file() {
            return (cross, x64);
        }
        return (path(toolset, &["bin", "Hostx86", "x86"]), "");
    }
    if host.arch == "aarch64" {
        // The native ARM64 tools came with Visual Studio 2022 17.4.
        let native = path(toolset, &["bin", "Hostarm64", "arm64"]);
        if Path::new(path(native, &["cl.exe"])).is_file() {
            return (native, "");
        }
        return (path(toolset, &["bin", "Hostx64", "arm64"]), x64);
    }
    (x64, "")
}

/// The SDK's root and its newest version whose C runtime headers are there
/// (an uninstalled SDK often leaves its directory behind, empty): at its
/// default place, else where the registry says; both empty when none is.
fn windows_sdk(program_files: Text) -> (Text, Text) {
    let default = path(program_files, &["Windows Kits", "10"]);
    let version = newest_sdk(default);
    if !version.is_empty() {
        return (default, version);
    }
    let query = ["reg", "query", KITS_KEY, "/v", "KitsRoot10", "/reg:32"];
    let answer = match finish(start(&query, &[])) {
        Ok(output) => text(&output.stdout),
        Err(_) => "",
    };
    // `    KitsRoot10    REG_SZ    C:\Program Files (x86)\Windows Kits\10\`
    for line in answer.lines() {
        let Some(at) = find(line, "REG_SZ") else {
            continue;
        };
        if find(line, "KitsRoot10").is_some() {
            let root = trimmed(&line[at + "REG_SZ".len()..]);
            return (root, newest_sdk(root));
        }
    }
    ("", "")
}

/// The newest `10.*` directory under the root's `Include` that holds the C
/// runtime's headers, or nothing.
fn newest_sdk(root: Text) -> Text {
    let mut newest = "";
    let Ok(entries) = fs::read_dir(path(root, &["Include"])) else {
        return newest;
    };
    for entry in entries {
        let Ok(entry) = entry else { continue };
        let Ok(name) = entry.file_name().into_string() else {
            continue;
        };
        let name = keep(name);
        let complete = path(root, &["Include", name, "ucrt", "corecrt.h"]);
        // Every Windows 10 and 11 SDK is `10.0.<five digits>.0`, so text
        // order is version order.
        if name.starts_with("10.") && name > newest && Path::new(complete).is_file() {
            newest = name;
        }
    }
    newest
}

/// `base` with `parts` below it.
fn path(base: &str, parts: &[&str]) -> Text {
    let mut joined = PathBuf::from(base);
    for part in parts {
        joined.push(part);
    }
    keep(joined.to_string_lossy().into_owned())
}
