// Vec: the core's growable array.
//
// Elements move by their bytes: growing copies the old buffer into a new one
// and never runs a move constructor. Every element type of the core is a
// plain aggregate of integers, views, pointers and other Vecs, none of which
// points into itself, so moving its bytes is moving it. Growth is one
// function for all element types, out of line; what is left per type is a
// handful of small inline functions. std::vector instantiated its growth,
// insertion and destruction paths for each of some thirty element types in
// every translation unit, which was most of the core's compile time.
#ifndef TRELMO_BASE_VEC_H_
#define TRELMO_BASE_VEC_H_

#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <new>
#include <type_traits>
#include <utility>

#include "base/check.h"

namespace trelmo {

namespace vec_detail {
// Returns a buffer for at least `min_capacity` elements of `element_size`
// bytes holding the first `used_bytes` bytes of `data`, and frees `data`;
// sets `*capacity` to the new buffer's. Capacity at least doubles, so
// appending stays linear. Throws std::bad_alloc when memory runs out, like
// operator new, which it uses.
void* grow(void* data, size_t used_bytes, size_t* capacity, size_t element_size,
           size_t min_capacity);
// `grow` by one element's room; an `*item` in the old buffer is set to
// where it moved with the others.
void* grow_for_one(void* data, size_t used_bytes, size_t* capacity,
                   size_t element_size, const void** item);
void release(void* data) noexcept;

// The element count and what reads only it, compiled once for every
// element type instead of once for each.
class Counted {
 public:
  [[nodiscard]] size_t size() const { return size_; }
  [[nodiscard]] bool empty() const { return size_ == 0; }

 protected:
  size_t size_ = 0;
};
}  // namespace vec_detail

template <typename T>
class Vec : public vec_detail::Counted {
 public:
  using value_type = T;
  using iterator = T*;
  using const_iterator = const T*;

  Vec() = default;
  // These delegate to the default constructor so that an element copy that
  // throws (memory running out) still runs the destructor, which frees what
  // was made.
  Vec(std::initializer_list<T> items) : Vec() {
    append(items.begin(), items.end());
  }
  Vec(size_t count, const T& value) : Vec() { resize(count, value); }
  Vec(const Vec& other) : Vec() { append(other.begin(), other.end()); }
  Vec(Vec&& other) noexcept : data_(other.data_), capacity_(other.capacity_) {
    size_ = other.size_;
    other.data_ = nullptr;
    other.size_ = 0;
    other.capacity_ = 0;
  }
  Vec& operator=(const Vec& other) {
    if (this != &other) {
      Vec copy(other);
      *this = static_cast<Vec&&>(copy);
    }
    return *this;
  }
  // The buffer is taken before the old elements go, so `other` may be
  // owned by one of them (or be this Vec).
  Vec& operator=(Vec&& other) noexcept {
    T* data = other.data_;
    size_t size = other.size_;
    size_t capacity = other.capacity_;
    other.data_ = nullptr;
    other.size_ = 0;
    other.capacity_ = 0;
    destroy_elements();
    vec_detail::release(data_);
    data_ = data;
    size_ = size;
    capacity_ = capacity;
    return *this;
  }
  ~Vec() {
    destroy_elements();
    vec_detail::release(data_);
  }

  void swap(Vec& other) noexcept {
    T* data = data_;
    size_t size = size_;
    size_t capacity = capacity_;
    data_ = other.data_;
    size_ = other.size_;
    capacity_ = other.capacity_;
    other.data_ = data;
    other.size_ = size;
    other.capacity_ = capacity;
  }

  [[nodiscard]] T* data() { return data_; }
  [[nodiscard]] const T* data() const { return data_; }
  [[nodiscard]] T* begin() { return data_; }
  [[nodiscard]] T* end() { return data_ + size_; }
  [[nodiscard]] const T* begin() const { return data_; }
  [[nodiscard]] const T* end() const { return data_ + size_; }

  [[nodiscard]] T& operator[](size_t i) {
    TRELMO_DCHECK(i < size_);
    return data_[i];
  }
  [[nodiscard]] const T& operator[](size_t i) const {
    TRELMO_DCHECK(i < size_);
    return data_[i];
  }
  [[nodiscard]] T& front() { return (*this)[0]; }
  [[nodiscard]] const T& front() const { return (*this)[0]; }
  [[nodiscard]] T& back() { return (*this)[size_ - 1]; }
  [[nodiscard]] const T& back() const { return (*this)[size_ - 1]; }

  void reserve(size_t capacity) {
    if (capacity > capacity_) {
      data_ = static_cast<T*>(vec_detail::grow(
          data_, size_ * sizeof(T), &capacity_, sizeof(T), capacity));
    }
  }

  // The argument may be an element of this Vec: growing moves it with the
  // others.
  void push_back(const T& item) {
    const void* source = &item;
    if (size_ == capacity_) {
      data_ = static_cast<T*>(vec_detail::grow_for_one(
          data_, size_ * sizeof(T), &capacity_, sizeof(T), &source));
    }
    new (data_ + size_) T(*static_cast<const T*>(source));
    ++size_;
  }
  void push_back(T&& item) {
    const void* source = &item;
    if (size_ == capacity_) {
      data_ = static_cast<T*>(vec_detail::grow_for_one(
          data_, size_ * sizeof(T), &capacity_, sizeof(T), &source));
    }
    new (data_ + size_)
        T(static_cast<T&&>(*const_cast<T*>(static_cast<const T*>(source))));
    ++size_;
  }
  template <typename... Args>
  T& emplace_back(Args&&... args) {
    push_back(T{std::forward<Args>(args)...});
    return back();
  }
  // Appends copies of [first, last), which must not lie in this Vec.
  void append(const T* first, const T* last) {
    size_t count = static_cast<size_t>(last - first);
    if (count == 0) return;
    reserve(size_ + count);
    if constexpr (std::is_trivially_copyable_v<T>) {
      std::memcpy(static_cast<void*>(data_ + size_), first, count * sizeof(T));
      size_ += count;
    } else {
      // Counted once made: a copy that throws leaves nothing half-counted.
      for (; first != last; ++first) {
        new (data_ + size_) T(*first);
        ++size_;
      }
    }
  }

  void pop_back() {
    TRELMO_DCHECK(size_ > 0);
    data_[--size_].~T();
  }
  // Shrinks to `size` elements; never grows.
  void truncate(size_t size) {
    while (size_ > size) pop_back();
  }
  void resize(size_t size, const T& value = T()) {
    truncate(size);
    if (size_ == size) return;
    T fill(value);  // `value` may be an element, and the buffer may move
    reserve(size);
    while (size_ < size) {
      new (data_ + size_) T(fill);
      ++size_;
    }
  }
  void clear() {
    if constexpr (std::is_trivially_destructible_v<T>) {
      size_ = 0;
    } else {
      truncate(0);
    }
  }

 private:
  // What the destructor and a move into this Vec drop; nothing for
  // elements without a destructor.
  void destroy_elements() {
    if constexpr (!std::is_trivially_destructible_v<T>) truncate(0);
  }

  T* data_ = nullptr;
  size_t capacity_ = 0;
};

}  // namespace trelmo

#endif  // TRELMO_BASE_VEC_H_
