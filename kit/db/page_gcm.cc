#include "kit/db/page_gcm.h"

#include <immintrin.h>

#include <atomic>
#include <cstring>

#include "kit/base/crypto_library.h"

// The hash runs in POLYVAL's bit order (RFC 8452, appendix A): GHASH over
// blocks X is the byte reverse of POLYVAL under mulX(reverse(H)) over the
// reversed blocks, whose product needs no bit reflection, only carry-less
// multiplies and a two-step reduction.

#define ZP_GCM_TARGET __attribute__((target("aes,pclmul,avx2,vaes,vpclmulqdq")))

namespace ndb {

namespace {

std::atomic<bool> g_enabled{true};

ZP_GCM_TARGET inline __m128i Reverse(__m128i v) {
  return _mm_shuffle_epi8(v, _mm_set_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15));
}

ZP_GCM_TARGET inline __m256i Reverse2(__m256i v) {
  const __m256i mask = _mm256_broadcastsi128_si256(
      _mm_set_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15));
  return _mm256_shuffle_epi8(v, mask);
}

// x^128 = x^127 + x^126 + x^121 + 1 in POLYVAL's field.
ZP_GCM_TARGET inline __m128i Poly() { return _mm_set_epi32(0xc2000000, 0, 0, 1); }

// (hi * x^128 + lo) * x^-128.
ZP_GCM_TARGET inline __m128i Reduce(__m128i lo, __m128i hi) {
  __m128i t = _mm_clmulepi64_si128(lo, Poly(), 0x10);
  lo = _mm_xor_si128(_mm_shuffle_epi32(lo, 0x4e), t);
  t = _mm_clmulepi64_si128(lo, Poly(), 0x10);
  lo = _mm_xor_si128(_mm_shuffle_epi32(lo, 0x4e), t);
  return _mm_xor_si128(hi, lo);
}

// a * b * x^-128.
ZP_GCM_TARGET inline __m128i Dot(__m128i a, __m128i b) {
  __m128i lo = _mm_clmulepi64_si128(a, b, 0x00);
  __m128i hi = _mm_clmulepi64_si128(a, b, 0x11);
  __m128i mid = _mm_xor_si128(_mm_clmulepi64_si128(a, b, 0x10), _mm_clmulepi64_si128(a, b, 0x01));
  lo = _mm_xor_si128(lo, _mm_slli_si128(mid, 8));
  hi = _mm_xor_si128(hi, _mm_srli_si128(mid, 8));
  return Reduce(lo, hi);
}

ZP_GCM_TARGET inline __m128i MulX(__m128i v) {
  // Shift the 128 bits left by one; bit 127 carried out folds back as Poly().
  const __m128i carries = _mm_srli_epi64(v, 63);
  __m128i shifted = _mm_or_si128(_mm_slli_epi64(v, 1), _mm_slli_si128(carries, 8));
  const __m128i top = _mm_shuffle_epi32(_mm_srai_epi32(v, 31), 0xff);
  return _mm_xor_si128(shifted, _mm_and_si128(top, Poly()));
}

ZP_GCM_TARGET inline __m128i Load(const uint8_t* p) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}
ZP_GCM_TARGET inline void Store(uint8_t* p, __m128i v) {
  _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
}

ZP_GCM_TARGET inline __m128i EncryptBlock(const uint8_t* round_keys, __m128i block) {
  block = _mm_xor_si128(block, Load(round_keys));
  for (int r = 1; r < 14; ++r) block = _mm_aesenc_si128(block, Load(round_keys + 16 * r));
  return _mm_aesenclast_si128(block, Load(round_keys + 16 * 14));
}

ZP_GCM_TARGET __m128i Assist1(__m128i a, __m128i assist) {
  assist = _mm_shuffle_epi32(assist, 0xff);
  a = _mm_xor_si128(a, _mm_slli_si128(a, 4));
  a = _mm_xor_si128(a, _mm_slli_si128(a, 8));
  return _mm_xor_si128(a, assist);
}

ZP_GCM_TARGET __m128i Assist2(__m128i a, __m128i b) {
  const __m128i assist = _mm_shuffle_epi32(_mm_aeskeygenassist_si128(a, 0), 0xaa);
  b = _mm_xor_si128(b, _mm_slli_si128(b, 4));
  b = _mm_xor_si128(b, _mm_slli_si128(b, 8));
  return _mm_xor_si128(b, assist);
}

