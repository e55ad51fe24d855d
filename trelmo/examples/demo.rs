// The demo: a small binary log format written and read back through the
// derives and the casts, including corrupted files that are refused.
//
// Run it with `cargo run -p trelmo --features derive --example demo`.
//
// The format: a 16-byte `Header`, then `record_count` 8-byte `Record`s, every
// number big-endian, so that a file reads the same on every machine. The
// numbers are `trelmo::byte_order`'s, byte arrays of alignment 1: the structs
// have no padding and alignment 1, and a file is read in place wherever it
// lies in memory, the header first, then the records it counts. The header
// carries a checksum of the records, computed by hashing their bytes
// (`ByteHash`). Writing needs no checks: every field is `NoUninit`. Reading
// does: a record's kind and unit are enums, and bytes that are no kind or unit
// must be refused, which the checked casts do.

use std::fmt;
use std::hash::{Hash, Hasher};

use trelmo::byte_order::{BE, I32, U16, U64};
use trelmo::checked::{self, CheckedCastError};
use trelmo::{
    ByteEq, ByteHash, CheckedBitPattern, Contiguous, NoUninit, Pod, TransparentWrapper, Zeroable,
};

const MAGIC: [u8; 4] = *b"TRLM";
const VERSION: u16 = 1;

/// The file header. Any bytes make a header (`Pod`); whether they make a
/// good one is checked by `read`.
#[derive(Clone, Copy, Debug, Pod, Zeroable, ByteEq)]
#[repr(C)]
struct Header {
    magic: [u8; 4],
    version: U16<BE>,
    record_count: U16<BE>,
    checksum: U64<BE>,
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

/// A sensor's number. A big-endian `u16` on disk, its own type in the
/// program; slices of numbers become slices of ids without copying.
#[derive(Clone, Copy, Debug, PartialEq, Eq, Pod, Zeroable, TransparentWrapper)]
#[repr(transparent)]
struct SensorId(U16<BE>);

/// One record, 8 bytes without padding.
#[derive(Clone, Copy, Debug, NoUninit, CheckedBitPattern, ByteEq, ByteHash)]
#[repr(C)]
struct Record {
    kind: RecordKind,
    unit: Unit,
    sensor: SensorId,
    value: I32<BE>,
}

// Made of bytes and byte-order numbers, the format's structs have alignment
// 1: no address is misaligned for them, and viewing a file in place fails
// only when its bytes are too few or not valid.
const _: () = assert!(align_of::<Header>() == 1 && align_of::<Record>() == 1);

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
        bytes: [u8; size_of::<Record>()],
    },
    BadChecksum {
        stored: u64,
        computed: u64,
    },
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
    // The records' bytes alone, as one run (`ByteHash`): `records.hash(..)`
    // would first hash the slice's length as a native `usize`, whose bytes
    // differ between machines.
    Record::hash_slice(records, &mut hasher);
    hasher.finish()
}

fn encode(records: &[Record]) -> Vec<u8> {
    let count = u16::try_from(records.len()).expect("at most 65535 records");
    let header = Header {
        magic: MAGIC,
        version: U16::new(VERSION),
        record_count: count.into(),
        checksum: checksum(records).into(),
    };
    let mut file = Vec::with_capacity(size_of::<Header>() + size_of_val(records));
    file.extend_from_slice(trelmo::bytes_of(&header));
    file.extend_from_slice(trelmo::cast_slice(records));
    file
}

/// Reads a file in place, from bytes at any address: the header, then the
/// records it counts, both viewed without copying.
fn read(file: &[u8]) -> Result<(&Header, &[Record]), DecodeError> {
    let (header, body) = trelmo::try_from_bytes_prefix::<Header>(file)
        .map_err(|_| DecodeError::TooShort { len: file.len() })?;
    if header.magic != MAGIC {
        return Err(DecodeError::BadMagic(header.magic));
    }
    if header.version != VERSION {
        return Err(DecodeError::BadVersion(header.version.get()));
    }
    let count = header.record_count.get();
    let wrong_length = || DecodeError::WrongLength {
        records: count,
        body: body.len(),
    };
    let (records, rest) =
        checked::try_cast_slice_prefix::<Record>(body, count.into()).map_err(|err| match err {
            CheckedCastError::InvalidBitPattern => first_corrupt(body),
            // `PodCastError`: too few bytes for the records (the error enum
            // may grow, hence `_`).
            _ => wrong_length(),
        })?;
    if !rest.is_empty() {
        return Err(wrong_length());
    }
    let computed = checksum(records);
    if header.checksum != computed {
        return Err(DecodeError::BadChecksum {
            stored: header.checksum.get(),
            computed,
        });
    }
    Ok((header, records))
}

/// The first record of `body` whose bytes are refused, for the message.
fn first_corrupt(body: &[u8]) -> DecodeError {
    let records = body.chunks_exact(size_of::<Record>());
    records
        .enumerate()
        .find_map(|(index, bytes)| {
            let err = checked::try_from_bytes::<Record>(bytes).err()?;
            let bytes = *trelmo::from_bytes(bytes);
            Some(DecodeError::Corrupt { index, err, bytes })
        })
        .expect("a refused slice of records holds a refused record")
}

