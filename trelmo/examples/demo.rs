// The demo: a small binary log format written and read back through the
// derives and the casts, including a corrupted file that is refused.
//
// Run it with `cargo run -p trelmo --features derive --example demo`.
//
// The format: a 16-byte `Header`, then `record_count` 8-byte `Record`s. The
// header carries a checksum of the records, computed by hashing them as
// bytes (`ByteHash`). Writing needs no checks: every field is `NoUninit`.
// Reading does: a record's kind and unit are enums, and bytes that are no
// kind or unit must be refused, which the checked casts do.

use std::fmt;
use std::hash::{Hash, Hasher};

use trelmo::checked::{self, CheckedCastError};
use trelmo::{
    ByteEq, ByteHash, CheckedBitPattern, Contiguous, NoUninit, Pod, PodCastError,
    TransparentWrapper, Zeroable,
};

const MAGIC: [u8; 4] = *b"TRLM";
const VERSION: u16 = 1;

/// The file header. Any bytes make a header (`Pod`); whether they make a
/// good one is checked by `decode`.
#[derive(Clone, Copy, Debug, Pod, Zeroable, ByteEq)]
#[repr(C)]
struct Header {
    magic: [u8; 4],
    version: u16,
    record_count: u16,
    checksum: u64,
}

/// What a record reports. Only these three bytes are record kinds.
#[derive(Clone, Copy, Debug, PartialEq, Eq, NoUninit, CheckedBitPattern)]
#[repr(u8)]
enum RecordKind {
    Reading = 1,
    Alarm = 2,
    Calibration = 3,
}

/// The unit of a record's value. Units are numbered 0, 1, 2, ... without a
/// gap, so they convert to and from their number (`Contiguous`).
#[derive(Clone, Copy, Debug, PartialEq, Eq, NoUninit, CheckedBitPattern, Contiguous)]
#[repr(u8)]
enum Unit {
    Celsius,
    Pascal,
    Percent,
    Volt,
}

/// A sensor's number. A `u16` on disk, its own type in the program; slices
/// of raw numbers become slices of ids without copying.
#[derive(Clone, Copy, Debug, PartialEq, Eq, Pod, Zeroable, TransparentWrapper)]
#[repr(transparent)]
struct SensorId(u16);

/// One record, 8 bytes without padding.
#[derive(Clone, Copy, Debug, NoUninit, CheckedBitPattern, ByteEq, ByteHash)]
#[repr(C)]
struct Record {
    kind: RecordKind,
    unit: Unit,
    sensor: SensorId,
    value: i32,
}

/// Why a file was refused.
#[derive(Debug)]
enum DecodeError {
    TooShort {
        len: usize,
    },
    BadMagic([u8; 4]),
    BadVersion(u16),
    WrongLength {
        records: u16,
        body: usize,
    },
    Corrupt {
        index: usize,
        err: CheckedCastError,
        bytes: [u8; 8],
    },
    BadChecksum {
        stored: u64,
        computed: u64,
    },
    Unaligned(PodCastError),
}

impl fmt::Display for DecodeError {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        match self {
            Self::TooShort { len } => write!(
                f,
                "{len} bytes are too few for a {}-byte header",
                size_of::<Header>()
            ),
            Self::BadMagic(magic) => {
                write!(f, "the file starts with {magic:02x?}, not {MAGIC:02x?}")
            }
            Self::BadVersion(version) => write!(f, "version {version} is not version {VERSION}"),
            Self::WrongLength { records, body } => write!(
                f,
                "the header announces {records} records of {} bytes, but {body} bytes follow",
                size_of::<Record>()
            ),
            Self::Corrupt { index, err, bytes } => {
                write!(f, "record {index} ({}) is corrupt: {err}", hex(bytes))?;
                if RecordKind::is_valid_bit_pattern(&bytes[0]) {
                    match Unit::from_integer(bytes[1]) {
                        Some(_) => Ok(()),
                        None => write!(
                            f,
                            "; its unit byte {} is not a unit (units are {}..={})",
                            bytes[1],
                            Unit::MIN_VALUE,
                            Unit::MAX_VALUE
                        ),
                    }
                } else {
                    write!(f, "; its kind byte {} is no record kind", bytes[0])
                }
            }
            Self::BadChecksum { stored, computed } => {
                write!(
                    f,
                    "the records hash to {computed:#018x}, the header says {stored:#018x}"
                )
            }
            Self::Unaligned(err) => write!(f, "the records cannot be viewed in place: {err}"),
        }
    }
}

impl std::error::Error for DecodeError {}