ZP_GCM_TARGET void ExpandKey(const uint8_t* key, uint8_t* out) {
  __m128i a = Load(key);
  __m128i b = Load(key + 16);
  Store(out, a);
  Store(out + 16, b);
  // The round constants must be immediates.
#define ZP_GCM_ROUND(i, rcon)                         \
  a = Assist1(a, _mm_aeskeygenassist_si128(b, rcon)); \
  Store(out + 32 * (i), a);                           \
  if ((i) < 7) {                                      \
    b = Assist2(a, b);                                \
    Store(out + 32 * (i) + 16, b);                    \
  }
  ZP_GCM_ROUND(1, 0x01)
  ZP_GCM_ROUND(2, 0x02)
  ZP_GCM_ROUND(3, 0x04)
  ZP_GCM_ROUND(4, 0x08)
  ZP_GCM_ROUND(5, 0x10)
  ZP_GCM_ROUND(6, 0x20)
  ZP_GCM_ROUND(7, 0x40)
#undef ZP_GCM_ROUND
}

ZP_GCM_TARGET void MakePowers(const uint8_t* round_keys, uint8_t* powers, uint8_t* halves) {
  const __m128i h = MulX(Reverse(EncryptBlock(round_keys, _mm_setzero_si128())));
  __m128i power = h;
  for (int k = 1; k <= PageGcm::kPowers; ++k) {
    Store(powers + 16 * (PageGcm::kPowers - k), power);
    Store(halves + 16 * (PageGcm::kPowers - k),
          _mm_xor_si128(power, _mm_shuffle_epi32(power, 0x4e)));
    power = Dot(power, h);
  }
}

// Both halves of each lane xored together, for Karatsuba's middle product.
ZP_GCM_TARGET inline __m256i Halves(__m256i v) {
  return _mm256_xor_si256(v, _mm256_shuffle_epi32(v, 0x4e));
}

// Folds 2 * N blocks into |s| with one reduction: |h| holds the powers
// H^2N .. H^1 two to a register, |hm| their halves xored. The powers stay
// in memory: in registers they left too few for the products.
template <int N>
ZP_GCM_TARGET inline __m128i HashChunk(const uint8_t* h, const uint8_t* hm, __m128i s,
                                       const uint8_t* data) {
  const __m256i* in = reinterpret_cast<const __m256i*>(data);
  const __m256i* hp = reinterpret_cast<const __m256i*>(h);
  const __m256i* hmp = reinterpret_cast<const __m256i*>(hm);
  __m256i lo = _mm256_setzero_si256(), hi = lo, mid = lo;
  // The first register, the only one that waits for |s|, goes last.
#pragma GCC unroll 8
  for (int i = N - 1; i >= 0; --i) {
    __m256i y = Reverse2(_mm256_loadu_si256(in + i));
    if (i == 0) y = _mm256_xor_si256(y, _mm256_zextsi128_si256(s));
    const __m256i power = _mm256_load_si256(hp + i);
    lo = _mm256_xor_si256(lo, _mm256_clmulepi64_epi128(y, power, 0x00));
    hi = _mm256_xor_si256(hi, _mm256_clmulepi64_epi128(y, power, 0x11));
    mid = _mm256_xor_si256(mid,
                           _mm256_clmulepi64_epi128(Halves(y), _mm256_load_si256(hmp + i), 0x00));
  }
  mid = _mm256_xor_si256(mid, _mm256_xor_si256(lo, hi));
  const __m128i lo1 = _mm_xor_si128(_mm256_castsi256_si128(lo), _mm256_extracti128_si256(lo, 1));
  const __m128i hi1 = _mm_xor_si128(_mm256_castsi256_si128(hi), _mm256_extracti128_si256(hi, 1));
  const __m128i mid1 = _mm_xor_si128(_mm256_castsi256_si128(mid), _mm256_extracti128_si256(mid, 1));
  return Reduce(_mm_xor_si128(lo1, _mm_slli_si128(mid1, 8)),
                _mm_xor_si128(hi1, _mm_srli_si128(mid1, 8)));
}

