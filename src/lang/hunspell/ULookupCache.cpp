#include "lang/hunspell/ULookupCache.h"

#include <limits>

namespace {

constexpr std::size_t CFirstSlots = 8;

} // namespace

std::uint32_t TLookupCache::HashOf(std::string_view aKey) {
  // FNV-1a: words are short, so a byte loop is as quick as anything wider.
  std::uint32_t h = 2166136261u;
  for (const char c : aKey) {
    h ^= static_cast<unsigned char>(c);
    h *= 16777619u;
  }
  return h | 1u;
}

// The low bit of a stored hash is always set, so the home slot comes from the bits above it.
std::size_t TLookupCache::HomeOf(std::uint32_t aHash, std::size_t aMask) {
  return (aHash >> 1) & aMask;
}

std::string_view TLookupCache::KeyAt(const TSlot& aSlot) const {
  return std::string_view(FKeys).substr(aSlot.Offset, aSlot.LengthAndAnswer >> 1);
}

// The slot that holds aKey, or the empty slot where it would go.
std::size_t TLookupCache::SlotOf(std::string_view aKey, std::uint32_t aHash) const {
  const std::size_t mask = FSlots.size() - 1;
  for (std::size_t i = HomeOf(aHash, mask);; i = (i + 1) & mask) {
    const TSlot& s = FSlots[i];
    if (s.Hash == 0 || (s.Hash == aHash && KeyAt(s) == aKey))
      return i;
  }
}

std::optional<bool> TLookupCache::Find(std::string_view aKey) const {
  if (FSlots.empty())
    return std::nullopt;
  const TSlot& s = FSlots[SlotOf(aKey, HashOf(aKey))];
  if (s.Hash == 0)
    return std::nullopt;
  return (s.LengthAndAnswer & 1u) != 0;
}

bool TLookupCache::Insert(std::string_view aKey, bool aAnswer, std::size_t aLimit) {
  constexpr std::size_t CMax = std::numeric_limits<std::uint32_t>::max() >> 1;
  if (aKey.size() > CMax || FKeys.size() + aKey.size() > CMax)
    return false;
  std::size_t slots = FSlots.empty() ? CFirstSlots : FSlots.size();
  while ((FCount + 1) * 2 > slots)
    slots *= 2;
  if (slots * sizeof(TSlot) + FKeys.size() + aKey.size() > aLimit)
    return false;
  if (slots != FSlots.size())
    Grow(slots);
  const std::uint32_t hash = HashOf(aKey);
  TSlot& s = FSlots[SlotOf(aKey, hash)];
  s.Hash = hash;
  s.Offset = static_cast<std::uint32_t>(FKeys.size());
  s.LengthAndAnswer = static_cast<std::uint32_t>(aKey.size() << 1) | (aAnswer ? 1u : 0u);
  FKeys.append(aKey);
  ++FCount;
  return true;
}

void TLookupCache::Grow(std::size_t aSlots) {
  std::vector<TSlot> old(aSlots);
  old.swap(FSlots);
  const std::size_t mask = FSlots.size() - 1;
  for (const TSlot& s : old) {
    if (s.Hash == 0)
      continue;
    std::size_t i = HomeOf(s.Hash, mask);
    while (FSlots[i].Hash != 0)
      i = (i + 1) & mask;
    FSlots[i] = s;
  }
}

void TLookupCache::Clear() {
  std::vector<TSlot>().swap(FSlots);
  std::string().swap(FKeys);
  FCount = 0;
}
