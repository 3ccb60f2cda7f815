// TLookupCache: the library's answer for each distinct word, by the word's bytes.
//
// One open-addressing table of small slots, the keys end to end in one buffer: a lookup is a
// hash, usually one slot and one key comparison, without a pointer chase per entry; clearing
// frees two blocks instead of one node per word.
//
//   TLookupCache cache;
//   if (const auto known = cache.Find(bytes)) return *known;
//   cache.Insert(bytes, answer, limit);  // false (nothing kept) when it would pass the limit
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TLookupCache {
public:
  std::optional<bool> Find(std::string_view aKey) const;
  // Keeps aKey's answer unless the table and keys would then take more than aLimit bytes.
  // aKey must not be in the cache yet.
  bool Insert(std::string_view aKey, bool aAnswer, std::size_t aLimit);
  void Clear();

  std::size_t size() const { return FCount; }
  // The slots and the key bytes.
  std::size_t Bytes() const { return FSlots.size() * sizeof(TSlot) + FKeys.size(); }

private:
  struct TSlot {
    std::uint32_t Hash = 0; // 0: empty; a stored hash always has its low bit set
    std::uint32_t Offset = 0;
    std::uint32_t LengthAndAnswer = 0; // length << 1 | answer
  };

  static std::uint32_t HashOf(std::string_view aKey);
  static std::size_t HomeOf(std::uint32_t aHash, std::size_t aMask);
  std::size_t SlotOf(std::string_view aKey, std::uint32_t aHash) const;
  std::string_view KeyAt(const TSlot& aSlot) const;
  void Grow(std::size_t aSlots);

  std::vector<TSlot> FSlots; // a power of two in size, at most half full
  std::string FKeys;
  std::size_t FCount = 0;
};