// Folds |count| whole blocks of |data| into the hash state |s|: sixteen at a
// time with one reduction each (the reduction's latency, not the multiplies,
// bounded eight at a time), three multiplies a block (Karatsuba).
ZP_GCM_TARGET __m128i HashBlocks(const uint8_t* powers, const uint8_t* halves, __m128i s,
                                 const uint8_t* data, size_t count) {
  for (; count >= 16; count -= 16, data += 256) s = HashChunk<8>(powers, halves, s, data);
  if (count >= 8) {
    s = HashChunk<4>(powers + 128, halves + 128, s, data);
    count -= 8;
    data += 128;
  }
  if (count == 0) return s;
  // The rest, fewer than eight, under one reduction too.
  __m128i lo = _mm_setzero_si128(), hi = lo, mid = lo;
  const uint8_t* power = powers + 16 * (PageGcm::kPowers - count);
  for (size_t i = 0; i < count; ++i, data += 16, power += 16) {
    __m128i y = Reverse(Load(data));
    if (i == 0) y = _mm_xor_si128(y, s);
    const __m128i h = Load(power);
    lo = _mm_xor_si128(lo, _mm_clmulepi64_si128(y, h, 0x00));
    hi = _mm_xor_si128(hi, _mm_clmulepi64_si128(y, h, 0x11));
    mid = _mm_xor_si128(
        mid, _mm_xor_si128(_mm_clmulepi64_si128(y, h, 0x01), _mm_clmulepi64_si128(y, h, 0x10)));
  }
  return Reduce(_mm_xor_si128(lo, _mm_slli_si128(mid, 8)),
                _mm_xor_si128(hi, _mm_srli_si128(mid, 8)));
}

// Folds |size| bytes, the last block zero-padded.
ZP_GCM_TARGET __m128i HashBytes(const uint8_t* powers, const uint8_t* halves, __m128i s,
                                const uint8_t* data, size_t size) {
  s = HashBlocks(powers, halves, s, data, size / 16);
  if (size % 16 != 0) {
    alignas(16) uint8_t last[16] = {};
    std::memcpy(last, data + size / 16 * 16, size % 16);
    s = HashBlocks(powers, halves, s, last, 1);
  }
  return s;
}

// Turns a counter block's last four bytes (big endian) so that a 32-bit add
// counts them, and back.
ZP_GCM_TARGET inline __m128i CounterMask() {
  return _mm_set_epi8(12, 13, 14, 15, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0);
}

// |N| registers of two counter blocks each through the cipher, xored into
// 32 * N bytes. AES rounds take four cycles: eight independent registers
// keep both AES units busy.
template <int N>
ZP_GCM_TARGET inline void CtrRegisters(const __m256i* keys, __m256i mask, __m256i* counters,
                                       const uint8_t* in, uint8_t* out) {
  const __m256i two = _mm256_set_epi32(2, 0, 0, 0, 2, 0, 0, 0);
  __m256i b[N];
#pragma GCC unroll 8
  for (int i = 0; i < N; ++i) {
    b[i] = _mm256_xor_si256(_mm256_shuffle_epi8(*counters, mask), keys[0]);
    *counters = _mm256_add_epi32(*counters, two);
  }
#pragma GCC unroll 13
  for (int r = 1; r < 14; ++r) {
#pragma GCC unroll 8
    for (int i = 0; i < N; ++i) b[i] = _mm256_aesenc_epi128(b[i], keys[r]);
  }
#pragma GCC unroll 8
  for (int i = 0; i < N; ++i) {
    const __m256i text = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in) + i);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out) + i,
                        _mm256_xor_si256(_mm256_aesenclast_epi128(b[i], keys[14]), text));
  }
}