/// FNV-1a, 64 bits: a small, fixed hash, so that a checksum written today
/// matches the one computed when the file is read.
struct Fnv64(u64);

impl Hasher for Fnv64 {
    fn write(&mut self, bytes: &[u8]) {
        for &b in bytes {
            self.0 = (self.0 ^ u64::from(b)).wrapping_mul(0x0000_0100_0000_01b3);
        }
    }

    fn finish(&self) -> u64 {
        self.0
    }
}

fn checksum(records: &[Record]) -> u64 {
    let mut hasher = Fnv64(0xcbf2_9ce4_8422_2325);
    // `ByteHash` hashes the whole slice as one run of bytes.
    records.hash(&mut hasher);
    hasher.finish()
}

fn encode(records: &[Record]) -> Vec<u8> {
    let header = Header {
        magic: MAGIC,
        version: VERSION,
        record_count: u16::try_from(records.len()).expect("at most 65535 records"),
        checksum: checksum(records),
    };
    let mut file = Vec::with_capacity(size_of::<Header>() + size_of_val(records));
    file.extend_from_slice(trelmo::bytes_of(&header));
    file.extend_from_slice(trelmo::cast_slice(records));
    file
}

/// Checks the header and returns it with the bytes of the records.
fn split(file: &[u8]) -> Result<(Header, &[u8]), DecodeError> {
    let Some((head, body)) = file.split_at_checked(size_of::<Header>()) else {
        return Err(DecodeError::TooShort { len: file.len() });
    };
    // The file may start anywhere in memory: read the header by copying.
    let header: Header = trelmo::pod_read_unaligned(head);
    if header.magic != MAGIC {
        return Err(DecodeError::BadMagic(header.magic));
    }
    if header.version != VERSION {
        return Err(DecodeError::BadVersion(header.version));
    }
    if body.len() != usize::from(header.record_count) * size_of::<Record>() {
        return Err(DecodeError::WrongLength {
            records: header.record_count,
            body: body.len(),
        });
    }
    Ok((header, body))
}

fn verify(header: &Header, records: &[Record]) -> Result<(), DecodeError> {
    let computed = checksum(records);
    if computed != header.checksum {
        return Err(DecodeError::BadChecksum {
            stored: header.checksum,
            computed,
        });
    }
    Ok(())
}

/// Reads a file from bytes at any address, one checked copy per record.
fn decode(file: &[u8]) -> Result<(Header, Vec<Record>), DecodeError> {
    let (header, body) = split(file)?;
    let mut records = Vec::with_capacity(usize::from(header.record_count));
    for (index, chunk) in body.chunks_exact(size_of::<Record>()).enumerate() {
        let record = checked::try_pod_read_unaligned::<Record>(chunk).map_err(|err| {
            DecodeError::Corrupt {
                index,
                err,
                bytes: chunk.try_into().expect("an 8-byte chunk"),
            }
        })?;
        records.push(record);
    }
    verify(&header, &records)?;
    Ok((header, records))
}

/// Views the records of a file in place, without copying them: the file's
/// bytes must be aligned for `Record`.
fn view(file: &[u8]) -> Result<&[Record], DecodeError> {
    let (header, body) = split(file)?;
    let records = checked::try_cast_slice::<u8, Record>(body).map_err(|err| match err {
        CheckedCastError::PodCastError(err) => DecodeError::Unaligned(err),
        // Find the culprit for the message.
        CheckedCastError::InvalidBitPattern => decode(file).expect_err("a record is invalid"),
    })?;
    verify(&header, records)?;
    Ok(records)
}

/// A buffer with the alignment of `u64`, as a file read into memory might
/// be kept, so that its records can be viewed in place.
fn aligned_copy(file: &[u8]) -> Vec<u64> {
    let mut words = vec![0u64; file.len().div_ceil(8)];
    trelmo::cast_slice_mut::<u64, u8>(&mut words)[..file.len()].copy_from_slice(file);
    words
}

fn hex(bytes: &[u8]) -> String {
    bytes
        .iter()
        .map(|b| format!("{b:02x}"))
        .collect::<Vec<_>>()
        .join(" ")
}

fn describe(record: &Record) -> String {
    let unit = match record.unit {
        Unit::Celsius => "°C",
        Unit::Pascal => "Pa",
        Unit::Percent => "%",
        Unit::Volt => "V",
    };
    format!(
        "{:<12} sensor {:>3}  {:>6} {unit}",
        format!("{:?}", record.kind),
        SensorId::peel(record.sensor),
        record.value
    )
}

