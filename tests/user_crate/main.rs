// A user's crate of the derives, built by scripts/build_matrix.sh under each
// compiler set-up and by scripts/package_check.sh from the packaged crates:
// every derive must expand, and the impls must work at run time.

use trelmo::{ByteEq, CheckedBitPattern, Contiguous, NoUninit, Pod, TransparentWrapper, Zeroable};

#[derive(Clone, Copy, Debug, Pod, Zeroable, ByteEq)]
#[repr(C)]
struct Header {
    magic: [u8; 4],
    version: u16,
    count: u16,
}

#[derive(Clone, Copy, Debug, PartialEq, Eq, NoUninit, CheckedBitPattern, Contiguous)]
#[repr(u8)]
enum Kind {
    Reading,
    Alarm,
}

#[derive(Clone, Copy, Debug, PartialEq, Eq, Pod, Zeroable, TransparentWrapper)]
#[repr(transparent)]
struct SensorId(u16);

fn main() {
    let header = Header {
        magic: *b"TRLM",
        version: 1,
        count: 2,
    };
    let bytes = trelmo::bytes_of(&header);
    assert_eq!(bytes.len(), 8);
    assert_eq!(*trelmo::from_bytes::<Header>(bytes), header);
    assert_eq!(trelmo::zeroed::<Header>().count, 0);

    assert_eq!(trelmo::checked::try_from_bytes::<Kind>(&[1]), Ok(&Kind::Alarm));
    assert!(trelmo::checked::try_from_bytes::<Kind>(&[2]).is_err());
    assert_eq!(Kind::from_integer(0), Some(Kind::Reading));

    let ids: &[SensorId] = SensorId::wrap_slice(&[7u16, 9]);
    assert_eq!(ids[1], SensorId(9));
    println!("trelmo-user: the derives work");
}
