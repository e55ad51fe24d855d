// The global allocator of the test binaries that include this module: the
// system's, counting each thread's allocations, checking that every block is
// freed with the layout it was allocated with, and failing on request.

use std::alloc::{GlobalAlloc, Layout, System};
use std::cell::Cell;
use std::sync::atomic::{AtomicUsize, Ordering};

#[global_allocator]
static ALLOCATOR: Tracking = Tracking;

/// What the current thread has asked of the allocator so far.
#[derive(Clone, Copy, Debug, Default, PartialEq, Eq)]
pub struct Counts {
    /// Blocks allocated with `alloc`.
    pub plain: usize,
    /// Blocks allocated with `alloc_zeroed`.
    pub zeroed: usize,
    /// Blocks freed.
    pub frees: usize,
}

impl Counts {
    /// What happened between `before` and now.
    pub fn since(before: Counts) -> Counts {
        let now = counts();
        Counts {
            plain: now.plain - before.plain,
            zeroed: now.zeroed - before.zeroed,
            frees: now.frees - before.frees,
        }
    }
}

/// The current thread's counts.
pub fn counts() -> Counts {
    COUNTS.with(Cell::get)
}

/// How many blocks, on any thread, were freed with another size or
/// alignment than they were allocated with.
pub fn mismatched_frees() -> usize {
    MISMATCHED_FREES.load(Ordering::SeqCst)
}

/// Makes every later allocation of the current thread fail.
#[allow(dead_code)] // Only the test of allocation failures uses it.
pub fn fail_allocations() {
    FAILING.with(|failing| failing.set(true));
}

// Const-initialised and without drop glue: the allocator can use them on any
// thread at any time, and using them never allocates.
thread_local! {
    static COUNTS: Cell<Counts> = const {
        Cell::new(Counts { plain: 0, zeroed: 0, frees: 0 })
    };
    static FAILING: Cell<bool> = const { Cell::new(false) };
}

static MISMATCHED_FREES: AtomicUsize = AtomicUsize::new(0);

/// Every block starts with a prefix, `PREFIX` bytes or the block's alignment
/// if that is larger, whose last two words hold the size and the alignment
/// the block was allocated with.
const PREFIX: usize = 16;

struct Tracking;

impl Tracking {
    fn allocate(&self, layout: Layout, zeroed: bool) -> *mut u8 {
        if FAILING.with(Cell::get) {
            return std::ptr::null_mut();
        }
        let Some(outer) = outer_layout(layout.size(), layout.align()) else {
            return std::ptr::null_mut();
        };
        // SAFETY: `outer` is not zero-sized: it holds at least the prefix.
        let base = unsafe {
            if zeroed {
                System.alloc_zeroed(outer)
            } else {
                System.alloc(outer)
            }
        };
        if base.is_null() {
            return base;
        }
        COUNTS.with(|counts| {
            let mut c = counts.get();
            if zeroed {
                c.zeroed += 1;
            } else {
                c.plain += 1;
            }
            counts.set(c);
        });
        // SAFETY: the block is at least `prefix` bytes long, and the two
        // words before `prefix` are aligned, since `base` and `prefix` are
        // multiples of `PREFIX`.
        unsafe {
            let block = base.add(prefix(layout.align()));
            block
                .cast::<[usize; 2]>()
                .sub(1)
                .write([layout.size(), layout.align()]);
            block
        }
    }
}

// SAFETY: every block comes from `System` with a layout that it is freed
// with again, and the pointers handed out are aligned for the caller's
// layout and followed by `layout.size()` bytes of the block.
unsafe impl GlobalAlloc for Tracking {
    unsafe fn alloc(&self, layout: Layout) -> *mut u8 {
        self.allocate(layout, false)
    }

    unsafe fn alloc_zeroed(&self, layout: Layout) -> *mut u8 {
        self.allocate(layout, true)
    }

    unsafe fn dealloc(&self, block: *mut u8, layout: Layout) {
        // SAFETY: `block` was handed out by `allocate`, which wrote its size
        // and alignment just before it, `prefix(align)` bytes into the block
        // that `System` allocated with the outer layout of those two.
        unsafe {
            let [size, align] = block.cast::<[usize; 2]>().sub(1).read();
            if (size, align) != (layout.size(), layout.align()) {
                MISMATCHED_FREES.fetch_add(1, Ordering::SeqCst);
            }
            let outer = outer_layout(size, align).expect("it was allocated");
            System.dealloc(block.sub(prefix(align)), outer);
        }
        COUNTS.with(|counts| {
            let mut c = counts.get();
            c.frees += 1;
            counts.set(c);
        });
    }
}

fn prefix(align: usize) -> usize {
    align.max(PREFIX)
}

fn outer_layout(size: usize, align: usize) -> Option<Layout> {
    let size = size.checked_add(prefix(align))?;
    Layout::from_size_align(size, align.max(PREFIX)).ok()
}