fn main() -> Result<(), Box<dyn std::error::Error>> {
    println!("Units, by number (Contiguous):");
    for n in Unit::MIN_VALUE..=Unit::MAX_VALUE {
        let unit = Unit::from_integer(n).expect("every number of the range is a unit");
        println!("  {n} = {unit:?}");
    }
    let past_the_end = Unit::MAX_VALUE + 1;
    let none = Unit::from_integer(past_the_end);
    println!("  {past_the_end} is no unit: from_integer gives {none:?}");

    // The sensors as a configuration lists them: plain numbers, wrapped as
    // ids in place.
    let configured: [u16; 3] = [101, 102, 205];
    let sensors: &[SensorId] = SensorId::wrap_slice(&configured);
    println!("\nSensors (TransparentWrapper over u16): {sensors:?}");

    let records = [
        Record {
            kind: RecordKind::Calibration,
            unit: Unit::Volt,
            sensor: sensors[0],
            value: 5,
        },
        Record {
            kind: RecordKind::Reading,
            unit: Unit::Celsius,
            sensor: sensors[0],
            value: 21,
        },
        Record {
            kind: RecordKind::Reading,
            unit: Unit::Pascal,
            sensor: sensors[1],
            value: 101_325,
        },
        Record {
            kind: RecordKind::Alarm,
            unit: Unit::Percent,
            sensor: sensors[2],
            value: 97,
        },
    ];

    let file = encode(&records);
    println!(
        "\nWrote {} records: {} bytes ({}-byte header + {} x {}-byte records).",
        records.len(),
        file.len(),
        size_of::<Header>(),
        records.len(),
        size_of::<Record>()
    );
    println!("  header   {}", hex(&file[..size_of::<Header>()]));
    for (i, chunk) in file[size_of::<Header>()..]
        .chunks(size_of::<Record>())
        .enumerate()
    {
        println!("  record {i} {}", hex(chunk));
    }

    // Reading at an odd address: every record is copied out and checked.
    let mut shifted = vec![0u8];
    shifted.extend_from_slice(&file);
    let (header, decoded) = decode(&shifted[1..])?;
    let expected = Header {
        magic: MAGIC,
        version: VERSION,
        record_count: 4,
        checksum: checksum(&records),
    };
    assert!(
        header == expected,
        "the header reads back as written (ByteEq)"
    );
    assert!(
        decoded[..] == records[..],
        "the records read back as written (ByteEq)"
    );
    println!(
        "\nRead back from an unaligned buffer, checksum {:#018x} verified:",
        header.checksum
    );
    for record in &decoded {
        println!("  {}", describe(record));
    }

    // Reading from an aligned buffer: the records are viewed in place.
    let aligned = aligned_copy(&file);
    let bytes = &trelmo::cast_slice::<u64, u8>(&aligned)[..file.len()];
    let viewed = view(bytes)?;
    println!(
        "\nViewed {} records in place from an aligned buffer, without copying.",
        viewed.len()
    );
    match view(&shifted[1..]) {
        Err(err) => println!("The same view of the unaligned buffer is refused: {err}."),
        Ok(_) => println!("(The unaligned buffer happened to be aligned.)"),
    }

    // Corrupted files are refused, with what is wrong.
    println!("\nCorrupted files:");
    let record = |i: usize| size_of::<Header>() + i * size_of::<Record>();
    let mut bad_kind = file.clone();
    bad_kind[record(2)] = 9;
    let mut bad_unit = file.clone();
    bad_unit[record(3) + 1] = 7;
    let mut bad_value = file.clone();
    bad_value[record(1) + 4] ^= 0x40;
    let truncated = &file[..file.len() - 3];
    let cases: [(&str, &[u8]); 4] = [
        ("record 2's kind set to 9", &bad_kind),
        ("record 3's unit set to 7", &bad_unit),
        ("a bit flipped in record 1's value", &bad_value),
        ("the last 3 bytes cut off", truncated),
    ];
    for (what, bytes) in cases {
        match decode(bytes) {
            Ok(_) => return Err(format!("the file with {what} was accepted").into()),
            Err(err) => println!("  {what}: refused: {err}"),
        }
    }
    let aligned_bad = aligned_copy(&bad_kind);
    let bytes = &trelmo::cast_slice::<u64, u8>(&aligned_bad)[..bad_kind.len()];
    match view(bytes) {
        Ok(_) => return Err("the in-place view of a corrupt file was accepted".into()),
        Err(err) => println!("  record 2's kind set to 9, viewed in place: refused: {err}"),
    }
    Ok(())
}