// Counter mode from block number 2 on (1 masks the tag) and the tag, the
// hash of the ciphertext (|in| when |decrypt|, else |out|) running in the
// same loop: AES and the multiplies take different units and overlap.
ZP_GCM_TARGET void Run(const uint8_t* round_keys, const uint8_t* powers, const uint8_t* halves,
                       bool decrypt, const uint8_t* nonce, const uint8_t* aad, size_t aad_size,
                       const uint8_t* in, size_t size, uint8_t* out, uint8_t* tag) {
  alignas(16) uint8_t first[16] = {};
  std::memcpy(first, nonce, PageGcm::kNonceSize);
  const __m128i mask = CounterMask();
  // The nonce with counter 0, turned; counters are added to its last dword.
  const __m128i turned = _mm_shuffle_epi8(Load(first), mask);
  const __m256i mask2 = _mm256_broadcastsi128_si256(mask);
  __m256i counters = _mm256_add_epi32(_mm256_broadcastsi128_si256(turned),
                                      _mm256_set_epi32(3, 0, 0, 0, 2, 0, 0, 0));
  __m256i keys[15];
  for (int r = 0; r < 15; ++r) {
    keys[r] = _mm256_broadcastsi128_si256(Load(round_keys + 16 * r));
  }
  __m128i s = HashBytes(powers, halves, _mm_setzero_si128(), aad, aad_size);
  size_t done = 0;
  for (; size - done >= 256; done += 256) {
    if (decrypt) s = HashChunk<8>(powers, halves, s, in + done);
    CtrRegisters<8>(keys, mask2, &counters, in + done, out + done);
    if (!decrypt) s = HashChunk<8>(powers, halves, s, out + done);
  }
  const size_t rest = done;
  if (decrypt) s = HashBytes(powers, halves, s, in + rest, size - rest);
  if (size - done >= 128) {
    CtrRegisters<4>(keys, mask2, &counters, in + done, out + done);
    done += 128;
  }
  for (; size - done >= 32; done += 32) {
    CtrRegisters<1>(keys, mask2, &counters, in + done, out + done);
  }
  if (done < size) {
    alignas(32) uint8_t last[32] = {};
    std::memcpy(last, in + done, size - done);
    CtrRegisters<1>(keys, mask2, &counters, last, last);
    std::memcpy(out + done, last, size - done);
    nbase::libcrypto::Cleanse(last, sizeof(last));
  }
  if (!decrypt) s = HashBytes(powers, halves, s, out + rest, size - rest);

  alignas(16) uint8_t lengths[16];
  const uint64_t bits[2] = {uint64_t{aad_size} * 8, uint64_t{size} * 8};
  for (int i = 0; i < 2; ++i) {
    for (int b = 0; b < 8; ++b) lengths[8 * i + b] = static_cast<uint8_t>(bits[i] >> (56 - 8 * b));
  }
  s = HashBlocks(powers, halves, s, lengths, 1);
  first[15] = 1;
  Store(tag, _mm_xor_si128(Reverse(s), EncryptBlock(round_keys, Load(first))));
}

}  // namespace

bool PageGcm::Available() {
  static const bool supported = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("aes") && __builtin_cpu_supports("pclmul") &&
           __builtin_cpu_supports("avx2") && __builtin_cpu_supports("vaes") &&
           __builtin_cpu_supports("vpclmulqdq");
  }();
  return supported && g_enabled.load();
}

void PageGcm::SetEnabled(bool enabled) { g_enabled.store(enabled); }

std::unique_ptr<PageGcm> PageGcm::Create(const uint8_t* key) {
  if (!Available()) return nullptr;
  std::unique_ptr<PageGcm> gcm(new PageGcm);
  ExpandKey(key, gcm->round_keys_);
  MakePowers(gcm->round_keys_, gcm->powers_, gcm->halves_);
  return gcm;
}

PageGcm::~PageGcm() {
  nbase::libcrypto::Cleanse(round_keys_, sizeof(round_keys_));
  nbase::libcrypto::Cleanse(powers_, sizeof(powers_));
  nbase::libcrypto::Cleanse(halves_, sizeof(halves_));
}

void PageGcm::Encrypt(const uint8_t* nonce, const uint8_t* aad, size_t aad_size, const uint8_t* in,
                      size_t size, uint8_t* out, uint8_t* tag) const {
  Run(round_keys_, powers_, halves_, false, nonce, aad, aad_size, in, size, out, tag);
}

bool PageGcm::Decrypt(const uint8_t* nonce, const uint8_t* aad, size_t aad_size, const uint8_t* in,
                      size_t size, uint8_t* out, const uint8_t* tag) const {
  uint8_t expected[kTagSize];
  // Read before |out| is written: it may lie in the same buffer.
  uint8_t given[kTagSize];
  std::memcpy(given, tag, kTagSize);
  Run(round_keys_, powers_, halves_, true, nonce, aad, aad_size, in, size, out, expected);
  // Without the library no tag is taken as right.
  const nbase::libcrypto::Api* crypto = nbase::libcrypto::Get();
  const bool ok = crypto && crypto->memcmp(expected, given, kTagSize) == 0;
  nbase::libcrypto::Cleanse(expected, sizeof(expected));
  if (!ok) nbase::libcrypto::Cleanse(out, size);
  return ok;
}

}  // namespace ndb