fn hex(bytes: &[u8]) -> String {
    bytes
        .iter()
        .map(|b| format!("{b:02x}"))
        .collect::<Vec<_>>()
        .join(" ")
}

/// The bytes of each field, two spaces between fields.
fn fields(fields: &[&[u8]]) -> String {
    fields.iter().map(|f| hex(f)).collect::<Vec<_>>().join("  ")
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

/// Prints the bytes of each field of a file read in place, and their values:
/// the views are in the file's buffer, so their bytes are the file's.
fn print_fields(header: &Header, records: &[Record]) {
    use trelmo::bytes_of;
    let h = header;
    let magic: &[u8] = &h.magic;
    let line = [
        magic,
        bytes_of(&h.version),
        bytes_of(&h.record_count),
        bytes_of(&h.checksum),
    ];
    println!("  header    {}", fields(&line));
    println!(
        "            {:?}, version {}, {} records, checksum {:#018x} verified",
        String::from_utf8_lossy(magic),
        h.version,
        h.record_count,
        h.checksum
    );
    for (i, r) in records.iter().enumerate() {
        let line = [
            bytes_of(&r.kind),
            bytes_of(&r.unit),
            bytes_of(&r.sensor),
            bytes_of(&r.value),
        ];
        println!("  record {i}  {:<26}   {}", fields(&line), describe(r));
    }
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

    // The sensors as a configuration file lists them: big-endian numbers,
    // viewed in place, then wrapped as ids in place.
    let configured = [0x00, 0x65, 0x00, 0x66, 0x00, 0xcd];
    let numbers: &[U16<BE>] = trelmo::cast_slice(&configured);
    let sensors: &[SensorId] = SensorId::wrap_slice(numbers);
    println!(
        "\nSensors (TransparentWrapper over U16<BE>) from the bytes {}:\n  {sensors:?}",
        hex(&configured)
    );

    let record = |kind, unit, sensor, value: i32| Record {
        kind,
        unit,
        sensor,
        value: value.into(),
    };
    let records = [
        record(RecordKind::Calibration, Unit::Volt, sensors[0], 5),
        record(RecordKind::Reading, Unit::Celsius, sensors[0], -12),
        record(RecordKind::Reading, Unit::Pascal, sensors[1], 101_325),
        record(RecordKind::Alarm, Unit::Percent, sensors[2], 97),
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

    // Wherever the allocator put the buffer, the file starts at an odd
    // address in it.
    let mut buffer = vec![0u8; file.len() + 1];
    let start = usize::from(buffer.as_ptr().addr().is_multiple_of(2));
    buffer[start..start + file.len()].copy_from_slice(&file);
    let odd = &buffer[start..start + file.len()];
    let (header, read_back) = read(odd)?;
    assert!(
        std::ptr::addr_eq(header, odd.as_ptr())
            && std::ptr::addr_eq(read_back, &odd[size_of::<Header>()..]),
        "the header and the records are viewed in place, not copied"
    );
    let expected = Header {
        magic: MAGIC,
        version: VERSION.into(),
        record_count: 4.into(),
        checksum: checksum(&records).into(),
    };
    assert!(
        *header == expected,
        "the header reads back as written (ByteEq)"
    );
    assert!(
        read_back == records,
        "the records read back as written (ByteEq)"
    );

    println!("\nRead in place at an odd address, without copying. The bytes of each field,");
    println!("the numbers big-endian (the most significant byte first), and what they are:");
    print_fields(header, read_back);

    // Corrupted files are refused, with what is wrong.
    println!("\nCorrupted files:");
    let at_record = |i: usize| size_of::<Header>() + i * size_of::<Record>();
    let mut bad_kind = file.clone();
    bad_kind[at_record(2)] = 9;
    let mut bad_unit = file.clone();
    bad_unit[at_record(3) + 1] = 7;
    let mut bad_value = file.clone();
    bad_value[at_record(1) + 7] ^= 0x01;
    let truncated = &file[..file.len() - 3];
    let mut appended = file.clone();
    appended.push(0);
    let zeroed = Header::zeroed();
    let cases: [(&str, &[u8]); 6] = [
        ("record 2's kind set to 9", &bad_kind),
        ("record 3's unit set to 7", &bad_unit),
        ("the lowest bit of record 1's value flipped", &bad_value),
        ("the last 3 bytes cut off", truncated),
        ("a byte appended", &appended),
        ("a zeroed header (Zeroable)", trelmo::bytes_of(&zeroed)),
    ];
    for (what, bytes) in cases {
        match read(bytes) {
            Ok(_) => return Err(format!("the file with {what} was accepted").into()),
            Err(err) => println!("  {what}: refused: {err}"),
        }
    }
    Ok(())
}
