// Run-time tests of `TransparentWrapperAlloc`: vectors, boxes and
// reference-counted pointers wrapped and peeled in their allocation, sized
// and unsized inner types, values moved without being dropped, and
// reference counts shared.
#![cfg(feature = "alloc")]

mod tracking_allocator;

use std::rc::Rc;
use std::sync::Arc;

use tracking_allocator::{mismatched_frees, Counts};
use trelmo::allocation::TransparentWrapperAlloc;
use trelmo::TransparentWrapper;

#[repr(transparent)]
struct Label(String);

// SAFETY: `#[repr(transparent)]` around a `String`, with no invariant.
unsafe impl TransparentWrapper<String> for Label {}

#[repr(transparent)]
struct Name(str);

// SAFETY: `#[repr(transparent)]` around a `str`, with no invariant.
unsafe impl TransparentWrapper<str> for Name {}

#[repr(transparent)]
struct Samples([u16]);

// SAFETY: `#[repr(transparent)]` around a `[u16]`, with no invariant.
unsafe impl TransparentWrapper<[u16]> for Samples {}

/// What `f` returns, and what it asked of the allocator.
fn measured<T>(f: impl FnOnce() -> T) -> (T, Counts) {
    let before = tracking_allocator::counts();
    let result = f();
    (result, Counts::since(before))
}

fn address<T: ?Sized>(value: &T) -> usize {
    (value as *const T).cast::<u8>() as usize
}

#[test]
fn vectors_and_boxes_are_wrapped_in_their_allocation() {
    let mut texts = Vec::with_capacity(5);
    texts.extend(["a", "bc", "def"].map(String::from));
    let shape = (address(&*texts), texts.len(), texts.capacity());
    let (labels, counts) = measured(|| Label::wrap_vec(texts));
    assert_eq!(counts, Counts::default(), "moved, not copied nor dropped");
    assert_eq!((address(&*labels), labels.len(), labels.capacity()), shape);
    assert_eq!(labels[2].0, "def");
    let (texts, counts) = measured(|| Label::peel_vec(labels));
    assert_eq!(counts, Counts::default());
    assert_eq!((address(&*texts), texts.len(), texts.capacity()), shape);
    let (_, counts) = measured(|| drop(texts));
    assert_eq!(counts.frees, 4, "each string and the vector, once");

    let text: Box<str> = Box::from("grace");
    let at = address(&*text);
    let (name, counts) = measured(|| Name::wrap_box(text));
    assert_eq!(counts, Counts::default());
    assert_eq!((address(&*name), &name.0), (at, "grace"));
    let text: Box<str> = Name::peel_box(name);
    assert_eq!((address(&*text), &*text), (at, "grace"));

    let samples: Box<[u16]> = Box::from([1, 2, 3]);
    let wrapped = Samples::wrap_box(samples);
    assert_eq!(wrapped.0, [1, 2, 3], "the length is kept");
    assert_eq!(*Samples::peel_box(wrapped), [1, 2, 3]);

    let label = Label::wrap_box(Box::new(String::from("sized")));
    assert_eq!(*Label::peel_box(label), "sized");

    let empty: Vec<Label> = Label::wrap_vec(Vec::new());
    assert!(Label::peel_vec(empty).is_empty());
    assert_eq!(mismatched_frees(), 0);
}

#[test]
fn shared_pointers_are_wrapped_with_their_counts() {
    let text: Rc<str> = Rc::from("ada");
    let keep = Rc::clone(&text);
    let (name, counts) = measured(|| Name::wrap_rc(text));
    assert_eq!(counts, Counts::default());
    assert_eq!((address(&*name), &name.0), (address(&*keep), "ada"));
    assert_eq!(Rc::strong_count(&keep), 2);
    let back: Rc<str> = Name::peel_rc(name);
    assert!(Rc::ptr_eq(&back, &keep));
    drop(keep);
    let (_, counts) = measured(|| drop(back));
    assert_eq!(counts.frees, 1, "the last pointer frees the allocation");

    let label = Label::wrap_rc(Rc::new(String::from("sized")));
    assert_eq!(*Label::peel_rc(label), "sized");

    let text: Arc<str> = Arc::from("lin");
    let keep = Arc::clone(&text);
    let name = Name::wrap_arc(text);
    assert_eq!(Arc::strong_count(&name), 2);
    let back = Name::peel_arc(name);
    assert!(Arc::ptr_eq(&back, &keep));
    drop(keep);
    let (_, counts) = measured(|| drop(back));
    assert_eq!(counts.frees, 1);
    assert_eq!(mismatched_frees(), 0);
}
