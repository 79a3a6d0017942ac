// PageGcm: AES-256-GCM (96-bit nonce, 16-byte tag) for whole database pages,
// written for processors with 256-bit AES and carry-less multiply
// instructions (VAES, VPCLMULQDQ, AVX2). OpenSSL 3.0's GCM ran about 2 GB/s
// on such a processor, a third of its AES-256-CTR: 2 us a page against the
// 3-4 us of a plain page read. The output is standard GCM, so either
// implementation reads what the other wrote. Thread-safe: nothing changes
// after Create; key material is wiped when the object is destroyed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace ndb {

class PageGcm {
 public:
  static constexpr int kNonceSize = 12;
  static constexpr int kTagSize = 16;
  // Powers of the hash key kept, one for each block hashed between reductions.
  static constexpr int kPowers = 16;

  // True when the processor has the instructions this implementation uses
  // and it is not switched off (SetEnabled).
  static bool Available();
  // For tests and benchmarks: switches the implementation off (or back on,
  // where the processor allows it) for objects made from now on.
  static void SetEnabled(bool enabled);

  // nullptr when Available() is false.
  static std::unique_ptr<PageGcm> Create(const uint8_t* key);
  ~PageGcm();
  PageGcm(const PageGcm&) = delete;
  PageGcm& operator=(const PageGcm&) = delete;

  // |in| and |out| hold |size| bytes; they may be the same buffer but may
  // not otherwise overlap.
  void Encrypt(const uint8_t* nonce, const uint8_t* aad, size_t aad_size, const uint8_t* in,
               size_t size, uint8_t* out, uint8_t* tag) const;
  // False, and |out| zeroed, when |tag| does not match.
  bool Decrypt(const uint8_t* nonce, const uint8_t* aad, size_t aad_size, const uint8_t* in,
               size_t size, uint8_t* out, const uint8_t* tag) const;

 private:
  PageGcm() = default;

  // AES-256 round keys, the hash key's powers H^16 .. H^1 (in the bit order
  // of the multiplier) and each power's halves xored (Karatsuba's middle).
  alignas(32) uint8_t round_keys_[15 * 16];
  alignas(32) uint8_t powers_[kPowers * 16];
  alignas(32) uint8_t halves_[kPowers * 16];
};

}  // namespace ndb
